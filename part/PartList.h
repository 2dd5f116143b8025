#pragma once
// Parts held by shared pointer, in order. Copies share the parts.
#include "part/Part.h"

#include <vector>

namespace Quorvant {

class PartList : public std::vector<PartPtr> {
public:
    using std::vector<PartPtr>::vector;

    // The first part from the front with the id; empty when none.
    PartPtr GetPartByID(int64_t id) const;
};

using PartListPtr = boost::shared_ptr<PartList>;

} // namespace Quorvant
