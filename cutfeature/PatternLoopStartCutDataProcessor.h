#pragma once
// Operations on start cuts that follow from their loop and cutting direction. Stateless.
//
// Cut offset: the cut side (left or right of the cutting direction) puts the kerf inside or
// outside the loop depending on the direction in which the loop is cut. A loop is cut
// counter-clockwise when cutting follows the loop and the loop runs counter-clockwise, or
// cutting runs against a clockwise loop. Neither operation refreshes the start cut's cache.
#include "cutfeature/LoopCutOffsetType.h"
#include "cutfeature/PatternLoopStartCut.h"

namespace Quorvant {

class PatternLoopStartCutDataProcessor {
public:
    PatternLoopStartCutDataProcessor() = delete;

    // Sets the cut side of a closed loop's start cut so that the kerf lies outside the part's
    // boundary loop and inside every other loop. A loop direction other than clockwise or
    // counter-clockwise leaves the side as it was.
    static void SetLoopCutOffset_4_closedLoop(const PatternLoopStartCutPtr& startCut);
    // Where the kerf lies relative to the loop; a side other than left and right, or a start
    // cut without loop, gives LOOP_CUT_OFFSET_NONE.
    static LOOP_CUT_OFFSET_TYPE CalculateLoopCutOffset(const PatternLoopStartCut* startCut);

    // Whether the loop of the start cut is cut counter-clockwise (see above).
    static bool IsCutCounterClockwise(int follow, tagDirection direction);
};

} // namespace Quorvant
