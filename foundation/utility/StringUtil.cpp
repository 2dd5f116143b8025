/*
 * Converts program texts to and from code pages through CodePage, and holds small helpers that
 * join, fill in, format and split strings. The functions keep no state between calls.
 */
#include "utility/StringUtil.h"

#include "utility/CodePage.h"
#include "utility/NumberText.h"

#include <algorithm>
#include <cstring>

namespace Quorvant {

std::string StringUtil::UnicodeToAscii(const std::string& text)
{
    return CodePage::FromUtf8(text, CodePage::Oem);
}

std::string StringUtil::WideCharToMulByte(const std::string& text)
{
    return CodePage::FromUtf8(text, CodePage::Ansi);
}

// With size 4, "abcdef" fills the buffer with "abcd" and no zero byte, while "ab" is followed by
// two zeros. A null buffer or a size below 1 writes nothing.
void StringUtil::WideCharToMulByte(const std::string& text, char* buf, int size)
{
    if (!buf || size <= 0)
        return;
    std::memset(buf, 0, static_cast<size_t>(size));
    const std::string bytes = WideCharToMulByte(text);
    std::memcpy(buf, bytes.data(), std::min(bytes.size(), static_cast<size_t>(size)));
}

std::string StringUtil::MulByteToWideChar(const char* text)
{
    return text ? CodePage::ToUtf8(text, CodePage::Ansi) : std::string();
}

std::string StringUtil::UTF8ToUnicode(const char* data, unsigned len)
{
    std::string out;
    if (!data)
        return out;
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    unsigned o = 0;
    // The condition keeps o below len, so the unsigned len - o in the length tests cannot wrap.
    // For example, E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC and moves o by 3.
    while (o < len) {
        const unsigned b = s[o];
        char32_t c;
        if (b < 0x80) {
            c = b;
            o += 1;
        } else if ((b & 0xE0) == 0xC0 && len - o >= 2) {
            c = ((b & 0x1F) << 6) | (s[o + 1] & 0x3F);
            o += 2;
        } else if ((b & 0xF0) == 0xE0 && len - o >= 3) {
            c = ((b & 0x0F) << 12) | ((s[o + 1] & 0x3F) << 6) | (s[o + 2] & 0x3F);
            o += 3;
        } else {
            break; // a four-byte lead, a stray continuation byte, or a sequence cut off by len
        }
        // Text decoded before a break stays in the result.
        CodePage::AppendUtf8(out, c);
    }
    return out;
}

std::string StringUtil::UnicodeToUtf8(const std::string& text)
{
    return text;
}

std::string StringUtil::ConnectStrings(const std::string& a, const std::string& b)
{
    return a + b;
}

std::string StringUtil::ConnectStrings(const std::string& a, const std::string& b, const std::string& c)
{
    return a + b + c;
}

std::string StringUtil::ConnectStrings(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d)
{
    return a + b + c + d;
}

std::string StringUtil::ConnectStringAndInteger(const std::string& text, int n)
{
    return text + "-" + std::to_string(n);
}

std::string StringUtil::WithNumber(std::string text, long long number)
{
    const size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

std::string StringUtil::Integer2String(unsigned int n)
{
    // The cast gives the signed reading: 4294967295 becomes "-1".
    return std::to_string(static_cast<int>(n));
}

std::string StringUtil::Double2String(double value, const std::string& format)
{
    return NumberText::Format(format.c_str(), value);
}

// For "a,,b," the loop adds "a", leaving ",b,"; finds the separator at 0 and adds nothing, leaving
// "b,"; then adds "b", leaving the empty rest that is added after the loop.
std::vector<std::string> StringUtil::SplitString(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 even in an empty rest, and the loop below would never
    // end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    std::string rest = text;
    for (size_t p = rest.find(separator); p != std::string::npos; p = rest.find(separator)) {
        if (p > 0)
            pieces.push_back(rest.substr(0, p));
        // A longer separator leaves its remaining characters at the start of the rest.
        rest.erase(0, p + 1);
    }
    pieces.push_back(rest);
    return pieces;
}

} // namespace Quorvant
