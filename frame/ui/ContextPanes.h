#pragma once
// The docking panes that belong to one kind of document: the geometry editor's property pane
// to parts, the sheet's panes (placement view and topology, adding parts, placement
// properties, sequences, cut nodes, NC) to tasks. When the active document changes kind, the
// panes of the other kinds leave the dock, and those of the new kind that stood when the user
// last left it come back; a pane the new document's editors show on their own stays. Panes of
// no kind (the cut-feature panes, which both kinds use) are left as they are.
#include "frame/ui/RibbonLayout.h"

#include <wx/string.h>

#include <map>
#include <vector>

class wxAuiManager;

namespace Quorvant {

class ContextPanes {
public:
    explicit ContextPanes(wxAuiManager& manager) : m_manager(manager) {}

    // The active document's kind went from `from` to `to`.
    void Follow(RibbonContext from, RibbonContext to);

    // The kind a pane belongs to, None for a pane of no kind.
    static RibbonContext Owner(const wxString& paneName);

private:
    wxAuiManager& m_manager;
    // The panes of each kind that stood when the user left it.
    std::map<RibbonContext, std::vector<wxString>> m_left;
};

} // namespace Quorvant
