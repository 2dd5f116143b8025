#pragma once
// A list box whose items the user reorders by dragging: a press on an item (of two or more)
// starts a drag (the pressed button keeps the pointer's events here), moves show the north-south sizing cursor, the release moves the dragged
// item (text and client data) to the item under the mouse and selects it. The parent learns of
// it through the command events of "uilib/ui/ExListBoxEvents.h", each with the list box's id:
// wxEVT_EXLISTBOX_SELCHANGE after every release, wxEVT_EXLISTBOX_DBLCLICK for a double click
// (the list box's own double-click event does not reach the parent) and wxEVT_EXLISTBOX_DELETE
// for the Delete key (which the list box then does not process).
//
// The classic list box set a tab stop at its right edge so that a tab in an item's text moved
// the rest to the right; a GTK list box has no tab stops, and a tab shows as a space.
#include <wx/listbox.h>

namespace Quorvant {

class ListBoxEx : public wxListBox {
public:
    ListBoxEx();
    ListBoxEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    // Appends the text and widens the horizontal extent to its width plus 16 pixels; the new
    // index, or -1 before the window exists.
    int AddString(const wxString& text);
    int GetHorizontalExtent() const { return m_extent; }
    // The item being dragged, or -1.
    int GetDraggedItem() const { return m_dragged; }

private:
    void Send(wxEventType type);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    int m_dragged = -1;
    bool m_pressed = false;
    int m_extent = 0;
};

} // namespace Quorvant
