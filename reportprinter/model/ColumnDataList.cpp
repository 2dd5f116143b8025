/*
 * Looks up, slices and counts table texts that are stored column by column, so a row is the same
 * position in each column. Slicing builds new lists and leaves the source as it was.
 */
#include "reportprinter/model/ColumnDataList.h"

namespace Quorvant {

ColumnDataPtr ColumnDataList::GetColumnData(int columnIndex) const
{
    for (const ColumnDataPtr& column : *this)
        if (column && column->GetColumnIndex() == columnIndex)
            return column;
    return ColumnDataPtr();
}

ColumnDataListPtr ColumnDataList::GetRowRange(unsigned first, unsigned last) const
{
    ColumnDataListPtr range(new ColumnDataList);
    range->reserve(size());
    for (const ColumnDataPtr& column : *this) {
        StringVectorPtr rows(new StringVector);
        // With last below first the columns are still added, with their indexes and no texts.
        if (last >= first) {
            const StringVector& values = *column->GetColumnValue();
            // at() keeps the vector's range error for a column shorter than the range.
            values.at(last);
            // The end of assign is exclusive, hence the + 1: first 2 and last 4 copy positions 2,
            // 3 and 4.
            rows->assign(values.begin() + first, values.begin() + last + 1);
        }
        range->push_back(ColumnDataPtr(new ColumnData(column->GetColumnIndex(), rows)));
    }
    return range;
}

int ColumnDataList::GetRowCount() const
{
    if (empty())
        return 0;
    // The first column and its text list must not be null.
    return static_cast<int>(front()->GetColumnValue()->size());
}

} // namespace Quorvant
