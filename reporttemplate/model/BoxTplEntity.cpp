/*
 * Clones a box by letting the shared CopyShapeTo fill a fresh one.
 */
#include "reporttemplate/model/BoxTplEntity.h"

namespace Quorvant {

BoxTplEntity::BoxTplEntity() : TplEntityBase("New Box") {}

IDataPtr BoxTplEntity::Clone() const
{
    BoxTplEntityPtr copy(new BoxTplEntity);
    CopyShapeTo(copy);
    return copy;
}

} // namespace Quorvant
