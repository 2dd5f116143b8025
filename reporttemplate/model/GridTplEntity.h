#pragma once
// A table whose rows come from its bound list data item: a header row, then as many whole
// data rows as fit in the rectangle, with column and row dividers.
#include "reporttemplate/model/BindableEntityBase.h"
#include "reporttemplate/model/BorderTplEntityBase.h"
#include "reporttemplate/model/GridColumnList.h"

namespace Quorvant {

class GridTplEntity : public virtual BorderTplEntityBase, public virtual BindableEntityBase {
public:
    GridTplEntity();
    // Member by member, the id included; the column list is shared with the source.
    GridTplEntity(const GridTplEntity& other) = default;
    GridTplEntity& operator=(const GridTplEntity& other) = default;

    tagEntityType GetType() const override { return ENTITY_GRID; }
    // Its own flag or its column list's.
    int IsModified() const override;
    // A new table with a clone of the column list.
    IDataPtr Clone() const override;

    int IsShowColumnLine() const { return m_columnLine.show; }
    void IsShowColumnLine(int show) { m_columnLine.show = show; }
    int GetColumnLineThickness() const { return m_columnLine.thickness; }
    void SetColumnLineThickness(int thickness) { m_columnLine.thickness = thickness; }
    tagLineStyle GetColumnLineStyle() const { return m_columnLine.style; }
    void SetColumnLineStyle(tagLineStyle style) { m_columnLine.style = style; }
    COLORREF GetColumnLineColor() const { return m_columnLine.color; }
    void SetColumnLineColor(COLORREF color) { m_columnLine.color = color; }

    int IsShowRowLine() const { return m_rowLine.show; }
    void IsShowRowLine(int show) { m_rowLine.show = show; }
    int GetRowLineThickness() const { return m_rowLine.thickness; }
    void SetRowLineThickness(int thickness) { m_rowLine.thickness = thickness; }
    tagLineStyle GetRowLineStyle() const { return m_rowLine.style; }
    void SetRowLineStyle(tagLineStyle style) { m_rowLine.style = style; }
    COLORREF GetRowLineColor() const { return m_rowLine.color; }
    void SetRowLineColor(COLORREF color) { m_rowLine.color = color; }

    GridColumnListPtr GetGridColumnList() const { return m_columns; }
    void SetGridColumnList(const GridColumnListPtr& columns) { m_columns = columns; }
    int GetRowHeight() const { return m_rowHeight; }
    void SetRowHeight(int height) { m_rowHeight = height; }
    int GetHeaderHeight() const { return m_headerHeight; }
    void SetHeaderHeight(int height) { m_headerHeight = height; }

    // The sum of the column widths; 0 for no column.
    int GetTotalColWidth() const;
    // The data rows whose lower edge lies strictly above the bottom; 0 for a row height of 0
    // or less.
    int GetTotalRowCount() const;
    // The rectangle down to the lower edge of the last whole row.
    QvRect GetUsefulRect() const;

private:
    struct Divider {
        int show = 1;
        int thickness = 1;
        tagLineStyle style = LINE_STYLE_SOLID;
        COLORREF color = 0;
    };

    Divider m_columnLine;
    Divider m_rowLine;
    GridColumnListPtr m_columns;
    int m_rowHeight = 20;
    int m_headerHeight = 20;
};

using GridTplEntityPtr = boost::shared_ptr<GridTplEntity>;

} // namespace Quorvant
