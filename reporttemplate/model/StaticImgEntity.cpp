/*
 * Clones a stored picture together with its rectangle and border.
 */
#include "reporttemplate/model/StaticImgEntity.h"

namespace Quorvant {

StaticImgEntity::StaticImgEntity() : TplEntityBase("New Static Picture") {}

IDataPtr StaticImgEntity::Clone() const
{
    StaticImgEntityPtr copy(new StaticImgEntity);
    copy->SetEntityRect(GetEntityRect());
    CopyBorderTo(copy);
    // An entity without an image gives a clone without one; the check guards the dereference.
    if (m_image)
        copy->SetImgData(ImgDataPtr(new ImgData(*m_image)));
    return copy;
}

} // namespace Quorvant
