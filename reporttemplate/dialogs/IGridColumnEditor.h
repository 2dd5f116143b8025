#pragma once
// Where the table dialog lets the user add or edit one column: "Add/Edit Column" run modally
// on the column (its window in a program, a fake in tests). True when the user pressed OK.
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/GridColumn.h"

namespace Quorvant {

class IGridColumnEditor {
public:
    virtual ~IGridColumnEditor() = default;
    virtual bool EditColumn(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items) = 0;
};

} // namespace Quorvant
