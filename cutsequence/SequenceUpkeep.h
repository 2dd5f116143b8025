#pragma once
// The steps that the bridge and chain sequences share when they follow the layout: whether
// their loops still fit the sheet's part instances, and the carrying over of a loop instance to
// the part instances of an offset layout (same ids) or of a copied sheet (same positions, with
// the pattern loop and pattern ids mapped by their index in the part's lists). A loop instance
// or id that cannot be mapped (no such part instance, an index past the target's lists) is
// left as it was.
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class SequenceUpkeep {
public:
    // 1 when every loop's part instance is in the list, has the loop, and the loop's tool is
    // not disabled, in this order per loop.
    static int LoopsFitLayout(const LoopInstanceList& loops, const PartInstanceList& instances);
    // The loop takes the instance of the list with its instance's id, and its cache is refreshed.
    static void ReplaceByID(const LoopInstancePtr& loop, const PartInstanceList& instances);
    // The loop takes the target instance at its instance's position in the source list and the
    // pattern loop id at the same index of the target part's loops. The source and target parts
    // come back (empty when the loop was not mapped).
    static bool MapToCopy(const LoopInstancePtr& loop, const PartInstanceList& source, const PartInstanceList& target,
                          PartPtr* sourcePart = nullptr, PartPtr* targetPart = nullptr);
    // The pattern id of the source part becomes that of the target part's pattern at its index.
    static void MapPatternID(int64_t& patternID, const PartPtr& sourcePart, const PartPtr& targetPart);
    static PartPtr PartOf(const PartInstancePtr& instance);
};

} // namespace Quorvant
