#pragma once
// The part every editor host shares with its view window: the window (a wxGLCanvas whose
// viewport is set up on its first paint, the world box of the host in view), the binder that
// hands the view's mouse and keys to the host's current editor, the prompt line, the painting
// frame, undo and redo of the view's commands, the view control and the menu commands.
//
// View control, the same in every 2-D view:
//  - the wheel zooms about the cursor (the world point under it stays), 1.25 a notch;
//  - the middle button drags the view (pan);
//  - 14515 "Zoom All" fits the host's world box; 14516 "Zoom In" and 14517 "Zoom Out" start
//    the window zooms (the editor's own view action where the host's editor has one, else
//    the host's), which take the clicks until a key ends them; 14518 "View Offset" lets the
//    left button drag the view until Esc or another command.
// Keys: Esc first goes to the current editor, then ends a zoom or the view offset, or returns
// the host to its selection action (BackToSelection). Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z) undo
// and redo, whichever editor of the view filed the command.
// Menu commands (BindCommands on the document view and whatever view forwards them): undo
// and redo (wxID_UNDO / wxID_REDO and 57643 / 57644, enabled while the view has a command
// in the list), the zoom commands above, and the editors' actions (EditorCommandIds), which
// the host starts through StartEditorCommand. UI thread only.
#include "frame/ui/EditorCommandIds.h"
#include "geometrybase/Rect2D.h"
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class wxFrame;
class wxGLCanvas;
class wxCommandEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxUpdateUIEvent;
class wxWindow;
class wxWindowDestroyEvent;

namespace Quorvant {

class GlViewPort;
class IAction;
class IEditor;
class IInteract;
class QvMessageEvent;
class ViewEventBinder;

class EditorViewHost : public wxEvtHandler {
public:
    // The view commands (string ids of their names).
    static constexpr int ZoomAllCommand = 14515;
    static constexpr int ZoomInCommand = 14516;
    static constexpr int ZoomOutCommand = 14517;
    static constexpr int ViewOffsetCommand = 14518;
    // The framework's undo and redo ids, taken beside wxID_UNDO and wxID_REDO.
    static constexpr int UndoCommand = 57643;
    static constexpr int RedoCommand = 57644;
    // What one notch of the wheel zooms.
    static constexpr double WheelFactor = 1.25;

    ~EditorViewHost() override;
    EditorViewHost(const EditorViewHost&) = delete;
    EditorViewHost& operator=(const EditorViewHost&) = delete;

    // Null once the window is destroyed.
    wxGLCanvas* GetView() const { return m_view; }
    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }
    ViewKey GetViewKey() const;
    // True once the first paint has set up the viewport.
    bool IsViewReady() const { return m_ready; }
    // The last prompt shown and its text.
    int GetPromptId() const { return m_promptId; }
    wxString GetPromptText() const { return m_promptText; }

    // Undoes (redoes) this view's newest command, whichever of the host's editors filed it;
    // false when it has none.
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // The view control.
    void ZoomAll();
    // Factor above 1 zooms in; the world point under the pixel (client coordinates) stays.
    void ZoomAt(double factor, const wxPoint& pixel);
    // Moves the content by the pixel offset (y downwards).
    void Pan(const wxPoint& offset);
    void StartZoomWindow(bool zoomIn);
    void StartViewOffset();
    bool IsViewOffset() const { return m_viewOffset; }
    // The host's own window zoom while one is in force; null otherwise.
    boost::shared_ptr<IAction> GetViewAction() const { return m_viewAction; }

    // Called after every change that the view's editors filed as a command, and after undo
    // and redo (the document marks itself modified).
    using ChangeHandler = std::function<void()>;
    void SetChangeHandler(ChangeHandler handler) { m_changed = std::move(handler); }

    // Runs a menu command of the view; false when the id is not one of the host's.
    bool RunCommand(int id);
    // Whether the command can run now; none when the id is not the host's.
    std::optional<bool> IsCommandEnabled(int id) const;
    // Menu and update-UI events of the target that carry the host's commands are handled;
    // others go on (Skip). Unbound when the host goes.
    void BindCommands(wxEvtHandler* target);
    void UnbindCommands(wxEvtHandler* target);

    // Paints the content, the current action (and the host's zoom) on the viewport and shows
    // the frame; called by the view's paint handler.
    void PaintView();

protected:
    explicit EditorViewHost(wxFrame* mainFrame);

    // Makes the view window, a child of `parent`; then the subclass makes its editors and
    // calls AttachEditors.
    wxGLCanvas* CreateView(wxWindow* parent);
    // The binder over the view, its events going to CurrentEditor.
    void AttachEditors();

    wxFrame* MainFrame() const { return m_mainFrame; }
    // The current action's prompt, then a repaint.
    void AfterSwitch();
    void Redraw();
    // Ends the host's zoom and the view offset (an editor's command takes the view).
    void EndViewControl();
    // Tells the change handler when the view's commands changed since the last look, or always.
    void NoteChange(bool always = false);

    // The editor the view's events go to.
    virtual IEditor& CurrentEditor() const = 0;
    // The box of the world that Zoom All and the first paint show.
    virtual Rect2D WorldBox() const = 0;
    // What the host draws under the current action, and over it.
    virtual void PaintContent() = 0;
    virtual void PaintOverAction() {}
    // After an undo or a redo of a command filed by the named editor.
    virtual void AfterUndoRedo(const std::string& editorName) = 0;
    // Starts an editor's action; false when the host has no such editor or action.
    virtual bool StartEditorCommand(EditorKind editor, int actionId) = 0;
    // None when the host has no such editor.
    virtual std::optional<bool> CanStartEditorCommand(EditorKind editor, int actionId) const = 0;
    // The editor's own window zoom (its view action -2 or -3); false when it has none.
    virtual bool StartEditorZoom(int /*viewActionType*/) { return false; }
    // Back to the host's resting selection action (Esc).
    virtual void BackToSelection() = 0;
    // The button presses as the host hands them to the editor (the geometry editor snaps).
    virtual int Press(int (IInteract::*handler)(double&, double&), double& x, double& y);
    virtual void RightButtonUp(double& x, double& y);
    // Called when the view window goes, before the host forgets it.
    virtual void ViewDestroyed() {}
    // Called before each mouse or key event of the view goes to the editor.
    virtual void BeforeViewEvent() {}
    // What the status bar shows after the prompt of the id (nothing by default).
    virtual wxString PromptAddition(int /*promptId*/) const { return wxString(); }

private:
    class Link;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPrompt(QvMessageEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    bool SetUpViewPort();
    void ShowPrompt(int id);
    // The world point under the cursor to the pressed point (the view-offset drag).
    void DragTo(double x, double y);
    bool Escape();
    // Both: the editor that filed the view's newest command, run.
    bool UndoRedo(bool undo);

    wxFrame* m_mainFrame = nullptr;
    wxGLCanvas* m_view = nullptr;
    boost::shared_ptr<GlViewPort> m_viewPort;
    std::unique_ptr<ViewEventBinder> m_binder;
    bool m_ready = false;
    int m_promptId = -1;
    wxString m_promptText;
    boost::shared_ptr<IAction> m_viewAction;
    bool m_viewOffset = false;
    std::optional<std::pair<double, double>> m_dragFrom;
    std::optional<wxPoint> m_middleFrom;
    ChangeHandler m_changed;
    size_t m_commandCount = 0;
};

} // namespace Quorvant
