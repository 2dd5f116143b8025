/*
 * Converts typed property values between stored text, shown text and Variant, with one switch on
 * the type per conversion and no state. Stored and shown text differ only for booleans, which
 * appear as a translated word, so GetDefaultValue_4_display and DisplayVal_2_realVal must use the
 * same TextById entry for a shown default to read back as "1".
 */
#include "utility/DataHelper.h"

#include "utility/NumberText.h"
#include "utility/StringUtil.h"
#include "utility/TextById.h"

namespace Quorvant {

Variant DataHelper::ConvertStrToVar(const std::string& text, tagBasicDataType type)
{
    switch (type) {
    case BDT_STRING: return Variant(text);
    case BDT_INT: return Variant(NumberText::Atoi(text));
    // Only the low 16 bits count: 65537 gives 1, 65536 gives 0 and -1 stays -1.
    case BDT_BOOL: return Variant::FromBool(static_cast<int16_t>(NumberText::Atoi(text) & 0xFFFF));
    case BDT_DOUBLE: return Variant(NumberText::Atof(text));
    default: return Variant();
    }
}

std::string DataHelper::ConvertVarToStr(const Variant& value, tagBasicDataType type)
{
    switch (type) {
    case BDT_STRING: return value.ToText();
    case BDT_INT: return std::to_string(value.ToInt32());
    case BDT_BOOL: return value.ToBoolValue() != 0 ? "1" : "0";
    // Storing keeps three decimals, so 2.0004 becomes "2.000" and the rest is lost.
    case BDT_DOUBLE: return NumberText::Fixed(value.ToDouble(), 3);
    default: return std::string();
    }
}

std::string DataHelper::GetDefaultValue(tagBasicDataType type)
{
    switch (type) {
    case BDT_INT: return "0";
    case BDT_BOOL: return "1";
    case BDT_DOUBLE: return "0.000";
    default: return std::string();
    }
}

std::string DataHelper::GetDefaultValue_4_display(tagBasicDataType type)
{
    return type == BDT_BOOL ? TextById::Get(TextById::Yes) : GetDefaultValue(type);
}

std::string DataHelper::DisplayVal_2_realVal(const std::string& shown, tagBasicDataType type)
{
    switch (type) {
    case BDT_STRING: return shown;
    // Numbers are read from the text's OEM form, as typed numbers always were.
    case BDT_INT: return std::to_string(NumberText::Atoi(StringUtil::UnicodeToAscii(shown)));
    // Any text other than the translated word, an empty one included, is stored as "0".
    case BDT_BOOL: return shown == TextById::Get(TextById::Yes) ? "1" : "0";
    case BDT_DOUBLE: return NumberText::Fixed(NumberText::Atof(StringUtil::UnicodeToAscii(shown)), 3);
    default: return std::string();
    }
}

double DataHelper::ConvertValueByFormat(double value, const std::string& format)
{
    // Negative zero also compares equal to 0 and so comes back as plain 0.
    if (value == 0)
        return 0;
    // Rounds by printing and reading back: with "%.3f", 1.23456 becomes "1.235" and then 1.235.
    return NumberText::Atof(NumberText::Format(format.c_str(), value));
}

} // namespace Quorvant
