#pragma once
// Finds the windows of the running program: a dialog of the system by its template id, a
// property panel by its panel id, a control by its id, the child frame of a document by the
// document's title, all child frames, and the current drawing view. Replaying a test case
// finds its dialogs and controls here; the sheet editor finds its view.
//
// The window searches go depth-first from the root in window order (a window, then each of
// its children in turn with their own children), matching any window that is a dialog of the
// system (IQvDialog: dialogs and child pages) or a panel (XBarBase); when the root is the main
// window, the dialogs without a parent are searched after its tree, in the order of the
// top-level windows. They show nothing when they fail.
//
// The document searches walk the document manager: each template in order, and for each the
// manager's documents of that template in order. Their failures are reported with DebugWarner
// and give null. UI thread only.
#include <wx/string.h>

#include <vector>

class wxDocument;
class wxDocManager;
class wxFrame;
class wxView;
class wxWindow;

namespace Quorvant {

class XBarBase;

class QvWindowFinder {
public:
    static wxWindow* FindDialogByTemplateID(wxWindow* root, int templateId);
    static XBarBase* FindDockPanelByID(wxWindow* root, int panelId);
    // The first direct child with the id; grandchildren are not searched.
    static wxWindow* GetControlByID(wxWindow* parent, int itemId);

    // The child frame (a frame that is an IQvChildFrame) of the first document whose title
    // equals the name exactly; a document whose frame is of another kind warns "24645".
    static wxFrame* FindChildFrameByName(const wxString& name);
    // The child frames of all documents; a document without one warns "568745" and is skipped.
    static std::vector<wxFrame*> FindAllChildFrames();
    // The frame of the document's first view: "25500" without views, "11564" when the first
    // view is null, "54456" when the view has no frame.
    static wxFrame* GetChildFrameByDocument(wxDocument* document);
    // The active view of the main window's active frame; 325480 when none.
    static wxView* GetCurrentView_1();
    // The first view of the active frame's active document; 321789 without an active
    // document, 321765 when it has no view.
    static wxView* GetCurrentView_2();

    // The main window's active frame: an MDI parent's active child, else the main window.
    static wxWindow* GetActiveFrame();
    // The active view of a frame: its own answer (IQvChildFrame), a document child frame's
    // view, or for the main window the document manager's current view.
    static wxView* GetActiveView(wxWindow* frame);
};

} // namespace Quorvant
