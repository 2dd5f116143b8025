/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing malformed input with
 * U+FFFD instead of failing, so both directions always yield well-formed text.
 */
#include "dbwrapper/Utf16Text.h"

namespace Quorvant {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one character at text[i] and moves i past it.
char32_t Decode(std::string_view text, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    char32_t c;
    // The smallest code point that needs this many bytes. Longer spellings are refused below: C0
    // 80 decodes to 0, under 0x80, and becomes one U+FFFD.
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return Replacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as a lead: E2 41 gives
        // U+FFFD and then 'A'. A text cut short also ends here, before text[i] is read.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return Replacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return Replacement;
    return c;
}

void Encode(char32_t c, std::string& out)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::u16string Utf16Text::FromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Decode(text, i);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its low ten
            // bits, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16Text::ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The length test comes before the look at the next unit, since a high surrogate may end
        // the text. An unpaired one becomes U+FFFD, and the unit after it is still converted by
        // itself.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Replacement;
        }
        Encode(c, out);
    }
    return out;
}

} // namespace Quorvant
