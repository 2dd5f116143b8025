/*
 * Converts between numbers and text with '.' as decimal point, whatever locale the program has
 * set. Formatting runs printf under a per-thread switch to one shared "C" locale, while ToChars
 * and FromChars rely on charconv, which ignores locales. There are two kinds of reader: FromChars
 * accepts a text only as a whole and reports failure, whereas Atof, Atoi64 and Atoi read the
 * longest numeric start and give 0 when there is none. The UTF-16 overloads narrow their text
 * first and then use the same readers.
 */
#include "utility/NumberText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Quorvant {

namespace {

// Switches the calling thread to the "C" locale for the life of the guard; the thread's
// previous locale (global or its own) is restored afterwards.
class CLocaleScope {
public:
    // If CLocale throws, the thread's locale has not been changed yet.
    CLocaleScope() : m_previous(uselocale(NumberText::CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    // A copy would restore the locale a second time, possibly after another guard had switched it.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

bool IsBlank(char c)
{
    // Space, and the range from tab to carriage return, which also holds line feed, vertical tab
    // and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A UTF-16 text as narrow text for the readers: characters outside ASCII cannot belong to a
// number, so they become a byte that stops the scan.
std::string Narrow(std::u16string_view text)
{
    // One byte per UTF-16 unit, preset to the stopping byte; a no-break space inside "1 000"
    // therefore ends the number at 1.
    std::string out(text.size(), '\x01');
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] < 0x80)
            out[i] = static_cast<char>(text[i]);
    return out;
}

// Leading blanks and an optional sign; returns the position after them.
size_t SkipBlanksAndSign(std::string_view text, bool& negative)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    negative = false;
    // Takes a single sign and no blanks after it, so "+-5" and "- 5" leave the caller without
    // digits and read as 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

template <typename Int>
bool ParseWhole(std::string_view text, Int& value)
{
    Int v{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Leading blanks, a leading '+', trailing characters and numbers out of range all fail, and
    // value then keeps its old content.
    if (ec != std::errc() || ptr != end || text.empty())
        return false;
    value = v;
    return true;
}

} // namespace

locale_t NumberText::CLocale()
{
    // Created once, on first use, and never freed, so guards can still use it while the program
    // exits. If creation throws, the next call tries again.
    static const locale_t c = [] {
        locale_t l = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (!l)
            throw std::runtime_error("cannot create the \"C\" locale");
        return l;
    }();
    return c;
}

std::string NumberText::FormatV(const char* format, va_list args)
{
    CLocaleScope scope;
    va_list copy;
    // The first vsnprintf uses up its argument list; args must stay unread for the second pass.
    va_copy(copy, args);
    char small[128];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n leaves out the terminator, so 127 characters still fit, while 128 would lose the last one.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // The extra byte takes the terminator and is cut off again by the resize.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string NumberText::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = FormatV(format, args);
    va_end(args);
    return out;
}

std::string NumberText::Fixed(double value, int decimals)
{
    // Rounds the stored binary value: 1.005 with 2 decimals gives "1.00", because the double lies
    // just below 1.005. A negative count acts as if omitted, giving six decimals.
    return Format("%.*f", decimals, value);
}

std::string NumberText::ToChars(double value)
{
    // Gives the shortest text that reads back as the same double, at most 24 characters, so the
    // buffer suffices.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

std::string NumberText::ToChars(int64_t value)
{
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

bool NumberText::FromChars(std::string_view text, double& value)
{
    return ParseWhole(text, value);
}

bool NumberText::FromChars(std::string_view text, int64_t& value)
{
    return ParseWhole(text, value);
}

bool NumberText::FromChars(std::string_view text, int32_t& value)
{
    return ParseWhole(text, value);
}

double NumberText::Atof(std::string_view text)
{
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    // The accepted prefix is copied in a form that strtod reads without surprises: digits,
    // one '.', and an exponent written with 'e'.
    std::string number = negative ? "-" : "";
    size_t digits = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        number += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && IsAsciiDigit(text[i])) {
            number += text[i++];
            ++digits;
        }
    }
    // A lone sign or point is no number. This also keeps "inf" and "nan" from being read.
    if (digits == 0)
        return 0.0;
    // The exponent counts only if a digit follows: "5e+" gives 5. A 'd' is rewritten because
    // strtod does not know it, so "1.5D3" gives 1500.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        if (j < text.size() && IsAsciiDigit(text[j])) {
            while (j < text.size() && IsAsciiDigit(text[j]))
                exponent += text[j++];
            number += exponent;
        }
    }
    return strtod_l(number.c_str(), nullptr, CLocale());
}

double NumberText::Atof(std::u16string_view text)
{
    return Atof(std::string_view(Narrow(text)));
}

int64_t NumberText::Atoi64(std::string_view text)
{
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    // Accumulated toward the sign's side, so that the most negative value needs no special case.
    int64_t v = 0;
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        const int d = text[i] - '0';
        if (!negative) {
            // Tests before multiplying, as signed overflow is undefined. With v at
            // 922337203685477580 a 7 still fits and reaches the maximum, while an 8 returns it
            // early.
            if (v > (max - d) / 10)
                return max;
            v = v * 10 + d;
        } else {
            // Division truncates toward zero, which makes this bound exact for negative values:
            // after -922337203685477580 an 8 is accepted and gives the minimum.
            if (v < (min + d) / 10)
                return min;
            v = v * 10 - d;
        }
    }
    return v;
}

int64_t NumberText::Atoi64(std::u16string_view text)
{
    return Atoi64(std::string_view(Narrow(text)));
}

int32_t NumberText::Atoi(std::string_view text)
{
    // Reads in 64 bits and then clamps, so "3000000000" gives 2147483647 instead of a wrapped
    // value.
    const int64_t v = Atoi64(text);
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t NumberText::Atoi(std::u16string_view text)
{
    return Atoi(std::string_view(Narrow(text)));
}

} // namespace Quorvant
