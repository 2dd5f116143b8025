#pragma once
// The line thickness typed in a shape or picture dialog, as the int pixels an entity stores.
#include <string>

namespace Quorvant {

class ThicknessValue {
public:
    // A number box's value truncated toward zero; beyond the range of int it is held at the
    // nearest end, and a value that is no number gives 0.
    static int Truncate(double value);
    // A whole number field: blanks around one or more digits, 0 or more and within int. False
    // (value untouched) for anything else, such as "2,5", "2.5", "-1" or "".
    static bool ParseWhole(const std::string& text, int& value);
};

} // namespace Quorvant
