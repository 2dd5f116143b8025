#pragma once
// The docking bars (panes) of the main frame's wxAuiManager.
class wxAuiManager;

namespace Quorvant {

class BarManager {
public:
    explicit BarManager(wxAuiManager* manager = nullptr) : m_manager(manager) {}
    void SetAuiManager(wxAuiManager* manager) { m_manager = manager; }

    // Hides every pane but the document notebook in the centre.
    void HideAllBar();

private:
    wxAuiManager* m_manager;
};

} // namespace Quorvant
