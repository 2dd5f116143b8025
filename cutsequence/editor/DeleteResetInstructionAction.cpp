/*
 * Shows the reset points of all chains along their cut path and deletes the one picked with the
 * cursor. RefreshResetPtData rebuilds the chain list, the chains' path nodes and one flat copy of
 * the reset points; PickNearest searches that copy, and drawing uses all of them. The copy does
 * not record which chain a point came from, so a click finds the owner again by position. After
 * any change to the chains the data must be rebuilt before the next pick.
 */
#include "cutsequence/editor/DeleteResetInstructionAction.h"

#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/SequenceCorner.h"
#include "cutsequence/editor/DeleteResetPtCommand.h"
#include "cutsequence/editor/DrawPenGuard.h"
#include "cutsequence/editor/SeqActionType.h"
#include "geometrybase/CursorDrawer.h"
#include "options/QVOptionInfo.h"
#include "uilib/CommandManager.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

DeleteResetInstructionAction::DeleteResetInstructionAction(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs,
                                                           ConfigDataPtr configData,
                                                           boost::shared_ptr<GlViewPort> viewPort)
    : LeaveToSelection(std::move(layoutData), std::move(cutSeqs), std::move(configData), std::move(viewPort))
{
    RefreshResetPtData(true);
}

DeleteResetInstructionAction::~DeleteResetInstructionAction() = default;

int DeleteResetInstructionAction::GetActionType() const
{
    return DELETE_RESET_INSTRUCTION;
}

void DeleteResetInstructionAction::RefreshResetPtData(bool dropDeviating)
{
    // The chains again each time: after an undo or redo the list may hold others, and a chain
    // that left it must not lose its reset points for want of a path.
    m_pChainSeqs = m_pCutSequences->GetCutSequencesByType(CUTSEQ_CHAIN_CUT_SEQUENCE);
    // Both lists are replaced before the early return below, so PickNearest and drawing can use
    // them without a null check.
    m_pChainCutNodes = boost::make_shared<CutNodeList>();
    m_pAllResetPts = boost::make_shared<Point2DList>();
    PartPlacementListPtr const placements = m_pPartLayoutData ? m_pPartLayoutData->GetPartPmts() : PartPlacementListPtr();
    PartInstanceListPtr const instances = m_pPartLayoutData ? m_pPartLayoutData->GetPartInsts() : PartInstanceListPtr();
    // When any of this is absent the lists stay empty: nothing can be picked, and no reset point
    // is dropped for lack of a path.
    if (m_pChainSeqs->empty() || !placements || !instances || !m_pConfigData || !m_pConfigData->GetSeqConfigItem())
        return;
    // Without a lead rule in the configuration the path is taken with leads of kind none.
    static LeadAssignmentRule const noLeadRule;
    LeadAssignmentRule const* leadRule = m_pConfigData->GetLeadConfigItem();
    CutNodeListPtr const path = CutNodeManager::CutSequences2CutNodes_4_simulate(
        SequenceCorner::SheetCorner(*m_pConfigData), *placements, *instances, m_pCutSequences,
        leadRule ? *leadRule : noLeadRule, *m_pConfigData->GetSeqConfigItem(), m_pConfigData->GetMatSize());
    // This has to come before the points are collected below, or points just dropped from their
    // chains would still be drawn and offered for picking.
    if (dropDeviating)
        ChainCutSequenceManager::DeleteResetPts_whichDeviateFromCutPath(m_pChainSeqs, path);
    // The path covers the whole sequence list, so only nodes whose parent is one of the chains are
    // kept.
    for (ICutNodePtr const& node : *path)
        if (m_pChainSeqs->GetCutSequenceByID(node->GetParentID()))
            m_pChainCutNodes->push_back(node);
    // Relies on every sequence of the chain type being a ChainCutSequence; a chain without a reset
    // list adds nothing.
    for (ICutSequencePtr const& seq : *m_pChainSeqs)
        if (boost::shared_ptr<Point2DList> const resets = boost::dynamic_pointer_cast<ChainCutSequence>(seq)->GetResetPtList())
            m_pAllResetPts->insert(m_pAllResetPts->end(), resets->begin(), resets->end());
}

void DeleteResetInstructionAction::PickNearest(const Point2D& pt)
{
    // Cleared first, so an empty point list ends with no pick instead of the previous one.
    m_pActiveResetPt.reset();
    double best = 4294967295.0;
    for (Point2D const& reset : *m_pAllResetPts) {
        double const distance = reset.DistanceTo(pt);
        if (distance < best) {
            best = distance;
            // The pick is a copy of its own, so it stays valid when m_pAllResetPts is replaced.
            m_pActiveResetPt = boost::make_shared<Point2D>(reset);
        }
    }
}

int DeleteResetInstructionAction::MovePoint(double& x, double& y)
{
    PickNearest(Point2D(x, y));
    return 1;
}

int DeleteResetInstructionAction::LButtonDown(double& x, double& y)
{
    if (!m_pActiveResetPt)
        return 0;
    for (ICutSequencePtr const& seq : *m_pChainSeqs) {
        ChainCutSequencePtr const chain = boost::dynamic_pointer_cast<ChainCutSequence>(seq);
        // The owner is matched by position within 1e-4, so if two chains have a reset point at the
        // same place, the one earlier in the list loses it.
        if (!chain->GetResetPtList() || !chain->GetResetPtList()->IsExist(*m_pActiveResetPt, 1e-4))
            continue;
        auto const command = boost::make_shared<DeleteResetPtCommand>(GetEditorData(), m_pCutSequences, m_pConfigData,
                                                                      chain, *m_pActiveResetPt);
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
        RefreshResetPtData(true);
        RefreshCutNodes();
        // Needs the rebuilt point list from above; with the old one the point just deleted could
        // become active again.
        PickNearest(Point2D(x, y));
        // The loop must end here: RefreshResetPtData has replaced m_pChainSeqs, the list being
        // walked. It also limits a click to one deletion.
        break;
    }
    return 1;
}

int DeleteResetInstructionAction::DrawBeforeFinish()
{
    DrawPenGuard const pen(m_pDrawer);
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    m_pDrawer->SetDrawColor(display->GetChainPathColor());
    SequenceSimulateShapeListPtr const shapes = CutNodeManager::CutNode2SimShape(m_pChainCutNodes);
    CutSequenceDrawer(m_pDrawer).DrawSequenceSimulateShapes(shapes.get(), true);
    PatternLoopCutFeatureDrawer marks(m_pDrawer);
    for (Point2D const& reset : *m_pAllResetPts)
        marks.DrawFeatureLoc(reset, ColorSelector::GetColor(COLOR_LIGHT_RED));
    // Drawn after the loop, which has already marked this point in red, so that the active colour
    // ends up on top.
    if (m_pActiveResetPt)
        marks.DrawFeatureLoc(*m_pActiveResetPt, ColorSelector::GetColor(COLOR_YELLOW_GREEN));
    m_pDrawer->SetDrawColor(display->GetCursorColor());
    CursorDrawer::DrawCrossLineCursor(m_pDrawer);
    return 1;
}

void DeleteResetInstructionAction::UpdateForUndoRedo()
{
    RefreshCutNodes();
    RefreshResetPtData(false);
    // The active copy may stand for a point that the undo or redo has just removed, so the next
    // hover has to pick afresh.
    m_pActiveResetPt.reset();
}

} // namespace Quorvant
