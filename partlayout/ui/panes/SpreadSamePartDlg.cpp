/*
 * Keeps the spread choice of a floating bar and passes changes on. OnPanelCreated dresses the
 * panel and binds the two controls; a tick is stored in m_bSpread before the observers hear of it,
 * and Quit asks for the selection action and then hides the bar.
 */
#include "partlayout/ui/panes/SpreadSamePartDlg.h"

#include "basedata/DataText.h"
#include "uilib/ui/DialogLook.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kSpreadBackground[] = {239, 247, 253};

} // namespace

SpreadSamePartDlg::SpreadSamePartDlg() : FloatingActionBar(TemplateID) {}

SpreadSamePartDlg::SpreadSamePartDlg(int templateId) : FloatingActionBar(templateId) {}

int SpreadSamePartDlg::IsTicked(int id) const
{
    // The cast gives null for a missing control or one of another type, which then counts as not
    // ticked.
    auto const* box = GetPanel() ? dynamic_cast<wxCheckBox const*>(DialogBuilder::FindControl(GetPanel(), id)) : nullptr;
    return box && box->GetValue() ? 1 : 0;
}

void SpreadSamePartDlg::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(kSpreadBackground[0], kSpreadBackground[1], kSpreadBackground[2]));
    DialogLook::Colour(&panel);
    // Restores the kept choice; SetValue raises no check box event, so no observer is told.
    if (auto* box = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(&panel, SpreadID)))
        box->SetValue(m_bSpread != 0);
    if (wxWindow* quit = DialogBuilder::FindControl(&panel, QuitID))
        quit->SetToolTip(wxString::FromUTF8(DataText::TranslateString(QuitTip)));
    panel.Bind(wxEVT_CHECKBOX, &SpreadSamePartDlg::OnSpread, this, SpreadID);
    panel.Bind(wxEVT_BUTTON, &SpreadSamePartDlg::OnQuit, this, QuitID);
}

void SpreadSamePartDlg::OnSpread(wxCommandEvent&)
{
    // Must precede the notification, since observers that call IsSpread would otherwise get the
    // old value.
    m_bSpread = IsTicked(SpreadID);
    NotifyAllObserver(-1);
}

void SpreadSamePartDlg::OnQuit(wxCommandEvent&)
{
    PartLayoutActionBase::SendMessage2EnterPartPlacementOrLoopInstanceSelectAction();
    HideBar();
}

} // namespace Quorvant
