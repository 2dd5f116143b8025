/*
 * Copies a line entity's name, thickness, style and colour between the controls and the
 * presenter's form. The first three are read back together by ReadForm, while the colour changes
 * as soon as its button is used.
 */
#include "reporttemplate/dialogs/ui/LineEntityPropDlg.h"

#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(LineEntityPropDlg, wxDialog);

LineEntityPropDlg::LineEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_thickness = WholeNumberBox(this, IdThickness);
    m_style = Choice(this, IdStyle);
    m_swatch = Swatch(this, IdSwatch);
    OnButton(IdColorButton, &LineEntityPropDlg::OnColor);
}

void LineEntityPropDlg::ShowForm()
{
    const LineEntityPropPresenter::Form& form = m_presenter.GetForm();
    ShowText(m_name, form.name);
    ShowNumber(m_thickness, form.thickness);
    ShowChoice(m_style, form.style);
    ShowColor(m_swatch, form.color);
}

// The swatch only displays the colour and is not read: OnColor has already left the chosen one in
// the form.
void LineEntityPropDlg::ReadForm()
{
    LineEntityPropPresenter::Form& form = m_presenter.GetForm();
    ReadText(m_name, form.name);
    ReadNumber(m_thickness, form.thickness);
    ReadChoice(m_style, form.style);
}

void LineEntityPropDlg::OnColor()
{
    if (m_presenter.ChooseColor(ColorChooser()))
        ShowColor(m_swatch, m_presenter.GetForm().color);
}

} // namespace Quorvant
