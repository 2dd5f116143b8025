#pragma once
// The part of the layout's check that takes nothing from the engine's shapes: each placed copy's
// material is built from its part's own loops as drawn (the regions inside an odd number of
// them, or the outer loops filled when parts do not go into holes), turned and moved by its
// placement, and every pair of copies and the sheet are checked with Boost.Geometry - two copies
// may not come nearer than the part distance (nor overlap, copies on common edges may touch),
// and every copy must lie in the sheet's usable region less the margins and outside its
// unusable regions.
#include "nesting/NestProblem.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Quorvant::NestInternal {

// Marks in `rejected` (one entry per placement, those marked already left out of the check)
// the copies whose material leaves the sheet's usable region and the later copy of every pair
// whose materials come too near, and writes each fault to the log after `where`. The body of forEach runs
// for every index, on as many threads as the caller has.
void CheckMaterial(const std::vector<NestPart>& parts, const NestSheet& sheet, const NestSettings& settings,
                   const std::vector<NestPlacement>& placements, std::vector<char>& rejected, std::ostream& log, const std::string& where,
                   const std::function<void(size_t, const std::function<void(size_t)>&)>& forEach);

} // namespace Quorvant::NestInternal
