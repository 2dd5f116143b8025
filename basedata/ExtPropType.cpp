/*
 * Maps the basic data types to names in the language in force and back again. Both directions use
 * DataTypeName, so a name from GetAllDataType is recognised by SetDataType as long as the language
 * has not changed in between.
 */
#include "basedata/ExtPropType.h"

#include "basedata/DataText.h"

namespace Quorvant {

namespace {
// This order is both the order of the returned names and the search order of SetDataType.
constexpr tagBasicDataType AllTypes[] = {BDT_STRING, BDT_INT, BDT_BOOL, BDT_DOUBLE};
} // namespace

std::string ExtPropType::DataTypeName(tagBasicDataType type)
{
    switch (type) {
    case BDT_STRING: return DataText::TranslateString(DataText::String);
    case BDT_INT: return DataText::TranslateString(DataText::Integer);
    case BDT_BOOL: return DataText::TranslateString(DataText::Boolean);
    case BDT_DOUBLE: return DataText::TranslateString(DataText::Float);
    default: return std::string();
    }
}

std::string ExtPropType::GetDataTypeName() const
{
    return DataTypeName(m_dataType);
}

void ExtPropType::SetDataType(const std::string& typeName)
{
    for (tagBasicDataType type : AllTypes) {
        // If two types had the same translated name, the first would win; an unknown name leaves
        // the type unchanged.
        if (DataTypeName(type) == typeName) {
            m_dataType = type;
            return;
        }
    }
}

boost::shared_ptr<std::vector<std::string>> ExtPropType::GetAllDataType()
{
    auto names = boost::shared_ptr<std::vector<std::string>>(new std::vector<std::string>);
    for (tagBasicDataType type : AllTypes)
        names->push_back(DataTypeName(type));
    return names;
}

} // namespace Quorvant
