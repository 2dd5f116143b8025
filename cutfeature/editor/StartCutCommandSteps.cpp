/*
 * Closes a start-cut change in a fixed order: modified mark, then the requested cache update, then
 * the observers, which therefore meet the refreshed cache.
 */
#include "cutfeature/editor/StartCutCommandSteps.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"

namespace Quorvant::StartCutCommandSteps {

void Finish(PatternLoopStartCutPtr const& startCut, bool updateCache, bool notify)
{
    startCut->SetModified(1);
    if (updateCache)
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    if (notify)
        startCut->NotifyAllObserver(-1);
}

} // namespace Quorvant::StartCutCommandSteps
