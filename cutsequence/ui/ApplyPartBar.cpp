/*
 * Ties the check box of CheckBoxActionBar to an ApplyPartDlg through two lambdas that hold it by
 * reference, so the state must outlive the bar.
 */
#include "cutsequence/ui/ApplyPartBar.h"

#include "basedata/DataText.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "uilib/ui/DialogBuilder.h"

#include <wx/panel.h>

namespace Quorvant {

ApplyPartBar::ApplyPartBar(ApplyPartDlg& state)
    : CheckBoxActionBar(
          ApplyPartDlg::TemplateID, ApplyPartDlg::ApplyPartID, [&state] { return state.IsApplyPart(); },
          [&state](int on) { state.SetApplyPart(on); }),
      m_state(state)
{
}

void ApplyPartBar::OnPanelCreated(wxPanel& panel)
{
    // Must precede the base call, which reads the state to set the box.
    m_state.SetApplyPart(1);
    CheckBoxActionBar::OnPanelCreated(panel);
    if (wxWindow* quit = DialogBuilder::FindControl(&panel, ApplyPartDlg::QuitID))
        quit->SetToolTip(wxString::FromUTF8(DataText::TranslateString(ApplyPartDlg::QuitTipText)));
}

} // namespace Quorvant
