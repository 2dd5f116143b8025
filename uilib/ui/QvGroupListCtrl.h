#pragma once
// The grouped grid list of most of the system's dialogs: QvListCtrl with groups of items
// under header rows that the user collapses and expands, groups made from the texts of a
// column, and checking a whole group. List-view groups are a feature of the classic
// platform's list control that no list or grid of ours has, so the groups are rows of the
// grid: a group header is a display-only row spanning the visible columns, bold, with an
// expander and a line under it, never selected or edited; a collapsed group hides its rows.
//
// Every operation of the grid list keeps working on item indexes: GetItemCount, SelectRow,
// IsRowSelected, the recorded row indexes and the rows of the cell-editor requests count
// items, never display rows.
//
// The user reaches the groups through context menus, in English whatever the language (they
// are the kit's own): on a column heading "Group by: <heading>" and, while grouped, "Disable
// grouping"; on a group header of a check-box list "Check group: <header>" and "Uncheck
// group: <header>"; elsewhere while grouped "Expand all groups", "Collapse all groups" and
// "Disable grouping". A double click on a header, or a click on its expander, toggles it.
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/QvListTable.h"

#include <wx/menu.h>

#include <map>
#include <memory>

namespace Quorvant {

class QvGroupListCtrl : public QvListCtrl {
public:
    static constexpr unsigned LVGS_NORMAL = QvListTable::LVGS_NORMAL;
    static constexpr unsigned LVGS_COLLAPSED = QvListTable::LVGS_COLLAPSED;
    static constexpr unsigned LVGS_HIDDEN = QvListTable::LVGS_HIDDEN;
    static constexpr unsigned LVGS_COLLAPSIBLE = QvListTable::LVGS_COLLAPSIBLE;
    static constexpr unsigned LVGA_HEADER_LEFT = 0x1;
    static constexpr unsigned LVGA_FOOTER_CENTER = 0x10;

    // The commands of the context menus.
    enum MenuId {
        ID_GROUP_BY = wxID_HIGHEST + 3100,
        ID_DISABLE_GROUPING,
        ID_CHECK_GROUP,
        ID_UNCHECK_GROUP,
        ID_EXPAND_ALL,
        ID_COLLAPSE_ALL,
    };

    QvGroupListCtrl();
    QvGroupListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);
    ~QvGroupListCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);

    // The group view: while it is off no group is shown.
    void EnableGroupView(bool enable);
    bool IsGroupViewEnabled() const;
    // Inserts a group at position `index` among the groups (clamped); false when the id is
    // taken.
    bool InsertGroupHeader(int index, int groupId, const wxString& header, unsigned state = LVGS_NORMAL,
        unsigned align = LVGA_HEADER_LEFT);
    bool SetRowGroupId(int item, int groupId);
    int GetRowGroupId(int item) const;
    wxString GetGroupHeader(int groupId) const;
    int GetGroupCount() const;
    // The ids of the groups in display order.
    std::vector<int> GetGroupIds() const;
    void RemoveAllGroups();
    // Whether groups can be collapsed: while the group view is on.
    bool IsGroupStateEnabled() const { return IsGroupViewEnabled(); }
    bool HasGroupState(int groupId, unsigned state) const;
    bool SetGroupState(int groupId, unsigned state);
    // The id of the group whose header is under the point (grid-window coordinates), or -1.
    int GroupHitTest(const wxPoint& point) const;
    bool CheckEntireGroup(int groupId, bool checked);
    void DeleteEntireGroup(int groupId);
    // Groups the items by the text of the column, in order of first appearance; false for a
    // column that does not exist.
    bool GroupByColumn(int column);
    int GetGroupByColumn() const { return m_groupColumn; }
    // Leaves the groups and the group view.
    void DisableGrouping();
    void CollapseAllGroups();
    void ExpandAllGroups();
    // Stored for callers; nothing shows them.
    bool SetGroupFooter(int groupId, const wxString& footer, unsigned align = LVGA_FOOTER_CENTER);
    bool SetGroupTask(int groupId, const wxString& task);
    bool SetGroupSubtitle(int groupId, const wxString& subtitle);
    bool SetGroupTitleImage(int groupId, int image, const wxString& topDescription = wxString(),
        const wxString& bottomDescription = wxString());
    const QvListTable::Group* FindGroup(int groupId) const;

    // The context menus (shown by right clicks); their commands act on the column or group
    // they were made for.
    std::unique_ptr<wxMenu> CreateHeaderMenu(int column);
    std::unique_ptr<wxMenu> CreateListMenu(const wxPoint& gridPoint);
    // Carries out a command of the last menu made.
    void RunMenuCommand(int id);

    // Whether the display row is a collapsed group's header.
    bool IsCollapsedHeaderRow(int row) const;

protected:
    wxGridCellAttr* GetHeaderCellAttr(int row, int column) override;
    bool HandlePress(const wxGridCellCoords& cell, const wxMouseEvent& event) override;
    bool HandleDoubleClick(const wxGridCellCoords& cell, const wxMouseEvent& event) override;

private:
    QvListTable::Group* Group(int groupId);
    // The display rows follow the groups; the selected items stay selected where shown.
    void Rebuild();
    void ToggleGroupOfRow(int row);
    int FirstVisibleColumn() const;
    void OnLabelRightClick(wxGridEvent& event);
    void OnGridRightUp(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);

    int m_groupColumn = -1;
    int m_menuColumn = -1;
    int m_menuGroupId = -1;
    std::map<std::pair<int, int>, wxGridCellAttr*> m_headerAttrs; // (span or -offset, column) -> attr
};

} // namespace Quorvant
