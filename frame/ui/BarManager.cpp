/*
 * Marks panes as hidden in the manager's own array, so nothing moves on screen until the one
 * Update after the loop; without a manager nothing happens.
 */
#include "frame/ui/BarManager.h"

#include <wx/aui/aui.h>

namespace Quorvant {

void BarManager::HideAllBar()
{
    if (!m_manager)
        return;
    wxAuiPaneInfoArray& panes = m_manager->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        if (panes[i].dock_direction != wxAUI_DOCK_CENTER && !IsFixedBar(panes[i].name))
            panes[i].Hide();
    }
    m_manager->Update();
}

bool BarManager::IsFixedBar(const wxString& name)
{
    return name == RibbonName || name == QuickAccessName;
}

} // namespace Quorvant
