#pragma once
// What a drawing view needs to host an editor: the view window's mouse and key events go to
// the editor's handlers, the mouse in world coordinates of the editor's viewport and the
// keys as virtual-key codes (VirtualKey). The binder also gives the view its key for the
// command lists and, when the window is destroyed, drops the view's commands from the
// program's undo and redo lists.
//
// Every event is passed on (Skip), so the view's own handlers run after the editor's. A
// button press gives the view the keyboard focus. Keys without a virtual-key code are not
// handed to the editor; a key pressed again before its release comes with the repeat flag
// (0x4000). UI thread only.
//
// The pointer's world position over any bound view goes to the one cursor observer, when one
// is set (the main frame's status bar): on every mouse event that reaches the editor, and
// with `over` false when the pointer leaves the view.
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>
#include <wx/event.h>

#include <functional>
#include <set>

class wxWindow;
class wxMouseEvent;
class wxKeyEvent;
class wxFocusEvent;
class wxWindowDestroyEvent;

namespace Quorvant {

class IEditor;
class IInteract;

class ViewEventBinder : public wxEvtHandler {
public:
    // Binds to the window; its events reach the editor once one is set.
    explicit ViewEventBinder(wxWindow* view);
    // Unbinds from the window, when it still exists.
    ~ViewEventBinder() override;
    ViewEventBinder(const ViewEventBinder&) = delete;
    ViewEventBinder& operator=(const ViewEventBinder&) = delete;

    // The editor that gets the events; empty: the events go nowhere.
    void SetEditor(boost::shared_ptr<IEditor> editor);
    boost::shared_ptr<IEditor> GetEditor() const { return m_editor; }
    // The view's key, given when the binder was made; the editors' commands carry it.
    ViewKey GetViewKey() const { return m_viewKey; }
    // Null once the window is destroyed.
    wxWindow* GetView() const { return m_view; }

    using CursorObserver = std::function<void(wxWindow* view, bool over, double x, double y)>;
    // Replaces the observer; an empty one stops the reports.
    static void SetCursorObserver(CursorObserver observer);

private:
    using MouseHandler = int (IInteract::*)(double&, double&);
    void ForwardMouse(wxMouseEvent& event, MouseHandler handler, bool takeFocus);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    void Unbind();
    // Calls op(event type, handler) for every event the binder handles.
    template <class Op>
    void ForEachHandler(Op op);

    wxWindow* m_view;
    ViewKey m_viewKey;
    boost::shared_ptr<IEditor> m_editor;
    std::set<unsigned> m_keysDown;
};

} // namespace Quorvant
