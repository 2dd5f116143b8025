#pragma once
// Loop optimisation of a part as one undoable step, without a window of its own: the task
// works on an id-keeping copy of the part's geometry (PartGeometryCopy), so the worker never
// touches the part; a completed run is put in place by one PartGeometrySwapCommand, run and
// handed to the command manager; a canceled or failed run leaves the part exactly as it was.
// Call it on the UI thread: the runner runs the task to its end (the progress dialog, or the
// headless progress sink).
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopOptimizationTask.h"
#include "uilib/EditorData.h"

#include <functional>

namespace Quorvant {

class LoopOptimizationRun {
public:
    using TaskRunner = std::function<void(PatternLoopOptimizationTaskPtr const& task)>;

    LoopOptimizationRun() = delete;

    // How the run ended. A copy that cannot be made is Failed (with an event-log line).
    static PatternLoopOptimizationTask::Outcome Run(PartCadDataPtr const& part, double allowOffset,
                                                    TaskRunner const& runner, EditorData const& editorData = {});
};

} // namespace Quorvant
