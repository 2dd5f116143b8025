/*
 * Copies border settings through the border interface, so the target may be another kind of
 * entity; null is ignored.
 */
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

void BorderTplEntityBase::CopyBorderTo(const IBorderTplEntityPtr& target) const
{
    if (!target)
        return;
    target->IsShowBorder(IsShowBorder());
    target->SetBorderThickness(GetBorderThickness());
    target->SetBorderStyle(GetBorderStyle());
    target->SetBorderColor(GetBorderColor());
}

} // namespace Quorvant
