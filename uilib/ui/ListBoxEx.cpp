/*
 * Turns a press, a move and a release into a reorder of the list and reports it to the parent. The
 * press picks the source item, the release removes it and inserts it again, and m_dragged and
 * m_pressed carry the state between the two. Losing the mouse capture drops that state without
 * moving anything or sending an event. The notifications go through Send, which returns only after
 * the handlers have run.
 */
#include "uilib/ui/ListBoxEx.h"

#include "uilib/ui/ExListBoxEvents.h"

#include <algorithm>

namespace Quorvant {

ListBoxEx::ListBoxEx() = default;

ListBoxEx::ListBoxEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ListBoxEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxListBox::Create(parent, id, pos, size, 0, nullptr, style | wxLB_SINGLE))
        return false;
    Bind(wxEVT_LEFT_DOWN, &ListBoxEx::OnLeftDown, this);
    Bind(wxEVT_MOTION, &ListBoxEx::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &ListBoxEx::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &ListBoxEx::OnDoubleClick, this);
    Bind(wxEVT_KEY_DOWN, &ListBoxEx::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &ListBoxEx::OnCaptureLost, this);
    // The list box's own double click stays here.
    Bind(wxEVT_LISTBOX_DCLICK, [](wxCommandEvent&) {});
    return true;
}

int ListBoxEx::AddString(const wxString& text)
{
    if (!GetHandle())
        return -1;
    // A text 84 pixels wide asks for an extent of 100. The extent only grows: deleting items does
    // not shrink it.
    const int width = GetTextExtent(text).x + 16;
    // A GTK list box scrolls sideways by itself; the extent is kept for callers.
    m_extent = std::max(m_extent, width);
    return Append(text);
}

void ListBoxEx::Send(wxEventType type)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void ListBoxEx::OnLeftDown(wxMouseEvent& event)
{
    // The press keeps the pointer's events here until the release (the X server's grab of a
    // pressed button): taking the mouse as well would make GTK's list view drop it.
    SetFocus();
    m_pressed = true;
    // A single item cannot be reordered, so m_dragged stays -1 and the release just reports the
    // selection.
    const bool several = GetCount() > 1;
    const int hit = HitTest(event.GetPosition());
    if (hit != wxNOT_FOUND && hit != GetSelection())
        SetSelection(hit);
    if (GetSelection() != wxNOT_FOUND && several)
        m_dragged = GetSelection();
}

void ListBoxEx::OnMotion(wxMouseEvent& event)
{
    if (m_dragged >= 0)
        SetCursor(wxCursor(wxCURSOR_SIZENS));
    event.Skip();
}

void ListBoxEx::OnLeftUp(wxMouseEvent& event)
{
    // A release whose press did not start here, or whose drag was cancelled, is left to the
    // default handling and sends no notification.
    if (!m_pressed) {
        event.Skip();
        return;
    }
    m_pressed = false;
    SetCursor(wxNullCursor);
    const int hit = HitTest(event.GetPosition());
    if (hit != wxNOT_FOUND && hit != GetSelection())
        SetSelection(hit);
    const int target = GetSelection();
    if (m_dragged >= 0 && target != wxNOT_FOUND && target != m_dragged) {
        // Text and client data must be read before Delete, which shifts the indices. The target
        // index then serves both directions: in A B C D, dragging 0 to 2 gives B C A D, and
        // dragging 3 to 1 gives A D B C. The target is at most the new count, so Insert can also
        // append.
        const wxString text = GetString(static_cast<unsigned>(m_dragged));
        void* data = HasClientUntypedData() ? GetClientData(static_cast<unsigned>(m_dragged)) : nullptr;
        Delete(static_cast<unsigned>(m_dragged));
        Insert(text, static_cast<unsigned>(target), data);
        SetSelection(target);
    }
    // Cleared before the notification, so a handler that calls GetDraggedItem already sees -1.
    m_dragged = -1;
    Send(wxEVT_EXLISTBOX_SELCHANGE);
}

void ListBoxEx::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_dragged = -1;
    m_pressed = false;
    SetCursor(wxNullCursor);
}

void ListBoxEx::OnDoubleClick(wxMouseEvent&)
{
    Send(wxEVT_EXLISTBOX_DBLCLICK);
}

void ListBoxEx::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_NUMPAD_DELETE) {
        Send(wxEVT_EXLISTBOX_DELETE);
        return;
    }
    event.Skip();
}

} // namespace Quorvant
