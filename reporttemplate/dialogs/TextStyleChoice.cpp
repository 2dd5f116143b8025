/*
 * Passes justification and font between a text entity and the dialog's choices. A stored
 * justification outside 0 to 2, say 5, loads as -1, and WriteJustification then leaves the
 * entity's value as it is.
 */
#include "reporttemplate/dialogs/TextStyleChoice.h"

namespace Quorvant {

void TextStyleChoice::Load(const ITextTplEntity& entity)
{
    SetJustification(entity.GetJustification());
    m_font.Load(entity.GetFontParam());
}

void TextStyleChoice::WriteJustification(ITextTplEntity& entity, EntityValueWriter& writer) const
{
    if (m_justification < 0)
        return;
    writer.Put(entity.GetJustification(), m_justification, [&](int value) { entity.SetJustification(value); });
}

void TextStyleChoice::WriteFont(ITextTplEntity& entity, EntityValueWriter& writer) const
{
    if (m_font.WriteTo(entity.GetFontParam(), [&](const FontParamPtr& font) { entity.SetFontParam(font); }))
        writer.MarkChanged();
}

} // namespace Quorvant
