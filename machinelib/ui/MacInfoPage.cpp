/*
 * Shows one machine's basic data and writes name and comment back into the same shared object, not
 * into a copy. Leaving an edit and CommitEdits end in the same two commit methods, which compare
 * the text with the machine before they store it. Nothing is saved to the database here; the
 * modified flag only marks that there is something to save.
 */
#include "machinelib/ui/MacInfoPage.h"

#include "utility/DateHelper.h"

#include <wx/textctrl.h>

#include <exception>

namespace Quorvant {

namespace {
// A time that cannot be turned into text gives an empty string, so one bad value does not stop the
// page from being shown.
std::string TimeText(int64_t t)
{
    try {
        return DateHelper::GetStrFromTimeStamp(t);
    } catch (const std::exception&) {
        return std::string();
    }
}
} // namespace

bool MacInfoPage::Create(wxWindow* parent)
{
    if (!QVDialogPage::Create(30125, parent))
        return false;
    Hide();
    // The handlers are bound to the edits themselves, because focus events do not travel up to the
    // parent window.
    if (wxWindow* name = GetDlgItem(1097))
        name->Bind(wxEVT_KILL_FOCUS, &MacInfoPage::OnKillMacName, this);
    if (wxWindow* comment = GetDlgItem(1046))
        comment->Bind(wxEVT_KILL_FOCUS, &MacInfoPage::OnKillMacComment, this);
    return true;
}

void MacInfoPage::DisplayMac(const MachineItemPtr& machine)
{
    m_machine = machine;
    // With a null machine the edits keep their old texts, but the commits then store nothing.
    if (!m_machine)
        return;
    SetText(1097, m_machine->GetName());
    SetText(1046, m_machine->GetComment());
    SetText(1054, TimeText(m_machine->GetCreateTime()));
    SetText(1053, TimeText(m_machine->GetModifyTime()));
}

void MacInfoPage::UpdateModifyDate()
{
    if (m_machine)
        SetText(1053, TimeText(m_machine->GetModifyTime()));
}

void MacInfoPage::CommitEdits()
{
    CommitName();
    CommitComment();
}

void MacInfoPage::OnKillMacName(wxFocusEvent& event)
{
    // The edit needs the focus event for its own handling too, so it is skipped on before the
    // commit.
    event.Skip();
    CommitName();
}

void MacInfoPage::OnKillMacComment(wxFocusEvent& event)
{
    event.Skip();
    CommitComment();
}

void MacInfoPage::CommitName()
{
    const std::string text = GetText(1097);
    // An unchanged text returns here, so merely passing through the edit does not mark the machine
    // as modified.
    if (!m_machine || m_machine->GetName() == text)
        return;
    m_machine->SetName(text);
    m_machine->SetModified(1);
}

void MacInfoPage::CommitComment()
{
    const std::string text = GetText(1046);
    if (!m_machine || m_machine->GetComment() == text)
        return;
    m_machine->SetComment(text);
    m_machine->SetModified(1);
}

void MacInfoPage::SetText(int id, const std::string& text)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->ChangeValue(wxString::FromUTF8(text));
}

std::string MacInfoPage::GetText(int id) const
{
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
    return edit ? edit->GetValue().utf8_string() : std::string();
}

} // namespace Quorvant
