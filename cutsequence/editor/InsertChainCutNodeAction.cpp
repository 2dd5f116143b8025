/*
 * Lets the user extend a chain by clicking: one click fixes a reference node, and the following
 * clicks insert loops or free points next to it. MovePoint does the picking and stores the result,
 * LButtonDown acts on what was stored, and InsertChainNode turns it into an undoable command. The
 * step decides which of the two picks is active and what DrawBeforeFinish shows.
 */
#include "cutsequence/editor/InsertChainCutNodeAction.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddChainCutLoopCommand.h"
#include "cutsequence/editor/AddChainCutPtCommand.h"
#include "cutsequence/editor/ChainLoopCheck.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/CursorDrawer.h"
#include "options/DisplayParam.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstManager.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The outer loops are read through m_pPartLayoutData because layoutData has already been moved
// into the base. The dialog pointer is not owned and may be null, in which case nodes go in front
// of the reference.
InsertChainCutNodeAction::InsertChainCutNodeAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                   ConfigDataPtr configData, boost::shared_ptr<GlViewPort> viewPort,
                                                   InsertPosDlg* insertPosDlg)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort)),
      m_pOuterLoops(LoopInstManager::GetOuterLoopInsts(m_pPartLayoutData->GetPartInsts())), m_pInsertPosDlg(insertPosDlg)
{
    m_iPromptID = PickReferencePrompt;
}

InsertChainCutNodeAction::~InsertChainCutNodeAction() = default;

int InsertChainCutNodeAction::GetActionType() const
{
    return INSERT_CHAIN_CUT_NODE;
}

int InsertChainCutNodeAction::MovePoint(double& x, double& y)
{
    // Kept because LButtonDown ignores its own coordinates; a free point is placed where the
    // cursor was last reported.
    m_cursorPt = Point2D(x, y);
    if (m_iStep == 0) {
        m_iPromptID = PickReferencePrompt;
        ChainNodeListPtr const nodes = ChainCutSequenceManager::GetAllChainNode(m_pCutSequences);
        m_pRefNode = nodes ? nodes->GetClosestNode(m_cursorPt) : IChainNodePtr();
    } else {
        m_iPromptID = PickTargetPrompt;
        m_target.Update(m_pOuterLoops, m_cursorPt, m_pDrawer.get());
    }
    return 1;
}

int InsertChainCutNodeAction::LButtonDown(double&, double&)
{
    if (m_iStep == 1)
        InsertChainNode();
    else if (!m_pRefNode)
        SequenceWarning::Show(NoReferenceText);
    else {
        m_iStep = 1;
        // Drops a target left from earlier hovering; until the next MovePoint there is no loop to
        // insert. The prompt also changes with that move.
        m_target.Reset();
    }
    return 1;
}

void InsertChainCutNodeAction::InsertChainNode()
{
    // The reference can belong to any chain of the list, so its chain is searched for here; if
    // none is found, the click does nothing.
    ChainCutSequencePtr const chain = ChainCutSequenceManager::SearchChainSeq(m_pCutSequences, m_pRefNode);
    if (!chain)
        return;
    LoopInstancePtr const loop = m_target.GetLoop();
    if (loop) {
        // A refusal is the ID of the text to show. Returning here leaves the chain, the reference
        // and the step as they were, so the user can pick another target. Free points skip this
        // check.
        if (int const refusal = ChainLoopCheck::Refusal(*m_pCutSequences, *loop, chain.get())) {
            SequenceWarning::Show(refusal);
            return;
        }
    }
    // The commands take the ID of the node to insert in front of, so "behind" becomes the ID of
    // the next node. In a chain 4, 7, 9 with reference 7, a ticked bar gives 9 and an unticked one
    // 7.
    int64_t const before = m_pInsertPosDlg && m_pInsertPosDlg->IsInsertBehind()
                               ? chain->GetChainNodes()->GetNextNodeID(m_pRefNode.get())
                               : m_pRefNode->GetID();
    boost::shared_ptr<ICommand> command;
    if (loop) {
        auto const node = boost::make_shared<ChainLoopNode>(loop);
        command = boost::make_shared<AddChainCutLoopCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                             m_pPartLayoutData->GetPartPmts(),
                                                             m_pPartLayoutData->GetPartInsts(), m_pOuterLoops, chain,
                                                             node, before, m_target.PickedLoopPt());
        // Because the reference moves on, clicks A, B, C behind R give R, A, B, C, while in front
        // of R they give C, B, A, R.
        m_pRefNode = node;
    } else {
        auto const node = boost::make_shared<ChainPtNode>(m_cursorPt);
        command = boost::make_shared<AddChainCutPtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData, chain, node,
                                                           before);
        m_pRefNode = node;
    }
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    // The path has to be computed after Do, as it depends on the changed chain.
    RefreshCutNodes();
}

int InsertChainCutNodeAction::DrawBeforeFinish()
{
    if (!m_pDrawer)
        return 1;
    DrawPenGuard const pen(m_pDrawer);
    COLORREF const cursor = QVOptionInfo::GetInstance()->GetDisplayParam()->GetCursorColor();
    CutSequenceDrawer const drawer(m_pDrawer);
    if (m_iStep == 0) {
        if (m_pRefNode)
            drawer.DrawActiveChainNode(m_pRefNode.get());
        m_pDrawer->SetDrawColor(cursor);
        CursorDrawer::DrawAimSelCursor(m_pDrawer);
    } else {
        if (m_pRefNode)
            drawer.DrawSelectedChainNode(m_pRefNode.get());
        PatternLoopCutFeatureDrawer marks(m_pDrawer);
        m_target.DrawMark(marks);
        m_pDrawer->SetDrawColor(cursor);
        CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    }
    return 1;
}

void InsertChainCutNodeAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    m_iStep = 0;
    // The reference may be the very node that the undo took out of its chain, so it is not kept.
    m_pRefNode.reset();
    m_target.Reset();
}

} // namespace Quorvant
