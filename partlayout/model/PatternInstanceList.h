#pragma once
// Pattern instances in order; copies share them.
#include "partlayout/model/PatternInstance.h"

#include <vector>

namespace Quorvant {

class PatternInstanceList;
using PatternInstanceListPtr = boost::shared_ptr<PatternInstanceList>;

class PatternInstanceList : public std::vector<PatternInstancePtr> {
public:
    using std::vector<PatternInstancePtr>::vector;

    // The nearest; of equally near ones the later. Empty for an empty list.
    PatternInstancePtr GetClosestPatInst(const Point2D& pt);
};

} // namespace Quorvant
