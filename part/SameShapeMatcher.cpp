/*
 * Tests whether one rigid motion carries a part onto another, and uses that test to reduce a part
 * list to one entry per shape. A comparison starts with cheap rejections, goes on to the outer
 * loops, and ends with a list of candidate matrices tried against the inner loops. When the outer
 * loops do not settle the rotation, candidates come from rays around the outer centre: they are
 * collected, sorted by angle, reduced to turns and lengths, and matched cyclically. The sorting
 * must come before the turns are taken, because a turn is measured between neighbours. No state is
 * kept between calls; counters and results go through the caller's arguments.
 */
#include "part/SameShapeMatcher.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "utility/DebugWarner.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorvant {

namespace {

// The centre of a loop: the centre of a loop of one arc, else the centre of gravity of the
// first polygon of its lines and arcs; none (after the warning) without a polygon.
std::optional<Point2D> LoopCentre(IPatternLoop const& loop, char const* warning)
{
    boost::shared_ptr<LineArc2DList> const curves = LoopCacheCurves(loop);
    if (curves->size() == 1 && curves->front() && curves->front()->GetType() == ARC_2D) {
        if (auto const* arc = dynamic_cast<Arc2D const*>(curves->front().get()))
            return arc->GetCenterPoint();
    }
    // An empty curve list skips the builder and falls into the same warning as a failed build.
    boost::shared_ptr<Poly2DList> const polygons =
        curves->empty() ? boost::shared_ptr<Poly2DList>()
                        : PolygonBuilder::BuildPolyListFromLineArc(curves, SameShapeMatcher::ArcTolerance,
                                                                   POLY_FROM_ARC_TANGENT);
    if (!polygons || polygons->empty() || !polygons->front()) {
        DebugWarner::Warn(std::string(warning));
        return std::nullopt;
    }
    return polygons->front()->GetGravityPt();
}

double RayAngle(GravityRay const& ray)
{
    return MathEx::GetUnsignedAng(ray.Direction().Angle(), SameShapeMatcher::AngleTolerance);
}

// Sorts by angle; rays whose angles differ by less than Tolerance are ordered by length. Angles
// 1.00000 and 1.00005 count as equal, so the shorter ray comes first.
bool RayBefore(GravityRay const& a, GravityRay const& b)
{
    double const angA = RayAngle(a), angB = RayAngle(b);
    if (angA < angB - SameShapeMatcher::Tolerance)
        return true;
    return std::fabs(angA - angB) < SameShapeMatcher::Tolerance && a.Length() < b.Length();
}

bool ClosedOverlap(IPatternLoop const& a, IPatternLoop const& b, Matrix2D const& m)
{
    return PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(a, b, m);
}

// The open test needs the concrete loop type, so a loop of another type counts as not overlapping.
bool OpenOverlap(IPatternLoop const& a, IPatternLoop const& b, Matrix2D const& m)
{
    auto const* pa = dynamic_cast<PolygonPatternLoop const*>(&a);
    auto const* pb = dynamic_cast<PolygonPatternLoop const*>(&b);
    return pa && pb && PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(*pa, *pb, m);
}

// The box of the rectangle's corners carried by m.
Rect2D MovedBox(Rect2D const& r, Matrix2D const& m)
{
    // All four corners are carried because a rotation can make a different one extreme. The
    // rectangle (0,0)-(2,1) turned a quarter counterclockwise about the origin gives x from -1 to
    // 0 and y from 0 to 2. At oblique angles the box is larger than the loop needs, which costs
    // extra overlap tests but loses no pair.
    Point2D corners[] = {r.GetLeftBottomPt(), r.GetRightBottomPt(), r.GetLeftTopPt(),
                         Point2D(r.GetXMax(), r.GetYMax())};
    for (Point2D& corner : corners)
        corner *= m;
    Rect2D box(corners[0], corners[0]);
    for (Point2D const& corner : corners) {
        box.SetXMin(std::min(box.GetXMin(), corner.X()));
        box.SetXMax(std::max(box.GetXMax(), corner.X()));
        box.SetYMin(std::min(box.GetYMin(), corner.Y()));
        box.SetYMax(std::max(box.GetYMax(), corner.Y()));
    }
    return box;
}

// Whether two loops may overlap: the points that the overlap tests pair (polygon vertices and
// path ends, on or within 1e-4 of the curves) lie in the loops' rectangles, so rectangles
// farther apart than the tolerance never hold a pair. The slack covers the rounding of the
// carried corners.
bool BoxesMeet(Rect2D const& a, Rect2D const& b)
{
    // This comes to 0.0011: boxes 0.001 apart still go to the overlap test, boxes 0.002 apart do
    // not.
    constexpr double reach = SameShapeMatcher::Tolerance + 1e-3;
    return !(a.GetXMin() > b.GetXMax() + reach || b.GetXMin() > a.GetXMax() + reach ||
             a.GetYMin() > b.GetYMax() + reach || b.GetYMin() > a.GetYMax() + reach);
}

// Every loop of as has a partner in bs (searched in bs's order; one may serve several). Pairs
// whose rectangles lie apart under m are passed over: their overlap test would answer no.
template <class Overlap>
bool AllPartnered(PatternLoopList const& as, std::vector<Rect2D> const& aRects, PatternLoopList const& bs,
                  std::vector<Rect2D> const& bRects, Matrix2D const& m, Overlap overlap, SameShapeStats* stats)
{
    // Each rectangle list must run parallel to its loop list, since both are read by the same
    // index. An empty list on the first side is fully partnered.
    for (size_t i = 0; i < as.size(); ++i) {
        Rect2D const moved = MovedBox(aRects[i], m);
        bool partnered = false;
        for (size_t j = 0; j < bs.size() && !partnered; ++j) {
            if (!BoxesMeet(moved, bRects[j]))
                continue;
            // Counts only the tests that really run, not the pairs passed over by their boxes.
            if (stats)
                ++stats->overlapTests;
            partnered = overlap(*as[i], *bs[j], m);
        }
        if (!partnered)
            return false;
    }
    return true;
}

} // namespace

GravityRayList SameShapeMatcher::CalcGravityRayData(IPatternLoop const* outer, PatternLoopList const* closed,
                                                    PatternLoopList const* open, bool* valid)
{
    bool const noClosed = !closed || closed->empty();
    bool const noOpen = !open || open->empty();
    // This only warns. With a usable outer centre the function goes on and returns an empty list
    // that is still valid, which MatricesByRays treats differently from a failure.
    if (noClosed && noOpen)
        DebugWarner::Warn(std::string("A part needs closed or open inner loops in CalcGravityRayData function!"));
    // The flag is only ever cleared here, never set to true, so the caller must initialise it to
    // true.
    auto failed = [valid]() {
        if (valid)
            *valid = false;
        return GravityRayList();
    };
    std::optional<Point2D> const centre =
        outer ? LoopCentre(*outer, "pPoly2DList1->size() is 0 in CalcGravityRayData function!") : std::nullopt;
    if (!centre)
        return failed();
    Point2D const c0 = *centre;

    std::vector<Point2D> closedCentres;
    // The loop runs on after a failure, so that each closed loop without a polygon gets its own
    // warning before the part is given up.
    bool allCentres = true;
    if (!noClosed) {
        for (IPatternLoopPtr const& loop : *closed) {
            std::optional<Point2D> const c =
                loop ? LoopCentre(*loop, "pPoly2DList2->size() is 0 in CalcGravityRayData function!") : std::nullopt;
            if (c)
                closedCentres.push_back(*c);
            else
                allCentres = false;
        }
    }
    if (!allCentres)
        return failed();

    GravityRayList rays;
    if (!noOpen) {
        for (IPatternLoopPtr const& loop : *open) {
            auto const* polygonLoop = dynamic_cast<PolygonPatternLoop const*>(loop.get());
            LineArc2DListPtr const path = polygonLoop ? polygonLoop->GetPath_of_openLoop() : LineArc2DListPtr();
            if (!path || path->empty() || !path->front() || !path->back())
                return failed();
            // Each open loop gives two rays, to the start of its first curve and to the end of its
            // last.
            rays.push_back(GravityRay{c0, path->front()->GetStartPoint()});
            rays.push_back(GravityRay{c0, path->back()->GetEndPoint()});
        }
    }
    // Index k also addresses the closed list: the return above guarantees that every closed loop
    // added exactly one centre, in order.
    for (size_t k = 0; k < closedCentres.size(); ++k) {
        Point2D const& c = closedCentres[k];
        // A ray to a centre that coincides with the outer one would have no usable direction, so
        // the ends of the loop's curves stand in for it. A concentric square of four lines gives
        // eight rays, two for each line. A concentric loop of a single curve, such as a full
        // circle, gives none.
        if (std::fabs(c.Y() - c0.Y()) + std::fabs(c.X() - c0.X()) < Tolerance) {
            boost::shared_ptr<LineArc2DList> const curves = LoopCacheCurves(*(*closed)[k]);
            if (curves->size() > 1) {
                for (auto const& element : *curves) {
                    rays.push_back(GravityRay{c0, element->GetStartPoint()});
                    rays.push_back(GravityRay{c0, element->GetEndPoint()});
                }
            }
        } else {
            rays.push_back(GravityRay{c0, c});
        }
    }
    std::stable_sort(rays.begin(), rays.end(), RayBefore);
    return rays;
}

// Reduces sorted rays to values that do not change when the part is moved or turned, so two parts
// can be compared by them. turns[i] is the angle from ray i to the next, and the last ray wraps
// round to the first: rays at 0, 90 and 180 degrees have turns of 90, 90 and 180.
PartShape::Rays SameShapeMatcher::MakeRays(GravityRayList rays, bool valid)
{
    PartShape::Rays out;
    out.valid = valid;
    out.rays = std::move(rays);
    size_t const n = out.rays.size();
    out.turns.resize(n);
    out.lengths.resize(n);
    for (size_t i = 0; i < n; ++i) {
        size_t const j = i + 1 == n ? 0 : i + 1;
        out.turns[i] =
            MathEx::GetUnsignedAng(out.rays[i].Direction().AngleTo(out.rays[j].Direction()), AngleTolerance);
        out.lengths[i] = out.rays[i].Length();
    }
    return out;
}

std::vector<Matrix2D> SameShapeMatcher::MatricesByRays(PartShape::Rays const& a, PartShape::Rays const& b,
                                                       bool& noRays)
{
    noRays = false;
    std::vector<Matrix2D> result;
    // An invalid side returns no matrix and leaves noRays false, so SameShape gets no candidate.
    // Two valid parts without rays set noRays instead, and SameShape then falls back on an
    // outer-loop matrix.
    if (!a.valid || !b.valid)
        return result;
    if (a.rays.empty() && b.rays.empty()) {
        noRays = true;
        return result;
    }
    size_t const n = a.rays.size();
    if (b.rays.size() != n)
        return result;
    // Tries each ray of b as the partner of a's first ray. With equal lengths, turns 90, 90, 180
    // against 180, 90, 90 agree at r = 1. A symmetric pattern agrees several times: four equal
    // rays a quarter turn apart give four matrices.
    for (size_t r = 0; r < n; ++r) {
        bool agree = true;
        for (size_t i = 0; i < n && agree; ++i) {
            size_t const k = (i + r) % n;
            agree = std::fabs(a.turns[i] - b.turns[k]) < Tolerance && std::fabs(a.lengths[i] - b.lengths[k]) < Tolerance;
        }
        if (!agree)
            continue;
        // One pair of rays fixes the motion, as the agreeing turns and lengths place the others.
        // The shift brings the ray starts together first; the angle is then measured from the
        // shifted ray and turned about b's start, so the order of the two steps matters. No
        // mirroring is ever produced.
        GravityRay const& ra = a.rays[0];
        GravityRay const& rb = b.rays[r];
        Vector2D const move(ra.start, rb.start);
        Point2D const moved(ra.end.X() + move.X(), ra.end.Y() + move.Y());
        Matrix2D m, turn;
        m.SetTransfer(move);
        turn.SetRotateBy(rb.start, Vector2D(rb.start, moved).AngleTo(Vector2D(rb.start, rb.end)));
        m *= turn;
        result.push_back(m);
    }
    return result;
}

std::vector<Matrix2D> SameShapeMatcher::CalcMatrix_by_innerLoops(IPatternLoop const* outerA,
                                                                 PatternLoopList const* closedA,
                                                                 PatternLoopList const* openA,
                                                                 IPatternLoop const* outerB,
                                                                 PatternLoopList const* closedB,
                                                                 PatternLoopList const* openB, bool& noRays)
{
    bool validA = true, validB = true;
    GravityRayList raysA = CalcGravityRayData(outerA, closedA, openA, &validA);
    GravityRayList raysB = CalcGravityRayData(outerB, closedB, openB, &validB);
    return MatricesByRays(MakeRays(std::move(raysA), validA), MakeRays(std::move(raysB), validB), noRays);
}

bool SameShapeMatcher::SameShape(PartShape const& a, PartShape const& b, Matrix2D& out, SameShapeStats* stats)
{
    if (stats)
        ++stats->partPairs;
    if (!a.Outer() || !b.Outer())
        return false;
    // The cheap tests first; each answers no only where the outer-loop comparison would too.
    if (a.Closed().size() != b.Closed().size() || a.Open().size() != b.Open().size())
        return false;
    if (!a.OuterMayMatch(b))
        return false;
    std::vector<Matrix2D> matrices;
    bool ambiguous = false;
    if (stats)
        ++stats->outerComparisons;
    if (!PatternLoopProcessor::TwoCloseLoops_sameShape(*a.Outer(), *b.Outer(), matrices, ambiguous) ||
        matrices.empty())
        return false;
    if (!a.HasInnerLoops()) {
        out = matrices.front();
        return true;
    }
    std::vector<Matrix2D> candidates;
    // A single unambiguous matrix is the only possible motion, so the rays are not consulted.
    if (matrices.size() == 1 && !ambiguous) {
        candidates.push_back(matrices.front());
    } else {
        bool noRays = false;
        for (Matrix2D const& m : MatricesByRays(a.GetRays(), b.GetRays(), noRays)) {
            // The rays alone do not see the outer loop: a matrix of theirs counts only where it
            // carries the outer loop onto the other's too.
            if (stats)
                ++stats->overlapTests;
            if (PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*a.Outer(), *b.Outer(), m))
                candidates.push_back(m);
        }
        // Neither part has a ray, for example a disc with one concentric round hole. The rays
        // cannot choose a rotation, so the first outer-loop matrix is tried.
        if (noRays)
            candidates.push_back(matrices.front());
    }
    // The first candidate that partners both closed and open loops wins. out is written only on
    // success, so a failed comparison leaves the caller's matrix alone.
    for (Matrix2D const& m : candidates) {
        if (AllPartnered(a.Closed(), a.ClosedRects(), b.Closed(), b.ClosedRects(), m, ClosedOverlap, stats) &&
            AllPartnered(a.Open(), a.OpenRects(), b.Open(), b.OpenRects(), m, OpenOverlap, stats)) {
            out = m;
            return true;
        }
    }
    return false;
}

PartListPtr SameShapeMatcher::Merge(PartList const* parts, SameShapeMatrixMap& matrices, SameShapeStats* stats)
{
    auto result = boost::make_shared<PartList>();
    if (!parts)
        return result;
    // kept[k] is the shape of (*result)[k]; the two lists must grow together, because the id for
    // the matrix is looked up by that index.
    std::vector<PartShape> kept;
    for (PartPtr const& part : *parts) {
        PartShape shape(part ? part->GetCadData().get() : nullptr);
        bool merged = false;
        // A part is compared with the kept parts only, in list order, and joins the first that
        // matches.
        for (size_t k = 0; k < kept.size() && !merged; ++k) {
            Matrix2D m;
            if (SameShape(kept[k], shape, m, stats)) {
                // Matrices are appended and the map is not cleared first, so entries the caller
                // passed in remain. A part that nothing later matches gets no entry.
                matrices[(*result)[k]->GetID()].push_back(m);
                merged = true;
            }
        }
        if (!merged) {
            result->push_back(part);
            kept.push_back(std::move(shape));
        }
    }
    return result;
}

} // namespace Quorvant
