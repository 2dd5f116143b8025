#pragma once
// The font a text dialog works on until OK: a logical font whose height holds the size in
// tenths of a point, and its colour. The font buttons change it; OK puts it into the entity's
// font when it no longer fits it.
#include "reporttemplate/dialogs/IFontChooser.h"
#include "utility/FontParam.h"

namespace Quorvant {

class WorkingFont {
public:
    // The font's values (a missing font: the empty font).
    void Load(const FontParamPtr& font);

    const LogFont& GetFont() const { return m_font; }
    COLORREF GetColor() const { return m_color; }

    // Hands the font to the chooser with its size in pixels of the screen
    // (TplFontSize::ToPixels) and its colour; on confirmation the pick becomes the working
    // font, the size again in tenths of a point. True when the user confirmed.
    bool Choose(IFontChooser& chooser);

    // When `font` does not fit the working font (face, size, bold, italic, underline,
    // strike-out, character set and colour), it takes it; a missing font is made first and
    // handed to `set`. True when something was written.
    template <class Setter>
    bool WriteTo(FontParamPtr font, Setter&& set) const
    {
        if (font && font->FitLogicFont(m_font, m_color))
            return false;
        if (!font) {
            font.reset(new FontParam);
            set(font);
        }
        font->UpdateFromLogicFont(m_font, m_color);
        return true;
    }

private:
    LogFont m_font;
    COLORREF m_color = 0;
};

} // namespace Quorvant
