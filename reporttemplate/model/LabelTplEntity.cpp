/*
 * Gives a new label its default name and clones a label into a fresh object, value by value. A
 * field added to the class has to be copied in Clone too.
 */
#include "reporttemplate/model/LabelTplEntity.h"

namespace Quorvant {

LabelTplEntity::LabelTplEntity() : TplEntityBase("New Label") {}

IDataPtr LabelTplEntity::Clone() const
{
    LabelTplEntityPtr copy(new LabelTplEntity);
    copy->SetRowCount(GetRowCount());
    copy->SetColumnCount(GetColumnCount());
    copy->SetRowSpace(GetRowSpace());
    copy->SetColumnSpace(GetColumnSpace());
    copy->SetEntityRect(GetEntityRect());
    CopyBorderTo(copy);
    return copy;
}

} // namespace Quorvant
