/*
 * Removes single nodes from chain cut sequences by hovering and clicking. MovePoint stores the
 * nearest chain node, and LButtonDown works on that stored node: it finds the chain holding it,
 * refuses to remove a chain's only loop, and otherwise runs and records a command. Because the
 * stored node can outlive its chain, each click looks the chain up again.
 */
#include "cutsequence/editor/DeleteChainCutNodeAction.h"

#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/editor/DeleteChainCutNodeCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeleteChainCutNodeAction::DeleteChainCutNodeAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    m_iPromptID = PromptText;
}

DeleteChainCutNodeAction::~DeleteChainCutNodeAction() = default;

int DeleteChainCutNodeAction::GetActionType() const
{
    return DELETE_CHAIN_CUT_NODE;
}

int DeleteChainCutNodeAction::MovePoint(double& x, double& y)
{
    // The nodes are gathered from the sequence list at every move, so changes by a click, undo or
    // redo are picked up without a cached list.
    m_pActiveChainNode = ChainCutSequenceManager::GetAllChainNode(m_pCutSequences)->GetClosestNode(Point2D(x, y));
    return 1;
}

int DeleteChainCutNodeAction::LButtonDown(double&, double&)
{
    if (!m_pActiveChainNode) {
        SheetMessageBox::Show(NoNodeText, MessageIcon::Warning);
        return 1;
    }
    ChainCutSequencePtr const chain = ChainCutSequenceManager::SearchChainSeq(m_pCutSequences, m_pActiveChainNode);
    if (!chain) { // a node that an undo or redo took away since the last move
        m_pActiveChainNode.reset();
        return 1;
    }
    // The count is of loops, not of nodes. In a chain of one loop node and two nodes of other
    // types, those two can be deleted but the loop node cannot; with two loops either may go.
    if (m_pActiveChainNode->GetChainNodeType() == CHAIN_LOOP_NODE && chain->GetLoopInstList()->size() == 1) {
        SheetMessageBox::Show(OnlyLoopNodeText, MessageIcon::Warning);
        return 0;
    }
    auto const command = boost::make_shared<DeleteChainCutNodeCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                       chain, m_pActiveChainNode);
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    RefreshCutNodes();
    // The deleted node must not stay active. A second click without a mouse move in between
    // therefore shows the no-node message.
    m_pActiveChainNode.reset();
    return 1;
}

int DeleteChainCutNodeAction::DrawBeforeFinish()
{
    if (m_pActiveChainNode) {
        // The pen guard lives only in this block, so it has ended before the cursor is drawn.
        DrawPenGuard const pen(m_pDrawer);
        CutSequenceDrawer(m_pDrawer).DrawActiveChainNode(m_pActiveChainNode.get());
    }
    CursorDrawer::DrawAimSelCursor(m_pDrawer);
    return 1;
}

void DeleteChainCutNodeAction::UpdateForUndoRedo()
{
    // Only the path is recomputed here. The active node is left as it is, and the next click or
    // mouse move settles whether it still exists.
    RefreshCutNodes();
}

} // namespace Quorvant
