/*
 * Extends a vector of columns with a combined modified flag, deep cloning and removal by id. A
 * change to one column therefore shows on the list without the list's own flag being set.
 */
#include "reporttemplate/model/GridColumnList.h"

#include <algorithm>

namespace Quorvant {

int GridColumnList::IsModified() const
{
    if (QvData::IsModified())
        return 1;
    return std::any_of(begin(), end(), [](const GridColumnPtr& c) { return c && c->IsModified(); }) ? 1 : 0;
}

IDataPtr GridColumnList::Clone() const
{
    GridColumnListPtr copy(new GridColumnList);
    // Null columns stay null in the copy, so positions match the source.
    for (const GridColumnPtr& column : *this)
        copy->push_back(column ? boost::dynamic_pointer_cast<GridColumn>(column->Clone()) : GridColumnPtr());
    return copy;
}

void GridColumnList::DeleteGridColumn(int64_t id)
{
    auto it = std::find_if(begin(), end(), [id](const GridColumnPtr& c) { return c && c->GetID() == id; });
    if (it != end())
        erase(it);
}

} // namespace Quorvant
