#include "cutfeature/PatternLoopStartCutDataProcessor.h"

// Repair of a start cut after its loop was offset. (Being written: refreshes the cache only.)
namespace Quorvant {

void PatternLoopStartCutDataProcessor::Check4Offset(const PatternLoopStartCutPtr& startCut)
{
    UpdateCache(startCut);
}

} // namespace Quorvant
