/*
 * Moves the cut side of a closed contour on to its next setting, for one loop instance or for all
 * that the spread option reaches. Apply refuses open contours first, then collects the reached
 * instances and a switch record for each, and commits both in one command together with the lead
 * rule. The records come from m_originals, which lasts as long as the action and so carries them
 * from one click to the next.
 */
#include "partlayout/loopedit/AdjustCutSideOfLoopInstanceAction.h"

#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "partlayout/loopedit/ChangeCutSideOfLoopInstanceCommand.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The start point action tests with the same figure; changing only one would make the two actions
// judge the same contour differently.
constexpr double kOpenPathTolerance = 1e-4;

const PartLayoutActionTable::Row kAdjustCutSideOfLoopInstanceRow(
    ADJUST_LOOPINST_CUT_SIDE,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<AdjustCutSideOfLoopInstanceAction>(
             in.matSize, in.partPmts, in.partInsts, in.viewPort,
             in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr, in.leadRule);
     },
     // One selected loop instance is switched at once and the current action stays.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<AdjustCutSideOfLoopInstanceAction*>(&made);
         if (!action || in.selectedLoopInsts->size() != 1)
             return false;
         // The records live in the action made here, so switching a selected instance this way
         // begins with a new record and not with one from an earlier action.
         action->Apply(in.selectedLoopInsts->front());
         return true;
     }});

} // namespace

AdjustCutSideOfLoopInstanceAction::AdjustCutSideOfLoopInstanceAction(IMaterialSizePtr matSize,
                                                                     PartPlacementListPtr partPmts,
                                                                     PartInstanceListPtr partInsts,
                                                                     boost::shared_ptr<GlViewPort> viewPort,
                                                                     ISpreadSamePartBar* spreadBar,
                                                                     LeadAssignmentRulePtr leadRule)
    : AimLoopInstanceActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort),
                                spreadBar),
      m_pLeadRule(std::move(leadRule))
{
    m_iPromptID = Prompt;
}

int AdjustCutSideOfLoopInstanceAction::GetActionType() const
{
    return ADJUST_LOOPINST_CUT_SIDE;
}

void AdjustCutSideOfLoopInstanceAction::Apply(const LoopInstancePtr& loopInst)
{
    IPatternLoopPtr const loop = loopInst->CachedLoop();
    // A missing loop is handled like an open one, with the same warning and no command.
    if (!loop || loop->IsOpenPath(kOpenPathTolerance)) {
        SheetMessageBox::Show(OpenLoopWarning, MessageIcon::Warning);
        return;
    }
    // There is no branch on spread here: the returned list stands for both cases.
    LoopInstanceListPtr const reached = Reached(loopInst);
    // Runs parallel to the reached list, record i belonging to instance i. The command takes both,
    // so neither may be filtered or reordered alone.
    std::vector<CutSideSwitchState> records;
    for (const LoopInstancePtr& each : *reached)
        records.push_back(m_originals.RecordFor(*each, *loopInst));
    Commit(boost::make_shared<ChangeCutSideOfLoopInstanceCommand>(GetEditorData(), reached, std::move(records),
                                                                  m_pLeadRule));
}

} // namespace Quorvant
