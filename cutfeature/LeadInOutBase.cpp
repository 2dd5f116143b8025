/*
 * Defaults for leads without sizes; callers of GetFirstGeomInfo should initialise value.
 */
#include "cutfeature/LeadInOutBase.h"

namespace Quorvant {

LineArc2DType LeadInOutBase::GetFirstGeomInfo(double&) const
{
    return LINE_2D;
}

void LeadInOutBase::ScaleSize(double) {}

} // namespace Quorvant
