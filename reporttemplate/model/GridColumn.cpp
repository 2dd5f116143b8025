/*
 * Creates columns with a header font of their own and clones them; the clone's font object is
 * updated from the source's, not shared with it.
 */
#include "reporttemplate/model/GridColumn.h"

namespace Quorvant {

GridColumn::GridColumn() : TplEntityBase("New Column"), m_headerFont(new FontParam) {}

IDataPtr GridColumn::Clone() const
{
    boost::shared_ptr<GridColumn> copy(new GridColumn);
    copy->SetHeaderText(GetHeaderText());
    copy->SetColumnWidth(GetColumnWidth());
    CopyTextTo(copy);
    if (m_headerFont)
        copy->GetHeaderFont()->UpdateFrom(m_headerFont);
    return copy;
}

} // namespace Quorvant
