/*
 * Carries the picture name, thickness and border between a dialog's controls and a
 * PictureBorderForm; Create must run first to look the controls up.
 */
#include "reporttemplate/dialogs/ui/PictureBorderControls.h"

#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

void PictureBorderControls::Create(wxWindow* dialog)
{
    m_name = Edit(dialog, IdName);
    // The thickness passes through this class as text, not as a number.
    m_thickness = Edit(dialog, BorderControls::IdThickness);
    m_border.Create(dialog);
}

void PictureBorderControls::Show(const PictureBorderForm& form)
{
    ShowText(m_name, form.name);
    ShowText(m_thickness, form.thickness);
    m_border.Show(form.border);
}

void PictureBorderControls::Read(PictureBorderForm& form) const
{
    ReadText(m_name, form.name);
    ReadText(m_thickness, form.thickness);
    m_border.Read(form.border);
}

} // namespace Quorvant
