#pragma once
// One candidate column of a grid: an unbroken run of the set's node list, starting with a
// node level with the grid's first pattern.
#include "geometryfeature/PatProcessNode.h"

#include <span>

namespace Quorvant {

struct PatArraySeed {
    // The run, within the set's list (which outlives its seeds): a seed holds no node of its
    // own, where copying the run's nodes for every candidate pair took and let go of a count
    // on each, all over memory.
    std::span<PatProcessNodePtr const> nodes;
};

using PatArraySeedPtr = boost::shared_ptr<PatArraySeed>;

} // namespace Quorvant
