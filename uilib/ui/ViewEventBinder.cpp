/*
 * Connects a drawing window's mouse, key and focus events to the editor set at the moment, turning
 * pixels into world coordinates and wx key codes into virtual-key codes on the way. A single list
 * of events and handlers serves both binding and unbinding. Button and motion events run through
 * ForwardMouse, and key events through the set of keys held down, which tells a repeat from a
 * first press. The editor may be exchanged while the window stays bound; the window's own
 * destruction ends the binding.
 */
#include "uilib/ui/ViewEventBinder.h"

#include "drawwrapper/GlViewPort.h"
#include "uilib/CommandManager.h"
#include "uilib/IEditor.h"
#include "uilib/ui/VirtualKey.h"

#include <wx/window.h>

namespace Quorvant {

namespace {
ViewEventBinder::CursorObserver& TheCursorObserver()
{
    // One observer for all binders, made at first use and so independent of the order in which
    // static objects are set up.
    static ViewEventBinder::CursorObserver observer;
    return observer;
}
} // namespace

void ViewEventBinder::SetCursorObserver(CursorObserver observer)
{
    TheCursorObserver() = std::move(observer);
}

// The handlers take different event classes, so op has to be generic. An event added here is both
// bound and unbound.
template <class Op>
void ViewEventBinder::ForEachHandler(Op op)
{
    op(wxEVT_LEFT_DOWN, &ViewEventBinder::OnLeftDown);
    op(wxEVT_LEFT_UP, &ViewEventBinder::OnLeftUp);
    op(wxEVT_LEFT_DCLICK, &ViewEventBinder::OnLeftDClick);
    op(wxEVT_RIGHT_UP, &ViewEventBinder::OnRightUp);
    op(wxEVT_MOTION, &ViewEventBinder::OnMotion);
    op(wxEVT_LEAVE_WINDOW, &ViewEventBinder::OnLeave);
    op(wxEVT_KEY_DOWN, &ViewEventBinder::OnKeyDown);
    op(wxEVT_KEY_UP, &ViewEventBinder::OnKeyUp);
    op(wxEVT_KILL_FOCUS, &ViewEventBinder::OnKillFocus);
    op(wxEVT_DESTROY, &ViewEventBinder::OnDestroy);
}

ViewEventBinder::ViewEventBinder(wxWindow* view)
    : m_view(view)
    , m_viewKey(ViewKeys::New())
{
    // A binder without a window still has its view key.
    if (!m_view)
        return;
    ForEachHandler([this](const auto& type, auto handler) { m_view->Bind(type, handler, this); });
}

ViewEventBinder::~ViewEventBinder()
{
    Unbind();
}

void ViewEventBinder::Unbind()
{
    // Makes a second call do nothing: after OnDestroy the destructor comes here again, when the
    // window is gone.
    if (!m_view)
        return;
    // wx finds a binding by the same type, handler and sink that Bind was given.
    ForEachHandler([this](const auto& type, auto handler) { m_view->Unbind(type, handler, this); });
    m_view = nullptr;
}

void ViewEventBinder::SetEditor(boost::shared_ptr<IEditor> editor)
{
    m_editor = std::move(editor);
}

void ViewEventBinder::ForwardMouse(wxMouseEvent& event, MouseHandler handler, bool takeFocus)
{
    event.Skip();
    // Comes before the editor test, so a press focuses the view even when no editor is set.
    if (takeFocus && m_view && !m_view->HasFocus())
        m_view->SetFocus();
    const boost::shared_ptr<IEditor> editor = m_editor; // alive during its handler
    if (!editor)
        return;
    const wxPoint pixel = event.GetPosition();
    double x = pixel.x;
    double y = pixel.y;
    if (const boost::shared_ptr<GlViewPort> drawer = editor->GetDrawer()) {
        // Takes the pixel position, so it must come before DToW rewrites x and y in place. Without
        // a viewport they stay in pixels.
        drawer->SetLastMousePos(x, y);
        drawer->DToW(x, y);
    }
    // Reported before the editor's handler runs, as that takes x and y by reference and may change
    // them.
    if (const CursorObserver& observer = TheCursorObserver())
        observer(m_view, true, x, y);
    (editor.get()->*handler)(x, y);
}

void ViewEventBinder::OnLeftDown(wxMouseEvent& event)
{
    ForwardMouse(event, &IInteract::LButtonDown, true);
}

void ViewEventBinder::OnLeftUp(wxMouseEvent& event)
{
    ForwardMouse(event, &IInteract::LButtonUp, false);
}

void ViewEventBinder::OnLeftDClick(wxMouseEvent& event)
{
    ForwardMouse(event, &IInteract::LButtonDBClk, true);
}

void ViewEventBinder::OnRightUp(wxMouseEvent& event)
{
    ForwardMouse(event, &IInteract::RButtonUp, false);
}

void ViewEventBinder::OnMotion(wxMouseEvent& event)
{
    ForwardMouse(event, &IInteract::MovePoint, false);
}

void ViewEventBinder::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    // Needs no editor, unlike the reports from ForwardMouse.
    if (const CursorObserver& observer = TheCursorObserver())
        observer(m_view, false, 0.0, 0.0);
}

void ViewEventBinder::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
    const unsigned key = VirtualKey::FromWxKeyCode(event.GetKeyCode());
    if (key == 0)
        return;
    // A key that is down already repeats. (wx's own auto-repeat flag is not set on every
    // platform.)
    const bool repeat = !m_keysDown.insert(key).second;
    // The key is recorded even without an editor, so one set while the key is held gets the next
    // key-down as a repeat.
    const boost::shared_ptr<IEditor> editor = m_editor;
    if (editor)
        editor->OnKeyDown(key, 1, VirtualKey::KeyFlags(false, repeat));
}

void ViewEventBinder::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
    const unsigned key = VirtualKey::FromWxKeyCode(event.GetKeyCode());
    if (key == 0)
        return;
    // Erased whether or not there is an editor; otherwise the key's next press would count as a
    // repeat.
    m_keysDown.erase(key);
    const boost::shared_ptr<IEditor> editor = m_editor;
    if (editor)
        editor->OnKeyUp(key, 1, VirtualKey::KeyFlags(true, false));
}

void ViewEventBinder::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_keysDown.clear(); // their releases go elsewhere
}

void ViewEventBinder::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Children's destruction reaches the view too; only the view's own closes it.
    if (event.GetEventObject() != m_view)
        return;
    CommandManager::GetInstance()->PurgeView(m_viewKey);
    // Clears m_view, so that the destructor does not touch the destroyed window.
    Unbind();
}

} // namespace Quorvant
