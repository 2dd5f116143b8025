#pragma once
#include "utility/ColorRef.h"
#include "utility/LogFont.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class FontParam;
using FontParamPtr = boost::shared_ptr<FontParam>;

// The font of a report text: face name, height, styles, colour and character set, with
// conversions to and from a logical font. Only weight 700 counts as bold.
class FontParam {
public:
    static constexpr int BoldWeight = 700;
    static constexpr int NormalWeight = 400;

    // Empty name, every number 0 and colour black.
    FontParam() = default;
    FontParam(const FontParam&) = default;
    FontParam& operator=(const FontParam&) = default;
    virtual ~FontParam() = default;

    virtual std::string GetFontName() const { return m_name; }
    virtual void SetFontName(const std::string& name) { m_name = name; }
    // The height, passed to and from the logical font unchanged.
    virtual int GetFontSize() const { return m_size; }
    virtual void SetFontSize(int size) { m_size = size; }
    virtual void IsFontBold(int bold) { m_bold = bold; }
    virtual int IsFontBold() const { return m_bold; }
    virtual void IsFontItalic(int italic) { m_italic = italic; }
    virtual int IsFontItalic() const { return m_italic; }
    virtual void IsFontUnderline(int underline) { m_underline = underline; }
    virtual int IsFontUnderline() const { return m_underline; }
    virtual void IsFontStrikeout(int strikeout) { m_strikeout = strikeout; }
    virtual int IsFontStrikeout() const { return m_strikeout; }
    virtual COLORREF GetFontColor() const { return m_color; }
    virtual void SetFontColor(COLORREF color) { m_color = color; }
    virtual int GetCharset() const { return m_charset; }
    virtual void SetCharset(int charset) { m_charset = charset; }

    // Weight 700 when bold is set, else 400; the styles and charset as their low bytes. A
    // name longer than a logical font holds is cut to its first 31 UTF-16 units.
    LogFont GetLogicFont() const;
    void UpdateFromLogicFont(const LogFont& font, COLORREF color);
    // 1 when every field matches the font and the colour (names compared case-sensitively).
    int FitLogicFont(const LogFont& font, COLORREF color) const;
    // Copies every field through the other object's getters and this object's setters.
    void UpdateFrom(const FontParamPtr& other);

private:
    std::string m_name;
    int m_size = 0;
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    int m_strikeout = 0;
    COLORREF m_color = 0;
    int m_charset = 0;
};

} // namespace Quorvant
