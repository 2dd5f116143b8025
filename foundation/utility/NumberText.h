#pragma once
// Numbers as text, always in the "C" locale whatever the user's locale is: the decimal point
// is '.', with no grouping. Every real that goes into SQL, XML, option or NC text, or comes
// out of it, passes through these helpers.
#include <cstdarg>
#include <cstdint>
#include <locale.h>
#include <string>
#include <string_view>

namespace Quorvant {

class NumberText {
public:
    // The "C" locale, created once for the process.
    static locale_t CLocale();

    // printf-style formatting under the "C" locale, sized to the result.
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string FormatV(const char* format, va_list args);
    // "%.<decimals>f": Fixed(0.1, 16) is "0.1000000000000000", Fixed(x, 3) is "%.3f".
    static std::string Fixed(double value, int decimals);

    // The shortest text that reads back as the same double (std::to_chars).
    static std::string ToChars(double value);
    static std::string ToChars(int64_t value);
    // The whole text must be one number in std::from_chars form (no blanks, no leading '+');
    // returns false and leaves value alone otherwise, or when the number is out of range.
    static bool FromChars(std::string_view text, double& value);
    static bool FromChars(std::string_view text, int64_t& value);
    static bool FromChars(std::string_view text, int32_t& value);

    // The lenient readers of the classic run-time library ("atof", "atoi"): leading blanks,
    // an optional sign, then the longest decimal prefix; 'd' or 'D' is accepted as an exponent
    // letter as well as 'e' or 'E'. The rest of the text is ignored; a text that does not start
    // with a number gives 0. Hexadecimal, "inf" and "nan" are not numbers. A real beyond the
    // double range gives +/-HUGE_VAL.
    static double Atof(std::string_view text);
    static double Atof(std::u16string_view text);
    // Integers saturate at the range of the result type.
    static int32_t Atoi(std::string_view text);
    static int32_t Atoi(std::u16string_view text);
    static int64_t Atoi64(std::string_view text);
    static int64_t Atoi64(std::u16string_view text);
};

} // namespace Quorvant
