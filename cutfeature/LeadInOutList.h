#pragma once
// Leads gathered from several start cuts (shared with them) for editing several loops at
// once. A plain vector, no data object.
#include "cutfeature/ILeadInOut.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class LeadInOutList : public std::vector<ILeadInOutPtr> {
public:
    // The first lead with that id, or empty.
    ILeadInOutPtr GetItemByID(int64_t id) const;
    // 1 when every lead is of that kind (an empty list too), else 0.
    int CheckLeadType(tagLeadInOutType kind) const;
};

using LeadInOutListPtr = boost::shared_ptr<LeadInOutList>;

} // namespace Quorvant
