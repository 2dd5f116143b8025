/*
 * Clones an ellipse by letting the shared CopyShapeTo fill a fresh one.
 */
#include "reporttemplate/model/EllipseTplEntity.h"

namespace Quorvant {

EllipseTplEntity::EllipseTplEntity() : TplEntityBase("New Ellipse") {}

IDataPtr EllipseTplEntity::Clone() const
{
    EllipseTplEntityPtr copy(new EllipseTplEntity);
    CopyShapeTo(copy);
    return copy;
}

} // namespace Quorvant
