/*
 * Finds property items by scanning the list in order and hands out copies.
 */
#include "basedata/DataProperty.h"

namespace Quorvant {

DataPropItem DataProperty::GetItemByName(int itemName) const
{
    for (const DataPropItem& item : m_items) {
        if (item.GetItemName() == itemName)
            return item;
    }
    // A miss shows as item name 0, unless 0 was the id asked for.
    return DataPropItem();
}

void DataProperty::GetItemsByType(int categoryName, std::vector<DataPropItem>& items) const
{
    for (const DataPropItem& item : m_items) {
        if (item.GetCategoryName() == categoryName)
            items.push_back(item);
    }
}

} // namespace Quorvant
