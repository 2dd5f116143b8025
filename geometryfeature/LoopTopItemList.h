#pragma once
// One level of the loop topology tree (the children of one node, or a part's top level): a
// plain ordered list, not a data object. Copies share the items.
#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class LoopTopItem;
class LoopTopItemList;
using LoopTopItemPtr = boost::shared_ptr<LoopTopItem>;
using LoopTopItemListPtr = boost::shared_ptr<LoopTopItemList>;

class LoopTopItemList : public std::vector<LoopTopItemPtr> {
public:
    using std::vector<LoopTopItemPtr>::vector;

    // 1 when an item with the id of item is at this level (children are not searched).
    int TopItemExist(LoopTopItemPtr const& item) const;
    // Removes the first item with the id of item from this level by moving the last item
    // into its place; nothing happens when none matches.
    void RemoveTopItem(LoopTopItemPtr const& item);
};

} // namespace Quorvant
