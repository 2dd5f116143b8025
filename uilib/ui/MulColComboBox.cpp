/*
 * Draws a read-only combo box whose items are split into columns. The first column is the item's
 * list string; the rest of an item's look and data sits in an ItemData record attached to it as
 * client object. Setters create the record through GetOrCreateItemData, while getters and painting
 * use FindItemData and cope with its absence. OnDrawItem paints background, image, then texts, and
 * takes the column positions from ColumnRects.
 */
#include "uilib/ui/MulColComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace Quorvant {

MulColComboBox::MulColComboBox() = default;

MulColComboBox::MulColComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool MulColComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The read-only style is forced whatever the caller passes, so the value can only be picked
    // from the list.
    if (!OwnerDrawnComboBase::Create(parent, id, wxString(), pos, size, 0, nullptr, style | wxCB_READONLY))
        return false;
    BindRecording();
    return true;
}

void MulColComboBox::SetColumnCount(int count)
{
    // Existing widths survive and added columns start at 50 pixels. A negative count becomes 0,
    // which paints like a single column.
    m_widths.resize(static_cast<std::size_t>(std::max(0, count)), 50);
    Refresh();
}

void MulColComboBox::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_widths[static_cast<std::size_t>(column)] = width;
    Refresh();
}

int MulColComboBox::GetColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_widths[static_cast<std::size_t>(column)] : 0;
}

MulColComboBox::ItemData* MulColComboBox::GetOrCreateItemData(int item)
{
    if (!IsItem(item))
        return nullptr;
    // Client objects may be read only once the control holds some. After the first one is set,
    // other items can still return null, hence the second check below.
    auto* data = HasClientObjectData() ? static_cast<ItemData*>(GetClientObject(static_cast<unsigned>(item))) : nullptr;
    if (!data) {
        data = new ItemData;
        // The control now owns the record and deletes it with the item, so callers must not delete
        // the pointer or keep it beyond the item's life.
        SetClientObject(static_cast<unsigned>(item), data);
    }
    return data;
}

const MulColComboBox::ItemData* MulColComboBox::FindItemData(int item) const
{
    if (!IsItem(item) || !HasClientObjectData())
        return nullptr;
    return static_cast<const ItemData*>(GetClientObject(static_cast<unsigned>(item)));
}

void MulColComboBox::SetItemText(int item, int column, const wxString& text)
{
    if (ItemData* data = GetOrCreateItemData(item))
        data->texts[column] = text;
}

wxString MulColComboBox::GetItemText(int item, int column) const
{
    if (!IsItem(item))
        return wxString();
    // Answered before the record is looked at, so a text stored for column 0 by SetItemText does
    // not show.
    if (column == 0)
        return GetString(static_cast<unsigned>(item));
    const ItemData* data = FindItemData(item);
    if (!data)
        return wxString();
    // A lookup with find leaves the map unchanged; a column without a text simply reads as empty.
    const auto it = data->texts.find(column);
    return it == data->texts.end() ? wxString() : it->second;
}

void MulColComboBox::SetItemColor(int item, COLORREF color)
{
    if (ItemData* data = GetOrCreateItemData(item)) {
        data->color = color;
        Refresh();
    }
}

void MulColComboBox::SetItemBold(int item, bool bold)
{
    if (ItemData* data = GetOrCreateItemData(item)) {
        data->bold = bold;
        Refresh();
    }
}

void MulColComboBox::SetItemImage(int item, int image)
{
    if (ItemData* data = GetOrCreateItemData(item)) {
        data->image = image;
        Refresh();
    }
}

void MulColComboBox::SetItemData(int item, wxUIntPtr value)
{
    if (ItemData* data = GetOrCreateItemData(item))
        data->userData = value;
}

wxUIntPtr MulColComboBox::GetItemData(int item) const
{
    const ItemData* data = FindItemData(item);
    return data ? data->userData : 0;
}

void MulColComboBox::SetUseImage(bool use)
{
    m_useImages = use;
    Refresh();
}

std::vector<wxRect> MulColComboBox::ColumnRects(const wxRect& textRect) const
{
    std::vector<wxRect> rects;
    int x = textRect.x;
    for (int i = 0; i < GetColumnCount(); ++i) {
        const bool last = i + 1 == GetColumnCount();
        // The last column takes whatever is left up to the right edge, not its own width. With x =
        // 1, a text width of 198 and three columns of 50, the columns start at 1, 51 and 101 and
        // the last is 98 wide. Columns that start beyond the edge make the rest negative, so it is
        // cut to 0.
        const int width = last ? std::max(0, textRect.GetRight() + 1 - x) : m_widths[static_cast<std::size_t>(i)];
        rects.emplace_back(x, textRect.y, width, textRect.height);
        x += m_widths[static_cast<std::size_t>(i)];
    }
    return rects;
}

void MulColComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // A negative item means that nothing is selected; there is no text or record to read.
    if (item < 0)
        return;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    wxColour text = GetForegroundColour();
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (selected) {
        text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    } else {
        dc.SetBrush(wxBrush(GetBackgroundColour()));
    }
    dc.DrawRectangle(rect);
    wxRect textRect(rect.x + 1, rect.y, std::max(0, rect.width - 2), rect.height);
    const ItemData* data = FindItemData(item);
    if (m_images && m_useImages) {
        if (data && data->image != -1)
            m_images->Draw(data->image, dc, textRect.x, textRect.y, wxIMAGELIST_DRAW_TRANSPARENT);
        int width = 0;
        int height = 0;
        if (m_images->GetImageCount() > 0 && m_images->GetSize(0, width, height)) {
            // The left edge moves and the width shrinks by the same amount, so the right edge
            // stays put.
            textRect.x += width;
            textRect.width = std::max(0, textRect.width - width);
        }
    }
    // Kept so that the bold type set for one item can be undone at the end and does not leak into
    // what is drawn next on the same DC.
    const wxFont normal = dc.GetFont().IsOk() ? dc.GetFont() : GetFont();
    if (data && data->bold) {
        wxFont bold = normal;
        bold.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(bold);
    }
    // A record's colour applies even to a selected item, unless it is 0: then the highlight text
    // colour stays, as black could be unreadable on the highlight. An unselected item with colour
    // 0 is drawn black, and an item without a record keeps the control's foreground.
    if (data && !(selected && data->color == 0))
        text = wxColour(GetRValue(data->color), GetGValue(data->color), GetBValue(data->color));
    dc.SetTextForeground(text);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const auto drawText = [&dc](const wxString& s, const wxRect& r) {
        // The clip lasts until the lambda returns and keeps a long text out of the next column.
        // The text is centred vertically: 14 pixels high in a row of 20, it starts 3 down.
        wxDCClipper clip(dc, r);
        const wxSize extent = dc.GetTextExtent(s);
        dc.DrawText(s, r.x, r.y + (r.height - extent.y) / 2);
    };
    if (GetColumnCount() < 2) {
        drawText(GetString(static_cast<unsigned>(item)), textRect);
    } else {
        dc.SetPen(wxPen(wxColour(192, 192, 192), 1));
        const std::vector<wxRect> columns = ColumnRects(textRect);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const wxRect& column = columns[i];
            if (i + 1 < columns.size()) {
                // The line stands on the first pixel of the next column. A column at 1 with width
                // 50 has its line at 51, and the next text starts at 52 because the inner
                // rectangle skips one pixel.
                const int x = column.x + m_widths[i];
                dc.DrawLine(x, rect.y, x, rect.GetBottom() + 1);
            }
            const wxRect inner(column.x + 1, column.y, std::max(0, column.width - 1), column.height);
            if (inner.width > 0)
                drawText(GetItemText(item, static_cast<int>(i)), inner);
        }
    }
    dc.SetFont(normal);
}

wxCoord MulColComboBox::OnMeasureItem(size_t) const
{
    // One height serves all items; as the text is centred, the 6 extra pixels leave about 3 above
    // and 3 below.
    return GetCharHeight() + 6;
}

} // namespace Quorvant
