/*
 * Re-roots a bridge tree at a loop picked with the mouse. MovePoint stores the nearest loop out of
 * the collected bridge loops, and LButtonDown acts on that stored loop, not on the click's own
 * coordinates. The click looks up the loop's sequence and node afresh in the sequence list, runs a
 * command on them and records it. The collected loops are a snapshot, so they are rebuilt when
 * undo or redo changes the sequences.
 */
#include "cutsequence/editor/ChangeBridgeSequenceStartNodeAction.h"

#include "cutsequence/editor/ActiveLoopInstDrawer.h"
#include "cutsequence/editor/ChangeBridgeStartNodeCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

ChangeBridgeSequenceStartNodeAction::ChangeBridgeSequenceStartNodeAction(PartLayoutDataPtr layoutData,
                                                                         CutSequenceListPtr cutSeqs,
                                                                         ConfigDataPtr configData,
                                                                         boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
    // This reads m_pCutSequences, which the base constructor has already filled; the parameter
    // itself has been moved from.
    CollectBridgeLoops();
}

ChangeBridgeSequenceStartNodeAction::~ChangeBridgeSequenceStartNodeAction() = default;

int ChangeBridgeSequenceStartNodeAction::GetActionType() const
{
    return CHANGE_BRIDGE_SEQUENCE_START_NODE;
}

void ChangeBridgeSequenceStartNodeAction::CollectBridgeLoops()
{
    // A new list is made each time, so one handed out earlier by GetBridgeLoops keeps its
    // contents.
    m_pBridgeLoops = boost::make_shared<LoopInstanceList>();
    CutSequenceListPtr const bridges = m_pCutSequences->GetCutSequencesByType(CUTSEQ_BRIDGE_SEQUENCE);
    for (ICutSequencePtr const& s : *bridges)
        if (auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(s))
            if (BridgeNodePtr const root = bridge->GetRootBdgeNode())
                root->GetAllLoopInsts(*m_pBridgeLoops);
}

BridgeSequencePtr ChangeBridgeSequenceStartNodeAction::SequenceOf(const LoopInstance* loop, BridgeNodePtr& node) const
{
    CutSequenceListPtr const bridges = m_pCutSequences->GetCutSequencesByType(CUTSEQ_BRIDGE_SEQUENCE);
    for (ICutSequencePtr const& s : *bridges) {
        auto const bridge = boost::dynamic_pointer_cast<BridgeSequence>(s);
        if (!bridge || !bridge->GetRootBdgeNode())
            continue;
        // The output node is overwritten for each bridge tried, so after a failed search it holds
        // no node from a bridge that was passed over. Callers test the returned sequence.
        node = bridge->GetBdgeNodeByLoopInst(loop);
        if (node)
            return bridge;
    }
    return BridgeSequencePtr();
}

int ChangeBridgeSequenceStartNodeAction::MovePoint(double& x, double& y)
{
    m_pHoveredLoop = LoopInstManager::GetClosestLoopInst(m_pBridgeLoops, Point2D(x, y));
    return 1;
}

int ChangeBridgeSequenceStartNodeAction::LButtonDown(double&, double&)
{
    if (!m_pHoveredLoop)
        return 1;
    BridgeNodePtr node;
    BridgeSequencePtr const seq = SequenceOf(m_pHoveredLoop.get(), node);
    // The loop comes from the snapshot while the search uses the current list, so a hovered loop
    // may have no sequence; the click is then ignored.
    if (!seq)
        return 1;
    auto const command =
        boost::make_shared<ChangeBridgeStartNodeCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, seq, node);
    // The command is run here before it is recorded, and the path is computed last so that it
    // starts from the new root.
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
    return 1;
}

int ChangeBridgeSequenceStartNodeAction::DrawBeforeFinish()
{
    ActiveLoopInstDrawer::Draw(m_pDrawer, m_pHoveredLoop);
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void ChangeBridgeSequenceStartNodeAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    CollectBridgeLoops();
    BridgeNodePtr node;
    // The hover is checked against the sequences themselves. A loop still held by some bridge
    // stays hovered, so the user can click again without moving the mouse.
    if (m_pHoveredLoop && !SequenceOf(m_pHoveredLoop.get(), node))
        m_pHoveredLoop.reset();
}

} // namespace Quorvant
