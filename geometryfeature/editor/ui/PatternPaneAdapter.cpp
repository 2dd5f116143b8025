/*
 * Forwards the editor's pane calls to the single property panel, which is looked up afresh on each
 * call with a null parent, so that asking for it never creates it.
 */
#include "geometryfeature/editor/ui/PatternPaneAdapter.h"

#include "geometryfeature/editor/ui/PatternPropertyPanel.h"

#include <wx/aui/framemanager.h>

namespace Quorvant {

bool PatternPaneAdapter::IsPaneVisible() const
{
    PatternPropertyPanel* panel = PatternPropertyPanel::GetInstance(nullptr);
    if (!panel)
        return false;
    // The dock manager's record of the pane decides when there is a valid one; otherwise the
    // panel's own window state answers.
    if (wxAuiManager* manager = wxAuiManager::GetManager(panel)) {
        const wxAuiPaneInfo& pane = manager->GetPane(panel);
        if (pane.IsOk())
            return pane.IsShown();
    }
    return panel->IsShown();
}

void PatternPaneAdapter::ShowPane(bool show, bool delay, bool)
{
    if (PatternPropertyPanel* panel = PatternPropertyPanel::GetInstance(nullptr))
        panel->ShowBar(show, delay);
}

void PatternPaneAdapter::DisplayPatProp(PatternLoopListPtr loops, PatternListPtr patterns)
{
    if (PatternPropertyPanel* panel = PatternPropertyPanel::GetInstance(nullptr))
        panel->DisplayPatProp(std::move(loops), std::move(patterns));
}

void PatternPaneAdapter::Install()
{
    PatternPaneLink::Install(std::make_shared<PatternPaneAdapter>());
}

} // namespace Quorvant
