#include "frame/ui/UIManager.h"

#include "basedata/DataBaseMgr.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/RecentDataWriter.h"
#include "frame/ui/StartPagePanel.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>

namespace Quorvant {

namespace {
UIManager* g_manager = nullptr;
}

UIManager* UIManager::GetInstance()
{
    if (!g_manager)
        g_manager = new UIManager;
    return g_manager;
}

bool UIManager::HasInstance()
{
    return g_manager != nullptr;
}

void UIManager::DestroyInstance()
{
    delete g_manager;
    g_manager = nullptr;
}

void UIManager::SetMainFrame(wxFrame* frame)
{
    m_frame = frame;
    m_bars.SetAuiManager(frame ? wxAuiManager::GetManager(frame) : nullptr);
}

wxMenu* UIManager::GetRecentDataMenu() const
{
    wxMenuBar* bar = m_frame ? m_frame->GetMenuBar() : nullptr;
    return bar && bar->GetMenuCount() > 0 ? bar->GetMenu(0) : nullptr;
}

void UIManager::UpdateRecentDataMenu(bool changed)
{
    // A part or task that is gone is no longer offered; a renamed or moved one is shown under
    // its path of now.
    // The list is stored with each change, so that it outlives a program that does not end
    // by Exit.
    if (DataBaseMgr::pDataBaseMgr) {
        const boost::shared_ptr<DBConnect> main = DataBaseMgr::pDataBaseMgr->GetMainDBConnect();
        const bool followed = DataItemTracker::GetInstance()->FollowDataCenter(main);
        if (main && (changed || followed))
            RecentDataWriter::SaveRecentData(main, DataItemTracker::GetInstance()->GetRecentData());
    }
    StartPagePanel::RefreshAll();
    wxMenu* menu = GetRecentDataMenu();
    if (!menu)
        return;
    for (int id = RecentDataFirstCommand; id < RecentDataFirstCommand + RecentDataCommandCount; ++id)
        while (wxMenuItem* item = menu->FindChildItem(id))
            menu->Destroy(item);
    if (m_recentSeparator) {
        const wxMenuItemList& items = menu->GetMenuItems();
        if (std::find(items.begin(), items.end(), m_recentSeparator) != items.end())
            menu->Destroy(m_recentSeparator);
    }
    m_recentSeparator = nullptr;
    // Where the framework's recent-file item stands; else before the separator above Exit;
    // else at the end.
    size_t position = menu->GetMenuItemCount();
    if (menu->FindChildItem(RecentFileItem, &position) == nullptr) {
        size_t exit = 0;
        if (menu->FindChildItem(ExitItem, &exit) != nullptr && exit > 0)
            position = exit - 1;
        else
            position = menu->GetMenuItemCount();
    }
    const RecentDataListPtr list = DataItemTracker::GetInstance()->GetRecentData();
    const size_t count = std::min<size_t>(list->size(), RecentDataCommandCount);
    for (size_t i = 0; i < count; ++i) {
        const RecentDataPtr& item = (*list)[i];
        wxString path = wxString::FromUTF8(item ? item->GetDataPath() : "");
        path.Replace("&", "&&");
        const wxString text = wxString::Format("&%zu %s", i + 1, path);
        menu->Insert(position + i, RecentDataFirstCommand + static_cast<int>(i), text);
    }
    // The entries stand apart from the items above them.
    if (count > 0 && position > 0 && menu->FindItemByPosition(position - 1) &&
        !menu->FindItemByPosition(position - 1)->IsSeparator())
        m_recentSeparator = menu->InsertSeparator(position);
}

} // namespace Quorvant
