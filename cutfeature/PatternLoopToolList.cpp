/*
 * Finds a loop's tool by linear search, passing over empty entries and tools without a loop.
 */
#include "cutfeature/PatternLoopToolList.h"

namespace Quorvant {

PatternLoopToolPtr PatternLoopToolList::GetLoopTool_by_loopID(int64_t loopID) const
{
    for (const PatternLoopToolPtr& tool : *this) {
        if (tool && tool->GetPatternLoop() && tool->GetPatternLoop()->GetID() == loopID)
            return tool;
    }
    return PatternLoopToolPtr();
}

} // namespace Quorvant
