/*
 * Holds a text as UTF-16 units and derives its narrow copies from them. Narrow input is converted
 * to UTF-8 and then to UTF-16; Refresh goes the other way, from the units to UTF-8 and from there
 * to ANSI. Each method here that edits m_text ends with Refresh, and a new one must do the same or
 * the narrow getters return old text. Numbers are read through a locale-independent stream.
 */
#include "utility/NPString.h"

#include "utility/CodePage.h"
#include "utility/NumberText.h"

#include <algorithm>
#include <cstring>
#include <locale>
#include <sstream>

namespace Quorvant {

const NPString NPString::endl(u"\n\r");

namespace {

// Reads the longest numeric start and ignores the rest: "12abc" and "12.9" both give 12 for an
// int.
template <typename T>
T ReadNumber(const std::string& text)
{
    std::istringstream in(text);
    // A new stream takes the global locale, which could expect a decimal comma or grouped digits.
    in.imbue(std::locale::classic());
    T value{};
    in >> value; // 0 when nothing is read, the nearest limit when the number overflows
    return value;
}

} // namespace

NPString::NPString(const char16_t* text)
    : m_text(text ? text : u"")
{
    Refresh();
}

NPString::NPString(const std::u16string& text)
    : m_text(text)
{
    Refresh();
}

NPString::NPString(const std::string& text, int codePage)
    : m_text(CodePage::Utf8ToUtf16(CodePage::ToUtf8(text.c_str(), codePage)))
{
    Refresh();
}

NPString::NPString(char* text, int codePage, EnProcessInputPointer mode)
{
    // A null pointer leaves the text empty, and delete[] on null does nothing, so null is valid in
    // both modes.
    if (text)
        m_text = CodePage::Utf8ToUtf16(CodePage::ToUtf8(text, codePage));
    // The buffer must come from new char[], and the caller may not use it afterwards. It is freed
    // only after the conversion has read it.
    if (mode == DeleteInputPointer)
        delete[] text;
    Refresh();
}

// The ANSI form is made from m_utf8, so the two assignments must keep their order. Pointers
// obtained earlier from the narrow getters must not be used after this.
void NPString::Refresh()
{
    // The narrow forms end where the text holds its first zero unit.
    const size_t end = m_text.find(u'\0');
    m_utf8 = CodePage::Utf16ToUtf8(end == std::u16string::npos ? m_text : m_text.substr(0, end));
    m_ansi = CodePage::FromUtf8(m_utf8, CodePage::Ansi);
}

NPString NPString::operator+(const NPString& o) const
{
    return NPString(m_text + o.m_text);
}

NPString& NPString::operator+=(const NPString& o)
{
    m_text += o.m_text;
    // Converts the whole text again, not just the added part, so many small appends to a long text
    // are costly.
    Refresh();
    return *this;
}

NPString& NPString::operator<<(int value)
{
    return *this += FromIntValue(value);
}

NPString& NPString::operator<<(int64_t value)
{
    return *this += FromLongLongValue(value);
}

NPString& NPString::operator<<(double value)
{
    return *this += FromDoubleValue(value);
}

int NPString::find(const NPString& what, int start) const
{
    // A negative start finds nothing; the cast below would otherwise turn it into a huge index.
    if (start < 0)
        return npos;
    const size_t p = m_text.find(what.m_text, static_cast<size_t>(start));
    return p == std::u16string::npos ? npos : static_cast<int>(p);
}

NPString NPString::substr(int pos, int len) const
{
    // Any negative length runs to the end. A position past the end throws std::out_of_range, and
    // so does a negative one, since the cast makes it huge.
    return NPString(m_text.substr(static_cast<size_t>(pos), len < 0 ? std::u16string::npos : static_cast<size_t>(len)));
}

NPString& NPString::replace(int pos, int len, const NPString& with)
{
    m_text.replace(static_cast<size_t>(pos), len < 0 ? std::u16string::npos : static_cast<size_t>(len), with.m_text);
    Refresh();
    return *this;
}

void NPString::clear()
{
    m_text.clear();
    Refresh();
}

std::unique_ptr<char[]> NPString::CalculateMultiByteBuffer(int codePage, const NPString& text)
{
    const size_t size = text.m_text.size() * 8 + 2;
    std::unique_ptr<char[]> buf(new char[size]());
    const std::string bytes = CodePage::FromUtf8(text.m_utf8, codePage);
    // At least one zero byte remains as terminator: 3 units give 26 bytes, of which at most 25 are
    // filled.
    std::memcpy(buf.get(), bytes.data(), std::min(bytes.size(), size - 1));
    return buf;
}

void NPString::ReplaceSubString(const NPString& from, const NPString& to)
{
    // An empty pattern matches at every position, so the loop would never end.
    if (from.m_text.empty())
        return;
    // Text joined by a removal is not searched again from its start: removing "ab" from "aabb"
    // leaves "ab".
    for (size_t p = m_text.find(from.m_text); p != std::u16string::npos;
         p = m_text.find(from.m_text, p + to.m_text.size())) {
        m_text.replace(p, from.m_text.size(), to.m_text);
    }
    Refresh();
}

void NPString::RemoveQuotationMark()
{
    const size_t first = m_text.find_first_not_of(u'"');
    // Text made only of quotation marks has no first index to cut from, and substr would throw.
    if (first == std::u16string::npos)
        m_text.clear();
    else
        m_text = m_text.substr(first, m_text.find_last_not_of(u'"') - first + 1);
    Refresh();
}

namespace {
std::u16string TrimBlanks(const std::u16string& s)
{
    const size_t first = s.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return std::u16string();
    return s.substr(first, s.find_last_not_of(u' ') - first + 1);
}
} // namespace

void NPString::RemoveFrontAndBackWhiteSpace()
{
    m_text = TrimBlanks(m_text);
    Refresh();
}

std::vector<std::u16string> NPString::SplitString(const std::u16string& separator, bool trim) const
{
    std::vector<std::u16string> pieces;
    if (separator.empty()) {
        // No position is free of an empty separator: nothing is a piece.
        return pieces;
    }
    const size_t n = m_text.size();
    size_t i = 0;
    while (i < n) {
        if (m_text.compare(i, separator.size(), separator) == 0) {
            ++i;
            continue;
        }
        size_t end = m_text.find(separator, i);
        if (end == std::u16string::npos)
            end = n;
        std::u16string piece = m_text.substr(i, end - i);
        pieces.push_back(trim ? TrimBlanks(piece) : piece);
        i = end;
    }
    return pieces;
}

std::vector<std::u16string> NPString::SplitString(char16_t separator, bool trim) const
{
    return SplitString(std::u16string(1, separator), trim);
}

bool NPString::ToBoolValue() const
{
    return m_text == u"TRUE" || m_text == u"True" || m_text == u"true" || m_text == u"1";
}

int NPString::ToIntValue() const
{
    // Converts m_text afresh instead of using m_utf8, so units written through getStringFW count.
    return ReadNumber<int>(CodePage::Utf16ToUtf8(m_text));
}

int64_t NPString::ToLongLongValue() const
{
    return ReadNumber<long long>(CodePage::Utf16ToUtf8(m_text));
}

double NPString::ToDoubleValue() const
{
    return ReadNumber<double>(CodePage::Utf16ToUtf8(m_text));
}

NPString NPString::FromBoolValue(bool value)
{
    return NPString(value ? u"true" : u"false");
}

NPString NPString::FromIntValue(int value)
{
    return FromUtf8(std::to_string(value));
}

NPString NPString::FromLongLongValue(int64_t value)
{
    return FromUtf8(std::to_string(value));
}

NPString NPString::FromDoubleValue(double value)
{
    // Twenty digits exceed the 17 that identify a double, so 0.1 becomes "0.10000000000000000555".
    return FromUtf8(NumberText::Format("%.20g", value));
}

} // namespace Quorvant
