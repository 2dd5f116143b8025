#pragma once
// The main window of the main program: a document parent frame over the AUI multiple-document
// frame, whose docking panes belong to its wxAuiManager (the document notebook is the centre
// pane). LoadFrame takes the title, menu bar, accelerators and icon from one resource id.
//
// The frame hears the other programs through a MessageListener: a second start of the same
// program sends ShowYourself (10900), on which the frame shows, restores and raises itself.
// Every record the frame handles is then passed to the observer, if one is set. UI thread only.
#include "utility/MessageListener.h"
#include "utility/WndMsg.h"

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <functional>
#include <string>

namespace Quorvant {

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

private:
    wxAuiManager m_aui;
    MessageListener m_listener;
    MessageObserver m_observer;
};

} // namespace Quorvant
