/*
 * Clones a dynamic picture by giving a fresh one the source's rectangle and border settings.
 */
#include "reporttemplate/model/DynImgEntity.h"

namespace Quorvant {

DynImgEntity::DynImgEntity() : TplEntityBase("New Dynamic Picture") {}

IDataPtr DynImgEntity::Clone() const
{
    DynImgEntityPtr copy(new DynImgEntity);
    copy->SetEntityRect(GetEntityRect());
    CopyBorderTo(copy);
    return copy;
}

} // namespace Quorvant
