#pragma once
// The justification radios and the working font of the text dialogs (static text and field).
// The working font is a logical font whose height holds the size in tenths of a point, with
// its colour; the font button changes it, and only OK puts it into the entity.
#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/dialogs/WorkingFont.h"
#include "reporttemplate/model/ITextTplEntity.h"

namespace Quorvant {

class TextStyleChoice {
public:
    // The radio of the stored justification (0 to 2; another value selects none) and the
    // entity's font and colour as the working font.
    void Load(const ITextTplEntity& entity);

    // The selected radio, -1 for none.
    int GetJustification() const { return m_justification; }
    void SetJustification(int index) { m_justification = index >= 0 && index <= 2 ? index : -1; }

    const LogFont& GetFont() const { return m_font.GetFont(); }
    COLORREF GetColor() const { return m_font.GetColor(); }

    // Hands the working font to the chooser with its size in pixels of the screen
    // (TplFontSize::ToPixels) and its colour; on confirmation the pick becomes the working
    // font, the size again in tenths of a point. True when the user confirmed.
    bool ChooseFont(IFontChooser& chooser) { return m_font.Choose(chooser); }

    // The selected radio, when one is selected, compared with the stored justification.
    void WriteJustification(ITextTplEntity& entity, EntityValueWriter& writer) const;
    // The working font, when the entity's font does not fit it (face, size, bold, italic,
    // underline, strike-out, character set and colour), copied into the entity's font with one
    // mark.
    void WriteFont(ITextTplEntity& entity, EntityValueWriter& writer) const;

private:
    int m_justification = -1;
    WorkingFont m_font;
};

} // namespace Quorvant
