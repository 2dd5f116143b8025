#pragma once
#include "utility/Variant.h"

#include <string>

namespace Quorvant {

// The basic data type of a typed property value. Stored values outside the four are kept as
// they are (the int underlying type makes every stored value a valid one).
enum tagBasicDataType : int {
    BDT_STRING = 0, // text, VT_BSTR, stored as the text
    BDT_INT = 1,    // integer, VT_I4, stored as "%d"
    BDT_BOOL = 2,   // boolean, VT_BOOL, stored as "1" or "0"
    BDT_DOUBLE = 3, // real, VT_R8, stored as "%.3f"
};

// Typed values between their stored text, their shown text and a Variant. Numbers are read
// and written in the "C" locale; a text that is not a number reads as 0.
class DataHelper {
public:
    // 0: the text; 1: VT_I4 of the integer read; 2: VT_BOOL holding the low 16 bits of the
    // integer read ("1" gives 1); 3: VT_R8 of the real read; another type: empty.
    static Variant ConvertStrToVar(const std::string& text, tagBasicDataType type);
    // 0: the text; 1: "%d"; 2: "1" when the 16-bit value is not 0, else "0"; 3: "%.3f";
    // another type: empty.
    static std::string ConvertVarToStr(const Variant& value, tagBasicDataType type);
    // "", "0", "1", "0.000".
    static std::string GetDefaultValue(tagBasicDataType type);
    // As GetDefaultValue, but a boolean shows the translated "Yes".
    static std::string GetDefaultValue_4_display(tagBasicDataType type);
    // The stored text of a shown one: a boolean is "1" only when the text equals the
    // translated "Yes" exactly (letter case counts).
    static std::string DisplayVal_2_realVal(const std::string& shown, tagBasicDataType type);
    // The value rounded to what the format shows (ConvertValueByFormat(2.0004, "%.3f") is
    // 2.0); 0 stays 0 without formatting.
    static double ConvertValueByFormat(double value, const std::string& format);
};

} // namespace Quorvant
