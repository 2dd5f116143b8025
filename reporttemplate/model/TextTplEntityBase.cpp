/*
 * Starts each text entity with its own font and copies text settings between entities.
 */
#include "reporttemplate/model/TextTplEntityBase.h"

namespace Quorvant {

TextTplEntityBase::TextTplEntityBase() : m_font(new FontParam) {}

void TextTplEntityBase::CopyTextTo(const ITextTplEntityPtr& target) const
{
    if (!target)
        return;
    target->SetJustification(GetJustification());
    FontParamPtr font = target->GetFontParam();
    // A target without a font gets a new one, so this entity's font object is never shared.
    if (!font) {
        font.reset(new FontParam);
        target->SetFontParam(font);
    }
    font->UpdateFrom(m_font);
}

} // namespace Quorvant
