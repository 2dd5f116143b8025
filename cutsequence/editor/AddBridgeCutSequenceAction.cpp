/*
 * Lets the user join two outer loops with a bridge by two clicks. MovePoint keeps the end under
 * the cursor up to date, m_first in state 0 and m_second in state 1, and LButtonDown works on that
 * stored end, ignoring its own coordinates. A click is first checked by the refusal methods, which
 * give a warning text id or 0; an accepted second click makes AddBridge run an undoable command,
 * and the action returns to state 0 for the next pair.
 */
#include "cutsequence/editor/AddBridgeCutSequenceAction.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddBridgeNodeCommand.h"
#include "cutsequence/editor/AddBridgeSequenceCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/InsertBridgeNodeCommand.h"
#include "cutsequence/editor/LinkBridgeSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

PatternLoopToolPtr ToolOf(const LoopInstance& loop)
{
    return loop.GetCacheData() ? loop.GetCacheData()->GetLoopTool() : PatternLoopToolPtr();
}

bool IsNoCutting(const LoopInstance& loop)
{
    // A loop without a cache or a tool counts as one that may be cut.
    PatternLoopToolPtr const tool = ToolOf(loop);
    return tool && tool->GetIsToolDiabled();
}

// The bridge sequence that cuts the loop, or null.
BridgeSequencePtr BridgeOf(const CutSequenceList& list, const LoopInstance& loop)
{
    ICutPartSequencePtr const seq = list.GetCutSequenceByLoopInstance(&loop);
    return seq && seq->GetCutSequenceType() == CUTSEQ_BRIDGE_SEQUENCE ? boost::dynamic_pointer_cast<BridgeSequence>(seq)
                                                                      : BridgeSequencePtr();
}

} // namespace

AddBridgeCutSequenceAction::AddBridgeCutSequenceAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                       ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
    // Collected once, so hovering searches this list instead of gathering the outer loops on each
    // mouse move. Without layout data it is an empty list rather than null.
    m_pOuterLoops = m_pPartLayoutData ? LoopInstManager::GetOuterLoopInsts(m_pPartLayoutData->GetPartInsts())
                                      : boost::make_shared<LoopInstanceList>();
}

AddBridgeCutSequenceAction::~AddBridgeCutSequenceAction() = default;

int AddBridgeCutSequenceAction::GetActionType() const
{
    return ADD_BRIDGE_CUT_SEQUENCE;
}

int AddBridgeCutSequenceAction::MovePoint(double& x, double& y)
{
    Point2D const cursor(x, y);
    End& target = m_iState == 0 ? m_first : m_second;
    target.loop = LoopInstManager::GetClosestLoopInst(m_pOuterLoops, cursor);
    // The loop's transform goes along because the cursor is in sheet coordinates; the call fills
    // in the point and the node index that the bridge point is later built from.
    if (IPatternLoopPtr const loop = target.loop ? target.loop->CachedLoop() : IPatternLoopPtr())
        loop->GetClosestPt(cursor, target.pt, target.nodeIndex, target.loop->GetTransformMat());
    return 1;
}

int AddBridgeCutSequenceAction::LoopRefusal(const LoopInstance& loop) const
{
    if (IsNoCutting(loop))
        return NoCuttingText;
    // Loops in a common-cut or chain sequence are refused. A loop in no sequence, or in one of
    // another kind such as a bridge sequence, passes, and AddBridge tells those cases apart.
    if (ICutPartSequencePtr const seq = m_pCutSequences->GetCutSequenceByLoopInstance(&loop)) {
        if (seq->GetCutSequenceType() == CUTSEQ_COM_CUT_SEQUENCE)
            return InCommonCutText;
        if (seq->GetCutSequenceType() == CUTSEQ_CHAIN_CUT_SEQUENCE)
            return InChainText;
    }
    return 0;
}

// The first failing test decides the warning, so the tests on the loops themselves come before
// those on the sequences and the geometry. The first loop is not tested for its own state again,
// as LButtonDown did that before entering state 1.
int AddBridgeCutSequenceAction::SecondLoopRefusal()
{
    LoopInstance const& first = *m_first.loop;
    LoopInstance const& second = *m_second.loop;
    if (IsNoCutting(second))
        return NoCuttingText;
    if (second.SameLoopAs(first))
        return SameLoopText;
    PatternLoopToolPtr const firstTool = ToolOf(first);
    PatternLoopToolPtr const secondTool = ToolOf(second);
    // Sizes are compared just when both loops have a tool; a missing tool is no reason to refuse.
    if (firstTool && secondTool && !firstTool->IsSameToolSize(secondTool))
        return ToolSizeText;
    if (int const refusal = LoopRefusal(second))
        return refusal;
    // This overload looks at the loops within the existing sequences; the one below takes the two
    // picked positions and the configured bridge width.
    if (!BridgeSequenceManager::TwoLoopCanBdge(*m_pCutSequences, &first, &second))
        return OneBridgeText;
    if (!BridgeSequenceManager::TwoLoopCanBdge(m_first.loop, m_first.nodeIndex, m_first.pt, m_second.loop,
                                               m_second.nodeIndex, m_second.pt,
                                               BridgeCommandBase::BridgeWidthOf(m_pConfigData.get())))
        return NoFitText;
    return 0;
}

int AddBridgeCutSequenceAction::LButtonDown(double&, double&)
{
    if (m_iState == 0) {
        if (!m_first.loop)
            return 1;
        // A refused click changes neither the state nor the stored ends, so the user can simply
        // pick another loop.
        if (int const refusal = LoopRefusal(*m_first.loop)) {
            SequenceWarning::Show(refusal);
            return 1;
        }
        m_iState = 1;
        // Drops the end left from an earlier pair. Until the mouse moves again there is no second
        // loop, and a further click does nothing.
        m_second = End();
        return 1;
    }
    if (!m_second.loop)
        return 1;
    if (int const refusal = SecondLoopRefusal()) {
        SequenceWarning::Show(refusal);
        return 1;
    }
    AddBridge();
    m_iState = 0;
    m_first = End();
    return 1;
}

void AddBridgeCutSequenceAction::AddBridge()
{
    // The command depends on which loops already belong to a bridge sequence: both, just the
    // first, just the second, or neither. A loop that has one is passed as its node in that
    // sequence, a loop that has none as the loop instance together with its bridge point.
    BridgeSequencePtr const firstSeq = BridgeOf(*m_pCutSequences, *m_first.loop);
    BridgeSequencePtr const secondSeq = BridgeOf(*m_pCutSequences, *m_second.loop);
    BridgePtPtr const firstPt = BridgeSequenceManager::BuildBdgePt(m_first.loop, m_first.nodeIndex, m_first.pt);
    BridgePtPtr const secondPt = BridgeSequenceManager::BuildBdgePt(m_second.loop, m_second.nodeIndex, m_second.pt);
    PartInstanceListPtr const partInsts = m_pPartLayoutData->GetPartInsts();
    boost::shared_ptr<ICommand> command;
    if (firstSeq && secondSeq)
        command = boost::make_shared<LinkBridgeSequenceCommand>(
            GetEditorData(), m_pCutSequences, m_pConfigData, firstSeq, firstSeq->GetBdgeNodeByLoopInst(m_first.loop.get()),
            firstPt, secondSeq, secondSeq->GetBdgeNodeByLoopInst(m_second.loop.get()), secondPt);
    else if (firstSeq)
        command = boost::make_shared<AddBridgeNodeCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, partInsts,
                                                           firstSeq, firstSeq->GetBdgeNodeByLoopInst(m_first.loop.get()),
                                                           firstPt, m_second.loop, secondPt);
    else if (secondSeq)
        command = boost::make_shared<InsertBridgeNodeCommand>(
            GetEditorData(), m_pCutSequences, m_pConfigData, partInsts, secondSeq,
            secondSeq->GetBdgeNodeByLoopInst(m_second.loop.get()), secondPt, m_first.loop, firstPt);
    else
        command = boost::make_shared<AddBridgeSequenceCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                               partInsts, m_first.loop, firstPt, m_second.loop, secondPt);
    // The command is carried out here before it is handed to the command manager for undo, and the
    // cut nodes are refreshed last so that they reflect the changed sequences.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
}

void AddBridgeCutSequenceAction::UpdateForUndoRedo()
{
    // Undo and redo change the sequences without passing through AddBridge, so the cut nodes have
    // to be refreshed here too.
    RefreshCutNodes();
}

int AddBridgeCutSequenceAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    {
        // The guard lives in its own block so that it ends before the cursor cross is drawn.
        DrawPenGuard const pen(m_pDrawer);
        m_pDrawer->SetDrawColor(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSelectPatColor());
        PatternLoopCutFeatureDrawer marks(m_pDrawer);
        if (m_iState == 0) {
            if (m_first.loop)
                marks.DrawPosRing(m_first.pt);
        } else {
            // In state 1 the first point is fixed and gets its own mark, while the ring follows
            // the second end.
            marks.DrawFeatureLoc(m_first.pt, FirstPtMarkColor);
            if (m_second.loop)
                marks.DrawPosRing(m_second.pt);
        }
    }
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

} // namespace Quorvant
