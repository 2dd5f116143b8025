/*
 * Shows and reads a dynamic picture's form, leaving the border controls to m_controls and handling
 * the binding list itself. The colour is chosen through the presenter, not read from a control.
 */
#include "reporttemplate/dialogs/ui/DynImgEntityPropDlg.h"

#include "uilib/ui/QvComboBox.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(DynImgEntityPropDlg, wxDialog);

DynImgEntityPropDlg::DynImgEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_controls.Create(this);
    m_binding = Choice(this, IdBinding);
    OnButton(BorderControls::IdColorButton, &DynImgEntityPropDlg::OnBorderColor);
}

void DynImgEntityPropDlg::ShowForm()
{
    m_controls.Show(m_presenter.GetForm());
    ShowChoice(m_binding, m_presenter.GetForm().binding);
}

void DynImgEntityPropDlg::ReadForm()
{
    m_controls.Read(m_presenter.GetForm());
    ReadChoice(m_binding, m_presenter.GetForm().binding);
}

void DynImgEntityPropDlg::OnBorderColor()
{
    if (m_presenter.ChooseBorderColor(ColorChooser()))
        m_controls.ShowColor(m_presenter.GetForm());
}

} // namespace Quorvant
