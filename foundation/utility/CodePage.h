#pragma once
#include <string>

namespace Quorvant {

// Conversions between the program's UTF-8 texts and the narrow code pages of files, SQL text
// and older peers. Code page 0 is the ANSI code page (Windows-1252), 1 the OEM code page
// (IBM 437) and 65001 UTF-8; any other number n is the code page "CPn" when the system knows
// it, else the ANSI code page. A character that the code page cannot map becomes its default
// character '?'.
class CodePage {
public:
    static constexpr int Ansi = 0;
    static constexpr int Oem = 1;
    static constexpr int Utf8 = 65001;

    // UTF-8 text to the bytes of the code page. Broken UTF-8 sequences also give '?'.
    static std::string FromUtf8(const std::string& text, int codePage);
    // The same without replacement: false when a character cannot be mapped (or the UTF-8 is
    // broken, or the code page is unknown), with `badOffset` the byte offset of the first such
    // character in `text`; `out` then holds the bytes converted before it.
    static bool FromUtf8Strict(const std::string& text, int codePage, std::string& out, size_t& badOffset);
    // Bytes of the code page to UTF-8. A byte that the code page leaves undefined keeps its
    // value as a character (0x81 gives U+0081), as the system's own conversion does.
    static std::string ToUtf8(const std::string& bytes, int codePage);

    // UTF-8 and UTF-16 units. Broken sequences and lone surrogates give U+FFFD.
    static std::u16string Utf8ToUtf16(const std::string& text);
    static std::string Utf16ToUtf8(const std::u16string& text);
    // Appends one code point (U+FFFD for a surrogate or a value beyond U+10FFFF) as UTF-8.
    static void AppendUtf8(std::string& out, char32_t cp);
};

} // namespace Quorvant
