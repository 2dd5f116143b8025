/*
 * Clones a table together with its columns and works out how many data rows fit, from which the
 * used rectangle follows. The modified state is gathered upwards: from columns to their list, then
 * to the table.
 */
#include "reporttemplate/model/GridTplEntity.h"

namespace Quorvant {

GridTplEntity::GridTplEntity() : TplEntityBase("New Grid"), m_columns(new GridColumnList) {}

int GridTplEntity::IsModified() const
{
    return QvData::IsModified() || (m_columns && m_columns->IsModified()) ? 1 : 0;
}

IDataPtr GridTplEntity::Clone() const
{
    GridTplEntityPtr copy(new GridTplEntity);
    copy->SetEntityRect(GetEntityRect());
    CopyBorderTo(copy);
    copy->m_columnLine = m_columnLine;
    copy->m_rowLine = m_rowLine;
    if (m_columns)
        copy->SetGridColumnList(boost::dynamic_pointer_cast<GridColumnList>(m_columns->Clone()));
    copy->SetRowHeight(GetRowHeight());
    copy->SetHeaderHeight(GetHeaderHeight());
    return copy;
}

int GridTplEntity::GetTotalColWidth() const
{
    int width = 0;
    if (m_columns)
        for (const GridColumnPtr& column : *m_columns)
            if (column)
                width += column->GetColumnWidth();
    return width;
}

int GridTplEntity::GetTotalRowCount() const
{
    // A row height of zero would never reach the bottom.
    if (m_rowHeight <= 0)
        return 0;
    const int64_t bottom = GetSidePos(SIDE_BOTTOM);
    int count = 0;
    // Here y is the lower edge of the next row, in 64 bits so that stepping past the bottom cannot
    // overflow. With top 0, bottom 100 and both heights 20, y takes 40, 60 and 80: three rows, as
    // 100 is not below the bottom.
    for (int64_t y = int64_t(GetSidePos(SIDE_TOP)) + m_headerHeight + m_rowHeight; y < bottom; y += m_rowHeight)
        ++count;
    return count;
}

QvRect GridTplEntity::GetUsefulRect() const
{
    QvRect rect = GetEntityRect();
    // With those numbers the bottom becomes 0 + 20 + 20 * 3 = 80.
    rect.bottom = rect.top + m_headerHeight + m_rowHeight * GetTotalRowCount();
    return rect;
}

} // namespace Quorvant
