#pragma once
// The main window of the main program: a document parent frame over the AUI multiple-document
// frame, whose docking panes belong to its wxAuiManager (the document notebook is the centre
// pane). LoadFrame takes the title and the accelerators from one resource id, and makes the
// ribbon with its quick-access bar (MainRibbon, two fixed panes at the top), the menu bar
// (MainMenuBar), the status bar (MainStatusBar) and the product's window icon.
//
// The frame follows the active document: the ribbon's contextual category, the contextual
// menus, the status bar's work mode and the size of the sheet shown change with it (at idle
// time). It answers the pane
// toggles and the status bar's, reports the pointer's position over the drawing views, and
// turns Esc in a drawing view into "Cancel Current Action" for the active view.
//
// While a test case replays (AttachReplay), the replay's messages come to the frame: it
// performs a recorded ribbon click through the ribbon and a recorded answer to a message box,
// answering the replay before the action runs (the action may open a modal dialog).
//
// The frame hears the other programs through a MessageListener: a second start of the same
// program sends ShowYourself (10900), on which the frame shows, restores and raises itself.
// Every record the frame handles is then passed to the observer, if one is set. UI thread only.
#include "frame/ui/ContextPanes.h"
#include "frame/ui/RibbonLayout.h"
#include "utility/MessageListener.h"
#include "utility/WndMsg.h"

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvant {

class MainRibbon;
class RunOneTestCaseThread;

using MainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public MainFrameBase {
public:
    // The resource of the main program's frame: main menu, accelerators, icon, title.
    static constexpr int MainFrameResource = 128;
    using MessageObserver = std::function<void(const WndMsg&)>;

    CMainFrame();
    ~CMainFrame() override;

    // The frame loaded last that is still there (the parent of the document frames), or null.
    static CMainFrame* GetCurrent();

    // Creates the window for the document manager: the title is string `resourceId` (the
    // fallback when the resource module lacks it), the menu bar, accelerators and icon are
    // resource `resourceId` when present. False when there is no manager or the window
    // cannot be created; the caller then destroys the frame.
    bool LoadFrame(int resourceId, long style, wxWindow* parent, wxDocManager* manager,
                   const wxString& fallbackTitle = "Quorvant");

    // Starts hearing the other programs under the title; false when the socket cannot be
    // bound (the frame works on, unreachable).
    bool StartListening(const std::string& title);
    bool IsListening() const { return m_listener.IsListening(); }
    void SetMessageObserver(MessageObserver observer) { m_observer = std::move(observer); }

    // What the frame does with a record from another program (the listener's handler).
    void HandleCopyMsg(const WndMsg& message);

    wxAuiManager& GetAuiManager() { return m_aui; }
    // The ribbon; null before LoadFrame.
    MainRibbon* GetRibbon() const { return m_ribbon.get(); }
    // The docking panes that the ribbon and the View menu show and hide, with their commands.
    const std::vector<RibbonPaneDef>& GetPaneToggles() const { return m_panes; }
    // The work of the active document (PartEdit for a part, SheetEdit for a task).
    static RibbonContext ActiveContext();
    // Shows the ribbon's and menus' context, the work mode of the active document and the
    // size of the sheet it shows now.
    void FollowActiveDocument();
    // True the first time it is asked of an open part or task document.
    bool NewlyOpened(wxDocument* document);

    // The replay whose messages the frame answers; null: none.
    void AttachReplay(RunOneTestCaseThread* replay) { m_replay = replay; }
    // The replay's last final message (10303 passed, 10304 failed), 0 before one came.
    int GetReplayOutcome() const { return m_replayOutcome; }

private:
    void CollectPanes();
    void CreateCutFeaturePanes();
    void PlaceRibbon();
    void ShowSheetSize();
    // The title and the NC pane follow the active document.
    void FollowActiveTask();
    void OnIdle(wxIdleEvent& event);
    void OnPaneToggle(wxCommandEvent& event);
    void OnPaneToggleUpdate(wxUpdateUIEvent& event);
    void OnStatusBarToggle(wxCommandEvent& event);
    void OnStatusBarUpdate(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void ShowCursor(wxWindow* view, bool over, double x, double y);
    void FollowActivePrompt();
    void OnReplay(wxThreadEvent& message);

    wxAuiManager m_aui;
    std::unique_ptr<MainRibbon> m_ribbon;
    std::vector<RibbonPaneDef> m_panes;
    std::vector<wxString> m_paneNames;
    bool m_followed = false;
    // The document whose task the NC pane followed last (compared, never used).
    const void* m_followedDocument = nullptr;
    // The document whose editor's prompt the status bar showed last (compared, never used).
    const void* m_promptDocument = nullptr;
    // The parts and tasks whose page the ribbon brought into view once they were opened.
    std::vector<wxWeakRef<wxDocument>> m_openedDocuments;
    wxString m_productTitle;
    ContextPanes m_contextPanes{m_aui};
    RunOneTestCaseThread* m_replay = nullptr;
    int m_replayOutcome = 0;
    MessageListener m_listener;
    MessageObserver m_observer;
};

} // namespace Quorvant
