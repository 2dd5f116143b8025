/*
 * Clones a field by copying its rectangle, text settings and bound data item type into a fresh
 * one.
 */
#include "reporttemplate/model/FieldTplEntity.h"

namespace Quorvant {

FieldTplEntity::FieldTplEntity() : TplEntityBase("New Field") {}

IDataPtr FieldTplEntity::Clone() const
{
    FieldTplEntityPtr copy(new FieldTplEntity);
    copy->SetEntityRect(GetEntityRect());
    CopyTextTo(copy);
    copy->SetBindItemType(GetBindItemType());
    return copy;
}

} // namespace Quorvant
