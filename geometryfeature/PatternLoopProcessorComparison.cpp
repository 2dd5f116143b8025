/*
 * Decides whether two pattern loops coincide, as they stand or after a transform, and uses the
 * answer to strip duplicates from a loop list. Closed loops are compared as polygons built from
 * their cached curves, allowing for a different start corner, or as circles when they hold a
 * single curve; open loops are compared curve by curve along their paths. DeleteOverlappedLoops
 * puts a cheap box, length and count test ahead of that full comparison. The same-shape test works
 * the other way round and finds the matrices that lay one closed loop on the other.
 */
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometryfeature/CurveKey.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/XRangeSweep.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Quorvant {

namespace {

// Shared by coordinates, lengths, radii and inner angles, so a change here shifts these tests
// together.
constexpr double kSame = 1e-4;
// Wider than any tolerance of the tests run on the pairs the sweep finds.
constexpr double kSweepSlack = 1e-3;

bool Near(double a, double b)
{
    return std::fabs(a - b) <= kSame;
}

bool SamePoint(Point2D const& a, Point2D const& b)
{
    return a.IsEqual(b, kSame);
}

// The result is borrowed from e and lives only as long as the element; a null element or another
// curve type gives null.
Arc2D const* AsArc(boost::shared_ptr<ILineArc2D> const& e)
{
    return e && e->GetType() == ARC_2D ? dynamic_cast<Arc2D const*>(e.get()) : nullptr;
}

// Two single-element lists that are circles of one radius (and, with sameCentre, one
// centre).
bool SameCircles(LineArc2DList const& a, LineArc2DList const& b, bool sameCentre)
{
    if (a.size() != 1 || b.size() != 1)
        return false;
    // The sweep is not looked at, so callers must pass closed loops, where a lone arc is a full
    // circle.
    Arc2D const* x = AsArc(a.front());
    Arc2D const* y = AsArc(b.front());
    if (!x || !y || !(std::fabs(x->GetRadius() - y->GetRadius()) < kSame))
        return false;
    return !sameCentre || SamePoint(x->GetCenterPoint(), y->GetCenterPoint());
}

// Whether every point of p lies on the point of q at the same place, q read from shift s.
bool PointsMatch(Polygon2D const& p, Polygon2D const& q, size_t s)
{
    // q must have as many points as p, which SameCountAndPerimeter has settled before. With n = 4
    // and s = 3, p[0] is held against q[3] and p[1] against q[0].
    size_t const n = p.size();
    for (size_t i = 0; i < n; ++i) {
        if (!SamePoint(p[i], q[(i + s) % n]))
            return false;
    }
    return true;
}

bool SameCountAndPerimeter(Polygon2D const& p, Polygon2D const& q)
{
    return p.size() == q.size() && !(std::fabs(p.GetLength() - q.GetLength()) > kSame);
}

// Both polygons of the totally-overlapped test, after the cheap checks; a polygon that cannot
// be built is reported when warn is set.
bool PolygonsOverlap(boost::shared_ptr<LineArc2DList> const& moved, boost::shared_ptr<LineArc2DList> const& other,
                     bool warn)
{
    // Both polygons are built in the same mode, so that equal outlines give equal corners.
    boost::shared_ptr<Polygon2D> const p = FirstLoopPolygon(moved, POLY_FROM_ARC_CHORD);
    boost::shared_ptr<Polygon2D> const q = FirstLoopPolygon(other, POLY_FROM_ARC_CHORD);
    if (warn && !p)
        DebugWarner::Warn(std::string("pPoly2DList_1->size() is 0 in TwoCloseLoops_totallyOverlapped!"));
    if (warn && !q)
        DebugWarner::Warn(std::string("pPoly2DList_2->size() is 0 in TwoCloseLoops_totallyOverlapped!"));
    if (!p || !q || !SameCountAndPerimeter(*p, *q) || p->empty())
        return false;
    // Only the start corner may differ: A B C D matches C D A B at s = 2, but D C B A at no shift.
    for (size_t s = 0; s < q->size(); ++s) {
        if (PointsMatch(*p, *q, s))
            return true;
    }
    return false;
}

bool ClosedLoopsOverlap(IPatternLoop const& a, IPatternLoop const& b, Matrix2D const& m, bool warn)
{
    // Cloned because Transform works in place and would otherwise move the cached curves of loop
    // a.
    boost::shared_ptr<LineArc2DList> const moved = LoopCacheCurves(a)->Clone();
    moved->Transform(m);
    boost::shared_ptr<LineArc2DList> const other = LoopCacheCurves(b);
    if (moved->size() == 1)
        return SameCircles(*moved, *other, true);
    return PolygonsOverlap(moved, other, warn);
}

bool PathsMatch(LineArc2DList const& a, LineArc2DList const& b)
{
    if (a.size() != b.size() || std::fabs(a.GetTotalLength() - b.GetTotalLength()) > kSame)
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        ILineArc2D const& x = *a[i];
        ILineArc2D const& y = *b[i];
        if (x.GetType() != y.GetType() || !SamePoint(x.GetStartPoint(), y.GetStartPoint()) ||
            !SamePoint(x.GetEndPoint(), y.GetEndPoint()))
            return false;
        // Equal ends do not fix an arc, since arcs of different radii can share them; the centres
        // are compared as well.
        if (x.GetType() == ARC_2D) {
            Arc2D const* ax = AsArc(a[i]);
            Arc2D const* ay = AsArc(b[i]);
            if (!ax || !ay || !SamePoint(ax->GetCenterPoint(), ay->GetCenterPoint()))
                return false;
        }
    }
    return true;
}

// The confirmation of a pair that passed the quick test: the loops really lie on each other.
bool ReallyOverlapped(IPatternLoop const& a, IPatternLoop const& b)
{
    bool const aOpen = a.IsOpenPath(kSame) != 0, bOpen = b.IsOpenPath(kSame) != 0;
    if (aOpen != bOpen)
        return false;
    // Compared where they lie, with the identity matrix. A polygon that cannot be built counts as
    // no match, without a warning.
    if (!aOpen)
        return ClosedLoopsOverlap(a, b, Matrix2D(), false);
    // Only polygon loops offer an open path; an open loop of another kind is never taken as
    // overlapped.
    auto const* pa = dynamic_cast<PolygonPatternLoop const*>(&a);
    auto const* pb = dynamic_cast<PolygonPatternLoop const*>(&b);
    if (!pa || !pb)
        return false;
    LineArc2DListPtr const pathA = pa->GetPath_of_openLoop();
    LineArc2DListPtr const pathB = pb->GetPath_of_openLoop();
    if (PathsMatch(*pathA, *pathB))
        return true;
    // The same open path may be run from either end. Reverse changes the list in place, so the
    // forward comparison has to come first.
    pathB->Reverse();
    return PathsMatch(*pathA, *pathB);
}

} // namespace

// A quick test that rules pairs out but does not prove overlap. The triangles (0,0) (4,0) (0,3)
// and (0,0) (4,0) (4,3) share box, length 12 and three curves, yet differ; ReallyOverlapped
// settles such pairs.
bool PatternLoopProcessor::TwoLoopsOverlapped(IPatternLoop const& a, IPatternLoop const& b)
{
    Rect2D const ra = LoopCacheRect(a), rb = LoopCacheRect(b);
    if (!Near(ra.GetXMin(), rb.GetXMin()) || !Near(ra.GetXMax(), rb.GetXMax()) || !Near(ra.GetYMin(), rb.GetYMin()) ||
        !Near(ra.GetYMax(), rb.GetYMax()))
        return false;
    boost::shared_ptr<LineArc2DList> const ea = LoopCacheCurves(a), eb = LoopCacheCurves(b);
    return Near(ea->GetTotalLength(), eb->GetTotalLength()) && ea->size() == eb->size();
}

void PatternLoopProcessor::DeleteOverlappedLoops(PatternLoopListPtr const& loops)
{
    PatternLoopList& v = *loops;
    if (v.size() < 2)
        return;
    // Overlapping loops have boxes that agree within 1e-4.
    std::vector<BoxBounds> boxes;
    // Boxes, keys and the later flags are matched to the loops by index, so the list must not
    // change until the flags have been used.
    std::vector<CurveKey> keys(v.size());
    boxes.reserve(v.size());
    for (size_t k = 0; k < v.size(); ++k) {
        IPatternLoop const& loop = *v[k];
        Rect2D const r = LoopCacheRect(loop);
        boxes.push_back(BoxBounds{r.GetXMin(), r.GetXMax(), r.GetYMin(), r.GetYMax()});
        // What the tests read: the kind, open or closed, the cached curves (and the path of
        // an open polygon loop, made of the same curves).
        keys[k].push_back(static_cast<std::uint64_t>(loop.GetLoopType()));
        // Uses the same tolerance as ReallyOverlapped, so key and test agree on which loops are
        // open.
        keys[k].push_back(loop.IsOpenPath(kSame) ? 1 : 0);
        AppendCurvesToKey(keys[k], *LoopCacheCurves(loop));
    }
    // The quick test stands first, so polygons and paths are built only for pairs that already
    // agree in box, length and curve count.
    std::vector<char> const later = LaterOnesMatched(keys, boxes, kSweepSlack, [&](size_t i, size_t j) {
        return TwoLoopsOverlapped(*v[i], *v[j]) && ReallyOverlapped(*v[i], *v[j]);
    });
    // One pass, in order, however many go.
    size_t k = 0;
    // Flags are read by position, not by loop. The counter lives outside the lambda, so copies of
    // the predicate made by remove_if go on with one count.
    v.erase(std::remove_if(v.begin(), v.end(), [&](IPatternLoopPtr const&) { return later[k++] != 0; }), v.end());
}

// Appends one matrix for each start corner at which a, moved and turned, lies on b; mirrored fits
// are not tried. A 4 by 2 rectangle and its copy give two, a square gives four. The result is read
// from matrices, so the caller must pass it empty, and circleFlag must be preset because it is
// only ever set to true.
bool PatternLoopProcessor::TwoCloseLoops_sameShape(IPatternLoop const& a, IPatternLoop const& b,
                                                   std::vector<Matrix2D>& matrices, bool& circleFlag)
{
    boost::shared_ptr<LineArc2DList> const ea = LoopCacheCurves(a), eb = LoopCacheCurves(b);
    if (ea->size() == 1) {
        if (!SameCircles(*ea, *eb, false))
            return false;
        Matrix2D m;
        // A circle looks the same after any turn, so moving centre onto centre is enough.
        m.SetTransfer(Vector2D(AsArc(ea->front())->GetCenterPoint(), AsArc(eb->front())->GetCenterPoint()));
        matrices.push_back(m);
        circleFlag = true;
        return true;
    }

    boost::shared_ptr<Polygon2D> const p = FirstLoopPolygon(ea, POLY_FROM_ARC_CHORD);
    boost::shared_ptr<Polygon2D> const q = FirstLoopPolygon(eb, POLY_FROM_ARC_CHORD);
    if (!p || !q || !SameCountAndPerimeter(*p, *q) || p->size() < 2)
        return false;

    size_t const n = p->size();
    std::vector<double> angP(n), angQ(n);
    for (size_t i = 0; i < n; ++i) {
        // The angles do not depend on the shift, so they are computed once and then weed out
        // shifts before a matrix is built.
        angP[i] = p->GetIncludedAngle_inner(static_cast<int>(i));
        angQ[i] = q->GetIncludedAngle_inner(static_cast<int>(i));
    }
    Point2D const& p0 = (*p)[0];
    Point2D const& p1 = (*p)[1];
    for (size_t s = 0; s < n; ++s) {
        bool anglesAgree = true;
        for (size_t i = 0; i < n && anglesAgree; ++i)
            anglesAgree = Near(angP[i], angQ[(i + s) % n]);
        if (!anglesAgree)
            continue;
        Point2D const& q0 = (*q)[s];
        Point2D const& q1 = (*q)[(s + 1) % n];
        // First p0 is moved onto q0, then the edge p0-p1 is turned onto q0-q1. With p0 (0,0), p1
        // (1,0), q0 (5,5) and q1 (5,6), p1 moves to (6,5) and needs a quarter turn about q0.
        Vector2D const move(p0, q0);
        Point2D const p1Moved(p1.X() + move.X(), p1.Y() + move.Y());
        double const turn = Vector2D(q0, p1Moved).AngleTo(Vector2D(q0, q1));
        Matrix2D t, r;
        t.SetTransfer(move);
        r.SetRotateBy(q0, turn);
        // The order matters: r turns about q0, where p0 lies only after t.
        Matrix2D m = t;
        m *= r;
        bool fits = true;
        // Equal angles do not make equal sides: a 4 by 2 rectangle passes the angle test at shift
        // 1, but its long side then lies on a short one. Each corner is therefore checked.
        for (size_t i = 0; i < n && fits; ++i) {
            Point2D moved = (*p)[i];
            moved *= m;
            fits = SamePoint(moved, (*q)[(i + s) % n]);
        }
        if (fits) {
            matrices.push_back(m);
        }
    }
    return !matrices.empty();
}

bool PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(IPatternLoop const& a, IPatternLoop const& b,
                                                           Matrix2D const& m)
{
    // Only a is moved by m; unlike in ReallyOverlapped, a polygon that cannot be built is
    // reported.
    return ClosedLoopsOverlap(a, b, m, true);
}

// Paths are compared in their running direction only, so the same curves run from the other end do
// not match here.
bool PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(PolygonPatternLoop const& a, PolygonPatternLoop const& b,
                                                          Matrix2D const& m)
{
    LineArc2DListPtr const pathA = a.GetPath_of_openLoop();
    pathA->Transform(m);
    return PathsMatch(*pathA, *b.GetPath_of_openLoop());
}

} // namespace Quorvant
