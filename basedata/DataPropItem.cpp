/*
 * Builds property rows by chained constructors: the number and drop-down forms start from the
 * plain three-argument form and then switch on their own flag.
 */
#include "basedata/DataPropItem.h"

namespace Quorvant {

void DataPropItem::CommonConstruct()
{
    // The ids and the value are not touched here; they keep their in-class defaults until a
    // constructor sets them.
    m_isNumber = 0;
    m_format.clear();
    m_canNegative = 1;
    m_isOption = 0;
    m_options.reset();
    m_hasButton = 0;
    m_readOnly = 0;
}

DataPropItem::DataPropItem()
{
    CommonConstruct();
}

DataPropItem::DataPropItem(const Variant& value)
{
    CommonConstruct();
    m_value = value;
}

DataPropItem::DataPropItem(int itemName, const Variant& value)
{
    CommonConstruct();
    m_itemName = itemName;
    m_value = value;
}

DataPropItem::DataPropItem(int categoryName, int itemName, const Variant& value)
{
    CommonConstruct();
    m_categoryName = categoryName;
    m_itemName = itemName;
    m_value = value;
}

DataPropItem::DataPropItem(int categoryName, int itemName, const Variant& value, const std::string& format)
    : DataPropItem(categoryName, itemName, value)
{
    // Must follow the delegated constructor, whose CommonConstruct call clears both the flag and
    // the format.
    m_isNumber = 1;
    m_format = format;
}

DataPropItem::DataPropItem(int categoryName, int itemName, const Variant& value, int digits)
    : DataPropItem(categoryName, itemName, value, "%." + std::to_string(digits) + "f")
{
}

DataPropItem::DataPropItem(int categoryName, int itemName, const Variant& value, PropOptionsPtr options)
    : DataPropItem(categoryName, itemName, value)
{
    m_options = std::move(options);
    m_isOption = 1;
}

} // namespace Quorvant
