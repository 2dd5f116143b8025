#pragma once
// The border controls of the box, ellipse and picture dialogs: the "Show border" check, the
// line style list and the border colour swatch. The thickness field differs between the
// dialogs (a number box or a whole number field), so each dialog reads it and hands it in.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/dialogs/IColorChooser.h"
#include "reporttemplate/model/IBorderTplEntity.h"

namespace Quorvant {

class BorderChoice {
public:
    void Load(const IBorderTplEntity& entity);

    int GetShow() const { return m_show; }
    void SetShow(int show) { m_show = show != 0 ? 1 : 0; }
    ComboChoice& Style() { return m_style; }
    const ComboChoice& Style() const { return m_style; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }

    // The colour button: the chooser starts from the entity's stored border colour.
    bool ChooseColor(const IBorderTplEntity& entity, IColorChooser& chooser)
    {
        return chooser.ChooseSwatch(entity.GetBorderColor(), m_color);
    }

    // Show flag, thickness, style (when an entry is selected) and colour, in that order.
    void Write(IBorderTplEntity& entity, int thickness, EntityValueWriter& writer) const;

private:
    int m_show = 0;
    ComboChoice m_style;
    COLORREF m_color = 0;
};

} // namespace Quorvant
