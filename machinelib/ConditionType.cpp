/*
 * Holds one condition type and leaves all texts to BasicTypeText, so grids and setters work with
 * the same translations. Default values depend on the data type alone.
 */
#include "machinelib/ConditionType.h"

#include "machinelib/BasicTypeText.h"

namespace Quorvant {

ConditionType::ConditionType() = default;

ConditionType::ConditionType(const std::string& name, tagCondCategoryType category, tagBasicDataType dataType,
                             const std::string& comment)
    : m_name(name), m_category(category), m_dataType(dataType), m_comment(comment)
{
}

std::string ConditionType::GetCateName() const
{
    return BasicTypeText::CategoryName(m_category);
}

std::string ConditionType::GetDataTypeName() const
{
    return BasicTypeText::DataTypeName(m_dataType);
}

void ConditionType::SetCondCategory(const std::string& text)
{
    // The result is dropped on purpose of the contract: an unknown text leaves m_category as it
    // was, and the caller is not told.
    BasicTypeText::CategoryFromText(text, m_category);
}

void ConditionType::SetCondDataType(const std::string& text)
{
    BasicTypeText::DataTypeFromText(text, m_dataType);
}

Variant ConditionType::DefaultValueOf(tagBasicDataType dataType)
{
    switch (dataType) {
    case BDT_STRING: return Variant(std::string());
    case BDT_INT: return Variant(int32_t(0));
    // The one default that is not zero or empty: a new boolean condition starts as true.
    case BDT_BOOL: return Variant::FromBool(1);
    case BDT_DOUBLE: return Variant(0.0);
    default: return Variant();
    }
}

Variant ConditionType::GetDefaultVal() const
{
    return DefaultValueOf(m_dataType);
}

boost::shared_ptr<std::vector<std::string>> ConditionType::GetAllCategoryType()
{
    return BasicTypeText::AllCategories();
}

boost::shared_ptr<std::vector<std::string>> ConditionType::GetAllDataType()
{
    return BasicTypeText::AllDataTypes();
}

IDataPtr ConditionType::Clone() const
{
    auto copy = boost::shared_ptr<ConditionType>(new ConditionType(m_name, m_category, m_dataType, m_comment));
    // The constructor takes no unique id, so without this line the clone would fall back to 1000
    // and lookups by that id would miss it.
    copy->SetUniqueID(m_uniqueID);
    return copy;
}

} // namespace Quorvant
