#pragma once
// One candidate of a same-shape set during array recognition: the pattern and whether an
// array has taken it.
#include "geometryfeature/IPattern.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

struct PatProcessNode {
    explicit PatProcessNode(IPatternPtr p) : pattern(std::move(p)) {}

    IPatternPtr pattern;
    // 0 when made; 1 once the pattern has been taken into an array (never back).
    int processed = 0;
};

using PatProcessNodePtr = boost::shared_ptr<PatProcessNode>;

} // namespace Quorvant
