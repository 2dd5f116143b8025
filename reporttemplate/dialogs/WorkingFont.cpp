/*
 * Holds a font whose height is in tenths of a point and converts it to pixels only for the
 * chooser.
 */
#include "reporttemplate/dialogs/WorkingFont.h"

#include "reporttemplate/model/TplFontSize.h"
#include "utility/UnitHelper.h"

namespace Quorvant {

void WorkingFont::Load(const FontParamPtr& font)
{
    const FontParam stored = font ? *font : FontParam();
    m_font = stored.GetLogicFont();
    m_color = stored.GetFontColor();
}

bool WorkingFont::Choose(IFontChooser& chooser)
{
    // A copy, so that a cancelled choice leaves the working font untouched.
    LogFont shown = m_font;
    shown.height = TplFontSize::ToPixels(m_font.height, UnitHelper::GetResolution());
    FontChoice chosen;
    if (!chooser.ChooseFont(shown, m_color, chosen))
        return false;
    m_font = chosen.font;
    // Replaces the height that came with the chosen font, restoring the unit m_font is kept in.
    m_font.height = chosen.pointSize;
    m_color = chosen.color;
    return true;
}

} // namespace Quorvant
