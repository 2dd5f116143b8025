#pragma once
// The candidate columns of one grid, left to right, with the two patterns that fix the row
// spacing: the first (the grid's bottom-left instance) and the one straight above it.
#include "geometryfeature/PatArraySeed.h"

#include <vector>

namespace Quorvant {

struct PatArraySeedList {
    std::vector<PatArraySeedPtr> seeds;
    IPatternPtr firstPattern;
    IPatternPtr secondPattern;
};

using PatArraySeedListPtr = boost::shared_ptr<PatArraySeedList>;

} // namespace Quorvant
