#pragma once
// The recent-data list, newest first. It holds each entry id once.
#include "datamanager/RecentData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class RecentDataList : public std::vector<RecentDataPtr> {
public:
    // The entry of that id, or null.
    RecentDataPtr GetItemByID(int64_t id) const;
    // Removes the entry of that id; false when there is none.
    bool RemoveItemByID(int64_t id);
};

using RecentDataListPtr = boost::shared_ptr<RecentDataList>;

} // namespace Quorvant
