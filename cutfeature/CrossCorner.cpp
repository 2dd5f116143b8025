/*
 * Builds the cut path of an overrun corner as three pieces: the overshoot of pattern 1, a joining
 * line and the overshoot of pattern 2 taken backwards.
 */
#include "cutfeature/CrossCorner.h"

#include "cutfeature/CornerPath.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr CrossCorner::Clone() const
{
    auto copy = boost::make_shared<CrossCorner>(m_value);
    // The constructor carries the value only, so the pattern ids need this separate copy.
    CopyPatternsTo(*copy);
    return copy;
}

LineArc2DListPtr CrossCorner::GetLineArc2DList(IPatternLoopPtr const& loop, int sameDirection) const
{
    auto path = boost::make_shared<LineArc2DList>();
    CornerPath c;
    if (!c.Resolve(loop, *this))
        return path;
    Point2D const p = c.corner;
    double const d1 = CornerPath::HeadingAt(*c.prim1, p, true);
    double const d2 = CornerPath::HeadingAt(*c.prim2, p, true);
    auto over1 = CornerPath::PieceFrom(*c.prim1, p, d1, m_value, false);
    auto over2 = CornerPath::PieceFrom(*c.prim2, p, d2, m_value, false);
    // Must come before the joining line is made, which ends where the reversed piece starts.
    over2->Reverse();
    path->push_back(over1);
    path->push_back(boost::make_shared<Line2D>(over1->GetEndPoint(), over2->GetStartPoint()));
    path->push_back(over2);
    return c.Oriented(path, sameDirection);
}

} // namespace Quorvant
