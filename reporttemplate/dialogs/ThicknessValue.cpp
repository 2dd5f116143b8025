/*
 * Turns thickness input into an int, either by clamping a number or by strictly parsing text.
 */
#include "reporttemplate/dialogs/ThicknessValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Quorvant {

int ThicknessValue::Truncate(double value)
{
    // NaN compares false with both limits and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // 2.9 gives 2, -2.9 gives -2, and 3000000000.0 is held at 2147483647.
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

bool ThicknessValue::ParseWhole(const std::string& text, int& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    if (begin == end)
        return false;
    // from_chars would accept a leading minus, so only digits are let through.
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    int parsed = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, parsed);
    // Digits beyond int, such as "99999999999", fail here with value untouched; " 12 " gives 12.
    if (ec != std::errc() || ptr != text.data() + end)
        return false;
    value = parsed;
    return true;
}

} // namespace Quorvant
