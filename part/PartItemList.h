#pragma once
// Part items held by shared pointer, in order. Copies share the items.
#include "part/PartItem.h"

#include <vector>

namespace Quorvant {

class PartItemList : public std::vector<PartItemPtr> {
public:
    using std::vector<PartItemPtr>::vector;
};

using PartItemListPtr = boost::shared_ptr<PartItemList>;

} // namespace Quorvant
