#pragma once
// Which micro-joints and corners an edit of picked ones reaches with spread: the feature at
// the same place of the same loop on every part instance of the part. Joints are matched by
// their location on the loop (in part coordinates), corners by the two patterns they lie
// between. Each feature is listed once, in the order found.
#include "cutfeature/CornerList.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "partlayout/model/LoopInstanceList.h"

#include <utility>
#include <vector>

namespace Quorvant {

class LoopFeatureSpread {
public:
    LoopFeatureSpread() = delete;

    // For each picked (joint, point on the sheet): the loop instance owning the point, and the
    // joints at that place on every loop instance with its loop id.
    static MicroJointListPtr SameLocationJoints(LoopInstanceList& sheetLoopInsts,
                                                std::vector<std::pair<MicroJointPtr, Point2D>> const& picked);
    // The joints at the part point on every loop instance with the loop id.
    static MicroJointListPtr JointsAt(LoopInstanceList const& sheetLoopInsts, int64_t loopID, Point2D const& partPt);
    // For each picked corner: the corner between the same two patterns of every set.
    static CornerListPtr SameCorners(PatternLoopCornerList const& allCorners, CornerList const& picked);
};

} // namespace Quorvant
