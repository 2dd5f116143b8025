#pragma once
// The free regions of one remnant calculation.
#include "partlayout/model/RemnantRegion.h"

#include <vector>

namespace Quorvant {

class RemnantRegionList : public std::vector<RemnantRegionPtr> {
public:
    using std::vector<RemnantRegionPtr>::vector;
};

using RemnantRegionListPtr = boost::shared_ptr<RemnantRegionList>;

} // namespace Quorvant
