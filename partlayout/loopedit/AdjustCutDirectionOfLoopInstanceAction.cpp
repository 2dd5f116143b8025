/*
 * Reverses the cut direction of a loop instance, either one clicked on or the single one selected
 * when the action is made. Both ways end in Apply, which chooses between a command for one start
 * cut and a command for a list of them, and passes it to Commit.
 */
#include "partlayout/loopedit/AdjustCutDirectionOfLoopInstanceAction.h"

#include "cutfeature/editor/ChangeDirectionOfPatternLoopCommand.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/loopedit/ChangeCutDirectionOfLoopInstanceCommand.h"
#include "partlayout/loopedit/LoopInstanceSpread.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

const PartLayoutActionTable::Row kAdjustCutDirectionOfLoopInstanceRow(
    ADJUST_LOOPINST_CUT_DIR,
    {[](SheetActionInputs const& in) -> PartLayoutActionTable::ActionPtr {
         return boost::make_shared<AdjustCutDirectionOfLoopInstanceAction>(
             in.matSize, in.partPmts, in.partInsts, in.viewPort,
             in.editor ? in.editor->GetOrCreate_SpreadSamePartDlg() : nullptr);
     },
     // One selected loop instance is reversed at once and the current action stays.
     [](IAction& made, SheetActionInputs const& in) {
         auto* action = dynamic_cast<AdjustCutDirectionOfLoopInstanceAction*>(&made);
         // False leaves the made action to become current, so with none or several selected the
         // user goes on to pick a loop by clicking.
         if (!action || in.selectedLoopInsts->size() != 1)
             return false;
         action->Apply(in.selectedLoopInsts->front());
         return true;
     }});

} // namespace

AdjustCutDirectionOfLoopInstanceAction::AdjustCutDirectionOfLoopInstanceAction(IMaterialSizePtr matSize,
                                                                               PartPlacementListPtr partPmts,
                                                                               PartInstanceListPtr partInsts,
                                                                               boost::shared_ptr<GlViewPort> viewPort,
                                                                               ISpreadSamePartBar* spreadBar)
    : AimLoopInstanceActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort),
                                spreadBar)
{
    m_iPromptID = Prompt;
}

int AdjustCutDirectionOfLoopInstanceAction::GetActionType() const
{
    return ADJUST_LOOPINST_CUT_DIR;
}

// Expects an instance with cache data, since without spread the start cut is read straight from
// it.
void AdjustCutDirectionOfLoopInstanceAction::Apply(const LoopInstancePtr& loopInst)
{
    // The list must hold each start cut once, because reversing the same one twice would restore
    // the old direction. Four instances that share two start cuts therefore need two reversals,
    // not four.
    if (IsSpread())
        Commit(boost::make_shared<ChangeCutDirectionOfLoopInstanceCommand>(
            GetEditorData(), LoopInstanceSpread::DistinctStartCuts(*Reached(loopInst))));
    else
        Commit(boost::make_shared<ChangeDirectionOfPatternLoopCommand>(
            GetEditorData(), loopInst->GetCacheData()->GetLoopStartCutData()));
}

} // namespace Quorvant
