/*
 * Turns category and data type values into translated texts and back. The way back has no table of
 * its own: it asks for the name of each value in turn and compares, so both directions agree by
 * construction.
 */
#include "machinelib/BasicTypeText.h"

#include "basedata/ExtPropType.h"
#include "machinelib/MacLibText.h"

namespace Quorvant {

namespace {
// Indexed by the category's value, so the order must stay that of tagCondCategoryType.
constexpr int CategoryTexts[] = {MacLibText::CutCondition, MacLibText::DoPierceCondition,
                                 MacLibText::UnPierceCondition};
constexpr int CategoryCount = 3;
// Bounds the search by text: only values 0 to 3 are tried.
constexpr int DataTypeCount = 4;
} // namespace

std::string BasicTypeText::CategoryName(int category)
{
    // Keeps the index within the table: 2 gives the un-pierce text, while 3 or -1 gives an empty
    // one.
    if (category < 0 || category >= CategoryCount)
        return std::string();
    return MacLibText::TranslateString(CategoryTexts[category]);
}

std::string BasicTypeText::DataTypeName(int dataType)
{
    return ExtPropType::DataTypeName(static_cast<tagBasicDataType>(dataType));
}

bool BasicTypeText::CategoryFromText(const std::string& text, tagCondCategoryType& value)
{
    for (int c = 0; c < CategoryCount; ++c) {
        if (CategoryName(c) == text) {
            value = static_cast<tagCondCategoryType>(c);
            return true;
        }
    }
    return false;
}

bool BasicTypeText::DataTypeFromText(const std::string& text, tagBasicDataType& value)
{
    for (int t = 0; t < DataTypeCount; ++t) {
        if (DataTypeName(t) == text) {
            value = static_cast<tagBasicDataType>(t);
            return true;
        }
    }
    return false;
}

boost::shared_ptr<BasicTypeText::TextList> BasicTypeText::AllCategories()
{
    auto texts = boost::shared_ptr<TextList>(new TextList);
    for (int c = 0; c < CategoryCount; ++c)
        texts->push_back(CategoryName(c));
    return texts;
}

boost::shared_ptr<BasicTypeText::TextList> BasicTypeText::AllDataTypes()
{
    return ExtPropType::GetAllDataType();
}

} // namespace Quorvant
