/*
 * Gathers what is needed to draw one table or a part of one: border and rectangle from the base
 * classes, divider lines, heights, column layouts and cell texts. The setters only store, so
 * nothing keeps these values consistent with each other; whoever fills the entity does that. A
 * copy has its own dividers, heights and rectangle but points to the same column and cell lists.
 */
#pragma once
// A table with a header row: dividers, header and row heights in inches, the columns and the
// cell texts (both lists shared by copies). Its rectangle covers the header and every row.
#include "reportprinter/model/BorderRptEntityBase.h"
#include "reportprinter/model/ColumnDataList.h"
#include "reportprinter/model/TableColumnList.h"

namespace Quorvant {

class TableRptEntity : public BorderRptEntityBase {
public:
    TableRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_TABLE; }

    int IsColumnLineVisible() const { return m_columnLine.visible; }
    void SetColumnLineVisible(int visible) { m_columnLine.visible = visible; }
    double GetColumnLineWidth() const { return m_columnLine.width; }
    void SetColumnLineWidth(double width) { m_columnLine.width = width; }
    int GetColumnLineStyle() const { return m_columnLine.style; }
    void SetColumnLineStyle(int style) { m_columnLine.style = style; }
    COLORREF GetColumnLineColor() const { return m_columnLine.color; }
    void SetColumnLineColor(COLORREF color) { m_columnLine.color = color; }

    int IsRowLineVisible() const { return m_rowLine.visible; }
    void SetRowLineVisible(int visible) { m_rowLine.visible = visible; }
    double GetRowLineWidth() const { return m_rowLine.width; }
    void SetRowLineWidth(double width) { m_rowLine.width = width; }
    int GetRowLineStyle() const { return m_rowLine.style; }
    void SetRowLineStyle(int style) { m_rowLine.style = style; }
    COLORREF GetRowLineColor() const { return m_rowLine.color; }
    void SetRowLineColor(COLORREF color) { m_rowLine.color = color; }

    double GetHeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(double height) { m_headerHeight = height; }
    double GetRowHeight() const { return m_rowHeight; }
    void SetRowHeight(double height) { m_rowHeight = height; }

    TableColumnListPtr GetTableColumnList() const { return m_columns; }
    void SetTableColumnList(const TableColumnListPtr& columns) { m_columns = columns; }
    ColumnDataListPtr GetColumnDataList() const { return m_cells; }
    void SetColumnDataList(const ColumnDataListPtr& cells) { m_cells = cells; }

private:
    // The settings of one set of lines; they start hidden, with no width, style 0 and color 0.
    struct Divider {
        int visible = 0;
        double width = 0;
        int style = 0;
        COLORREF color = 0;
    };

    // Lines between columns and lines between rows are set independently of each other and of the
    // outer border.
    Divider m_columnLine;
    Divider m_rowLine;
    // Changing a height does not resize the rectangle: a header of 0.3 with ten rows of 0.25 needs
    // a rectangle 2.8 inches high, set through SetRect.
    double m_headerHeight = 0;
    double m_rowHeight = 0;
    // Null until set, as are the cells; replacing a list here leaves copies of the entity with the
    // old one.
    TableColumnListPtr m_columns;
    ColumnDataListPtr m_cells;
};

using TableRptEntityPtr = boost::shared_ptr<TableRptEntity>;

} // namespace Quorvant
