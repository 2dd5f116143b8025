#pragma once
// Justification and font of a text entity. The entity owns its font: text settings pass
// between entities as font values, never as the shared font object.
#include "reporttemplate/model/ITextTplEntity.h"
#include "reporttemplate/model/TplEntityBase.h"

namespace Quorvant {

class TextTplEntityBase : public virtual TplEntityBase, public virtual ITextTplEntity {
public:
    int GetJustification() const override { return m_justification; }
    void SetJustification(int justification) override { m_justification = justification; }
    FontParamPtr GetFontParam() const override { return m_font; }
    void SetFontParam(const FontParamPtr& font) override { m_font = font; }

    // Gives the target this entity's justification, then this font's values.
    void CopyTextTo(const ITextTplEntityPtr& target) const;

protected:
    TextTplEntityBase();

private:
    int m_justification = TEXT_JUST_LEFT;
    FontParamPtr m_font;
};

} // namespace Quorvant
