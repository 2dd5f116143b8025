#include "reporttemplate/dialogs/TextStyleChoice.h"

#include "utility/UnitHelper.h"

namespace Quorvant {

void TextStyleChoice::Load(const ITextTplEntity& entity)
{
    SetJustification(entity.GetJustification());
    const FontParamPtr font = entity.GetFontParam();
    const FontParam stored = font ? *font : FontParam();
    m_font = stored.GetLogicFont();
    m_color = stored.GetFontColor();
}

bool TextStyleChoice::ChooseFont(IFontChooser& chooser)
{
    LogFont shown = m_font;
    shown.height = UnitHelper::PointsToPixels(m_font.height);
    FontChoice chosen;
    if (!chooser.ChooseFont(shown, m_color, chosen))
        return false;
    m_font = chosen.font;
    m_font.height = chosen.pointSize;
    m_color = chosen.color;
    return true;
}

void TextStyleChoice::WriteJustification(ITextTplEntity& entity, EntityValueWriter& writer) const
{
    if (m_justification < 0)
        return;
    writer.Put(entity.GetJustification(), m_justification, [&](int value) { entity.SetJustification(value); });
}

void TextStyleChoice::WriteFont(ITextTplEntity& entity, EntityValueWriter& writer) const
{
    FontParamPtr font = entity.GetFontParam();
    if (font && font->FitLogicFont(m_font, m_color))
        return;
    if (!font) {
        font.reset(new FontParam);
        entity.SetFontParam(font);
    }
    font->UpdateFromLogicFont(m_font, m_color);
    writer.MarkChanged();
}

} // namespace Quorvant
