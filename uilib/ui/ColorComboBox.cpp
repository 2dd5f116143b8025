/*
 * Stores a colour by value in the client data of a combo item and paints it as a swatch. AddColor
 * and SetItemColor pack the colour, GetItemColor unpacks it, and OnDrawItem asks GetItemColor what
 * to paint. The client data is a number and not an address, so it must never be dereferenced or
 * freed.
 */
#include "uilib/ui/ColorComboBox.h"

#include <wx/dc.h>

namespace Quorvant {

namespace {
// Marks client data that holds a colour, so that an item without one is told apart from black.
constexpr std::uintptr_t kHasColor = 0x01000000;
} // namespace

ColorComboBox::ColorComboBox() = default;

ColorComboBox::ColorComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ColorComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxOwnerDrawnComboBox::Create(parent, id, wxString(), pos, size, 0, nullptr, style | wxCB_READONLY);
}

void* ColorComboBox::Pack(COLORREF color)
{
    // The low 24 bits hold the colour and bit 24 marks it as present. Red, 0x0000FF, becomes
    // 0x010000FF; black becomes 0x01000000, which still differs from the null of an item without a
    // colour.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(color & 0xFFFFFF) | kHasColor);
}

int ColorComboBox::AddColor(const wxString& name, COLORREF color)
{
    return Append(name, Pack(color));
}

void ColorComboBox::SetItemColor(int item, COLORREF color)
{
    if (item >= 0 && item < static_cast<int>(GetCount())) {
        SetClientData(static_cast<unsigned>(item), Pack(color));
        Refresh();
    }
}

bool ColorComboBox::GetItemColor(int item, COLORREF& color) const
{
    // For an index out of range, -1 included, the caller's colour stays untouched.
    if (item < 0 || item >= static_cast<int>(GetCount()))
        return false;
    const auto data = reinterpret_cast<std::uintptr_t>(GetClientData(static_cast<unsigned>(item)));
    if (!(data & kHasColor))
        return false;
    color = static_cast<COLORREF>(data & 0xFFFFFF);
    return true;
}

void ColorComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    const wxColour back = selected ? wxColour(235, 235, 235) : GetBackgroundColour();
    dc.SetTextForeground(selected ? wxColour(8, 0, 0) : GetForegroundColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(rect);
    // With no item to show, the filled background is all that is drawn.
    if (item < 0)
        return;
    const wxString text = GetString(static_cast<unsigned>(item));
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, rect.x, rect.y + (rect.height - extent.y) / 2);
    COLORREF color = 0;
    // Without a colour the swatch takes the item's own background and so cannot be seen.
    const wxColour swatch = GetItemColor(item, color) ? wxColour(GetRValue(color), GetGValue(color), GetBValue(color)) : back;
    dc.SetBrush(wxBrush(swatch));
    // GetRight is the last pixel inside the rectangle, hence the + 1: with x 0 and width 200 the
    // swatch covers pixels 160 to 199.
    dc.DrawRectangle(rect.GetRight() + 1 - 40, rect.y + 1, 40, rect.height - 2);
}

wxCoord ColorComboBox::OnMeasureItem(size_t) const
{
    return GetCharHeight() + 6;
}

} // namespace Quorvant
