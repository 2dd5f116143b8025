#pragma once
// The simulation items of an NC program in cut-node order. Looking an item up by a row id
// (the NC pane does it for every selected row) uses a map from row id to the first item that
// holds it, built at the first lookup and dropped whenever the list changes.
#include "postprocessor/NCSimItem.h"

#include <unordered_map>
#include <vector>

namespace Quorvant {

class NCSimItemList {
public:
    using Items = std::vector<NCSimItemPtr>;

    const Items& GetItems() const { return m_items; }
    size_t Size() const { return m_items.size(); }
    const NCSimItemPtr& At(size_t index) const { return m_items.at(index); }

    void Add(NCSimItemPtr item);
    // Room for count items in all, so that adding up to them moves none.
    void Reserve(size_t count) { m_items.reserve(count); }
    void Insert(size_t index, NCSimItemPtr item);
    void Remove(size_t index);
    void Clear();

    // The first item, in list order, whose row ids hold the id; empty when none does.
    NCSimItemPtr GetItemByNCRowID(int rowId) const;

private:
    void Changed() { m_byRowId.clear(); }

    Items m_items;
    mutable std::unordered_map<int, NCSimItemPtr> m_byRowId;
};

using NCSimItemListPtr = std::shared_ptr<NCSimItemList>;

} // namespace Quorvant
