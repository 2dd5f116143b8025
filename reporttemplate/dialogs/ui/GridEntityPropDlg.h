#pragma once
// "Grid Property" (template 137): the name 1054, row height 1046 and header height 1047 in the
// display unit, the column list 1034 (a reordering list box: double click edits, the Delete
// key deletes), the buttons Add 1085, Move up 1036, Move down 1037 and Delete 1038, the border
// (1014, 1017, 1018, swatch 1020, colour button 2021), the column dividers (1015, 1019, 1022,
// swatch 1024, button 1023), the row dividers (1016, 1025, 1026, swatch 1028, button 1027) and
// the data binding 2055 of a table. The logic is GridEntityPropPresenter's; a column is added
// or edited in "Add/Edit Column" (GridColumnDlg) unless a test puts its own editor in place.
// Dragging an entry does not reorder the columns: the list shows the table's order again, so
// that every entry stands for the column at its place.
#include "reporttemplate/dialogs/GridEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/BorderControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class ListBoxEx;

class GridEntityPropDlg : public EntityPropDlg<GridEntityPropPresenter>, private IGridColumnEditor {
public:
    static constexpr int IDD = 137;
    static constexpr int IdName = 1054;
    static constexpr int IdRowHeight = 1046;
    static constexpr int IdHeaderHeight = 1047;
    static constexpr int IdColumns = 1034;
    static constexpr int IdAdd = 1085;
    static constexpr int IdMoveUp = 1036;
    static constexpr int IdMoveDown = 1037;
    static constexpr int IdDelete = 1038;
    static constexpr int IdBorderThickness = 1017;
    static constexpr int IdBorderColor = 2021;
    static constexpr int IdShowColumnLine = 1015;
    static constexpr int IdColumnLineThickness = 1019;
    static constexpr int IdColumnLineStyle = 1022;
    static constexpr int IdColumnLineSwatch = 1024;
    static constexpr int IdColumnLineColor = 1023;
    static constexpr int IdShowRowLine = 1016;
    static constexpr int IdRowLineThickness = 1025;
    static constexpr int IdRowLineStyle = 1026;
    static constexpr int IdRowLineSwatch = 1028;
    static constexpr int IdRowLineColor = 1027;
    static constexpr int IdBinding = 2055;

    explicit GridEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const GridTplEntityPtr& grid, int displayUnit, const BindItemListPtr& items)
    {
        m_presenter.Init(grid, displayUnit, items);
    }
    // The column editor of Add and Edit (not owned; null: the column dialog).
    void SetColumnEditor(IGridColumnEditor* editor) { m_columnEditor = editor; }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    struct LineControls {
        BorderControls trio;
        QvNumberEditBox* thickness = nullptr;
    };

    bool EditColumn(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items) override;
    IGridColumnEditor& ColumnEditor() { return m_columnEditor ? *m_columnEditor : *this; }

    // The list box's selection into the presenter, the action, then the list shown again.
    void OnColumns(bool (GridEntityPropPresenter::*action)());
    void OnColumnEditor(bool (GridEntityPropPresenter::*action)(IGridColumnEditor&));
    void ShowColumns();
    // After a drag in the list box: the entries back in the table's order.
    void KeepColumnOrder();
    void OnColor(bool (GridEntityPropPresenter::*choose)(IColorChooser&), LineControls& line,
                 GridEntityPropPresenter::LineForm GridEntityPropPresenter::Form::*form);

    QvEditBox* m_name = nullptr;
    QvNumberEditBox* m_rowHeight = nullptr;
    QvNumberEditBox* m_headerHeight = nullptr;
    ListBoxEx* m_columns = nullptr;
    LineControls m_border;
    LineControls m_columnLine;
    LineControls m_rowLine;
    QvChoice* m_binding = nullptr;
    IGridColumnEditor* m_columnEditor = nullptr;

    wxDECLARE_DYNAMIC_CLASS(GridEntityPropDlg);
};

} // namespace Quorvant
