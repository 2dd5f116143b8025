/*
 * Stores the items, headings and groups of a grid list and translates between item indexes and the
 * rows the grid asks for. A grid call takes its row through HeaderOfRow, IsCheckCell and ItemOfRow
 * and ends at a group header, a check state, the text source or a stored text. With the group view
 * on, the two row maps are derived data that only RebuildDisplay refreshes. Inserting, deleting or
 * resetting items calls it; after changing the group view flag, the groups or an item's groupId,
 * the caller must do so before asking for rows.
 */
#include "uilib/ui/QvListTable.h"

#include <algorithm>

namespace Quorvant {

QvListTable::QvListTable() = default;
QvListTable::~QvListTable() = default;

int QvListTable::InsertColumn(int column, const wxString& heading)
{
    column = std::clamp(column, 0, GetColumnCount());
    m_headings.insert(m_headings.begin() + column, heading);
    // An item may hold fewer texts than there are columns, so only texts at or after the new
    // column shift. With one stored text, an insert at 0 puts an empty text before it and an
    // insert at 1 changes nothing.
    for (Item& item : m_items)
        if (static_cast<int>(item.texts.size()) > column)
            item.texts.insert(item.texts.begin() + column, wxString());
    return column;
}

bool QvListTable::DeleteColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    m_headings.erase(m_headings.begin() + column);
    for (Item& item : m_items)
        if (static_cast<int>(item.texts.size()) > column)
            item.texts.erase(item.texts.begin() + column);
    return true;
}

wxString QvListTable::GetHeading(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_headings[static_cast<std::size_t>(column)] : wxString();
}

void QvListTable::SetHeading(int column, const wxString& heading)
{
    if (column >= 0 && column < GetColumnCount())
        m_headings[static_cast<std::size_t>(column)] = heading;
}

int QvListTable::InsertItem(int index, const wxString& text)
{
    index = std::clamp(index, 0, GetItemCount());
    Item item;
    item.texts.push_back(text);
    m_items.insert(m_items.begin() + index, std::move(item));
    // Later items now have other indexes, which makes both row maps stale. Without groups the row
    // is the item index and nothing needs rebuilding.
    if (m_groupView)
        RebuildDisplay();
    return index;
}

bool QvListTable::DeleteItem(int item)
{
    if (!IsItem(item))
        return false;
    m_items.erase(m_items.begin() + item);
    if (m_groupView)
        RebuildDisplay();
    return true;
}

void QvListTable::DeleteAllItems()
{
    m_items.clear();
    if (m_groupView)
        RebuildDisplay();
}

void QvListTable::SetItemCount(int count)
{
    // Replaces the items themselves, so check states, data and group ids are reset too; a negative
    // count gives an empty list.
    m_items.assign(static_cast<std::size_t>(std::max(0, count)), Item());
    if (m_groupView)
        RebuildDisplay();
}

wxString QvListTable::GetItemText(int item, int column) const
{
    if (!IsItem(item) || column < 0)
        return wxString();
    if (m_textSource)
        return m_textSource(item, column);
    const auto& texts = At(item).texts;
    return column < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(column)] : wxString();
}

bool QvListTable::SetItemText(int item, int column, const wxString& text)
{
    // Column 0 is accepted even before any column exists, as InsertItem stores a text there as
    // well.
    if (!IsItem(item) || column < 0 || column >= std::max(1, GetColumnCount()))
        return false;
    if (m_textSource)
        return true;
    auto& texts = At(item).texts;
    // Setting column 3 of an item with one text grows it to four texts, leaving columns 1 and 2
    // empty.
    if (static_cast<int>(texts.size()) <= column)
        texts.resize(static_cast<std::size_t>(column) + 1);
    texts[static_cast<std::size_t>(column)] = text;
    return true;
}

int QvListTable::GroupIndex(int groupId) const
{
    // With duplicate ids the first group wins and gets the items.
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].id == groupId)
            return static_cast<int>(i);
    return -1;
}

// Gathers the items per group in one pass, so they keep their index order, then lays out the rows.
// With groups 0 and 1, item 0 in group 1, item 1 in group 0 and item 2 in none, m_display becomes
// {-1, 1, -2, 0, 2} and m_rowOfItem {3, 1, 4}.
void QvListTable::RebuildDisplay()
{
    m_display.clear();
    m_rowOfItem.assign(m_items.size(), -1);
    if (!m_groupView)
        return;
    std::vector<std::vector<int>> members(m_groups.size());
    std::vector<int> loose;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int g = GroupIndex(m_items[static_cast<std::size_t>(i)].groupId);
        (g >= 0 ? members[static_cast<std::size_t>(g)] : loose).push_back(i);
    }
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        // Items of a hidden group keep the row -1 set above.
        if (m_groups[g].state & LVGS_HIDDEN)
            continue;
        // The extra -1 keeps the header of group 0 apart from item 0.
        m_display.push_back(-static_cast<int>(g) - 1);
        for (int i : members[g]) {
            m_rowOfItem[static_cast<std::size_t>(i)] = static_cast<int>(m_display.size());
            m_display.push_back(i);
        }
    }
    for (int i : loose) {
        m_rowOfItem[static_cast<std::size_t>(i)] = static_cast<int>(m_display.size());
        m_display.push_back(i);
    }
}

int QvListTable::GetRowCount() const
{
    return m_groupView ? static_cast<int>(m_display.size()) : GetItemCount();
}

int QvListTable::ItemOfRow(int row) const
{
    if (row < 0 || row >= GetRowCount())
        return -1;
    if (!m_groupView)
        return row;
    const int entry = m_display[static_cast<std::size_t>(row)];
    return entry >= 0 ? entry : -1;
}

int QvListTable::RowOfItem(int item) const
{
    if (!IsItem(item))
        return -1;
    return m_groupView ? m_rowOfItem[static_cast<std::size_t>(item)] : item;
}

int QvListTable::HeaderOfRow(int row) const
{
    if (!m_groupView || row < 0 || row >= GetRowCount())
        return -1;
    const int entry = m_display[static_cast<std::size_t>(row)];
    // Undoes the encoding of RebuildDisplay: -1 is group 0, -3 is group 2.
    return entry < 0 ? -entry - 1 : -1;
}

int QvListTable::HeaderRowOfGroup(int groupIndex) const
{
    if (!m_groupView)
        return -1;
    const auto it = std::find(m_display.begin(), m_display.end(), -groupIndex - 1);
    return it == m_display.end() ? -1 : static_cast<int>(it - m_display.begin());
}

bool QvListTable::IsEmptyCell(int row, int col)
{
    return GetValue(row, col).empty();
}

wxString QvListTable::GetValue(int row, int col)
{
    const int header = HeaderOfRow(row);
    if (header >= 0)
        return m_groups[static_cast<std::size_t>(header)].header;
    if (IsCheckCell(row, col))
        return At(ItemOfRow(row)).checked ? "1" : "";
    return GetItemText(ItemOfRow(row), col);
}

void QvListTable::SetValue(int row, int col, const wxString& value)
{
    if (IsCheckCell(row, col)) {
        // An empty text and "0" uncheck the item; other texts check it.
        At(ItemOfRow(row)).checked = !value.empty() && value != "0";
        return;
    }
    // On a header row ItemOfRow gives -1 and SetItemText refuses the edit.
    SetItemText(ItemOfRow(row), col, value);
}

wxString QvListTable::GetTypeName(int row, int col)
{
    // Decided per cell, because header rows stay text even in the check-box column.
    return IsCheckCell(row, col) ? wxString(wxGRID_VALUE_BOOL) : wxString(wxGRID_VALUE_STRING);
}

bool QvListTable::CanGetValueAs(int row, int col, const wxString& typeName)
{
    if (typeName == wxGRID_VALUE_BOOL)
        return IsCheckCell(row, col);
    return typeName == wxGRID_VALUE_STRING;
}

bool QvListTable::CanSetValueAs(int row, int col, const wxString& typeName)
{
    return CanGetValueAs(row, col, typeName);
}

bool QvListTable::GetValueAsBool(int row, int col)
{
    // IsCheckCell comes first, as it ensures that the row has an item for At to return.
    return IsCheckCell(row, col) && At(ItemOfRow(row)).checked;
}

void QvListTable::SetValueAsBool(int row, int col, bool value)
{
    if (IsCheckCell(row, col))
        At(ItemOfRow(row)).checked = value;
}

} // namespace Quorvant
