/*
 * Drives a one-box action bar through a read and a write function, so the class knows nothing of
 * the state behind them. The read function is used once, when the panel is made; from then on data
 * flows only from the box to the state.
 */
#include "cutsequence/ui/CheckBoxActionBar.h"

#include "uilib/ui/DialogLook.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

namespace Quorvant {

CheckBoxActionBar::CheckBoxActionBar(int templateId, int boxId, std::function<int()> read,
                                     std::function<void(int)> write)
    : FloatingActionBar(templateId), m_boxId(boxId), m_read(std::move(read)), m_write(std::move(write))
{
}

// The lambdas hold the state by reference, so it must outlive the returned bar.
std::unique_ptr<CheckBoxActionBar> CheckBoxActionBar::ForInsertPos(InsertPosDlg& state)
{
    return std::make_unique<CheckBoxActionBar>(
        InsertPosDlg::TemplateID, InsertPosDlg::BehindID, [&state] { return state.IsInsertBehind(); },
        [&state](int on) { state.SetInsertBehind(on); });
}

void CheckBoxActionBar::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(239, 247, 253));
    DialogLook::Colour(&panel);
    // Any nonzero value ticks the box; clicks write back exactly 1 or 0.
    if (auto* box = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(&panel, m_boxId)))
        box->SetValue(m_read() != 0);
    // Command events travel up from the control to the panel, so binding here by id works without
    // a pointer to the box.
    panel.Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent& event) { m_write(event.IsChecked() ? 1 : 0); }, m_boxId);
    // "Quit Current Action", where the template has it: back to the sheet's selection.
    panel.Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
            HideBar();
        },
        QuitID);
}

} // namespace Quorvant
