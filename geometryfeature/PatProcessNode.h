#pragma once
// One candidate of a same-shape set during array recognition: the pattern, its base point
// and whether an array has taken it.
#include "geometryfeature/IPattern.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

struct PatProcessNode {
    explicit PatProcessNode(IPatternPtr p) : pattern(std::move(p)), base(pattern ? pattern->GetBasePoint() : Point2D())
    {
    }

    IPatternPtr pattern;
    // The pattern's base point as the node was made (recognition moves no pattern it
    // examines): the grid search reads it from here, beside the flag, rather than from the
    // pattern object.
    Point2D base;
    // 0 when made; 1 once the pattern has been taken into an array (never back).
    int processed = 0;
};

using PatProcessNodePtr = boost::shared_ptr<PatProcessNode>;

} // namespace Quorvant
