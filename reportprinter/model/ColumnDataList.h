#pragma once
// The cell texts of a table, one ColumnData per column in the order they were produced.
#include "reportprinter/model/ColumnData.h"

namespace Quorvant {

class ColumnDataList;
using ColumnDataListPtr = boost::shared_ptr<ColumnDataList>;

class ColumnDataList : public std::vector<ColumnDataPtr> {
public:
    // The first column of that index, or none.
    ColumnDataPtr GetColumnData(int columnIndex) const;
    // A new list of new columns holding copies of rows first to last, both included; no rows
    // when last is below first. A column with fewer than last + 1 texts raises the vector's
    // std::out_of_range.
    ColumnDataListPtr GetRowRange(unsigned first, unsigned last) const;
    // The texts of the first column; 0 for an empty list.
    int GetRowCount() const;
};

} // namespace Quorvant
