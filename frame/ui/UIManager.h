#pragma once
// The main program's one UI manager: the menus and bars of the main frame that change with the
// program's data. Made by the first GetInstance; the frame is attached once it is loaded.
//
// The recent-data menu (and the start pages' links, StartPagePanel): the entries of the data-item tracker's recent-data list, at most
// RecentDataCommandCount, as commands RecentDataFirstCommand onwards in list order, in the
// frame's first menu (File) in place of its recent-file item, or above the separator before
// Exit when it has none (with a separator of their own above them), or at its end.
// UI thread only.
#include "frame/ui/BarManager.h"

class wxFrame;
class wxMenu;
class wxMenuItem;

namespace Quorvant {

class UIManager {
public:
    static constexpr int RecentDataFirstCommand = 14351;
    static constexpr int RecentDataCommandCount = 11;
    // The framework's recent-file item that the entries stand before.
    static constexpr int RecentFileItem = 57616;
    static constexpr int ExitItem = 57665;

    static UIManager* GetInstance();
    static bool HasInstance();
    static void DestroyInstance();

    // The frame whose menus and panes are managed; its wxAuiManager, when it has one, is the
    // bar manager's.
    void SetMainFrame(wxFrame* frame);
    wxFrame* GetMainFrame() const { return m_frame; }
    BarManager& GetBarManager() { return m_bars; }

    // Rebuilds the recent-data entries from the tracker (the menu's and the start pages'),
    // after the tracker has followed the data center of the main database; the list is stored
    // in the main database when it changed (as the caller says, or by following).
    void UpdateRecentDataMenu(bool changed = true);
    // The menu that holds the entries (the frame's first menu), or null.
    wxMenu* GetRecentDataMenu() const;

private:
    UIManager() = default;

    wxFrame* m_frame = nullptr;
    BarManager m_bars;
    wxMenuItem* m_recentSeparator = nullptr;
};

} // namespace Quorvant
