/*
 * Converts between text and typed values with one switch for each direction. The switches have no
 * default branch, so a type outside the four reaches the return after them.
 */
#include "expertlib/TypedValueText.h"

#include "expertlib/ExpLibText.h"
#include "utility/NumberText.h"

namespace Quorvant::TypedValueText {

bool Read(const std::string& text, tagBasicDataType type, int fromDisplay, Variant& value)
{
    switch (type) {
    case BDT_STRING: value = Variant(text); return true;
    case BDT_INT: value = Variant(NumberText::Atoi(text)); return true;
    case BDT_DOUBLE: value = Variant(NumberText::Atof(text)); return true;
    case BDT_BOOL:
        // The shown form is compared with the translated word and the stored form is read as a
        // number, so the stored text "2" gives 1 and a text without a leading integer gives 0.
        if (fromDisplay)
            value = Variant::FromBool(text == ExpLibText::TranslateString(ExpLibText::Yes) ? 1 : 0);
        else
            value = Variant::FromBool(NumberText::Atoi(text) != 0 ? 1 : 0);
        return true;
    }
    return false;
}

std::string Write(const Variant& value, tagBasicDataType type, int forDisplay, int floatDecimals)
{
    switch (type) {
    case BDT_STRING: return value.ToText();
    case BDT_INT: return std::to_string(value.ToInt32());
    // The number of decimals matters for this type alone.
    case BDT_DOUBLE: return NumberText::Fixed(value.ToDouble(), floatDecimals);
    case BDT_BOOL:
        if (forDisplay)
            return ExpLibText::TranslateString(value.ToBool() ? ExpLibText::Yes : ExpLibText::No);
        return value.ToBool() ? "1" : "0";
    }
    return std::string();
}

} // namespace Quorvant::TypedValueText
