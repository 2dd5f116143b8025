/*
 * Adds collapsible groups to the grid list by giving them header rows among the item rows. The
 * groups, the group view flag and the group id of an item live in the table; the methods here
 * change them and then have the table lay out its rows anew and the grid follow, mostly through
 * Rebuild. Painting comes in through GetHeaderCellAttr, presses and double clicks end in
 * ToggleGroupOfRow, and right clicks build a menu whose commands return through RunMenuCommand.
 * The menu builders leave their column or group in members, so a command needs its menu made
 * first. Group ids should be zero or more, since -1 stands for no group.
 */
#include "uilib/ui/QvGroupListCtrl.h"

#include "utility/TextOr.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace Quorvant {

namespace {

// Shared by the drawing, the best size and the hit test of HandlePress: the text starts where the
// clickable expander ends, so the three must change together.
constexpr int kExpanderWidth = 20;

// A group header: its text bold after the expander, a line under it.
class GroupHeaderRenderer : public wxGridCellRenderer {
public:
    // Paints the whole spanned rectangle itself, background first. The expander is a 9 by 9 box
    // centred in the height: in a row 21 high it starts (21 - 9) / 2 = 6 below the top.
    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int, bool) override
    {
        dc.SetBrush(wxBrush(attr.GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
        // The collapsed state is asked of the list at each paint, so the renderer holds no state
        // and one instance can serve all header rows.
        const auto* list = dynamic_cast<const QvGroupListCtrl*>(&grid);
        const bool collapsed = list && list->IsCollapsedHeaderRow(row);
        const wxRect button(rect.x + 5, rect.y + (rect.height - 9) / 2, 9, 9);
        wxRendererNative::Get().DrawTreeItemButton(&grid, dc, button, collapsed ? 0 : static_cast<int>(wxCONTROL_EXPANDED));
        wxFont font = attr.GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(font);
        const wxColour line = wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT);
        dc.SetTextForeground(line);
        const wxString text = grid.GetTable()->GetValue(row, 0);
        const wxSize extent = dc.GetTextExtent(text);
        const int x = rect.x + kExpanderWidth;
        dc.DrawText(text, x, rect.y + (rect.height - extent.y) / 2);
        dc.SetPen(wxPen(line));
        const int y = rect.GetBottom() - 1;
        // The line begins 6 pixels after the text. The minimum keeps its start from passing the
        // right edge when the text is wider than the row.
        dc.DrawLine(std::min(x + extent.x + 6, rect.GetRight()), y, rect.GetRight(), y);
    }

    // Measures with the same bold font as Draw; the normal weight would give too narrow a width.
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int) override
    {
        wxFont font = attr.GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(font);
        const wxSize extent = dc.GetTextExtent(grid.GetTable()->GetValue(row, 0));
        return wxSize(extent.x + kExpanderWidth, extent.y + 4);
    }

    wxGridCellRenderer* Clone() const override { return new GroupHeaderRenderer; }
};

} // namespace

QvGroupListCtrl::QvGroupListCtrl() = default;

QvGroupListCtrl::QvGroupListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// Gives back the map's own reference to each attribute. One that is still held elsewhere lives on
// until its last holder lets go.
QvGroupListCtrl::~QvGroupListCtrl()
{
    for (auto& entry : m_headerAttrs)
        entry.second->DecRef();
}

bool QvGroupListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!QvListCtrl::Create(parent, id, pos, size, style))
        return false;
    // Heading clicks arrive as grid events at the list itself, while right clicks on cells are
    // mouse events of the inner grid window and must be bound there. Menu commands are bound as
    // one id range, so the values of MenuId have to stay consecutive from ID_GROUP_BY to
    // ID_COLLAPSE_ALL.
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &QvGroupListCtrl::OnLabelRightClick, this);
    GetGridWindow()->Bind(wxEVT_RIGHT_UP, &QvGroupListCtrl::OnGridRightUp, this);
    Bind(wxEVT_MENU, &QvGroupListCtrl::OnMenu, this, ID_GROUP_BY, ID_COLLAPSE_ALL);
    return true;
}

// --- groups ----------------------------------------------------------------------------------

void QvGroupListCtrl::Rebuild()
{
    // Read the selection before the table changes its rows: the grid knows it as display rows,
    // which are turned into items through the present layout. The old row count is the grid's own,
    // as ResyncRows has to remove just that many rows.
    const std::vector<int> selected = GetSelectedItems();
    const int oldRows = GetNumberRows();
    Table().RebuildDisplay();
    ResyncRows(oldRows, selected);
}

// The pointer goes into the table's group vector, so inserting or erasing a group makes it
// invalid.
QvListTable::Group* QvGroupListCtrl::Group(int groupId)
{
    const int index = Table().GroupIndex(groupId);
    return index >= 0 ? &Table().Groups()[static_cast<std::size_t>(index)] : nullptr;
}

const QvListTable::Group* QvGroupListCtrl::FindGroup(int groupId) const
{
    const int index = Table().GroupIndex(groupId);
    return index >= 0 ? &Table().Groups()[static_cast<std::size_t>(index)] : nullptr;
}

void QvGroupListCtrl::EnableGroupView(bool enable)
{
    if (Table().IsGroupView() == enable)
        return;
    Table().SetGroupView(enable);
    Rebuild();
}

bool QvGroupListCtrl::IsGroupViewEnabled() const
{
    return Table().IsGroupView();
}

bool QvGroupListCtrl::InsertGroupHeader(int index, int groupId, const wxString& header, unsigned state, unsigned align)
{
    if (FindGroup(groupId))
        return false;
    auto& groups = Table().Groups();
    QvListTable::Group group;
    group.id = groupId;
    group.header = header;
    group.state = state;
    group.align = align;
    // A position out of range is moved to the nearest end: with 3 groups, 10 becomes 3 (append)
    // and -5 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(groups.size()));
    groups.insert(groups.begin() + index, group);
    if (IsGroupViewEnabled())
        Rebuild();
    return true;
}

// The group id is not checked against the existing groups, so items may be assigned before their
// group is inserted. While the group view is on each call rebuilds all rows; filling a long list
// is cheaper with the view off.
bool QvGroupListCtrl::SetRowGroupId(int item, int groupId)
{
    if (!Table().IsItem(item))
        return false;
    Table().At(item).groupId = groupId;
    if (IsGroupViewEnabled())
        Rebuild();
    return true;
}

int QvGroupListCtrl::GetRowGroupId(int item) const
{
    return Table().IsItem(item) ? Table().At(item).groupId : -1;
}

wxString QvGroupListCtrl::GetGroupHeader(int groupId) const
{
    const auto* group = FindGroup(groupId);
    return group ? group->header : wxString();
}

int QvGroupListCtrl::GetGroupCount() const
{
    return static_cast<int>(Table().Groups().size());
}

std::vector<int> QvGroupListCtrl::GetGroupIds() const
{
    std::vector<int> ids;
    for (const auto& group : Table().Groups())
        ids.push_back(group.id);
    return ids;
}

// Items lose their group id too, so that a group inserted later under a reused id does not pick up
// old members. The group view itself stays as it was.
void QvGroupListCtrl::RemoveAllGroups()
{
    Table().Groups().clear();
    for (int item = 0; item < GetItemCount(); ++item)
        Table().At(item).groupId = -1;
    m_groupColumn = -1;
    if (IsGroupViewEnabled())
        Rebuild();
}

// True when the group has all the bits asked for, not just one of them. A state of 0 is therefore
// true for any existing group.
bool QvGroupListCtrl::HasGroupState(int groupId, unsigned state) const
{
    const auto* group = FindGroup(groupId);
    return group && (group->state & state) == state;
}

// Replaces the whole state word. To change one bit, pass the present state with that bit changed,
// or the others are lost.
bool QvGroupListCtrl::SetGroupState(int groupId, unsigned state)
{
    auto* group = Group(groupId);
    if (!group)
        return false;
    group->state = state;
    if (IsGroupViewEnabled())
        Rebuild();
    return true;
}

int QvGroupListCtrl::GroupHitTest(const wxPoint& point) const
{
    const wxGridCellCoords cell = CellAtGridPoint(point);
    const int header = Table().HeaderOfRow(cell.GetRow());
    return header >= 0 ? Table().Groups()[static_cast<std::size_t>(header)].id : -1;
}

// Writes the check marks straight into the items, those of a collapsed group included. Unlike a
// click on a check box it sends the parent no CheckChanged message. The rows stay the same, so a
// repaint is enough.
bool QvGroupListCtrl::CheckEntireGroup(int groupId, bool checked)
{
    if (!FindGroup(groupId) || !HasCheckBoxes())
        return false;
    for (int item = 0; item < GetItemCount(); ++item)
        if (Table().At(item).groupId == groupId)
            Table().At(item).checked = checked;
    Refresh();
    return true;
}

void QvGroupListCtrl::DeleteEntireGroup(int groupId)
{
    const int index = Table().GroupIndex(groupId);
    if (index < 0)
        return;
    // An open editor belongs to a display row; close it while that row still shows its item.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    const int oldRows = GetNumberRows();
    // Going from the last item down keeps the indexes still to be visited valid: deleting item 5
    // moves 6 and above, never 4.
    for (int item = GetItemCount() - 1; item >= 0; --item)
        if (Table().At(item).groupId == groupId)
            Table().DeleteItem(item);
    Table().Groups().erase(Table().Groups().begin() + index);
    Table().RebuildDisplay();
    ResyncRows(oldRows, {});
}

// One pass over the items, with a map from text to group id. The id of a new group is its position
// at that moment, so the texts "b", "a", "b" give group 0 "b" and group 1 "a", and the items get
// 0, 1, 0. Texts are compared exactly: "a" and "A" make two groups, and empty texts share one with
// an empty header.
bool QvGroupListCtrl::GroupByColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    auto& groups = Table().Groups();
    groups.clear();
    std::map<wxString, int> ids;
    for (int item = 0; item < GetItemCount(); ++item) {
        const wxString text = GetItemText(item, column);
        auto it = ids.find(text);
        if (it == ids.end()) {
            QvListTable::Group group;
            group.id = static_cast<int>(groups.size());
            group.header = text;
            group.state = LVGS_COLLAPSIBLE;
            groups.push_back(group);
            it = ids.emplace(text, group.id).first;
        }
        Table().At(item).groupId = it->second;
    }
    m_groupColumn = column;
    // The flag is set on the table directly, not through EnableGroupView, so that the rows are
    // rebuilt once, and also when the view was on already.
    Table().SetGroupView(true);
    Rebuild();
    return true;
}

void QvGroupListCtrl::DisableGrouping()
{
    // With the view off first, RemoveAllGroups does not rebuild; the one Rebuild below covers both
    // changes.
    Table().SetGroupView(false);
    RemoveAllGroups();
    Rebuild();
}

void QvGroupListCtrl::CollapseAllGroups()
{
    for (auto& group : Table().Groups())
        group.state |= LVGS_COLLAPSED;
    if (IsGroupViewEnabled())
        Rebuild();
}

void QvGroupListCtrl::ExpandAllGroups()
{
    for (auto& group : Table().Groups())
        group.state &= ~LVGS_COLLAPSED;
    if (IsGroupViewEnabled())
        Rebuild();
}

// Like the task, subtitle and image below, the footer is stored without a rebuild because no row
// depends on it. The result tells whether the group exists.
bool QvGroupListCtrl::SetGroupFooter(int groupId, const wxString& footer, unsigned)
{
    auto* group = Group(groupId);
    if (group)
        group->footer = footer;
    return group != nullptr;
}

bool QvGroupListCtrl::SetGroupTask(int groupId, const wxString& task)
{
    auto* group = Group(groupId);
    if (group)
        group->task = task;
    return group != nullptr;
}

bool QvGroupListCtrl::SetGroupSubtitle(int groupId, const wxString& subtitle)
{
    auto* group = Group(groupId);
    if (group)
        group->subtitle = subtitle;
    return group != nullptr;
}

bool QvGroupListCtrl::SetGroupTitleImage(int groupId, int image, const wxString&, const wxString&)
{
    auto* group = Group(groupId);
    if (group)
        group->titleImage = image;
    return group != nullptr;
}

bool QvGroupListCtrl::IsCollapsedHeaderRow(int row) const
{
    const int header = Table().HeaderOfRow(row);
    return header >= 0 && (Table().Groups()[static_cast<std::size_t>(header)].state & LVGS_COLLAPSED);
}

// Flips the one bit and leaves the rest of the state alone. Items hidden by a collapse drop out of
// the selection and are not selected again when the group is expanded.
void QvGroupListCtrl::ToggleGroupOfRow(int row)
{
    const int header = Table().HeaderOfRow(row);
    if (header < 0)
        return;
    Table().Groups()[static_cast<std::size_t>(header)].state ^= LVGS_COLLAPSED;
    Rebuild();
}

// --- header rows -------------------------------------------------------------------------------

int QvGroupListCtrl::FirstVisibleColumn() const
{
    for (int column = 0; column < GetNumberCols(); ++column)
        if (IsColShown(column))
            return column;
    return 0;
}

// The grid describes a spanning cell by its size, and a covered cell by a row size of 0 and the
// negative distance back to the main cell. With 4 columns and the first one hidden, column 1 gets
// size (1, 3), column 2 (0, -1) and column 3 (0, -2); the hidden column 0 gets none.
wxGridCellAttr* QvGroupListCtrl::GetHeaderCellAttr(int, int column)
{
    // The header spans from the first visible column to the last; the other cells of its row
    // are covered by it.
    const int first = FirstVisibleColumn();
    const int span = GetNumberCols() - first;
    // The key holds all that the attribute depends on, so a changed column count or first column
    // finds or makes another entry instead of a stale one.
    const std::pair<int, int> key = column == first ? std::make_pair(span, first) : std::make_pair(-1, column - first);
    auto it = m_headerAttrs.find(key);
    if (it == m_headerAttrs.end()) {
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly(true);
        if (column == first) {
            attr->SetRenderer(new GroupHeaderRenderer);
            attr->SetSize(1, std::max(1, span));
        } else if (column > first) {
            attr->SetSize(0, first - column);
        }
        it = m_headerAttrs.emplace(key, attr).first;
    }
    // The caller releases the reference it receives; the map keeps its own.
    it->second->IncRef();
    return it->second;
}

bool QvGroupListCtrl::HandlePress(const wxGridCellCoords& cell, const wxMouseEvent& event)
{
    if (Table().HeaderOfRow(cell.GetRow()) < 0)
        return false;
    // A header is never selected or edited; its expander toggles it.
    const wxRect rect = CellToRect(cell.GetRow(), FirstVisibleColumn());
    // The cell rectangle is in unscrolled coordinates and the mouse position is not, so it is
    // converted before they are compared. Offsets 0 to 19 count as the expander.
    const int x = CalcUnscrolledPosition(event.GetPosition()).x - rect.x;
    if (x >= 0 && x < kExpanderWidth)
        ToggleGroupOfRow(cell.GetRow());
    // True for the whole header, also beside the expander: the base list then keeps the press from
    // the grid, and no selection, click message or record follows.
    return true;
}

bool QvGroupListCtrl::HandleDoubleClick(const wxGridCellCoords& cell, const wxMouseEvent&)
{
    if (Table().HeaderOfRow(cell.GetRow()) < 0)
        return false;
    ToggleGroupOfRow(cell.GetRow());
    return true;
}

// --- menus -------------------------------------------------------------------------------------

namespace {

constexpr int GroupByText = 11860, DisableGroupingText = 11861, CheckGroupText = 11862, UncheckGroupText = 11863,
              ExpandAllText = 11864, CollapseAllText = 11865;

// The text is fetched first and the value filled in for %s afterwards, so the lookup does not
// depend on the heading. Both steps work on UTF-8.
wxString MenuText(int id, const char* english, const wxString& value = wxString())
{
    return wxString::FromUTF8(FillIn(TextOr(id, english), {value.utf8_string()}));
}

} // namespace

std::unique_ptr<wxMenu> QvGroupListCtrl::CreateHeaderMenu(int column)
{
    m_menuColumn = column;
    auto menu = std::make_unique<wxMenu>();
    // The check box column has no text to group by. When neither entry applies the menu comes back
    // empty, and the caller shows nothing.
    if (column >= 0 && column < GetColumnCount() && IsColShown(column) && !(HasCheckBoxes() && column == 0))
        menu->Append(ID_GROUP_BY, MenuText(GroupByText, "Group by: %s", GetColumnHeading(column)));
    if (IsGroupViewEnabled())
        menu->Append(ID_DISABLE_GROUPING, MenuText(DisableGroupingText, "Disable grouping"));
    return menu;
}

std::unique_ptr<wxMenu> QvGroupListCtrl::CreateListMenu(const wxPoint& gridPoint)
{
    auto menu = std::make_unique<wxMenu>();
    m_menuGroupId = GroupHitTest(gridPoint);
    // A header in a list without check boxes falls through to the general commands. Off a header
    // the remembered group id is -1.
    if (m_menuGroupId >= 0 && HasCheckBoxes()) {
        const wxString header = GetGroupHeader(m_menuGroupId);
        menu->Append(ID_CHECK_GROUP, MenuText(CheckGroupText, "Check group: %s", header));
        menu->Append(ID_UNCHECK_GROUP, MenuText(UncheckGroupText, "Uncheck group: %s", header));
    } else if (IsGroupStateEnabled()) {
        menu->Append(ID_EXPAND_ALL, MenuText(ExpandAllText, "Expand all groups"));
        menu->Append(ID_COLLAPSE_ALL, MenuText(CollapseAllText, "Collapse all groups"));
        menu->Append(ID_DISABLE_GROUPING, MenuText(DisableGroupingText, "Disable grouping"));
    }
    return menu;
}

void QvGroupListCtrl::RunMenuCommand(int id)
{
    switch (id) {
    case ID_GROUP_BY: GroupByColumn(m_menuColumn); break;
    case ID_DISABLE_GROUPING: DisableGrouping(); break;
    case ID_CHECK_GROUP: CheckEntireGroup(m_menuGroupId, true); break;
    case ID_UNCHECK_GROUP: CheckEntireGroup(m_menuGroupId, false); break;
    case ID_EXPAND_ALL: ExpandAllGroups(); break;
    case ID_COLLAPSE_ALL: CollapseAllGroups(); break;
    default: break;
    }
}

void QvGroupListCtrl::OnMenu(wxCommandEvent& event)
{
    RunMenuCommand(event.GetId());
}

void QvGroupListCtrl::OnLabelRightClick(wxGridEvent& event)
{
    // A column heading has a column and row -1; clicks on row labels and the corner are passed on.
    if (event.GetCol() < 0 || event.GetRow() >= 0) {
        event.Skip();
        return;
    }
    auto menu = CreateHeaderMenu(event.GetCol());
    // PopupMenu returns after the menu is closed, so the local pointer keeps the menu alive long
    // enough. The chosen command reaches OnMenu as an event.
    if (menu->GetMenuItemCount() > 0)
        PopupMenu(menu.get());
}

void QvGroupListCtrl::OnGridRightUp(wxMouseEvent& event)
{
    auto menu = CreateListMenu(event.GetPosition());
    if (menu->GetMenuItemCount() > 0)
        GetGridWindow()->PopupMenu(menu.get(), event.GetPosition());
    else
        event.Skip();
}

} // namespace Quorvant
