#pragma once
// The docking bars (panes) of the main frame's wxAuiManager. The ribbon and the quick-access
// bar are fixed bars: they stay whatever the docking bars do.
#include <wx/string.h>

class wxAuiManager;

namespace Quorvant {

class BarManager {
public:
    static constexpr const char* RibbonName = "ribbon";
    static constexpr const char* QuickAccessName = "quickaccess";

    explicit BarManager(wxAuiManager* manager = nullptr) : m_manager(manager) {}
    void SetAuiManager(wxAuiManager* manager) { m_manager = manager; }

    // Hides every pane but the document notebook in the centre and the fixed bars.
    void HideAllBar();
    static bool IsFixedBar(const wxString& name);

private:
    wxAuiManager* m_manager;
};

} // namespace Quorvant
