#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

// A text held as UTF-16 units together with its ANSI (Windows-1252) and UTF-8 forms, so that
// one object serves wide and narrow interfaces alike. Positions, size and ordering count
// UTF-16 units.
//
// The narrow forms are refreshed by the constructors, assign, replace, +, +=, <<,
// ReplaceSubString, clear and the two trimming operations; writes through getStringFW change
// the units only.
class NPString {
public:
    // What the constructor from a narrow C string does with the caller's buffer.
    enum EnProcessInputPointer {
        KeepInputPointer = 0,   // leaves it alone
        DeleteInputPointer = 1, // frees it with delete[] once converted (also when it is empty)
    };

    static constexpr int npos = -1;
    // Line feed then carriage return, in that order.
    static const NPString endl;

    NPString() = default;
    NPString(const char16_t* text);
    NPString(const std::u16string& text);
    // Narrow text of the given code page (0 ANSI, 1 OEM, 65001 UTF-8), up to its first zero byte.
    NPString(const std::string& text, int codePage);
    NPString(char* text, int codePage, EnProcessInputPointer mode);
    NPString(const NPString&) = default;
    NPString(NPString&&) noexcept = default;
    NPString& operator=(const NPString&) = default;
    NPString& operator=(NPString&&) noexcept = default;
    // The UTF-8 text of the program.
    static NPString FromUtf8(const std::string& text) { return NPString(text, 65001); }

    void assign(const NPString& other) { *this = other; }

    bool operator==(const NPString& o) const { return m_text == o.m_text; }
    bool operator!=(const NPString& o) const { return m_text != o.m_text; }
    bool operator<(const NPString& o) const { return m_text < o.m_text; }

    NPString operator+(const NPString& o) const;
    NPString& operator+=(const NPString& o);
    NPString& operator<<(const NPString& o) { return *this += o; }
    NPString& operator<<(int value);
    NPString& operator<<(int64_t value);
    NPString& operator<<(long long value) { return *this << static_cast<int64_t>(value); }
    // 20 significant digits, general notation, '.' as decimal point.
    NPString& operator<<(double value);

    // Index of the first occurrence at or after start, or npos.
    int find(const NPString& what, int start = 0) const;
    // As std::u16string does; a length of npos runs to the end.
    NPString substr(int pos, int len = npos) const;
    NPString& replace(int pos, int len, const NPString& with);

    void clear();
    bool empty() const { return m_text.empty(); }
    int size() const { return static_cast<int>(m_text.size()); }
    const char16_t* c_str() const { return m_text.c_str(); }
    const std::u16string& getString() const { return m_text; }
    std::u16string& getStringFW() { return m_text; }
    const char* GetMultiByteBufferANSI() const { return m_ansi.c_str(); }
    const char* GetMultiByteBufferUTF8() const { return m_utf8.c_str(); }
    const std::string& utf8() const { return m_utf8; }

    // The text converted to the code page in a zero-filled array of size() * 8 + 2 bytes.
    static std::unique_ptr<char[]> CalculateMultiByteBuffer(int codePage, const NPString& text);

    // Replaces every occurrence of from, left to right, going on after the inserted text (so
    // to may contain from). An empty from changes nothing.
    void ReplaceSubString(const NPString& from, const NPString& to);
    // Removes every '"' at the start and every one at the end.
    void RemoveQuotationMark();
    // Removes every blank (U+0020 only) at the start and at the end.
    void RemoveFrontAndBackWhiteSpace();

    // The pieces between separators; consecutive separators give no empty pieces and an empty
    // text gives none. With trim, blanks around each piece are removed (a piece that trimming
    // empties is kept).
    std::vector<std::u16string> SplitString(const std::u16string& separator, bool trim) const;
    std::vector<std::u16string> SplitString(char16_t separator, bool trim) const;

    // True only for "TRUE", "True", "true" and "1".
    bool ToBoolValue() const;
    // The number that a stream reads from the start of the text (leading white space skipped,
    // '.' as decimal point); 0 when none can be read.
    int ToIntValue() const;
    int64_t ToLongLongValue() const;
    double ToDoubleValue() const;

    static NPString FromBoolValue(bool value);
    static NPString FromIntValue(int value);
    static NPString FromLongLongValue(int64_t value);
    static NPString FromDoubleValue(double value);

private:
    void Refresh();

    std::u16string m_text;
    std::string m_ansi;
    std::string m_utf8;
};

} // namespace Quorvant
