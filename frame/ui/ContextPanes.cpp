/*
 * Hides and shows docking panes when the active document changes kind. Follow walks the manager's
 * panes once, asks Owner for the kind behind each name, and keeps in m_left the names it hid for
 * the kind being left, which a later Follow back to that kind reads.
 */
#include "frame/ui/ContextPanes.h"

#include "frame/ui/SheetPanes.h"

#include <wx/aui/framemanager.h>

#include <algorithm>
#include <cstring>

namespace Quorvant {

RibbonContext ContextPanes::Owner(const wxString& paneName)
{
    static const struct {
        const char* name;
        RibbonContext owner;
    } owned[] = {{"GeometryProperty", RibbonContext::PartEdit},
                 {"PartPmtViewBar", RibbonContext::SheetEdit},
                 {"PartTopBar", RibbonContext::SheetEdit},
                 {SheetPanes::AddPartPaneName, RibbonContext::SheetEdit},
                 {"PartLayoutProperty", RibbonContext::SheetEdit},
                 {"CutSeqPane", RibbonContext::SheetEdit},
                 {"CutNodeViewBar", RibbonContext::SheetEdit},
                 {"NCViewBar", RibbonContext::SheetEdit}};
    for (const auto& pane : owned)
        if (paneName == pane.name)
            return pane.owner;
    return RibbonContext::None;
}

void ContextPanes::Follow(RibbonContext from, RibbonContext to)
{
    // Without this return the kind's own remembered list would be emptied although nothing
    // changed.
    if (from == to)
        return;
    // The reference stays valid when m_left[to] below adds an entry, as std::map does not move its
    // elements.
    std::vector<wxString>& left = m_left[from];
    left.clear();
    const std::vector<wxString> back = std::move(m_left[to]);
    m_left[to].clear();
    bool changed = false;
    wxAuiPaneInfoArray& panes = m_manager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        const RibbonContext owner = Owner(pane.name);
        if (owner == RibbonContext::None)
            continue;
        if (owner != to && pane.IsShown()) {
            // Remembered under the kind being left when it is that kind's; a pane of a third
            // kind that still stood is simply hidden.
            if (owner == from)
                left.push_back(pane.name);
            pane.Hide();
            changed = true;
        } else if (owner == to && !pane.IsShown() && std::find(back.begin(), back.end(), pane.name) != back.end()) {
            pane.Show();
            changed = true;
        }
    }
    // Show and Hide only set the pane's state; one Update lays out the dock for all changes
    // together.
    if (changed)
        m_manager.Update();
}

} // namespace Quorvant
