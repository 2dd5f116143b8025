#pragma once
// The property items of one data object, in the order in which they were added, held by
// value: copying a DataProperty copies every item.
#include "basedata/DataPropItem.h"

#include <vector>

namespace Quorvant {

class DataProperty {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // The item at a 0-based index below Count().
    DataPropItem GetItem(int index) const { return m_items.at(static_cast<size_t>(index)); }
    void AddProperty(const DataPropItem& item) { m_items.push_back(item); }
    void SetItem(int index, const DataPropItem& item) { m_items.at(static_cast<size_t>(index)) = item; }

    // The first item whose item name is the id; a default item when none has it.
    DataPropItem GetItemByName(int itemName) const;
    // Appends to items, in list order, every item of the category; a category that no item
    // has leaves items as it was.
    void GetItemsByType(int categoryName, std::vector<DataPropItem>& items) const;

private:
    std::vector<DataPropItem> m_items;
};

} // namespace Quorvant
