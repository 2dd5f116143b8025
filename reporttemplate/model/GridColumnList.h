#pragma once
// The ordered columns of a table, with an id and modified flag of its own.
#include "basedata/QvData.h"
#include "reporttemplate/model/GridColumn.h"
#include <vector>

namespace Quorvant {

class GridColumnList : public std::vector<GridColumnPtr>, public QvData {
public:
    GridColumnList() = default;
    // Its own flag or any column's.
    int IsModified() const override;
    // A new list of a clone of every column, in order.
    IDataPtr Clone() const override;
    // Removes the first column with the id; nothing when there is none.
    void DeleteGridColumn(int64_t id);
};

using GridColumnListPtr = boost::shared_ptr<GridColumnList>;

} // namespace Quorvant
