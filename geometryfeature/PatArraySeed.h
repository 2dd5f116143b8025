#pragma once
// One candidate column of a grid: an unbroken run of the set's node list, starting with a
// node level with the grid's first pattern.
#include "geometryfeature/PatProcessNode.h"

#include <vector>

namespace Quorvant {

struct PatArraySeed {
    std::vector<PatProcessNodePtr> nodes;
};

using PatArraySeedPtr = boost::shared_ptr<PatArraySeed>;

} // namespace Quorvant
