/*
 * Joins a field entity's controls to its presenter. The name travels through the presenter's form,
 * the justification through its text style and the binding through its binding object, so ShowForm
 * and ReadForm must stay in step on all three.
 */
#include "reporttemplate/dialogs/ui/FieldEntityPropDlg.h"

#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(FieldEntityPropDlg, wxDialog);

FieldEntityPropDlg::FieldEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_justification.Create(this, {IdLeft, IdCentered, IdRight});
    m_binding.Create(this);
    OnButton(IdFont, &FieldEntityPropDlg::OnFont);
}

void FieldEntityPropDlg::ShowForm()
{
    ShowText(m_name, m_presenter.GetForm().name);
    m_justification.Show(m_presenter.GetTextStyle().GetJustification());
    m_binding.Show(m_presenter.GetBinding());
}

void FieldEntityPropDlg::ReadForm()
{
    ReadText(m_name, m_presenter.GetForm().name);
    m_presenter.GetTextStyle().SetJustification(m_justification.Read());
    m_binding.Read(m_presenter.GetBinding());
}

void FieldEntityPropDlg::OnFont()
{
    // The choice goes to the presenter alone: no control here shows the font, and ReadForm reads
    // none back.
    m_presenter.ChooseFont(FontChooser());
}

} // namespace Quorvant
