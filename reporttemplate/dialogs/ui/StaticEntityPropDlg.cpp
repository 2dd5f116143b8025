/*
 * Shows and reads back the name, text and justification of a static text entity. Name and text go
 * through the presenter's form, the justification through its text style, which the radio group
 * translates in both directions.
 */
#include "reporttemplate/dialogs/ui/StaticEntityPropDlg.h"

#include "uilib/ui/QvEditBox.h"

namespace Quorvant {

using namespace EntityPropControls;

wxIMPLEMENT_DYNAMIC_CLASS(StaticEntityPropDlg, wxDialog);

StaticEntityPropDlg::StaticEntityPropDlg(wxWindow* parent) : EntityPropDlg(IDD, parent)
{
    m_name = Edit(this, IdName);
    m_text = Edit(this, IdText);
    m_justification.Create(this, {IdLeft, IdCentered, IdRight});
    OnButton(IdFont, &StaticEntityPropDlg::OnFont);
}

void StaticEntityPropDlg::ShowForm()
{
    ShowText(m_name, m_presenter.GetForm().name);
    ShowText(m_text, m_presenter.GetForm().text);
    m_justification.Show(m_presenter.GetTextStyle().GetJustification());
}

void StaticEntityPropDlg::ReadForm()
{
    ReadText(m_name, m_presenter.GetForm().name);
    ReadText(m_text, m_presenter.GetForm().text);
    m_presenter.GetTextStyle().SetJustification(m_justification.Read());
}

// No control in the dialog shows the font, so nothing is redrawn after the choice.
void StaticEntityPropDlg::OnFont()
{
    m_presenter.ChooseFont(FontChooser());
}

} // namespace Quorvant
