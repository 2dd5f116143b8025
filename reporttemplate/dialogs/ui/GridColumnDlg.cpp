/*
 * Edits one table column through the presenter's form. Init has to come before the dialog opens,
 * as it hands over the column, the display unit and the binding items that ShowForm depends on.
 * The two font buttons go straight to the presenter and have no part in ShowForm or ReadForm.
 */
#include "reporttemplate/dialogs/ui/GridColumnDlg.h"

#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(GridColumnDlg, wxDialog);

GridColumnDlg::GridColumnDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_headerText = Edit(this, IdHeaderText);
    m_width = SubclassDlgItem<QvNumberEditBox>(this, IdWidth);
    m_justification.Create(this, {IdLeft, IdCenter, IdRight});
    m_binding = Choice(this, IdBinding);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_presenter.ChooseHeaderFont(FontChooser()); }, IdHeaderFont);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_presenter.ChooseContentFont(FontChooser()); }, IdContentFont);
}

void GridColumnDlg::ShowForm()
{
    const GridColumnPresenter::Form& form = m_presenter.GetForm();
    ShowText(m_name, form.name);
    ShowText(m_headerText, form.headerText);
    // The unit arrives with Init, after the constructor has run, so the decimals are set here and
    // not where the box is made.
    if (m_width)
        m_width->Set_Data(form.width, TplDlgSupport::Digits(m_presenter.GetDisplayUnit()), false);
    ShowNumber(m_width, form.width);
    m_justification.Show(form.justification);
    ShowChoice(m_binding, form.binding);
}

void GridColumnDlg::ReadForm()
{
    GridColumnPresenter::Form& form = m_presenter.GetForm();
    ReadText(m_name, form.name);
    ReadText(m_headerText, form.headerText);
    ReadNumber(m_width, form.width);
    // With no button set this stores -1, the same value that Show takes for none.
    form.justification = m_justification.Read();
    ReadChoice(m_binding, form.binding);
}

} // namespace Quorvant
