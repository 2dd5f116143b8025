/*
 * Moves values between the controls and the presenter's form. ShowForm and ReadForm must cover the
 * same fields, or an edit is lost or never shown.
 */
#include "reporttemplate/dialogs/ui/BarCodeEntityPropDlg.h"

#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

// Creating the class by name needs a constructor callable without arguments, which the default
// parent provides.
wxIMPLEMENT_DYNAMIC_CLASS(BarCodeEntityPropDlg, wxDialog);

BarCodeEntityPropDlg::BarCodeEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_content = Edit(this, IdContent);
    m_kind = Choice(this, IdKind);
    m_binding.Create(this);
}

void BarCodeEntityPropDlg::ShowForm()
{
    ShowText(m_name, m_presenter.GetForm().name);
    ShowText(m_content, m_presenter.GetForm().content);
    ShowChoice(m_kind, m_presenter.GetForm().kind);
    m_binding.Show(m_presenter.GetBinding());
}

void BarCodeEntityPropDlg::ReadForm()
{
    ReadText(m_name, m_presenter.GetForm().name);
    ReadText(m_content, m_presenter.GetForm().content);
    ReadChoice(m_kind, m_presenter.GetForm().kind);
    // The binding is kept by the presenter beside the form, so it is read separately.
    m_binding.Read(m_presenter.GetBinding());
}

} // namespace Quorvant
