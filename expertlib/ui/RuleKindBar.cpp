/*
 * Keeps a list of measured cells and works out their rectangles afresh from a client width
 * whenever they are needed. AppendItem fixes a cell's lines and text width once; Cells turns them
 * into rectangles. Painting, hit testing and the row counts all go through Cells, so a click finds
 * the cell that was drawn there. Mouse and keys meet in Pick, which marks the cell through Select
 * and then sends the event. Only a size event compares the row count with m_rows, so an owner that
 * changes the items has to ask for NeededHeight itself.
 */
#include "expertlib/ui/RuleKindBar.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace Quorvant {

wxDEFINE_EVENT(wxEVT_QV_RULE_BAR_ROWS, wxCommandEvent);

namespace {

constexpr int kPicture = 32;
// Around a cell's picture and text, between the picture and the text, between cells.
constexpr int kPad = 4;
constexpr int kTextGap = 6;
constexpr int kCellGap = 4;
// A label up to this wide stays on one line.
constexpr int kOneLineWidth = 96;

} // namespace

// wxWANTS_CHARS lets the arrow keys reach OnKeyDown instead of moving the focus in the dialog. The
// full repaint is needed because a new width can move every cell.
RuleKindBar::RuleKindBar(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    Bind(wxEVT_PAINT, &RuleKindBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &RuleKindBar::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &RuleKindBar::OnKeyDown, this);
    Bind(wxEVT_SIZE, &RuleKindBar::OnSize, this);
    Bind(wxEVT_SET_FOCUS, &RuleKindBar::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &RuleKindBar::OnFocus, this);
}

// May come before or after the items: a cell reserves the picture's space whether or not its index
// has a picture, so nothing is measured again.
void RuleKindBar::SetPictures(std::vector<wxBitmap> pictures)
{
    m_pictures = std::move(pictures);
    Refresh();
}

void RuleKindBar::DeleteAllItems()
{
    m_items.clear();
    m_selection = -1;
    InvalidateBestSize();
    Refresh();
}

void RuleKindBar::AppendItem(const wxString& label, int picture)
{
    Item item;
    item.label = label;
    item.picture = picture;
    // The lines and the text width come from the font the bar has now; later layouts reuse them.
    Measure(item);
    m_items.push_back(std::move(item));
    InvalidateBestSize();
    Refresh();
}

wxString RuleKindBar::GetItemText(int position) const
{
    return position >= 0 && position < GetItemCount() ? m_items[static_cast<size_t>(position)].label : wxString();
}

std::vector<wxString> RuleKindBar::GetItemLines(int position) const
{
    return position >= 0 && position < GetItemCount() ? m_items[static_cast<size_t>(position)].lines
                                                      : std::vector<wxString>();
}

// The label on one line when it is short or cannot break; else on the two lines, broken at a
// blank (which goes) or after a slash or hyphen (which stays), whose wider line is narrowest.
void RuleKindBar::Measure(Item& item) const
{
    wxClientDC dc(const_cast<RuleKindBar*>(this));
    dc.SetFont(GetFont());
    const auto width = [&](const wxString& text) { return dc.GetTextExtent(text).x; };
    item.lines = {item.label};
    int best = width(item.label);
    if (best > FromDIP(kOneLineWidth)) {
        // Each possible break is tried and the one with the narrowest wider line wins, the first
        // on a tie. "Lead-in Rule" can become "Lead-" over "in Rule" or "Lead-in" over "Rule". The
        // last character is no break, since nothing would follow it, and if no break makes the
        // label narrower it stays on one line.
        for (size_t i = 0; i + 1 < item.label.length(); ++i) {
            const wxUniChar c = item.label[i];
            if (c != ' ' && c != '/' && c != '-')
                continue;
            const wxString first = item.label.substr(0, c == ' ' ? i : i + 1);
            const wxString second = item.label.substr(i + 1);
            if (first.empty() || second.empty())
                continue;
            const int wider = std::max(width(first), width(second));
            if (wider < best) {
                best = wider;
                item.lines = {first, second};
            }
        }
    }
    item.textSize = wxSize(best, dc.GetCharHeight() * static_cast<int>(item.lines.size()));
}

wxSize RuleKindBar::CellSize(const Item& item) const
{
    const int lineHeight = GetCharHeight();
    // Room for two lines even when the label has one, so the height is the same for each item.
    // Cells and DoGetBestClientSize rely on this when they take one cell's height for a whole row.
    const int height = std::max(FromDIP(kPicture), 2 * lineHeight) + 2 * FromDIP(kPad);
    return wxSize(2 * FromDIP(kPad) + FromDIP(kPicture) + FromDIP(kTextGap) + item.textSize.x, height);
}

std::vector<wxRect> RuleKindBar::Cells(int clientWidth) const
{
    const int gap = FromDIP(kCellGap);
    // perRow 0: each row as full as the width allows.
    const auto flow = [&](size_t perRow) {
        std::vector<wxRect> cells;
        int x = gap, y = gap;
        size_t inRow = 0;
        for (const Item& item : m_items) {
            const wxSize size = CellSize(item);
            // A cell that would pass the right edge starts the next row (unless it is the
            // row's first: it cannot be narrower).
            if (inRow > 0 && ((perRow > 0 && inRow == perRow) || x + size.x > clientWidth - gap)) {
                x = gap;
                y += size.y + gap;
                inRow = 0;
            }
            cells.emplace_back(wxPoint(x, y), size);
            x += size.x + gap;
            ++inRow;
        }
        return cells;
    };
    std::vector<wxRect> cells = flow(0);
    // One row, or none, has nothing to even out.
    if (cells.empty() || cells.back().y == cells.front().y)
        return cells;
    // As many rows, the cells shared evenly among them where that fits too (not seven over one).
    const auto rowsOf = [](const std::vector<wxRect>& laid) {
        size_t rows = 0;
        // Tops only grow from row to row, so each change of top starts a row.
        for (size_t i = 0; i < laid.size(); ++i)
            rows += i == 0 || laid[i].y != laid[i - 1].y;
        return rows;
    };
    const size_t rows = rowsOf(cells);
    // Cells per row, rounded up: eight cells that flowed as seven and one make two rows, so (8 + 2
    // - 1) / 2 = 4 and they become four and four. The width still limits each row, so wide cells
    // can push the even layout into an extra row; the full rows are kept then.
    std::vector<wxRect> even = flow((m_items.size() + rows - 1) / rows);
    return rowsOf(even) == rows ? even : cells;
}

wxRect RuleKindBar::GetItemRect(int position) const
{
    if (position < 0 || position >= GetItemCount())
        return wxRect();
    return Cells(GetClientSize().x)[static_cast<size_t>(position)];
}

int RuleKindBar::RowsAt(int clientWidth) const
{
    int rows = 0, lastTop = -1;
    for (const wxRect& cell : Cells(clientWidth))
        if (cell.y != lastTop) {
            ++rows;
            lastTop = cell.y;
        }
    return rows;
}

int RuleKindBar::NeededHeight(int clientWidth) const
{
    const std::vector<wxRect> cells = Cells(clientWidth);
    // GetBottom is the last pixel inside the cell, hence the 1. An empty bar keeps the height of a
    // cell.
    const int bottom = cells.empty() ? CellSize(Item{}).y : cells.back().GetBottom() + 1;
    // The gap below the last row, then the border, because the result is a window height and not a
    // client height.
    return bottom + FromDIP(kCellGap) + (GetSize().y - GetClientSize().y);
}

wxSize RuleKindBar::DoGetBestClientSize() const
{
    // One row: as wide as all cells side by side.
    int width = FromDIP(kCellGap);
    for (const Item& item : m_items)
        width += CellSize(item).x + FromDIP(kCellGap);
    const int height = m_items.empty() ? CellSize(Item{}).y : CellSize(m_items.front()).y;
    return wxSize(width, height + 2 * FromDIP(kCellGap));
}

void RuleKindBar::Select(int position)
{
    // -1 is accepted and clears the mark; other positions outside the items change nothing.
    if (position < -1 || position >= GetItemCount() || position == m_selection)
        return;
    m_selection = position;
    Refresh();
}

void RuleKindBar::Pick(int position)
{
    // Callers may pass what they computed unchecked: the -1 of a click between cells, or any
    // position in an empty bar, ends here. Picking the marked cell again sends no event.
    if (position < 0 || position >= GetItemCount() || position == m_selection)
        return;
    // Marked before the event goes out, so a handler that calls GetSelection gets the new
    // position.
    Select(position);
    wxCommandEvent picked(wxEVT_LISTBOX, GetId());
    picked.SetEventObject(this);
    picked.SetInt(position);
    GetEventHandler()->ProcessEvent(picked);
}

int RuleKindBar::HitTest(wxPoint point) const
{
    const std::vector<wxRect> cells = Cells(GetClientSize().x);
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Contains(point))
            return static_cast<int>(i);
    return -1;
}

void RuleKindBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    const std::vector<wxRect> cells = Cells(GetClientSize().x);
    const int lineHeight = GetCharHeight();
    for (size_t i = 0; i < cells.size(); ++i) {
        const Item& item = m_items[i];
        const wxRect& cell = cells[i];
        // Without a selection m_selection is -1, which no cell matches.
        const bool selected = static_cast<int>(i) == m_selection;
        if (selected) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
            dc.DrawRectangle(cell);
            if (HasFocus())
                wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(cell).Deflate(1));
        }
        const int pictureTop = cell.y + (cell.height - FromDIP(kPicture)) / 2;
        if (item.picture >= 0 && item.picture < static_cast<int>(m_pictures.size()) && m_pictures[item.picture].IsOk())
            dc.DrawBitmap(m_pictures[static_cast<size_t>(item.picture)], cell.x + FromDIP(kPad), pictureTop, true);
        dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
        const int textLeft = cell.x + FromDIP(kPad) + FromDIP(kPicture) + FromDIP(kTextGap);
        // Centres the block of lines in the cell, so a single line sits halfway down the two-line
        // height.
        int y = cell.y + (cell.height - lineHeight * static_cast<int>(item.lines.size())) / 2;
        for (const wxString& line : item.lines) {
            dc.DrawText(line, textLeft, y);
            y += lineHeight;
        }
    }
}

void RuleKindBar::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    Pick(HitTest(event.GetPosition()));
}

void RuleKindBar::OnKeyDown(wxKeyEvent& event)
{
    const int last = GetItemCount() - 1;
    // An unmarked bar counts as standing at the first cell, so Left and Up pick position 0.
    const int at = std::max(0, m_selection);
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP:
        Pick(std::max(0, at - 1));
        break;
    case WXK_RIGHT:
    case WXK_DOWN:
        // The first Right or Down picks position 0 rather than skipping to 1. At the last cell the
        // minimum gives the same position again, and Pick ignores it.
        Pick(m_selection < 0 ? 0 : std::min(last, at + 1));
        break;
    case WXK_HOME:
        Pick(0);
        break;
    case WXK_END:
        Pick(last);
        break;
    default:
        event.Skip();
    }
}

void RuleKindBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    Refresh();
    const int rows = RowsAt(GetClientSize().x);
    if (rows == m_rows)
        return;
    // Stored before the event is sent: the owner may resize the bar in its handler, and the nested
    // size event must find the new count or it would report the same change again.
    m_rows = rows;
    wxCommandEvent changed(wxEVT_QV_RULE_BAR_ROWS, GetId());
    changed.SetEventObject(this);
    changed.SetInt(rows);
    GetEventHandler()->ProcessEvent(changed);
}

void RuleKindBar::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // The focus rectangle around the marked cell has to appear or go.
    Refresh();
}

} // namespace Quorvant
