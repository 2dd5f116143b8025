/*
 * Converts a report font to and from a logical font, tests whether the two agree, and copies one
 * font object into another. The conversions work on the fields directly, while UpdateFrom goes
 * through virtual accessors. Colour has no place in a logical font, so callers pass it separately.
 */
#include "utility/FontParam.h"

namespace Quorvant {

namespace {
// Keeps the low 8 bits only: 257 becomes 1 and 256 becomes 0, which turns a style off.
uint8_t LowByte(int v)
{
    return static_cast<uint8_t>(v & 0xFF);
}
} // namespace

LogFont FontParam::GetLogicFont() const
{
    LogFont font;
    font.SetFaceName(m_name);
    font.height = m_size;
    font.weight = m_bold != 0 ? BoldWeight : NormalWeight;
    font.italic = LowByte(m_italic);
    font.underline = LowByte(m_underline);
    font.strikeOut = LowByte(m_strikeout);
    font.charSet = LowByte(m_charset);
    return font;
}

void FontParam::UpdateFromLogicFont(const LogFont& font, COLORREF color)
{
    m_name = font.GetFaceName();
    m_size = font.height;
    // Other weights are not kept: 600 is stored as 0 and comes back from GetLogicFont as 400.
    m_bold = font.weight == BoldWeight ? 1 : 0;
    m_italic = font.italic;
    m_underline = font.underline;
    m_strikeout = font.strikeOut;
    m_charset = font.charSet;
    m_color = color;
}

int FontParam::FitLogicFont(const LogFont& font, COLORREF color) const
{
    // Bold compares as set or not set, but the other styles compare as numbers: an italic of 2
    // does not match a font's 1.
    const bool bold = font.weight == BoldWeight;
    return m_name == font.GetFaceName() && m_size == font.height && (m_bold != 0) == bold &&
                   m_italic == font.italic && m_underline == font.underline && m_strikeout == font.strikeOut &&
                   m_charset == font.charSet && m_color == color
               ? 1
               : 0;
}

void FontParam::UpdateFrom(const FontParamPtr& other)
{
    // A null source leaves this object unchanged.
    if (!other)
        return;
    SetFontName(other->GetFontName());
    SetFontSize(other->GetFontSize());
    IsFontBold(other->IsFontBold());
    IsFontItalic(other->IsFontItalic());
    IsFontUnderline(other->IsFontUnderline());
    IsFontStrikeout(other->IsFontStrikeout());
    SetFontColor(other->GetFontColor());
    SetCharset(other->GetCharset());
}

} // namespace Quorvant
