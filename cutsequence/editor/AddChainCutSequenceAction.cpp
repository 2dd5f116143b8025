#include "cutsequence/editor/AddChainCutSequenceAction.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddChainCutLoopCommand.h"
#include "cutsequence/editor/AddChainCutPtCommand.h"
#include "cutsequence/editor/AddChainCutSequenceCommand.h"
#include "cutsequence/editor/ChainLoopCheck.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "geometryfeature/IArrayPattern.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

AddChainCutSequenceAction::AddChainCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                     ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pPickedPts(boost::make_shared<Point2DList>())
{
    m_iPromptID = PromptText;
    m_pOuterLoops = m_pPartLayoutData ? LoopInstManager::GetOuterLoopInsts(m_pPartLayoutData->GetPartInsts())
                                      : boost::make_shared<LoopInstanceList>();
}

AddChainCutSequenceAction::~AddChainCutSequenceAction() = default;

int AddChainCutSequenceAction::GetActionType() const
{
    return ADD_CHAIN_CUT_SEQUENCE;
}

int AddChainCutSequenceAction::CaptureDistancePixels()
{
    // The options' loop-capture distance, until the options carry it.
    return 8;
}

int AddChainCutSequenceAction::MovePoint(double& x, double& y)
{
    m_cursorPt = Point2D(x, y);
    LoopInstancePtr const closest = LoopInstManager::GetClosestLoopInst(m_pOuterLoops, m_cursorPt);
    double capture = CaptureDistancePixels();
    if (m_pDrawer)
        m_pDrawer->DToW(capture);
    if (!closest || !(closest->DistanceTo(m_cursorPt) < capture)) {
        m_pActiveLoop.reset();
        return 1;
    }
    m_pActiveLoop = closest;
    m_iSnapToStartPt = m_cursorPt.DistanceTo(closest->GetStartCutPt()) < capture ? 1 : 0;
    if (!m_iSnapToStartPt)
        ComputePickPt();
    return 1;
}

void AddChainCutSequenceAction::ComputePickPt()
{
    IPatternLoopPtr const loop = m_pActiveLoop->CachedLoop();
    Matrix2D const mat = m_pActiveLoop->GetTransformMat();
    m_pickPt = m_cursorPt;
    m_iPickNodeIndex = 0;
    if (!loop)
        return;
    if (loop->GetLoopType() == LOOP_ARRAY) {
        PatternLoopNodeListPtr const nodes = loop->GetLoopNodes();
        auto const array = nodes && !nodes->empty()
                               ? boost::dynamic_pointer_cast<IArrayPattern>(nodes->front()->GetPattern())
                               : IArrayPatternPtr();
        if (IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr())
            m_pickPt = first->GetClosestPt(m_cursorPt, mat);
        return;
    }
    loop->GetClosestPt(m_cursorPt, m_pickPt, m_iPickNodeIndex, mat);
}

int AddChainCutSequenceAction::LButtonDown(double& x, double& y)
{
    if (m_iState == 0) {
        if (!m_pActiveLoop)
            m_pPickedPts->push_back(Point2D(x, y));
        else
            StartChain();
    } else {
        ExtendChain();
    }
    return 1;
}

void AddChainCutSequenceAction::StartChain()
{
    if (int const refusal = ChainLoopCheck::Refusal(*m_pCutSequences, *m_pActiveLoop, nullptr)) {
        SequenceWarning::Show(refusal);
        return;
    }
    ChainCutSequencePtr const chain =
        ChainCutSequenceManager::BuildChainSeq(m_pCutSequences, m_pPickedPts, m_pActiveLoop);
    Record(boost::make_shared<AddChainCutSequenceCommand>(
        GetEditorData(), m_pCutSequences, m_pConfigData, m_pPartLayoutData->GetPartPmts(),
        m_pPartLayoutData->GetPartInsts(), m_pOuterLoops, chain, PickedLoopPt()));
    m_pChainSeq = chain;
    m_iState = 1;
}

void AddChainCutSequenceAction::ExtendChain()
{
    if (!m_pActiveLoop) {
        Record(boost::make_shared<AddChainCutPtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, m_pChainSeq,
                                                        boost::make_shared<ChainPtNode>(m_cursorPt), -1));
        return;
    }
    if (int const refusal = ChainLoopCheck::Refusal(*m_pCutSequences, *m_pActiveLoop, m_pChainSeq.get())) {
        SequenceWarning::Show(refusal);
        return;
    }
    Record(boost::make_shared<AddChainCutLoopCommand>(
        GetEditorData(), m_pCutSequences, m_pConfigData, m_pPartLayoutData->GetPartPmts(),
        m_pPartLayoutData->GetPartInsts(), m_pOuterLoops, m_pChainSeq, boost::make_shared<ChainLoopNode>(m_pActiveLoop),
        -1, PickedLoopPt()));
}

boost::shared_ptr<LoopPt> AddChainCutSequenceAction::PickedLoopPt() const
{
    if (m_iSnapToStartPt)
        return boost::shared_ptr<LoopPt>();
    return boost::make_shared<LoopPt>(m_pickPt.InverseTransform(m_pActiveLoop->GetTransformMat()), m_iPickNodeIndex);
}

void AddChainCutSequenceAction::Record(const boost::shared_ptr<ICommand>& command)
{
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
}

void AddChainCutSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    if (m_pChainSeq)
        m_iState = m_pCutSequences->GetCutSequenceIndex(m_pChainSeq) != -1 ? 1 : 0;
}

int AddChainCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    DrawPenGuard const pen(m_pDrawer);

    bool hasFrom = false;
    Point2D from;
    if (m_iState == 0) {
        for (size_t i = 1; i < m_pPickedPts->size(); ++i)
            m_pDrawer->DrawLinePoint2D((*m_pPickedPts)[i - 1].X(), (*m_pPickedPts)[i - 1].Y(), (*m_pPickedPts)[i].X(),
                                       (*m_pPickedPts)[i].Y());
        hasFrom = !m_pPickedPts->empty();
        if (hasFrom)
            from = m_pPickedPts->back();
    } else if (m_pChainSeq && !m_pPickedPts->empty()) {
        hasFrom = true;
        from = m_pChainSeq->GetLastCutPt();
    }
    PatternLoopCutFeatureDrawer marks(m_pDrawer);
    Point2D to = m_cursorPt;
    if (m_pActiveLoop && m_iSnapToStartPt)
        to = LoopInstManager::GetPiercePt(m_pActiveLoop.get());
    else if (m_pActiveLoop)
        to = m_pickPt;
    if (hasFrom)
        m_pDrawer->DrawLinePoint2D(from.X(), from.Y(), to.X(), to.Y());
    if (m_pActiveLoop && m_iSnapToStartPt)
        marks.DrawFeatureLoc(m_pActiveLoop->GetStartCutPt(), StartPtMarkColor);
    else if (m_pActiveLoop)
        marks.DrawPosRing(m_pickPt);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
