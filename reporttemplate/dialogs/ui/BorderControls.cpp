/*
 * Passes a border's check, style and colour between a BorderChoice and its controls, which Create
 * must have found first. The colour goes one way, from the choice to the swatch.
 */
#include "reporttemplate/dialogs/ui/BorderControls.h"

#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

using namespace EntityPropControls;

void BorderControls::Create(wxWindow* dialog, int showId, int styleId, int swatchId)
{
    m_show = Check(dialog, showId);
    m_style = Choice(dialog, styleId);
    m_swatch = Swatch(dialog, swatchId);
}

void BorderControls::Show(const BorderChoice& border)
{
    ShowCheck(m_show, border.GetShow());
    ShowChoice(m_style, border.Style());
    ShowColor(border);
}

void BorderControls::Read(BorderChoice& border) const
{
    // Goes through a local because the flag is reached by getter and setter, while the style is
    // handed over by reference.
    int show = border.GetShow();
    ReadCheck(m_show, show);
    border.SetShow(show);
    ReadChoice(m_style, border.Style());
    // The swatch holds what the colour buttons chose, which the form has already.
}

void BorderControls::ShowColor(const BorderChoice& border)
{
    EntityPropControls::ShowColor(m_swatch, border.GetColor());
}

} // namespace Quorvant
