/*
 * Copies the part's lists, gives a task over the copy to the runner and goes on to the swap
 * command only for a Completed outcome. The outcome is read as soon as the runner returns, so a
 * runner must not return while the task is still working.
 */
#include "geometryfeature/LoopOptimizationRun.h"

#include "basedata/LogMgr.h"
#include "geometryfeature/PartGeometryCopy.h"
#include "geometryfeature/PartGeometrySwapCommand.h"
#include "uilib/CommandManager.h"

#include <stdexcept>

namespace Quorvant {

PatternLoopOptimizationTask::Outcome LoopOptimizationRun::Run(PartCadDataPtr const& part, double allowOffset,
                                                              TaskRunner const& runner, EditorData const& editorData)
{
    using Outcome = PatternLoopOptimizationTask::Outcome;
    PartCadDataPtr copy;
    try {
        copy = PartGeometryCopy::Make(part->GetPatternList(), part->GetPatternLoopList());
    } catch (std::exception const& e) {
        LogMgr::WriteWarning("Loop optimization", std::string("The part's geometry cannot be copied: ") + e.what());
        return Outcome::Failed;
    }
    PatternLoopOptimizationTaskPtr const task(
        new PatternLoopOptimizationTask(copy->GetPatternList(), copy->GetPatternLoopList(), allowOffset));
    // The catch above covers the copying alone: an exception from the runner or the command passes
    // to the caller.
    runner(task);
    Outcome const outcome = task->GetOutcome();
    // A runner that returns without starting the task leaves NotRun, which is reported as Failed.
    if (outcome != Outcome::Completed)
        return outcome == Outcome::NotRun ? Outcome::Failed : outcome;
    boost::shared_ptr<PartGeometrySwapCommand> const command(new PartGeometrySwapCommand(part, copy, editorData));
    command->Do();
    CommandManager::GetInstance()->AddCommand(command);
    return outcome;
}

} // namespace Quorvant
