#pragma once
// The data of a grid list (QvListCtrl) as a wxGridTableBase: the items (the texts of their
// columns, item data, check state, group), the column headings and, for grouped lists, the
// display rows: a group header row before the items of each group. Items keep their indexes
// whatever is shown; the display rows map to them (ItemOfRow, RowOfItem). Without grouping
// row and item are the same number.
//
// The table changes only its data; the list tells the grid (row and column messages).
#include <wx/grid.h>

#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class QvListTable : public wxGridTableBase {
public:
    struct Item {
        std::vector<wxString> texts; // by column; missing texts are empty
        wxUIntPtr data = 0;
        bool checked = false;
        int groupId = -1; // -1: in no group
    };

    // The classic group states.
    static constexpr unsigned LVGS_NORMAL = 0x0;
    static constexpr unsigned LVGS_COLLAPSED = 0x1;
    static constexpr unsigned LVGS_HIDDEN = 0x2;
    static constexpr unsigned LVGS_COLLAPSIBLE = 0x8;

    struct Group {
        int id = -1;
        wxString header;
        unsigned state = LVGS_NORMAL;
        unsigned align = 0;
        // Kept for callers; not shown.
        wxString footer;
        wxString task;
        wxString subtitle;
        int titleImage = -1;
    };

    QvListTable();
    ~QvListTable() override;

    // Columns.
    int GetColumnCount() const { return static_cast<int>(m_headings.size()); }
    // Inserts a column at `column` (clamped to 0 ... count); the items' texts move with it.
    int InsertColumn(int column, const wxString& heading);
    bool DeleteColumn(int column);
    wxString GetHeading(int column) const;
    void SetHeading(int column, const wxString& heading);

    // Items.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    bool IsItem(int item) const { return item >= 0 && item < GetItemCount(); }
    // Inserts an item at `index` (clamped) with the text of column 0; returns its index.
    int InsertItem(int index, const wxString& text);
    bool DeleteItem(int item);
    void DeleteAllItems();
    Item& At(int item) { return m_items[static_cast<std::size_t>(item)]; }
    const Item& At(int item) const { return m_items[static_cast<std::size_t>(item)]; }
    wxString GetItemText(int item, int column) const;
    bool SetItemText(int item, int column, const wxString& text);

    // An owner-data list: the texts of the items are asked of the source each time (edits
    // are not stored); the items hold only data, check state and group. Null puts the
    // items' own texts back.
    using TextSource = std::function<wxString(int item, int column)>;
    void SetTextSource(TextSource source) { m_textSource = std::move(source); }
    bool HasTextSource() const { return static_cast<bool>(m_textSource); }
    // Exactly `count` items without texts (an owner-data list's row count).
    void SetItemCount(int count);

    // Column 0 shows the items' check states (the check-box style).
    void SetCheckBoxColumn(bool on) { m_checkBoxColumn = on; }
    bool HasCheckBoxColumn() const { return m_checkBoxColumn; }

    // Groups. While the group view is on, RebuildDisplay puts every group's header and items
    // in the order of the groups, and the items of no group after them without a header.
    bool IsGroupView() const { return m_groupView; }
    void SetGroupView(bool on) { m_groupView = on; }
    std::vector<Group>& Groups() { return m_groups; }
    const std::vector<Group>& Groups() const { return m_groups; }
    // The index of the group with the id in Groups(), or -1.
    int GroupIndex(int groupId) const;
    // Recomputes the display rows from the items and groups.
    void RebuildDisplay();

    // Display rows.
    int GetRowCount() const;
    // The item shown in the row; -1 for a header row or a row that does not exist.
    int ItemOfRow(int row) const;
    // The row that shows the item; -1 when there is none.
    int RowOfItem(int item) const;
    // The group whose header the row is (index into Groups()), or -1.
    int HeaderOfRow(int row) const;
    // The row of a group's header, or -1.
    int HeaderRowOfGroup(int groupIndex) const;

    // wxGridTableBase.
    int GetNumberRows() override { return GetRowCount(); }
    int GetNumberCols() override { return GetColumnCount(); }
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetColLabelValue(int col) override { return GetHeading(col); }
    void SetColLabelValue(int col, const wxString& label) override { SetHeading(col, label); }
    wxString GetTypeName(int row, int col) override;
    bool CanGetValueAs(int row, int col, const wxString& typeName) override;
    bool CanSetValueAs(int row, int col, const wxString& typeName) override;
    bool GetValueAsBool(int row, int col) override;
    void SetValueAsBool(int row, int col, bool value) override;

private:
    bool IsCheckCell(int row, int col) const { return m_checkBoxColumn && col == 0 && ItemOfRow(row) >= 0; }

    std::vector<wxString> m_headings;
    std::vector<Item> m_items;
    TextSource m_textSource;
    bool m_checkBoxColumn = false;

    bool m_groupView = false;
    std::vector<Group> m_groups;
    // With the group view on: each row's item (>= 0) or -(group index + 1) for a header.
    std::vector<int> m_display;
    std::vector<int> m_rowOfItem;
};

} // namespace Quorvant
