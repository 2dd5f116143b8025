/*
 * Displays an expert library item and takes edits of its name and comment back into it. The page
 * shares the item with its caller, so an edit is visible there as soon as it is taken. TakeName
 * and TakeComment do this, both when an edit loses the focus and when GetExpLibItem is called.
 */
#include "expertlib/ui/ExpLibItemInfoPage.h"

#include "expertlib/ui/RulePageSupport.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/DateHelper.h"
#include "uilib/ui/DialogLook.h"

namespace Quorvant {

ExpLibItemInfoPage::ExpLibItemInfoPage(wxWindow* parent) : QVDialogPage(TemplateID, parent)
{
    if (QvEditBox* name = SubclassDlgItem<QvEditBox>(this, NameID))
        name->Bind(wxEVT_KILL_FOCUS, &ExpLibItemInfoPage::OnKillExpLibItemName, this);
    if (QvEditBox* comment = SubclassDlgItem<QvEditBox>(this, CommentID))
        comment->Bind(wxEVT_KILL_FOCUS, &ExpLibItemInfoPage::OnKillExpLibItemComment, this);
}

bool ExpLibItemInfoPage::OnInitDialog()
{
    QVDialogPage::OnInitDialog();
    DialogLook::Colour(this);
    return true;
}

void ExpLibItemInfoPage::SetText(int id, const std::string& text)
{
    // ChangeValue sends no text event, so filling the page does not look like typing.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id)))
        edit->ChangeValue(wxString::FromUTF8(text));
}

std::string ExpLibItemInfoPage::Text(int id) const
{
    auto* edit = dynamic_cast<wxTextCtrl*>(GetDlgItem(id));
    return edit ? edit->GetValue().utf8_string() : std::string();
}

void ExpLibItemInfoPage::DisplayExpLibItem(ExpertLibItemPtr item)
{
    // After a null item the old texts stay on the page, but the Take methods ignore them because
    // they test m_item.
    m_item = std::move(item);
    if (!m_item)
        return;
    SetText(NameID, m_item->GetName());
    SetText(CommentID, m_item->GetComment());
    SetText(CreateDateID, DateHelper::GetStrFromTimeStamp(m_item->GetCreateTime()));
    SetText(ModifyDateID, DateHelper::GetStrFromTimeStamp(m_item->GetModifyTime()));
    const MachineItemPtr machine = m_item->GetMacItem();
    // An item without a machine blanks both fields, so nothing remains from the item shown before.
    SetText(MachineNameID, machine ? machine->GetName() : std::string());
    SetText(MachineCommentID, machine ? machine->GetComment() : std::string());
}

ExpertLibItemPtr ExpLibItemInfoPage::GetExpLibItem()
{
    // An edit that still has the focus has not had its kill-focus event, so its text is fetched
    // here. Text already taken compares equal and changes nothing.
    TakeName();
    TakeComment();
    return m_item;
}

void ExpLibItemInfoPage::UpdateModifyDate()
{
    // Only this field is rewritten, so text being typed in the name or comment is kept.
    if (m_item)
        SetText(ModifyDateID, DateHelper::GetStrFromTimeStamp(m_item->GetModifyTime()));
}

void ExpLibItemInfoPage::TakeName()
{
    const std::string text = Text(NameID);
    if (m_item && text != m_item->GetName()) {
        m_item->SetName(text);
        m_item->SetModified(1);
    }
}

void ExpLibItemInfoPage::TakeComment()
{
    const std::string text = Text(CommentID);
    if (m_item && text != m_item->GetComment()) {
        m_item->SetComment(text);
        m_item->SetModified(1);
    }
}

void ExpLibItemInfoPage::OnKillExpLibItemName(wxFocusEvent& event)
{
    // Skipping lets the native control finish its own handling of the focus change.
    event.Skip();
    TakeName();
}

void ExpLibItemInfoPage::OnKillExpLibItemComment(wxFocusEvent& event)
{
    event.Skip();
    TakeComment();
}

} // namespace Quorvant
