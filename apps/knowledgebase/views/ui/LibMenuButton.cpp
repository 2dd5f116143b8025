/*
 * Turns a button click into a chosen menu command. The click handler drops the owned menu, stores
 * the answer and writes it into the same event before passing that on. The chooser that answers
 * the menu is one static function shared by every button, so setting it affects them all.
 */
#include "views/ui/LibMenuButton.h"

#include "views/KbText.h"

#include "uilib/ui/DialogBuilder.h"

namespace Quorvant {

namespace {

LibMenuButton::Chooser& CurrentChooser()
{
    static LibMenuButton::Chooser chooser;
    return chooser;
}

int ChooseFromMenu(wxWindow* button, wxMenu& menu, const wxPoint& at)
{
    if (CurrentChooser())
        return CurrentChooser()(button, menu, at);
    return button->GetPopupMenuSelectionFromUser(menu, at);
}

} // namespace

LibMenuButton::LibMenuButton(wxWindow* parent, wxWindowID id, const wxString& label) : QvMFCButton(parent, id, label)
{
    Bind(wxEVT_BUTTON, &LibMenuButton::OnClick, this);
}

void LibMenuButton::SetMenu(std::unique_ptr<wxMenu> menu)
{
    m_menu = std::move(menu);
    SetInitialSize(GetBestSize());
}

LibMenuButton* LibMenuButton::Replace(wxWindow* form, int id, const std::vector<LibMenuEntry>& entries)
{
    wxWindow* old = DialogBuilder::FindControl(form, id);
    auto* button = new LibMenuButton(form, id, old ? old->GetLabel() : wxString());
    if (!DialogBuilder::ReplaceControl(form, id, button))
        button->SetId(id);
    auto menu = std::make_unique<wxMenu>();
    for (const LibMenuEntry& entry : entries)
        menu->Append(entry.command, wxString::FromUTF8(KbText::Get(entry.textID)));
    button->SetMenu(std::move(menu));
    return button;
}

void LibMenuButton::SetChooser(Chooser chooser) { CurrentChooser() = std::move(chooser); }

void LibMenuButton::OnClick(wxCommandEvent& event)
{
    // Reset first, so that a click without a menu reports 0 and not the previous choice.
    m_result = 0;
    if (m_menu) {
        // The menu opens at the button's lower left corner: a button 24 pixels high gives (0, 24).
        const int chosen = ChooseFromMenu(this, *m_menu, wxPoint(0, GetSize().y));
        m_result = chosen == wxID_NONE ? 0 : chosen;
    }
    // The click goes on to the parent with the chosen command in its int.
    event.SetInt(m_result);
    // Without Skip the event would end here and a handler bound on the form would not see the
    // command.
    event.Skip();
}

} // namespace Quorvant
