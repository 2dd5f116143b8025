/*
 * Resolves the corner's two patterns on the loop, then passes them on for the path; failure gives
 * an empty list.
 */
#include "cutfeature/CornerBase.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LineArc2DListPtr CornerBase::GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const
{
    CornerPath corner;
    if (!corner.Resolve(loop, *this))
        return boost::make_shared<LineArc2DList>();
    return GetLineArc2DList(corner, sameDirection);
}

} // namespace Quorvant
