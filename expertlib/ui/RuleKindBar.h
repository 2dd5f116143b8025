#pragma once
// The configuration page's row of rule kinds: one cell a kind, its 32 x 32 picture with its
// whole label beside it, a label wider than a short one broken onto two lines where that makes
// the cell narrowest. The cells flow from left to right and go on in a new row where the
// width ends, so that every kind is seen with its label at any width; the bar's height follows
// the rows it needs (NeededHeight) and its owner lays the page out again when it changes
// (wxEVT_QV_RULE_BAR_ROWS). A click or the arrow keys (Left, Right, Up, Down, Home, End) pick a
// cell: the pick is sent as wxEVT_LISTBOX with the position in its int. Select marks a cell
// without an event.
#include <wx/bitmap.h>
#include <wx/window.h>

#include <vector>

namespace Quorvant {

// Sent by the bar when the number of its rows changed at its new width.
wxDECLARE_EVENT(wxEVT_QV_RULE_BAR_ROWS, wxCommandEvent);

class RuleKindBar : public wxWindow {
public:
    RuleKindBar(wxWindow* parent, wxWindowID id);

    // The pictures the cells name by index.
    void SetPictures(std::vector<wxBitmap> pictures);
    void DeleteAllItems();
    void AppendItem(const wxString& label, int picture);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    wxString GetItemText(int position) const;
    // The lines the cell's label is shown on.
    std::vector<wxString> GetItemLines(int position) const;
    // The cell in client coordinates at the bar's current width (empty outside the items).
    wxRect GetItemRect(int position) const;
    // -1 while none is picked.
    int GetSelection() const { return m_selection; }
    void Select(int position);

    // The rows the cells need at a client width, and the bar's height for them.
    int RowsAt(int clientWidth) const;
    int NeededHeight(int clientWidth) const;

    bool AcceptsFocus() const override { return true; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    struct Item {
        wxString label;
        int picture = -1;
        std::vector<wxString> lines;
        wxSize textSize;
    };

    void Measure(Item& item) const;
    wxSize CellSize(const Item& item) const;
    // Each cell's rectangle at a client width.
    std::vector<wxRect> Cells(int clientWidth) const;
    int HitTest(wxPoint point) const;
    void Pick(int position);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnFocus(wxFocusEvent& event);

    std::vector<wxBitmap> m_pictures;
    std::vector<Item> m_items;
    int m_selection = -1;
    int m_rows = 0;
};

} // namespace Quorvant
