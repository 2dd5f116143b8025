/*
 * Turns a corner's two patterns into line or arc primitives and supplies the steps for building a
 * cut path from them. Resolve finds the patterns by id and ResolveAt by node index; both finish in
 * SetPrimitives, and one of them must succeed before the members are used. PieceFrom makes single
 * pieces, and Oriented comes last: it empties a path with unusable coordinates and otherwise turns
 * it to the cut's direction.
 */
#include "cutfeature/CornerPath.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/PatternType.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

boost::shared_ptr<ILineArc2D> CornerPath::PrimitiveOf(IPatternPtr const& pattern)
{
    if (!pattern)
        return {};
    if (pattern->GetPatternType() == PATTERN_LINE)
        return boost::make_shared<Line2D>(pattern->GetStartPoint(), pattern->GetEndPoint());
    if (pattern->GetPatternType() == PATTERN_ARC) {
        auto const* arc = dynamic_cast<ArcPattern const*>(pattern.get());
        if (!arc)
            return {};
        // The base vector runs from the centre to the arc's start, so (0, 2) gives radius 2 and
        // start angle pi/2.
        Vector2D const base = pattern->GetBaseVector();
        return boost::make_shared<Arc2D>(pattern->GetBasePoint(), base.Length(), base.Angle(), arc->GetMoveAngle());
    }
    return {};
}

bool CornerPath::Resolve(IPatternLoopPtr const& anyLoop, ICorner const& c)
{
    loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(anyLoop);
    if (!loop)
        return false;
    pattern1 = loop->GetPatByPatID(c.GetFirstPatID());
    pattern2 = loop->GetPatByPatID(c.GetSecondPatID());
    // Clears what an earlier ResolveAt stored; -1 makes ArrivesOnFirst ask the loop.
    m_arrivesOnFirst[0] = m_arrivesOnFirst[1] = -1;
    return SetPrimitives();
}

bool CornerPath::ResolveAt(PolygonPatternLoopPtr const& polygon, int k)
{
    loop = polygon;
    int const n = static_cast<int>(loop->GetLoopNodes()->size());
    if (n == 0 || k < 0 || k >= n)
        return false;
    // Adding n keeps the index from going negative: with n = 4 and k = 0 the previous node is 3.
    pattern1 = loop->GetPatByNodeIdx((k + n - 1) % n);
    pattern2 = loop->GetPatByNodeIdx(k);
    if (!pattern1 || !pattern2)
        return false;
    // Pattern 2 follows pattern 1 here; pattern 1 follows pattern 2 only in a loop of two.
    m_arrivesOnFirst[1] = 1;
    m_arrivesOnFirst[0] = loop->GetPatByNodeIdx((k + 1) % n)->GetID() == pattern1->GetID() ? 1 : 0;
    return SetPrimitives();
}

bool CornerPath::SetPrimitives()
{
    prim1 = PrimitiveOf(pattern1);
    prim2 = PrimitiveOf(pattern2);
    // A missing pattern gives an empty primitive, so this check also covers the ids read next.
    if (!prim1 || !prim2)
        return false;
    corner = loop->GetPatCrossPt(pattern1->GetID(), pattern2->GetID());
    return true;
}

double CornerPath::HeadingAt(ILineArc2D const& prim, Point2D const& pt, bool arriving)
{
    if (auto const* line = dynamic_cast<Line2D const*>(&prim))
        return line->GetHeadingAt(pt, arriving);
    // The primitive must be a line or an arc, the two kinds PrimitiveOf makes, because this cast
    // is unchecked.
    return static_cast<Arc2D const&>(prim).GetHeadingAt(pt, arriving);
}

boost::shared_ptr<ILineArc2D> CornerPath::PieceFrom(ILineArc2D const& prim, Point2D const& pt, double heading,
                                                    double len, bool wantOnArc)
{
    auto const* arc = dynamic_cast<Arc2D const*>(&prim);
    if (!arc)
        return boost::make_shared<Line2D>(pt, pt + Vector2D(std::cos(heading), std::sin(heading)) * len);
    Point2D const centre = arc->GetCenterPoint();
    double const r = arc->GetRadius();
    double const start = Vector2D(centre, pt).Angle();
    // A length of 1 on radius 2 sweeps 0.5, or -0.5 for a heading of zero or below.
    double sweep = len / r;
    if (heading <= 0)
        sweep = -sweep;
    auto piece = boost::make_shared<Arc2D>(centre, r, start, sweep);
    if (OnPrimitive(prim, piece->GetEndPoint()) != wantOnArc)
        piece = boost::make_shared<Arc2D>(centre, r, start, -sweep);
    return piece;
}

bool CornerPath::ArrivesOnFirst(int sameDirection) const
{
    // The answer stored by ResolveAt saves the search through the loop.
    if (m_arrivesOnFirst[sameDirection ? 1 : 0] >= 0)
        return m_arrivesOnFirst[sameDirection ? 1 : 0] == 1;
    // In a loop running from pattern 1 to pattern 2, flag 1 arrives on pattern 1. With flag 0 the
    // cut runs backwards and arrives on pattern 2, unless pattern 1 also follows pattern 2.
    if (sameDirection) {
        IPatternPtr const next = loop->GetNextPat(pattern1);
        return next && next->GetID() == pattern2->GetID();
    }
    IPatternPtr const next = loop->GetNextPat(pattern2);
    return next && next->GetID() == pattern1->GetID();
}

bool CornerPath::IsFinite(LineArc2DList const& path)
{
    for (auto const& e : path) {
        for (Point2D const& p : {e->GetStartPoint(), e->GetEndPoint()})
            if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
                return false;
    }
    return true;
}

LineArc2DListPtr CornerPath::Oriented(LineArc2DListPtr path, int sameDirection) const
{
    // FitsAt and CheckCornerVal read the empty list as a value that does not fit.
    if (!IsFinite(*path))
        return boost::make_shared<LineArc2DList>();
    if (!ArrivesOnFirst(sameDirection))
        path->Reverse();
    return path;
}

} // namespace Quorvant
