#pragma once
// The main window of the knowledge-base program: a document parent frame over the AUI
// multiple-document frame (each library page is a tab) with a ribbon above the tabs, built
// once in the language in force: the page "File" with Save (17030) and Exit (57665), the page
// "CAM Library" with the three library pages (17040-17042). A ribbon click reaches the
// program as a menu command of the button's id; Exit closes the window.
//
// The frame hears the other programs through a MessageListener whose records come to the UI
// thread: ShowAndAct (17080) queues the page request 20998 with the page's text id, so that
// the page opens after the sender's call has returned, and then acts as ShowYourself (10900),
// which shows the window maximised, restored from an icon and raised. Other codes do nothing;
// every record is answered 0 by the listener. Every record handled is then passed to the
// observer, if one is set.
//
// While no page is open the tabs give way to the empty workspace: the three libraries, each a
// button that opens its page (as the ribbon's) beside what the library keeps (14172-14174).
//
// Closing the window first brings every open document's modified flag up to date, then the
// framework's close offers each modified document for saving (Cancel keeps the program).
#include "utility/MessageListener.h"
#include "utility/WndMsg.h"

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxRibbonBar;
class wxRibbonButtonBarEvent;

namespace Quorvant {
class QvRibbonButton;
}

namespace Quorvant::KnowledgeBase {

using MainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public MainFrameBase {
public:
    static constexpr int FrameResource = 128;
    static constexpr int SaveCommand = 17030;
    static constexpr int ExitCommand = 57665;
    static constexpr int WindowsCommand = 131;
    static constexpr int MachineCommand = 17040;
    static constexpr int ExpertCommand = 17041;
    static constexpr int MaterialCommand = 17042;
    // The page request queued to the program: wParam is the page's text id.
    static constexpr int ShowLibraryPageMessage = 20998;
    using MessageObserver = std::function<void(const WndMsg&)>;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the window for the document manager with the title of string `resourceId` (the
    // fallback when the resource module lacks it), its accelerators and icon, and the ribbon.
    // False when there is no manager or the window cannot be created; the caller then
    // destroys the frame.
    bool LoadFrame(int resourceId, long style, wxDocManager* manager, const wxString& fallbackTitle);

    bool StartListening(const std::string& title);
    bool IsListening() const { return m_listener.IsListening(); }
    void SetMessageObserver(MessageObserver observer) { m_observer = std::move(observer); }
    // What the frame does with a record from another program (the listener's handler).
    void HandleCopyMsg(const WndMsg& message);
    // Shown maximised, restored from an icon and raised.
    void ShowMaximised();
    // How often the window was brought forward maximised (the window system's state is only
    // seen where a window manager runs).
    int GetBroughtForwardCount() const { return m_broughtForward; }

    // The open pages' child frames in tab order.
    std::vector<wxAuiMDIChildFrame*> GetPages() const;
    // The windows dialog (131): lists the open pages and activates the one chosen.
    void ShowWindowsDialog();
    // Tests choose in place of the dialog: the index of the page chosen, -1 for none.
    using PageChooser = std::function<int(const wxArrayString& titles)>;
    static void SetPageChooser(PageChooser chooser);

    // The empty workspace in place of the tabs while no page is open, the tabs otherwise; the
    // page frames call it as they come and go (`going` pages are still among the tabs).
    void UpdateWorkspace(int going);

    wxRibbonBar* GetRibbonBar() const { return m_ribbon; }
    wxAuiManager& GetAuiManager() { return m_aui; }

private:
    void BuildRibbon();
    void BuildEmptyWorkspace();
    void OnRibbonButton(wxRibbonButtonBarEvent& event);
    void OnClose(wxCloseEvent& event);

    wxAuiManager m_aui;
    wxRibbonBar* m_ribbon = nullptr;
    wxWindow* m_empty = nullptr;
    std::vector<std::unique_ptr<QvRibbonButton>> m_buttons;
    MessageListener m_listener;
    MessageObserver m_observer;
    int m_broughtForward = 0;
};

} // namespace Quorvant::KnowledgeBase
