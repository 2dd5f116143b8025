/*
 * Adds a snap check box to the spread bar, with its state held in a member that can be read
 * without the panel.
 */
#include "partlayout/ui/panes/AdjustStartCutPtActionBar.h"

#include "uilib/ui/DialogBuilder.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

namespace Quorvant {

AdjustStartCutPtActionBar::AdjustStartCutPtActionBar() : SpreadSamePartDlg(TemplateID) {}

void AdjustStartCutPtActionBar::OnPanelCreated(wxPanel& panel)
{
    SpreadSamePartDlg::OnPanelCreated(panel);
    if (auto* box = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(&panel, SnapID)))
        box->SetValue(m_bSnap != 0);
    panel.Bind(wxEVT_CHECKBOX, &AdjustStartCutPtActionBar::OnSnap, this, SnapID);
}

void AdjustStartCutPtActionBar::OnSnap(wxCommandEvent&)
{
    // Stored before the observers are told, so that one asking during the call gets the new state.
    m_bSnap = IsTicked(SnapID);
    NotifyAllObserver(-1);
}

} // namespace Quorvant
