// Corners of loops and well-spread sample points on them, for start cuts, corner leads and
// interference checks. Standard and array loops are read through a polygon loop of the same
// outline (an array through its first instance).
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometrybase/Point2DList.h"
#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/StdPatternLoop.h"
#include "utility/MathEx.h"

#include <array>
#include <cmath>

namespace Quorvant {

namespace {

double const PI = MathEx::PI;

// The first instance of an array loop's array; empty for other loops.
IPatternPtr FirstInstance(IPatternLoop const& loop)
{
    if (loop.GetLoopType() != LOOP_ARRAY || loop.GetLoopNodes()->empty())
        return IPatternPtr();
    auto array = boost::dynamic_pointer_cast<IArrayPattern>(loop.GetPatByNodeIdx(0));
    return array ? array->GetFirstInst() : IPatternPtr();
}

// The loop as a polygon loop; converted tells a standard or array loop's equivalent.
struct PolygonView {
    // The loop itself for a polygon loop, a newly built one for the others; null when the loop is
    // of no handled kind or nothing could be built, so users test it first.
    PolygonPatternLoopPtr poly;
    bool converted = false;
};

PolygonView ViewOf(IPatternLoopPtr const& loop)
{
    PolygonView v;
    if (auto poly = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop)) {
        v.poly = poly;
        return v;
    }
    if (auto std = boost::dynamic_pointer_cast<StdPatternLoop>(loop))
        v.poly = PatternLoopBuilder::BuildPolygonPatternLoop_byStdPatternLoop(*std);
    else if (auto array = boost::dynamic_pointer_cast<ArrayPatternLoop>(loop))
        v.poly = PatternLoopBuilder::BuildPolygonPatternLoop_byArrayPatternLoop(*array);
    v.converted = v.poly != nullptr;
    return v;
}

// On a hit pt is replaced by the exact corner, on a miss it is left alone. A caller that still
// needs its own point must pass a copy. A loop of one node has no join and so no corner.
bool CornerAt(PolygonView const& v, Point2D& pt)
{
    if (!v.poly || v.poly->GetLoopNodes()->size() < 2)
        return false;
    int const idx = v.poly->GetCtrlPtIndex(pt);
    if (idx < 0)
        return false;
    pt = v.poly->GetCtrlPt(idx);
    return true;
}

// With a direction given (that of the loop itself), a polygon loop does not compute its own.
double AngleAt(PolygonView const& v, Point2D const& pt, tagDirection const* direction = nullptr)
{
    // PI stands for going straight on, so a point that is no corner never looks sharp to the
    // caller.
    if (!v.poly || v.poly->GetLoopNodes()->empty())
        return PI;
    int const idx = v.poly->GetCtrlPtIndex(pt);
    if (idx < 0)
        return PI;
    // A converted loop was built anew and may run another way, so the direction given for the
    // original is not applied to it.
    return direction && !v.converted ? v.poly->GetTwoPatInsideAng(idx, *direction) : v.poly->GetTwoPatInsideAng(idx);
}

// The box the samples are taken around: the first instance's for an array loop.
Rect2D ReferenceBox(IPatternLoopPtr const& loop)
{
    // The whole array's box would centre the rays between instances, while CastRay aims at the
    // first instance only.
    if (IPatternPtr const first = FirstInstance(*loop))
        return first->GetCacheData()->GetRect();
    PatternLoopCachePtr const cache = loop->GetCacheData();
    return cache ? cache->GetLoopRect() : Rect2D();
}

struct Square {
    double l, r, b, t;
};

// Half the side is half of width plus height, which leaves a margin around the box for the rays to
// start from. For x 0..4 and y 0..2 the centre is (2, 1) and half is 3, giving x -1..5 and y
// -2..4.
Square SquareAround(Rect2D const& box)
{
    double const cx = (box.GetXMin() + box.GetXMax()) / 2;
    double const cy = (box.GetYMin() + box.GetYMax()) / 2;
    double const half = (box.GetXMax() - box.GetXMin() + box.GetYMax() - box.GetYMin()) / 2;
    return Square{cx - half, cx + half, cy - half, cy + half};
}

// The hit of the ray from start at angle ray on the loop (on its first instance for an array
// loop), else the nearest loop point; node 0 for an array loop.
void CastRay(IPatternLoopPtr const& loop, PolygonView const& view, Point2D const& start, double ray, Point2D& pt,
             int& nodeIdx)
{
    IPatternLoopPtr const target = loop->GetLoopType() == LOOP_ARRAY && view.poly ? view.poly : loop;
    Matrix2D const identity;
    // The reset is what makes a miss visible: an index still at -1 after the ray test leads to the
    // nearest-point search.
    nodeIdx = -1;
    target->GetClosestCrossPt(start, ray, identity, pt, nodeIdx);
    if (nodeIdx == -1)
        target->GetClosestPt(start, pt, nodeIdx, identity);
    // The index found counts nodes of the polygon view; the array loop itself holds its array at
    // node 0, and callers look the index up there.
    if (loop->GetLoopType() == LOOP_ARRAY)
        nodeIdx = 0;
}

// The element of the pattern's expansion that holds pt (the first instance's for an array);
// empty when none does.
boost::shared_ptr<ILineArc2D> ElementAt(IPatternPtr const& pattern, Point2D const& pt)
{
    if (!pattern)
        return boost::shared_ptr<ILineArc2D>();
    PatternPosition second;
    PatternPosition const pos = pattern->GetPatternPositionByPoint(pt, second);
    IPatternPtr source = pattern;
    if (pattern->IsArrayPat()) {
        auto array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
        source = array ? array->GetFirstInst() : IPatternPtr();
    }
    if (!source || pos.GetIndex() < 0)
        return boost::shared_ptr<ILineArc2D>();
    // The index was found on pattern but is used on source's list, so it is checked against that
    // list's length.
    LineArc2DList const& elems = *source->GetCacheData()->GetLineArc2DList();
    if (static_cast<size_t>(pos.GetIndex()) >= elems.size())
        return boost::shared_ptr<ILineArc2D>();
    return elems[static_cast<size_t>(pos.GetIndex())];
}

} // namespace

// Returns 1 with pt set exactly onto the corner, or 0 with pt unchanged.
int PatternLoopProcessor::PtAtLoopCorner(IPatternLoopPtr const& loop, Point2D& pt)
{
    return CornerAt(ViewOf(loop), pt) ? 1 : 0;
}

// PI is returned both for a straight join and for a point that is no corner; PtAtLoopCorner tells
// the two apart.
double PatternLoopProcessor::GetAngAtLoopCorner(IPatternLoopPtr const& loop, Point2D const& pt)
{
    return AngleAt(ViewOf(loop), pt);
}

double PatternLoopProcessor::GetAngAtLoopCorner(IPatternLoopPtr const& loop, Point2D const& pt, tagDirection direction)
{
    return AngleAt(ViewOf(loop), pt, &direction);
}

// At a corner two pieces meet; given one of them, this finds the other. In a polygon loop that is
// the neighbouring pattern, otherwise another position on the same pattern. When no answer is
// found the outputs keep their old values, so the caller should preset them.
void PatternLoopProcessor::GetNextCornerGeomPos(IPatternLoopPtr const& loop, Point2D const& pt, int64_t patternID,
                                                PatternPosition const& pos, int64_t& nextPatternID,
                                                PatternPosition& nextPos)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    if (nodes.empty())
        return;
    PatternPosition second;
    if (auto poly = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop)) {
        int const idx = poly->GetCtrlPtIndex(pt);
        // An open loop has no connection after its last node.
        if (idx < 0 || (poly->IsOpenPath(1e-4) && static_cast<size_t>(idx) + 1 >= nodes.size()))
            return;
        int64_t id1 = 0, id2 = 0;
        poly->GetTwoPatAtConPt(idx, id1, id2);
        int64_t other = 0;
        // The given pattern must be one of the two that meet at pt, or there is no other side to
        // name.
        if (patternID == id1)
            other = id2;
        else if (patternID == id2)
            other = id1;
        else
            return;
        IPatternPtr const p = poly->GetPatByPatID(other);
        if (!p)
            return;
        nextPos = p->GetPatternPositionByPoint(pt, second);
        nextPatternID = other;
        return;
    }
    nextPatternID = patternID;
    // Here the corner lies within one pattern, so the point can have two positions on it; the one
    // that differs from pos is returned.
    PatternPosition const primary = loop->GetPatByNodeIdx(0)->GetPatternPositionByPoint(pt, second);
    // The percent is compared exactly, so pos should come from GetPatternPositionByPoint for this
    // point. A slightly different value would give primary back, even if that is the side the
    // caller came from.
    bool const same = primary.GetIndex() == pos.GetIndex() && primary.GetPercent() == pos.GetPercent();
    nextPos = same ? second : primary;
}

// The angle must equal one of the eight table entries exactly, so build it from the same multiples
// of PI / 4. Any other value casts from the origin at ray 0.
void PatternLoopProcessor::GetFst8PercentPt(IPatternLoopPtr const& loop, double angle, Point2D& pt, int& nodeIdx)
{
    Square const sq = SquareAround(ReferenceBox(loop));
    double const mx = (sq.r + sq.l) / 2, my = (sq.t + sq.b) / 2;
    // angle is the side asked for, from the start on the square, ray the direction back. Because
    // the outline is a square, the corner rays at odd multiples of PI / 4 pass through its centre,
    // as the others do. For the box 0..4 by 0..2, angle 0 starts at (5, 1) and heads left.
    struct Start {
        double angle;
        Point2D from;
        double ray;
    };
    std::array<Start, 8> const starts{{
        {0, Point2D(sq.r, my), PI},
        {PI / 4, Point2D(sq.r, sq.t), 5 * PI / 4},
        {PI / 2, Point2D(mx, sq.t), 3 * PI / 2},
        {3 * PI / 4, Point2D(sq.l, sq.t), 7 * PI / 4},
        {PI, Point2D(sq.l, my), 0},
        {5 * PI / 4, Point2D(sq.l, sq.b), PI / 4},
        {3 * PI / 2, Point2D(mx, sq.b), PI / 2},
        {7 * PI / 4, Point2D(sq.r, sq.b), 3 * PI / 4},
    }};
    Point2D from(0, 0);
    double ray = 0;
    for (Start const& s : starts) {
        if (angle == s.angle) {
            from = s.from;
            ray = s.ray;
            break;
        }
    }
    // CastRay reads the view for array loops only, so no other loop pays for a conversion.
    PolygonView const view = loop->GetLoopType() == LOOP_ARRAY ? ViewOf(loop) : PolygonView();
    CastRay(loop, view, from, ray, pt, nodeIdx);
}

// Casts sixteen rays inward and appends the hits that are not corners, together with the sharp
// corners at the ends of the curves they hit. Each point list runs parallel to its node index
// list, and the lists are added to, not cleared.
void PatternLoopProcessor::Get16PercentPt(IPatternLoopPtr const& loop, boost::shared_ptr<Point2DList> const& samplePts,
                                          IntegerListPtr const& sampleNodeIdx,
                                          boost::shared_ptr<Point2DList> const& cornerPts,
                                          IntegerListPtr const& cornerNodeIdx, double toleranceDeg)
{
    Square const sq = SquareAround(ReferenceBox(loop));
    // A quarter of the side puts the extra starts midway between side centre and corner. A square
    // from -1 to 5 in x has q = 1.5.
    double const q = (sq.t - sq.b) / 4;
    double const mx = (sq.r + sq.l) / 2, my = (sq.t + sq.b) / 2;
    struct Start {
        Point2D from;
        double ray;
    };
    // The starts shifted by q use odd multiples of PI / 8, which pass near the centre rather than
    // through it: the true slope there is about 26.6 degrees, the ray's 22.5.
    std::array<Start, 16> const starts{{
        {Point2D(sq.r, my), PI},
        {Point2D(sq.r, my + q), 9 * PI / 8},
        {Point2D(sq.r, sq.t), 5 * PI / 4},
        {Point2D(mx + q, sq.t), 11 * PI / 8},
        {Point2D(mx, sq.t), 3 * PI / 2},
        {Point2D(mx - q, sq.t), 13 * PI / 8},
        {Point2D(sq.l, sq.t), 7 * PI / 4},
        {Point2D(sq.l, my + q), 15 * PI / 8},
        {Point2D(sq.l, my), 0},
        {Point2D(sq.l, my - q), PI / 8},
        {Point2D(sq.l, sq.b), PI / 4},
        {Point2D(mx - q, sq.b), 3 * PI / 8},
        {Point2D(mx, sq.b), PI / 2},
        {Point2D(mx + q, sq.b), 5 * PI / 8},
        {Point2D(sq.r, sq.b), 3 * PI / 4},
        {Point2D(sq.r, my - q), 7 * PI / 8},
    }};

    // The polygon view is made once for all sixteen samples.
    PolygonView const view = ViewOf(loop);
    PatternLoopCachePtr const cache = loop->GetCacheData();
    // A loop made of a single curve has no corners to avoid or collect, so its hits are kept
    // untested.
    bool const oneElement = cache && cache->GetLoopLineArc2Ds() && cache->GetLoopLineArc2Ds()->size() == 1;
    double const tol = toleranceDeg * PI / 180;
    bool const boundary = loop->IsMaterialInside();
    boost::shared_ptr<Point2DList> const ctrl = view.poly ? view.poly->GetCtrlPtList(0) : boost::shared_ptr<Point2DList>();

    for (Start const& s : starts) {
        Point2D hit;
        int nodeIdx = -1;
        CastRay(loop, view, s.from, s.ray, hit, nodeIdx);
        if (oneElement) {
            samplePts->push_back(hit);
            sampleNodeIdx->AddInt(nodeIdx);
            continue;
        }
        // Tested on a copy, since CornerAt moves its point. A hit on a corner is dropped, and its
        // curve is not searched for corners either.
        Point2D probe = hit;
        if (CornerAt(view, probe))
            continue;
        samplePts->push_back(hit);
        sampleNodeIdx->AddInt(nodeIdx);
        // The sample stays recorded even with an index that names no node; only the corner search
        // needs a valid one.
        if (nodeIdx < 0 || static_cast<size_t>(nodeIdx) >= loop->GetLoopNodes()->size())
            continue;
        boost::shared_ptr<ILineArc2D> const elem = ElementAt(loop->GetPatByNodeIdx(nodeIdx), hit);
        if (!elem)
            continue;
        for (Point2D const& end : {elem->GetStartPoint(), elem->GetEndPoint()}) {
            // Only a join of two nodes has an inside angle: an end inside a pattern is none.
            if (cornerPts->IsExist(end, 1e-4) || !ctrl || ctrl->GetPtIndex(end) < 0)
                continue;
            // Measured on the shared view; neighbouring rays often hit the same curve, so corners
            // already listed were skipped above.
            double const ang = AngleAt(view, end);
            // With toleranceDeg 10, angles from 170 to 190 degrees count as straight and give no
            // corner.
            bool const sharp = ang < PI - tol || ang > PI + tol;
            // With material inside, corners up to 270 degrees pass, so one of 300 is left out.
            // Otherwise corners from 90 degrees up pass, and one of 60 is left out.
            bool const allowed = boundary ? ang <= 3 * PI / 2 : ang >= PI / 2;
            if (sharp && allowed) {
                cornerPts->push_back(end);
                // This is the node that was hit, though the corner also belongs to the node joined
                // to it there.
                cornerNodeIdx->AddInt(nodeIdx);
            }
        }
    }
}

// The first node speaks for the whole loop; layers of later nodes are not compared.
std::string PatternLoopProcessor::GetLayerName_of_loop(IPatternLoopPtr const& loop)
{
    return loop->GetLoopNodes()->empty() ? std::string() : loop->GetPatByNodeIdx(0)->GetLayerName();
}

// Taken from the first node as well. An empty loop gives 0, which a caller cannot tell from a
// pattern whose index is 0.
int PatternLoopProcessor::GetColorIndex_of_loop(IPatternLoopPtr const& loop)
{
    return loop->GetLoopNodes()->empty() ? 0 : loop->GetPatByNodeIdx(0)->GetColorIndex();
}

} // namespace Quorvant
