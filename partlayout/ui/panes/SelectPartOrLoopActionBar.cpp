/*
 * Runs a floating bar of three check boxes that steer selection and the display of cut sequences
 * on the sheet. Each click first copies all the boxes into the members through UpdateData; two of
 * the handlers then post a message to the sheet view. The members also fill the boxes when a panel
 * is created.
 */
#include "partlayout/ui/panes/SelectPartOrLoopActionBar.h"

#include "uilib/ui/DialogLook.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/DialogBuilder.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

namespace Quorvant {

namespace {

constexpr int kSelectBarBackground[] = {239, 247, 253};

void Post(int message, std::intptr_t wParam)
{
    // Without a current messenger the message is dropped, while the member set by UpdateData keeps
    // the new state.
    if (auto messenger = SheetViewMessenger::Current())
        messenger->Post(message, wParam);
}

} // namespace

SelectPartOrLoopActionBar::SelectPartOrLoopActionBar() : FloatingActionBar(TemplateID) {}

void SelectPartOrLoopActionBar::OnPanelCreated(wxPanel& panel)
{
    MultiLanguageMgr::GetInstance()->TranslateDialog(&panel);
    panel.SetBackgroundColour(wxColour(kSelectBarBackground[0], kSelectBarBackground[1], kSelectBarBackground[2]));
    DialogLook::Colour(&panel);
    // The boxes start from the members, so choices held there show up again in a newly created
    // panel.
    for (auto [id, value] : {std::pair{SelectLoopID, m_bSelectLoop}, std::pair{AutoSelectSameID, m_bAutoSelectSame},
                             std::pair{HideSequencesID, m_bHideSequences}})
        if (auto* box = dynamic_cast<wxCheckBox*>(DialogBuilder::FindControl(&panel, id)))
            box->SetValue(value != 0);
    panel.Bind(wxEVT_CHECKBOX, &SelectPartOrLoopActionBar::OnSelectLoopInstance, this, SelectLoopID);
    panel.Bind(wxEVT_CHECKBOX, &SelectPartOrLoopActionBar::OnAutoSelectSamePartsOrLoops, this, AutoSelectSameID);
    panel.Bind(wxEVT_CHECKBOX, &SelectPartOrLoopActionBar::OnHideCutSequence, this, HideSequencesID);
}

void SelectPartOrLoopActionBar::UpdateData()
{
    auto checked = [this](int id) {
        // A missing panel or box reads as 0, so calling UpdateData without a panel resets all
        // three members to unticked.
        auto const* box = GetPanel() ? dynamic_cast<wxCheckBox const*>(DialogBuilder::FindControl(GetPanel(), id))
                                     : nullptr;
        return box && box->GetValue() ? 1 : 0;
    };
    m_bSelectLoop = checked(SelectLoopID);
    m_bAutoSelectSame = checked(AutoSelectSameID);
    m_bHideSequences = checked(HideSequencesID);
}

void SelectPartOrLoopActionBar::OnSelectLoopInstance(wxCommandEvent&)
{
    UpdateData();
    // The message carries 1 for loops and 2 when the box is unticked, not 1 and 0.
    Post(UiMessage::SheetEnterSelectAction, m_bSelectLoop ? 1 : 2);
}

void SelectPartOrLoopActionBar::OnAutoSelectSamePartsOrLoops(wxCommandEvent&)
{
    // Nothing is posted here; the choice is only stored in m_bAutoSelectSame.
    UpdateData();
}

void SelectPartOrLoopActionBar::OnHideCutSequence(wxCommandEvent&)
{
    UpdateData();
    // The box says hide but the message says show, so the value is inverted: ticked posts 0,
    // unticked posts 1.
    Post(UiMessage::SheetShowSequences, m_bHideSequences ? 0 : 1);
}

} // namespace Quorvant
