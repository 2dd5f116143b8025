#pragma once
#include <string>
#include <vector>

namespace Quorvant {

// Conversions between the program's texts (UTF-8) and the narrow forms that files, the
// database engine and older peers take, with a few joining, formatting and splitting helpers.
class StringUtil {
public:
    // The text in the OEM code page (IBM 437).
    static std::string UnicodeToAscii(const std::string& text);
    // The text in the ANSI code page (Windows-1252).
    static std::string WideCharToMulByte(const std::string& text);
    // The same into a caller's buffer of size bytes: the buffer is zero-filled first and takes
    // at most size bytes, so it ends with a zero byte only when the text is shorter than size.
    static void WideCharToMulByte(const std::string& text, char* buf, int size);
    // Zero-terminated text of the ANSI code page to UTF-8.
    static std::string MulByteToWideChar(const char* text);
    // Decodes len bytes of UTF-8 by the system's old rules: one-, two- and three-byte sequences
    // only (the continuation bytes are not checked); decoding stops at a four-byte lead, at a
    // continuation byte in lead position and at a sequence that len cuts off. Bytes beyond len
    // are never read. Null data or len 0 give the empty text.
    static std::string UTF8ToUnicode(const char* data, unsigned len);
    // The text as UTF-8 (the program's texts already are).
    static std::string UnicodeToUtf8(const std::string& text);

    static std::string ConnectStrings(const std::string& a, const std::string& b);
    static std::string ConnectStrings(const std::string& a, const std::string& b, const std::string& c);
    static std::string ConnectStrings(const std::string& a, const std::string& b, const std::string& c,
                                      const std::string& d);
    // "text-n".
    static std::string ConnectStringAndInteger(const std::string& text, int n);
    // The text with its first "%d" replaced by the number; a text without one is returned
    // as it is. The text is data (a translated string), so it is never used as a format.
    static std::string WithNumber(std::string text, long long number);
    // "%d" of the value: a value above 2^31 - 1 shows as negative.
    static std::string Integer2String(unsigned int n);
    // The value with a caller's printf-style format, always with '.' as decimal point.
    static std::string Double2String(double value, const std::string& format);

    // Splits at every occurrence of separator. Empty pieces are dropped, except the last one:
    // "a,,b," gives a, b and "", and an empty text gives one empty piece.
    static std::vector<std::string> SplitString(const std::string& text, const std::string& separator);
};

} // namespace Quorvant
