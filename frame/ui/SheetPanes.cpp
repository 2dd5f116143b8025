/*
 * Installs the wx implementations behind the sheet editors, obtains their panes for a frame, and
 * sets which docked panes are visible. Create comes first; Arrange then finds the panes by docking
 * name in the frame's wxAuiManager and passes over names it lacks. From then on a show event on a
 * mode pane drives the switching, without further calls from the frame.
 */
#include "frame/ui/SheetPanes.h"

#include "cutsequence/ui/CutSeqPane.h"
#include "cutsequence/ui/WxSequenceBarFactory.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/PrtPmtAddPane.h"
#include "partlayout/ui/panes/WxIntersectionWarning.h"
#include "partlayout/ui/panes/WxSheetBarFactory.h"
#include "partlayout/ui/panes/WxSheetViewMessenger.h"
#include "postprocessor/ui/NCViewBar.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

namespace Quorvant {
namespace {

// The panes of the sheet's modes, which take turns in the dock.
constexpr const char* ModePaneNames[] = {SheetPanes::AddPartPaneName, "CutSeqPane", "NCViewBar"};
// The panes that start hidden.
constexpr const char* HiddenPaneNames[] = {SheetPanes::AddPartPaneName, "PartTopBar"};

// A mode pane came into view: the other mode panes leave the dock, once the manager that
// showed it has finished its layout.
void OnModePaneShow(wxShowEvent& event)
{
    event.Skip();
    auto* shown = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Hiding a pane raises this event too; returning here keeps the hides made below from setting
    // off another round.
    if (!event.IsShown() || !shown)
        return;
    // Queued on the pane's own window, so the call is dropped if that window is destroyed first.
    shown->CallAfter([shown] {
        wxAuiManager* manager = wxAuiManager::GetManager(shown);
        // The pane may have been hidden again before this runs; the others then stay as they are.
        if (!manager || !manager->GetPane(shown).IsOk() || !manager->GetPane(shown).IsShown())
            return;
        bool hidden = false;
        for (const char* name : ModePaneNames) {
            wxAuiPaneInfo& pane = manager->GetPane(name);
            if (pane.IsOk() && pane.window != shown && pane.IsShown()) {
                pane.Hide();
                hidden = true;
            }
        }
        if (hidden)
            manager->Update();
    });
}

} // namespace

void SheetPanes::Create(wxFrame* mainFrame)
{
    // Shared by all frames: the installs run once, even when the first call has no frame.
    static bool installed = false;
    if (!installed) {
        WxSheetViewMessenger::Install();
        WxIntersectionWarning::Install();
        WxSheetBarFactory::Install();
        WxSequenceBarFactory::Install();
        installed = true;
    }
    if (!mainFrame)
        return;
    PartPmtViewBar::GetInstance(mainFrame);
    PartTopBar::GetInstance(mainFrame);
    PrtPmtAddPane::GetInstance(mainFrame);
    NCViewBar::GetInstance(mainFrame);
    CutSeqPane::GetInstance(mainFrame);
    if (!PartPmtPropBar::GetInstance(nullptr))
        PartPmtPropBar::Install(mainFrame);
}

void SheetPanes::Arrange(wxFrame* mainFrame)
{
    wxAuiManager* manager = mainFrame ? wxAuiManager::GetManager(mainFrame) : nullptr;
    if (!manager)
        return;
    for (const char* name : HiddenPaneNames)
        if (wxAuiPaneInfo& pane = manager->GetPane(name); pane.IsOk())
            pane.Hide();
    for (const char* name : ModePaneNames)
        if (wxAuiPaneInfo& pane = manager->GetPane(name); pane.IsOk() && pane.window) {
            // Bound once, however often the frame arranges its panes.
            pane.window->Unbind(wxEVT_SHOW, &OnModePaneShow);
            pane.window->Bind(wxEVT_SHOW, &OnModePaneShow);
        }
    // Hide only marks a pane; this applies it, with the show handlers already bound.
    manager->Update();
}

} // namespace Quorvant
