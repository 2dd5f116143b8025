#pragma once
// The main frame's menu bar, for keyboard users: File (new, open, close, save, save as,
// print setup, the recent data, exit), Edit (undo, redo, delete, cancel the current action),
// View (status bar, the docking panes, zoom), one menu per ribbon category with a submenu per
// panel (so every ribbon command has a menu item and an access key), Window (close, close all,
// next and previous document window) and Help. The contextual categories' menus are enabled
// only in their context. Texts come from the string table and, for the items that the menu
// resources hold, from the translations of those texts, with the English shortcuts.
#include "frame/ui/RibbonLayout.h"

#include <memory>

class wxMenuBar;

namespace Quorvant {

class MainMenuBar {
public:
    MainMenuBar() = delete;

    static std::unique_ptr<wxMenuBar> Create(const std::vector<RibbonPaneDef>& panes);
    // Enables the menus of the contextual categories that belong to the context.
    static void ShowContext(wxMenuBar* bar, RibbonContext context);
};

} // namespace Quorvant
