/*
 * Copies the settings that closed shapes share, for their Clone methods; the target is
 * dereferenced unchecked, so it must not be null.
 */
#include "reporttemplate/model/FillTplEntityBase.h"

namespace Quorvant {

void FillTplEntityBase::CopyShapeTo(const boost::shared_ptr<FillTplEntityBase>& target) const
{
    target->SetEntityRect(GetEntityRect());
    CopyBorderTo(target);
    target->IsFillObject(IsFillObject());
    target->SetFillColor(GetFillColor());
}

} // namespace Quorvant
