#include "cutfeature/PatternLoopStartCutDataProcessor.h"

// Fitting the leads into their loop. (Being written: the checks answer "fits" for now.)
namespace Quorvant {

int PatternLoopStartCutDataProcessor::IsLoopIntf(const PatternLoopStartCutPtr&) { return 0; }

bool PatternLoopStartCutDataProcessor::CheckOuterLoopIntf(const PatternLoopStartCutPtr& startCut, double)
{
    UpdateCache(startCut);
    return true;
}

bool PatternLoopStartCutDataProcessor::CheckInnerLoopIntf(const PatternLoopStartCutPtr& startCut, double)
{
    UpdateCache(startCut);
    return true;
}

} // namespace Quorvant
