#pragma once
// Room for the micro-joints of the loops of a sheet. A joint holds a part to the sheet by the
// strip of material beside its gap; where another part instance's outline lies within a kerf
// of the gap (a block for common cutting lays its parts a kerf apart, tip to side or side to
// side), the other part's cut takes that strip out and the joint holds nothing.
//
// Automatic sequencing moves such a joint along its loop, before any sequence is built, to
// the nearest place on the loop whose gap keeps more than a kerf off every other outline, on
// every part instance that shares the joint (the copies of a part share its CAM data), and
// off the loop's start point and its other joints. A joint without such a place stays, and so
// does, with common cutting, a joint on an edge that another part's outline runs along a kerf
// away: the two share that cut, and the common cut leaves its joints uncut on both.
//
// The work is bounded on sheets of thousands of copies: the outlines are found through a grid
// of their boxes, a joint tries at most the 512 places nearest it, and each place's check
// begins with the copy that blocked the place before (a copy ringed by others blocks them all).
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class JointClearance {
public:
    // The joints moved.
    static int KeepJointsOffNeighbours(const PartInstanceListPtr& partInsts, bool commonCut);
};

} // namespace Quorvant
