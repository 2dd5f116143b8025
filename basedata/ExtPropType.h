#pragma once
// The definition of a user-defined extended property: its name and its basic data type
// (0 text, 1 integer, 2 yes/no, 3 real). A plain value class.
#include "utility/DataHelper.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class ExtPropType {
public:
    ExtPropType() = default;
    ExtPropType(const std::string& name, tagBasicDataType type) : m_name(name), m_dataType(type) {}

    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }
    void SetDataType(tagBasicDataType type) { m_dataType = type; }
    tagBasicDataType GetDataType() const { return m_dataType; }

    // The translated name of the type ("String", "Integer", "Boolean", "Float"); empty for a
    // value outside the four.
    std::string GetDataTypeName() const;
    // Sets the type whose translated name equals the text (letter case counts), trying
    // "String", "Integer", "Boolean", "Float" in this order; a text that is none of them
    // leaves the type as it was.
    void SetDataType(const std::string& typeName);

    // The four translated names in the order of the types, for a choice list.
    static boost::shared_ptr<std::vector<std::string>> GetAllDataType();
    // The translated name of a type; empty for a value outside the four.
    static std::string DataTypeName(tagBasicDataType type);

private:
    std::string m_name;
    // Unset until given; reads as text.
    tagBasicDataType m_dataType = BDT_STRING;
};

using ExtPropTypePtr = boost::shared_ptr<ExtPropType>;

} // namespace Quorvant
