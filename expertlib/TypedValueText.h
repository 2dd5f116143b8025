#pragma once
// The texts of a value typed by a basic data type, shared by the NC configuration values and
// the condition values of a tool. The stored form is the text, "%d", the given decimals or
// "1"/"0"; the shown form differs for booleans only, the translated "Yes" (10550) or "No"
// (10551). Numbers are read and written in the "C" locale. Internal to the library.
#include "utility/DataHelper.h"
#include "utility/Variant.h"

#include <string>

namespace Quorvant::TypedValueText {

// Reads the text by the data type: a string is the text; an integer the leading integer (0
// without one); a float the leading decimal number; a boolean, with fromDisplay set, is 1
// exactly when the text equals the translated "Yes" (letter case counts), else the leading
// integer is read and any non-zero value gives 1. False, and the value untouched, for a data
// type outside the four.
bool Read(const std::string& text, tagBasicDataType type, int fromDisplay, Variant& value);
// The text of the value; empty for a data type outside the four.
std::string Write(const Variant& value, tagBasicDataType type, int forDisplay, int floatDecimals);

} // namespace Quorvant::TypedValueText
