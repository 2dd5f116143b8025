#pragma once
// The display texts of the condition categories and of the basic data types, and the choice
// of a value by its text, shared by the condition and NC configuration types.
#include "machinelib/CondCategoryType.h"
#include "utility/DataHelper.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Quorvant {

class BasicTypeText {
public:
    using TextList = std::vector<std::string>;

    // The translated text of a category; empty outside 0 to 2.
    static std::string CategoryName(int category);
    // The translated text of a data type; empty outside 0 to 3.
    static std::string DataTypeName(int dataType);
    // The value whose translated text equals the text, whole and with letter case, trying the
    // values in order; false, and value unchanged, when none does.
    static bool CategoryFromText(const std::string& text, tagCondCategoryType& value);
    static bool DataTypeFromText(const std::string& text, tagBasicDataType& value);
    // New lists of the translated texts in value order.
    static boost::shared_ptr<TextList> AllCategories();
    static boost::shared_ptr<TextList> AllDataTypes();
};

} // namespace Quorvant
