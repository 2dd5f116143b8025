/*
 * Turns a tab corner into its cut path and makes copies of the corner. CornerPath finds the two
 * primitives that meet at the loop's corner, a point is measured off along each, and one line
 * joins the two points.
 */
#include "cutfeature/TabCorner.h"

#include "cutfeature/CornerPath.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr TabCorner::Clone() const
{
    auto copy = boost::make_shared<TabCorner>(m_value);
    CopyPatternsTo(*copy);
    return copy;
}

LineArc2DListPtr TabCorner::GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const
{
    auto path = boost::make_shared<LineArc2DList>();
    CornerPath c;
    if (!c.Resolve(loop, *this))
        return path;
    Point2D const p = c.corner;
    double const b1 = CornerPath::HeadingAt(*c.prim1, p, false);
    double const b2 = CornerPath::HeadingAt(*c.prim2, p, false);
    Point2D const t1 = CornerPath::PieceFrom(*c.prim1, p, b1, m_value, true)->GetEndPoint();
    Point2D const t2 = CornerPath::PieceFrom(*c.prim2, p, b2, m_value, true)->GetEndPoint();
    // Each end must lie on a primitive of its own, in either pairing. If one misses, the caller
    // gets an empty list, not null, just as for an unresolved corner.
    bool const fits = (CornerPath::OnPrimitive(*c.prim1, t1) && CornerPath::OnPrimitive(*c.prim2, t2)) ||
                      (CornerPath::OnPrimitive(*c.prim1, t2) && CornerPath::OnPrimitive(*c.prim2, t1));
    if (!fits)
        return path;
    path->push_back(boost::make_shared<Line2D>(t1, t2));
    return c.Oriented(path, sameDirection);
}

} // namespace Quorvant
