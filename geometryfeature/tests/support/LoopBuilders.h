#pragma once
// Test-only builders of loop geometry, shared by the loop tests and benchmarks:
//  - Line, Arc, ArcOnChord: patterns with their caches filled;
//  - ChainOfPoints, LoopOf, PointLoop, SquareLoop, HalfCircleLoop: chains of patterns and
//    polygon loops over them, the follow flags worked out from the touching ends;
//  - RoundPoints: the n corners of a regular polygon, counter-clockwise from angle 0;
//  - RandomStarPoints, WithShallowArcs: seeded simple polygons (star-shaped around their
//    centre) and the same with some sides bowed into shallow arcs;
//  - ShuffledOrder, Reversed, WithRandomDirections: seeded shufflers of the order and the
//    direction of patterns, for builders that must not depend on either.
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace Quorvant::Testing {

using PatternVector = std::vector<IPatternPtr>;

inline LinePatternPtr Line(Point2D const& from, Point2D const& to)
{
    LinePatternPtr p = boost::make_shared<LinePattern>(from, to);
    p->UpdateCache();
    return p;
}

inline ArcPatternPtr Arc(Point2D const& centre, double radius, double startAngle, double sweep)
{
    ArcPatternPtr p = boost::make_shared<ArcPattern>(centre, radius, startAngle, sweep);
    p->UpdateCache();
    return p;
}

// The arc from `from` to `to` with the signed sweep (counter-clockwise positive, 0 < |sweep|
// < 2pi); its centre lies left of the chord for a positive sweep.
inline ArcPatternPtr ArcOnChord(Point2D const& from, Point2D const& to, double sweep)
{
    Vector2D const chord(from, to);
    double const half = chord.Length() / 2;
    Point2D const mid((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2);
    Vector2D const normal = Vector2D(-chord.Y(), chord.X()) / chord.Length();
    Point2D const centre = mid + normal * (half / std::tan(sweep / 2));
    return Arc(centre, centre.DistanceTo(from), Vector2D(centre, from).Angle(), sweep);
}

// Lines through consecutive points; closed adds the line from the last point to the first.
inline PatternVector ChainOfPoints(std::vector<Point2D> const& pts, bool closed)
{
    PatternVector chain;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        chain.push_back(Line(pts[i], pts[i + 1]));
    if (closed && pts.size() > 2)
        chain.push_back(Line(pts.back(), pts.front()));
    return chain;
}

// A polygon loop over patterns in chain order, whatever each pattern's own direction: node
// 0 runs towards its neighbour, every later node from the previous node's end.
inline PolygonPatternLoopPtr LoopOf(PatternVector const& chain, double tol = 1e-4)
{
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    if (chain.empty())
        return loop;
    int first = 1;
    if (chain.size() > 1) {
        Point2D const s = chain[0]->GetStartPoint();
        first = s.IsEqual(chain[1]->GetStartPoint(), tol) || s.IsEqual(chain[1]->GetEndPoint(), tol) ? 0 : 1;
    }
    loop->AppendPattern(chain[0], first);
    for (size_t i = 1; i < chain.size(); ++i)
        loop->AppendPattern(chain[i], chain[i]->GetStartPoint().IsEqual(loop->GetEndPt(), tol) ? 1 : 0);
    return loop;
}

inline PolygonPatternLoopPtr PointLoop(std::vector<Point2D> const& pts, bool closed = true)
{
    return LoopOf(ChainOfPoints(pts, closed));
}

// The square with its lower-left corner at corner, counter-clockwise from the corner or,
// with ccw false, clockwise.
inline PolygonPatternLoopPtr SquareLoop(Point2D const& corner = Point2D(), double side = 10, bool ccw = true)
{
    double const x = corner.X(), y = corner.Y();
    std::vector<Point2D> pts{corner, Point2D(x + side, y), Point2D(x + side, y + side), Point2D(x, y + side)};
    if (!ccw)
        std::reverse(pts.begin() + 1, pts.end());
    return PointLoop(pts);
}

// Two half circles of sweep +pi (ccw) or -pi, both with flag 1.
inline PolygonPatternLoopPtr HalfCircleLoop(Point2D const& centre = Point2D(), double radius = 5, bool ccw = true)
{
    double const s = ccw ? MathEx::PI : -MathEx::PI;
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(Arc(centre, radius, 0, s), 1);
    loop->AppendPattern(Arc(centre, radius, s, s), 1);
    return loop;
}

inline std::vector<Point2D> RoundPoints(int n, double radius, Point2D const& centre = Point2D())
{
    std::vector<Point2D> pts;
    for (int i = 0; i < n; ++i) {
        double const a = MathEx::TWO_PI * i / n;
        pts.emplace_back(centre.X() + radius * std::cos(a), centre.Y() + radius * std::sin(a));
    }
    return pts;
}

// n points counter-clockwise around centre at sorted random angles and random radii in
// [rMin, rMax]: a simple polygon, convex or not.
inline std::vector<Point2D> RandomStarPoints(std::mt19937_64& rng, int n, Point2D const& centre = Point2D(),
                                             double rMin = 60, double rMax = 100)
{
    std::uniform_real_distribution<double> angle(0, MathEx::TWO_PI), radius(rMin, rMax);
    std::vector<double> angles(static_cast<size_t>(n));
    for (double& a : angles)
        a = angle(rng);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end(), [](double a, double b) { return b - a < 1e-3; }),
                 angles.end());
    std::vector<Point2D> pts;
    for (double a : angles) {
        double const r = radius(rng);
        pts.emplace_back(centre.X() + r * std::cos(a), centre.Y() + r * std::sin(a));
    }
    return pts;
}

// The closed polygon through pts with about `fraction` of its sides bowed into arcs of a
// sweep up to maxSweep either way.
inline PatternVector WithShallowArcs(std::vector<Point2D> const& pts, std::mt19937_64& rng, double fraction,
                                     double maxSweep = 0.3)
{
    std::uniform_real_distribution<double> pick(0, 1), sweep(0.05, maxSweep);
    PatternVector chain;
    for (size_t i = 0; i < pts.size(); ++i) {
        Point2D const& a = pts[i];
        Point2D const& b = pts[(i + 1) % pts.size()];
        if (pick(rng) < fraction)
            chain.push_back(ArcOnChord(a, b, pick(rng) < 0.5 ? sweep(rng) : -sweep(rng)));
        else
            chain.push_back(Line(a, b));
    }
    return chain;
}

inline PatternVector ShuffledOrder(PatternVector patterns, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::shuffle(patterns.begin(), patterns.end(), rng);
    return patterns;
}

// A new line or arc over the same points, run the other way; other kinds are returned as
// they are.
inline IPatternPtr Reversed(IPatternPtr const& p)
{
    if (p->GetPatternType() == PATTERN_LINE)
        return Line(p->GetEndPoint(), p->GetStartPoint());
    if (ArcPatternPtr arc = boost::dynamic_pointer_cast<ArcPattern>(p))
        return Arc(arc->GetBasePoint(), arc->GetRadius(), arc->GetEndAngle(), -arc->GetMoveAngle());
    return p;
}

// Each pattern replaced by its reverse with probability one half.
inline PatternVector WithRandomDirections(PatternVector const& patterns, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::bernoulli_distribution flip(0.5);
    PatternVector out;
    for (IPatternPtr const& p : patterns)
        out.push_back(flip(rng) ? Reversed(p) : p);
    return out;
}

} // namespace Quorvant::Testing
