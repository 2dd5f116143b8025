/*
 * Drives a library page from its tree: a selection change first offers to save the node left, then
 * places the page of the new kind and fills it. The derived controller supplies the saving, the
 * display and the menus, while this part turns a LibSaveResult into warnings, log lines and boxes.
 * The kind on display and the m_leaving switch are the shared state, and a deletion uses both to
 * move to the parent without saving what is gone.
 */
#include "views/LibViewController.h"

#include "views/KbText.h"

#include "basedata/LogMgr.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <array>

namespace Quorvant {

bool LibViewController::KeepsOwnColours(const std::string& windowClass)
{
    // The comparison is exact, including case, so "Edit" would not match "EDIT".
    static constexpr std::array<const char*, 5> own = {"EDIT", "COMBOBOX", "COMBOLBOX", "LISTBOX", "SysTreeView32"};
    if (windowClass.empty())
        return true;
    for (const char* name : own)
        if (windowClass == name)
            return true;
    return false;
}

void LibViewController::OnSelectionChanged(LibTreeItem oldItem, LibTreeItem newItem)
{
    // The kind on display already belongs to the new node while the old one is saved;
    // LeaveNodePage therefore asks the tree for the old node's kind.
    m_nodeKind = newItem ? m_tree.GetItemKind(newItem) : 0;
    if (oldItem && m_leaving)
        LeaveNodePage(oldItem);
    ShowNodePage();
    if (newItem)
        DisplayNode(newItem);
}

void LibViewController::ShowNodePage()
{
    // With no node the page last placed stays as it is.
    if (m_nodeKind == 0)
        return;
    m_host.PlacePage(PageOfKind(m_nodeKind));
}

void LibViewController::LeaveNodePage(LibTreeItem item)
{
    const int kind = m_tree.GetItemKind(item);
    const LibSaveResult result = SaveNodePage(item, true);
    if (result == LibSaveResult::Failed)
        DebugWarner::Warn(SaveFailedCode());
    else if (result == LibSaveResult::Saved && LeaveLogMessage(kind))
        Log(KbText::Get(LeaveLogMessage(kind)));
}

void LibViewController::SaveCurrentPage()
{
    const LibTreeItem item = m_tree.GetSelectedItem();
    if (!item)
        return;
    const LibSaveResult result = SaveNodePage(item, false);
    if (result == LibSaveResult::Failed) {
        DebugWarner::Warn(SaveFailedCode());
        return;
    }
    // Declined cannot be expected here, since the save runs without asking; whatever is not Saved
    // gets the "no changes" text.
    const int message = SaveMessage(item, result == LibSaveResult::Saved);
    if (!message)
        return;
    const std::string text = KbText::Get(message);
    Log(text);
    Inform(text);
}

bool LibViewController::IsCurrentPageModified()
{
    const LibTreeItem item = m_tree.GetSelectedItem();
    return item && IsNodeModified(item);
}

std::vector<LibMenuEntry> LibViewController::OnRightClick(LibTreeItem hit)
{
    if (!hit)
        return {};
    // The selection change can bring up the save offer for the node left before the menu is
    // returned.
    if (m_tree.GetSelectedItem() != hit)
        m_tree.SelectItem(hit);
    return MenuOfKind(m_tree.GetItemKind(hit));
}

int LibViewController::Ask(int textID, unsigned int type) { return m_host.ShowBox(KbText::Get(textID), type); }

void LibViewController::Warn(int textID) { m_host.ShowBox(KbText::Get(textID), BoxOk | BoxIconWarning); }

void LibViewController::Inform(const std::string& text) { m_host.ShowBox(text, BoxOk | BoxIconInformation); }

void LibViewController::DeleteAfterQuestion(LibTreeItem item, int questionText, const std::function<bool()>& remove)
{
    if (Ask(questionText, BoxYesNo | BoxIconWarning) != AnswerYes)
        return;
    if (!remove()) {
        DebugWarner::Warn(SaveFailedCode());
        return;
    }
    // Walks from the selection up to the root: the page is affected when the item itself or a node
    // below it is selected. This and the parent must be read before the deletion, while the item's
    // handle is still valid.
    bool shown = false;
    for (LibTreeItem at = m_tree.GetSelectedItem(); at && !shown; at = m_tree.GetParentItem(at))
        shown = at == item;
    const LibTreeItem parent = m_tree.GetParentItem(item);
    m_tree.DeleteItem(item);
    if (!shown)
        return;
    if (!parent) {
        // A node at the top of a tree whose root is hidden (a material): no page shows, rather
        // than the page of what is gone.
        m_nodeKind = 0;
        m_host.PlacePage(0);
        return;
    }
    // The page showed what is gone: the parent's page shows instead, read anew, and nothing of
    // the deleted node is left to save.
    m_leaving = false;
    m_tree.SelectItem(parent);
    m_leaving = true;
    // If SelectItem raised no selection change, the kind is still the deleted node's, and the
    // parent's page is placed and filled here.
    if (m_nodeKind != m_tree.GetItemKind(parent)) {
        m_nodeKind = m_tree.GetItemKind(parent);
        ShowNodePage();
        DisplayNode(parent);
    }
}

void LibViewController::Log(const std::string& content) const
{
    LogMgr::WriteLog(LogMessagePtr(new LogMessage(DateHelper::GetTickCount(), LOG_MSG_INFO, KbText::Get(LogTask()), content)));
}

int LibViewController::SaveMessage(LibTreeItem item, bool saved) const
{
    // With a question of 17910, an unchanged page gives 17911 and a saved one 17912; a kind
    // without a question gives 0, which means no message.
    const int question = QuestionOf(m_tree.GetItemKind(item));
    return question ? question + (saved ? 2 : 1) : 0;
}

int LibViewController::LeaveLogMessage(int kind) const
{
    const int question = QuestionOf(kind);
    return question ? question + 2 : 0;
}

} // namespace Quorvant
