#pragma once
// One level of the tree of parts in holes: the top level, or the sub-items of one item.
// Copies share the items. Searches and collections run in list order; the ones that say so
// descend into the sub-item lists.
#include "partlayout/model/PartInstTopItem.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartOuterPoly.h"

#include <map>
#include <vector>

namespace Quorvant {

class PartInstTopItemList : public std::vector<PartInstTopItemPtr> {
public:
    using std::vector<PartInstTopItemPtr>::vector;

    // The instance with the id anywhere below this level (an item before its sub-items).
    PartInstancePtr GetPartInstanceByID(int64_t id) const;
    // The instances of this level's own items.
    PartInstanceListPtr GetPartInsts() const;
    // Appends every instance below this level, each item before its sub-items.
    void GetAllPartInstList(const PartInstanceListPtr& out) const;
    // Removes from this level the first item with the instance id of the given one, the
    // level's last item taking its place; no descent.
    void RemoveTopItem(const PartInstTopItemPtr& item);
    std::map<int64_t, PartInstTopItemPtr> GetPartTopMap() const;
    PartInstTopItemListPtr GetItemsByParentLoop(int64_t loopID) const;
    // The outline of each item of this level whose part has a boundary loop that makes a
    // polygon.
    PartOuterPolyList GetPartOuterPolys() const;
};

} // namespace Quorvant
