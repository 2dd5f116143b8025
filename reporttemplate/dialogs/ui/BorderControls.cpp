#include "reporttemplate/dialogs/ui/BorderControls.h"

#include "uilib/ui/ColorStatic.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

using namespace EntityPropControls;

void BorderControls::Create(wxWindow* dialog)
{
    m_show = Check(dialog, IdShowBorder);
    m_style = Choice(dialog, IdStyle);
    m_swatch = Swatch(dialog, IdSwatch);
}

void BorderControls::Show(const BorderChoice& border)
{
    ShowCheck(m_show, border.GetShow());
    ShowChoice(m_style, border.Style());
    ShowColor(border);
}

void BorderControls::Read(BorderChoice& border) const
{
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
