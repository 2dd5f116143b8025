#pragma once
// Working records of one loop in travel order (a sub-loop is such a list).
#include "geometryfeature/LoopGeomInfo.h"

#include <vector>

namespace Quorvant {

class LoopGeomInfoList : public std::vector<LoopGeomInfoPtr> {
public:
    using std::vector<LoopGeomInfoPtr>::vector;
};

using LoopGeomInfoListPtr = boost::shared_ptr<LoopGeomInfoList>;

} // namespace Quorvant
