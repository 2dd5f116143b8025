#pragma once
// The checks before a corner is added at a control point of a loop (the corner actions of the
// part and of the sheet), in their order: no corner there yet (else 13274), a closed loop
// (13276), a turn at the point (13273, a smooth corner), a kind and a value from the panel
// (13277), a value that fits the corner (13277). The kind and value are read only when the
// checks before have passed.
#include "cutfeature/ICorner.h"
#include "cutfeature/PatternLoopCorner.h"
#include "geometryfeature/IPatternLoop.h"

#include <functional>

namespace Quorvant {

class CornerAddCheck {
public:
    using ReadKind = std::function<void(tagCornerType& type, double& value)>;

    CornerAddCheck() = delete;

    // The corner for the set at the point (in the loop's coordinates), or empty with the text
    // id of the refusal.
    static ICornerPtr Build(PatternLoopCorner const& set, IPatternLoopPtr const& loop, Point2D const& pt,
                            ReadKind const& readKind, int& refusal);
};

} // namespace Quorvant
