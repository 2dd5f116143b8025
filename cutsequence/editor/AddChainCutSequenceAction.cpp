/*
 * Turns mouse moves and clicks into commands that create and lengthen one chain. MovePoint keeps
 * the cursor point and the target up to date, and a click acts on the target of the last move, so
 * a move has to come before the click. The state decides whether the click starts a chain or
 * extends the current one; both ways end in Record, which runs the command, hands it over for undo
 * and refreshes the path. Drawing reads the same state and target.
 */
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
    // Without layout data the list is empty and offers no loop to pick, so the commands that read
    // the layout data unchecked are not reached.
    m_pOuterLoops = m_pPartLayoutData ? LoopInstManager::GetOuterLoopInsts(m_pPartLayoutData->GetPartInsts())
                                      : boost::make_shared<LoopInstanceList>();
}

AddChainCutSequenceAction::~AddChainCutSequenceAction() = default;

int AddChainCutSequenceAction::GetActionType() const
{
    return ADD_CHAIN_CUT_SEQUENCE;
}

int AddChainCutSequenceAction::MovePoint(double& x, double& y)
{
    m_cursorPt = Point2D(x, y);
    m_target.Update(m_pOuterLoops, m_cursorPt, m_pDrawer.get());
    return 1;
}

int AddChainCutSequenceAction::LButtonDown(double& x, double& y)
{
    if (m_iState == 0) {
        // A collected point takes the click's own coordinates, whereas a free point in state 1
        // takes the cursor of the last move.
        if (!m_target.GetLoop())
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
    // The result is a warning's text id, 0 meaning accepted. Null stands for the chain that does
    // not exist yet; ExtendChain passes the current one.
    if (int const refusal = ChainLoopCheck::Refusal(*m_pCutSequences, *m_target.GetLoop(), nullptr)) {
        SequenceWarning::Show(refusal);
        return;
    }
    ChainCutSequencePtr const chain =
        ChainCutSequenceManager::BuildChainSeq(m_pCutSequences, m_pPickedPts, m_target.GetLoop());
    Record(boost::make_shared<AddChainCutSequenceCommand>(
        GetEditorData(), m_pCutSequences, m_pConfigData, m_pPartLayoutData->GetPartPmts(),
        m_pPartLayoutData->GetPartInsts(), m_pOuterLoops, chain, m_target.PickedLoopPt()));
    // Reached only when the loop was accepted, so a refusal leaves both chain and state untouched.
    // The pointer is kept for the later commands and for finding the chain in the list after an
    // undo.
    m_pChainSeq = chain;
    m_iState = 1;
}

void AddChainCutSequenceAction::ExtendChain()
{
    if (!m_target.GetLoop()) {
        Record(boost::make_shared<AddChainCutPtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, m_pChainSeq,
                                                        boost::make_shared<ChainPtNode>(m_cursorPt), -1));
        return;
    }
    if (int const refusal = ChainLoopCheck::Refusal(*m_pCutSequences, *m_target.GetLoop(), m_pChainSeq.get())) {
        SequenceWarning::Show(refusal);
        return;
    }
    Record(boost::make_shared<AddChainCutLoopCommand>(
        GetEditorData(), m_pCutSequences, m_pConfigData, m_pPartLayoutData->GetPartPmts(),
        m_pPartLayoutData->GetPartInsts(), m_pOuterLoops, m_pChainSeq, boost::make_shared<ChainLoopNode>(m_target.GetLoop()),
        -1, m_target.PickedLoopPt()));
}

void AddChainCutSequenceAction::Record(const boost::shared_ptr<ICommand>& command)
{
    // The command has already run when it is recorded, so the first thing that can happen to it
    // there is an undo.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
}

void AddChainCutSequenceAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    // The chain pointer survives an undo of its creation, so a redo that puts the chain back in
    // the list also brings back state 1. Before any chain exists the state is 0 anyway.
    if (m_pChainSeq)
        m_iState = m_pCutSequences->GetCutSequenceIndex(m_pChainSeq) != -1 ? 1 : 0;
}

int AddChainCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    // Lives until the function returns, so it covers the cursor drawing as well.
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
        // Asked at every drawing, so the band starts from the right place after nodes were added
        // or undone.
        from = m_pChainSeq->GetLastCutPt();
    }
    PatternLoopCutFeatureDrawer marks(m_pDrawer);
    Point2D to = m_cursorPt;
    // Tested first because a snapped loop also passes the next test, which would end the band at
    // the pick point instead of the kept start point.
    if (m_target.KeepsStartPt())
        to = LoopInstManager::GetPiercePt(m_target.GetLoop().get());
    else if (m_target.GetLoop())
        to = m_target.GetPickPt();
    if (hasFrom)
        m_pDrawer->DrawLinePoint2D(from.X(), from.Y(), to.X(), to.Y());
    m_target.DrawMark(marks);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
