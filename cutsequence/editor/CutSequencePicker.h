#pragma once
// What a pick under the cursor takes in the order-change actions: the sequence of the loop
// instance nearest the point (no distance limit), or with apply-part the sequences of the
// whole part:
//  - a bridge, chain or grid sequence: every sequence of the sheet that cuts one of its part
//    instances;
//  - otherwise, when the outer loop of the loop's part instance is cut by a bridge, chain or
//    grid sequence: every sequence of that sequence's part instances;
//  - else every sequence of the loop's part instance.
// In the order the list's lookups give them; empty when there is no loop or it has no
// sequence.
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

struct CutSequencePicker {
    static CutSequenceListPtr PickAt(const CutSequenceList& list, const LoopInstanceListPtr& candidates,
                                     const Point2D& pt, bool applyPart);
    // The apply-part widening of the loop's sequence, as above (the pre-select action's too).
    static CutSequenceListPtr WholePartsOf(const CutSequenceList& list, const LoopInstancePtr& loop,
                                           const ICutPartSequencePtr& seq);
};

} // namespace Quorvant
