// Offsetting a loop by a distance. Standard and array loops offset their one pattern; a
// polygon loop is offset element by element on working copies: every line moves sideways,
// every arc changes its radius, neighbours are joined again at their crossing, at the
// crossing of their extensions or by a bevel line, and a result that crosses itself is split
// into sub-loops of which the largest valid one is kept. Nothing of the loop changes until
// the result has passed every test.
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/IStdPattern.h"
#include "geometryfeature/LinePattern.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace Quorvant {

namespace {

using CornerPairs = std::vector<std::pair<int64_t, int64_t>>;

double const kPolyTol = 0.0052;           // arcs to polygon vertices
double const kCrossTol = 1e-4;            // crossings; surviving radius margin; least length and area
double const kTiny = 1e-9;                // degenerate elements; exact arc ends; area slack
double const kExtension = 4.0;            // extension factor at an ordinary corner
double const kCornerExtension = 100.0;    // at a listed corner pair and between two elements
double const kPatternLoopProcessorOffsetOpenTol = 1e-4;             // a polygon loop farther open than this is refused

// The hull only reads the curves.
boost::shared_ptr<Polygon2D> Hull(LineArc2DListPtr const& curves)
{
    return PolygonBuilder::BuildHullFromLineArc(curves, kPolyTol, POLY_FROM_ARC_TANGENT);
}

// The smallest and largest x and y of a polygon's vertices.
struct VertexBox {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    explicit VertexBox(Polygon2D const& p)
    {
        bool first = true;
        for (Point2D const& v : p) {
            if (first) {
                xMin = xMax = v.X();
                yMin = yMax = v.Y();
                first = false;
                continue;
            }
            xMin = std::min(xMin, v.X());
            xMax = std::max(xMax, v.X());
            yMin = std::min(yMin, v.Y());
            yMax = std::max(yMax, v.Y());
        }
    }
    // Some vertex of inner lies farther than slack outside this box.
    bool PlainlyMisses(VertexBox const& inner, double slack) const
    {
        return inner.xMin < xMin - slack || inner.xMax > xMax + slack || inner.yMin < yMin - slack ||
               inner.yMax > yMax + slack;
    }
};

// Far beyond the tolerance of the inclusion test's point positions.
double const kHullBoxSlack = 1e-3;

// Inward the old hull must hold the new one, outward the new one the old. A hull that holds
// another holds its vertices' box, so a box that plainly does not saves the exact test (which
// reads every vertex of both hulls: for each of the many small loops a self-crossing offset is
// split into, the whole initial hull).
bool HullTest(Polygon2D const& initial, VertexBox const& initialBox, Polygon2D const& moved, bool inward)
{
    VertexBox const movedBox(moved);
    if (inward ? initialBox.PlainlyMisses(movedBox, kHullBoxSlack) : movedBox.PlainlyMisses(initialBox, kHullBoxSlack))
        return false;
    return inward ? initial.IncludePolygon(moved) != 0 : moved.IncludePolygon(initial) != 0;
}

tagDirection CurvesDirectionOf(LineArc2DListPtr const& curves)
{
    GeomLoop g;
    g.GetLineArc2Ds()->assign(curves->begin(), curves->end());
    return g.GetDirection();
}

// The polygon of curves run counter-clockwise, given their direction dir: only clockwise
// curves are copied (and reversed); the others are read as they stand.
boost::shared_ptr<Polygon2D> CcwPolygon(LineArc2DListPtr const& curves, tagDirection dir)
{
    if (dir == DIRECTION_CW)
        return PolygonBuilder::BuildPolyFromLineArc(curves->Clone(), POLY_FROM_ARC_TANGENT, kPolyTol, 1);
    return PolygonBuilder::BuildPolyFromLineArc(curves, POLY_FROM_ARC_TANGENT, kPolyTol, 0);
}

bool Degenerate(ILineArc2D const& c)
{
    if (c.GetType() == LINE_2D)
        return static_cast<Line2D const&>(c).GetLength() < kTiny;
    if (c.GetType() == ARC_2D) {
        Arc2D const& a = static_cast<Arc2D const&>(c);
        return std::fabs(a.GetSweepAngle()) * a.GetRadius() < kTiny;
    }
    return false;
}

bool ListedPair(CornerPairs const& pairs, int64_t a, int64_t b)
{
    for (auto const& p : pairs) {
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a))
            return true;
    }
    return false;
}

// Whether the corner between two records is listed; a bridge's new pattern is in no pair.
bool ListedCorner(CornerPairs const& pairs, LoopOffsetRecord const& a, LoopOffsetRecord const& b)
{
    if (pairs.empty() || a.IsBridge() || b.IsBridge())
        return false;
    IPatternPtr const& pa = a.node->GetPattern();
    IPatternPtr const& pb = b.node->GetPattern();
    return ListedPair(pairs, pa ? pa->GetID() : 0, pb ? pb->GetID() : 0);
}

// Views of the records' curves for the builders that read a curve list: shared pointers that
// own nothing (no count is kept), valid while the records' curves live. The builders read
// them or copy them, never keep them.
LineArc2DListPtr CurveViews(LoopOffsetRecords const& records)
{
    LineArc2DListPtr views = boost::make_shared<LineArc2DList>();
    views->reserve(records.size());
    for (LoopOffsetRecord const& r : records)
        views->push_back(boost::shared_ptr<ILineArc2D>(boost::shared_ptr<void>(), r.curve));
    return views;
}

// A copy made as ILineArc2D::Clone makes it (a line from its two ends, an arc from its centre,
// radius and angles), kept in curves.
ILineArc2D* CloneInto(LoopOffsetCurves& curves, ILineArc2D const& c)
{
    if (c.GetType() == LINE_2D)
        return &curves.Add(Line2D(c.GetStartPoint(), c.GetEndPoint()));
    if (c.GetType() == ARC_2D) {
        Arc2D const& a = static_cast<Arc2D const&>(c);
        return &curves.Add(Arc2D(a.GetCenterPoint(), a.GetRadius(), a.GetStartAngle(), a.GetSweepAngle()));
    }
    return nullptr;
}

// Of the crossings, the one nearest to ref; a later one wins a tie.
Point2D NearestTo(Point2DList const& pts, Point2D const& ref)
{
    Point2D best = pts[0];
    double bestD = best.DistanceTo(ref);
    for (size_t k = 1; k < pts.size(); ++k) {
        double const d = pts[k].DistanceTo(ref);
        if (d <= bestD) {
            best = pts[k];
            bestD = d;
        }
    }
    return best;
}

// The line lengthened by ext at both ends (a line of no length stays as it is).
Line2D Extended(Line2D const& line, double ext)
{
    double const len = line.GetLength();
    if (len <= 0)
        return Line2D(line);
    Vector2D const u = line.GetBaseVector() / len;
    return Line2D(line.GetStartPoint() + u * -ext, line.GetEndPoint() + u * ext);
}

// The full circle of an arc, made as the arc's clone is.
Arc2D FullCircle(Arc2D const& a)
{
    Arc2D circle(a.GetCenterPoint(), a.GetRadius(), a.GetStartAngle(), a.GetSweepAngle());
    circle.SetSweepAngle(MathEx::TWO_PI);
    return circle;
}

// What a.GetCrossPt(&b, kCrossTol) gives, into out (overwritten): for lines and arcs without
// a list of its own, so that a loop's corners share one.
void CrossingsInto(ILineArc2D const& a, ILineArc2D const& b, Point2DList& out)
{
    out.clear();
    bool const aLine = a.GetType() == LINE_2D, bLine = b.GetType() == LINE_2D;
    bool const aArc = a.GetType() == ARC_2D, bArc = b.GetType() == ARC_2D;
    if (aLine && bLine) {
        static_cast<Line2D const&>(a).LineCrossingsInto(static_cast<Line2D const&>(b), kCrossTol, out);
    } else if (aLine && bArc) {
        static_cast<Arc2D const&>(b).LineCrossingsInto(static_cast<Line2D const&>(a), kCrossTol, out);
    } else if (aArc && bLine) {
        static_cast<Arc2D const&>(a).LineCrossingsInto(static_cast<Line2D const&>(b), kCrossTol, out);
    } else {
        boost::shared_ptr<Point2DList> const pts = a.GetCrossPt(&b, kCrossTol);
        out.assign(pts->begin(), pts->end());
    }
}

// The crossings of copies of the two curves that reach further: lines by ext at both ends,
// arcs as full circles (a curve of another kind as it is), into out (overwritten).
void ExtendedCrossings(ILineArc2D const& a, ILineArc2D const& b, double ext, Point2DList& out)
{
    auto withExtendedB = [&](ILineArc2D const& ea) {
        if (b.GetType() == LINE_2D) {
            Line2D const eb = Extended(static_cast<Line2D const&>(b), ext);
            CrossingsInto(ea, eb, out);
        } else if (b.GetType() == ARC_2D) {
            Arc2D const eb = FullCircle(static_cast<Arc2D const&>(b));
            CrossingsInto(ea, eb, out);
        } else {
            CrossingsInto(ea, b, out);
        }
    };
    if (a.GetType() == LINE_2D)
        withExtendedB(Extended(static_cast<Line2D const&>(a), ext));
    else if (a.GetType() == ARC_2D)
        withExtendedB(FullCircle(static_cast<Arc2D const&>(a)));
    else
        withExtendedB(a);
}

// Moves the start of a line to p and keeps its end.
void SetLineStart(ILineArc2D& line, Point2D const& p)
{
    Point2D const end = line.GetEndPoint();
    line.SetStartPoint(p);
    line.SetEndPoint(end);
}

// Ends the curve at x, which lies on it.
void CutEndAt(ILineArc2D& c, Point2D const& x)
{
    if (c.GetType() == LINE_2D) {
        c.SetEndPoint(x);
        return;
    }
    if (c.GetType() != ARC_2D)
        return;
    Arc2D& a = static_cast<Arc2D&>(c);
    double const s = a.GetMoveAngleAtPt(x);
    a.SetSweepAngle(s);
    if (std::fabs(s) > kTiny)
        a.SetEndPoint(x);
}

// Starts the curve at x, which lies on it.
void CutStartAt(ILineArc2D& c, Point2D const& x)
{
    if (c.GetType() == LINE_2D) {
        SetLineStart(c, x);
        return;
    }
    if (c.GetType() != ARC_2D)
        return;
    Arc2D& a = static_cast<Arc2D&>(c);
    a.Reverse();
    double const s = a.GetMoveAngleAtPt(x);
    a.SetSweepAngle(s);
    a.Reverse();
    if (std::fabs(s) > kTiny)
        a.SetStartPoint(x);
}

// The sweep of the arc grown or shrunk at its end so that the end lies towards x. With
// bounded set, a sweep past a full turn is held at +-2pi and reported through clamped.
double SweepTowards(Arc2D const& a, Point2D const& x, bool bounded, bool& clamped)
{
    Vector2D const toEnd(a.GetCenterPoint(), a.GetEndPoint());
    Vector2D const toX(a.GetCenterPoint(), x);
    double s = a.GetSweepAngle() + toEnd.AngleTo(toX);
    clamped = false;
    if (bounded && s > MathEx::TWO_PI) {
        s = MathEx::TWO_PI;
        clamped = true;
    } else if (bounded && s < -MathEx::TWO_PI) {
        s = -MathEx::TWO_PI;
        clamped = true;
    }
    return s;
}

// Grows or shrinks the end of the curve to x (x on the curve's line or circle).
void ExtendEndTo(ILineArc2D& c, Point2D const& x, bool bounded)
{
    if (c.GetType() == LINE_2D) {
        c.SetEndPoint(x);
        return;
    }
    if (c.GetType() != ARC_2D)
        return;
    Arc2D& a = static_cast<Arc2D&>(c);
    bool clamped = false;
    double const s = SweepTowards(a, x, bounded, clamped);
    a.SetSweepAngle(s);
    if (!clamped && std::fabs(s) > kTiny)
        a.SetEndPoint(x);
}

// Grows or shrinks the start of the curve to x.
void ExtendStartTo(ILineArc2D& c, Point2D const& x, bool bounded)
{
    if (c.GetType() == LINE_2D) {
        SetLineStart(c, x);
        return;
    }
    if (c.GetType() != ARC_2D)
        return;
    Arc2D& a = static_cast<Arc2D&>(c);
    a.Reverse();
    bool clamped = false;
    double const s = SweepTowards(a, x, bounded, clamped);
    a.SetSweepAngle(s);
    a.Reverse();
    if (!clamped && std::fabs(s) > kTiny)
        a.SetStartPoint(x);
}

// Of two points, the one nearer to ref; on a tie the one given as tieWinner.
void SplitByNearness(Point2D const& p0, Point2D const& p1, Point2D const& ref, bool tieToFirst, Point2D& nearer,
                     Point2D& other)
{
    double const d0 = p0.DistanceTo(ref);
    double const d1 = p1.DistanceTo(ref);
    bool const first = d0 < d1 || (d0 == d1 && tieToFirst);
    nearer = first ? p0 : p1;
    other = first ? p1 : p0;
}

// Trims or extends c to run between the two points, keeping its direction.
void TrimBetween(ILineArc2D& c, Point2D const& p0, Point2D const& p1, bool onCurve)
{
    Point2D from, to;
    if (c.GetType() == LINE_2D) {
        SplitByNearness(p0, p1, c.GetStartPoint(), false, from, to);
        c.SetStartPoint(from);
        c.SetEndPoint(to);
        return;
    }
    if (c.GetType() != ARC_2D)
        return;
    SplitByNearness(p0, p1, c.GetStartPoint(), true, from, to);
    if (onCurve) {
        CutStartAt(c, from);
        CutEndAt(c, to);
    } else {
        ExtendStartTo(c, from, false);
        ExtendEndTo(c, to, false);
    }
}

// The further pieces of an element and the write-back build their patterns from curves.
IPatternPtr PatternOf(ILineArc2D const& c)
{
    if (c.GetType() == LINE_2D)
        return IPatternPtr(new LinePattern(c.GetStartPoint(), c.GetEndPoint()));
    Arc2D const& a = static_cast<Arc2D const&>(c);
    double const start = Vector2D(a.GetCenterPoint(), a.GetStartPoint()).Angle();
    return IPatternPtr(new ArcPattern(a.GetCenterPoint(), a.GetRadius(), start, a.GetSweepAngle()));
}

void CopyLayer(IPattern const& from, IPattern& to)
{
    to.SetLayerName(from.GetLayerName());
    to.SetColorIndex(from.GetColorIndex());
}

// Whether a polygon loop is one this offset can work on: closed, every node a line or an arc
// with its cached element.
bool Offsettable(PolygonPatternLoop const& loop)
{
    PatternLoopNodeList const& nodes = *loop.GetLoopNodes();
    if (nodes.empty() || loop.IsOpenPath(kPatternLoopProcessorOffsetOpenTol))
        return false;
    for (PatternLoopNodePtr const& n : nodes) {
        IPatternPtr const p = n ? n->GetPattern() : IPatternPtr();
        if (!p || (p->GetPatternType() != PATTERN_LINE && p->GetPatternType() != PATTERN_ARC))
            return false;
        PatternCachePtr const cache = p->GetCacheData();
        if (!cache || !cache->GetLineArc2DList() || cache->GetLineArc2DList()->empty())
            return false;
    }
    return true;
}

bool UsableDistance(double distance)
{
    return std::isfinite(distance) && distance > 0;
}

// The offset of a standard or array loop through its one pattern.
int OffsetSinglePattern(IPatternLoopPtr const& loop, int direction, double distance)
{
    if (loop->GetLoopNodes()->empty())
        return 0;
    IPatternPtr const p = loop->GetPatByNodeIdx(0);
    int const shrink = direction != 0 ? 1 : 0;
    int r = 0;
    if (loop->GetLoopType() == LOOP_STD) {
        auto std = boost::dynamic_pointer_cast<IStdPattern>(p);
        r = std ? std->OffsetStdPat(shrink, distance) : 0;
    } else {
        auto array = boost::dynamic_pointer_cast<IArrayPattern>(p);
        r = array ? array->OffsetArrayPat(shrink, distance) : 0;
    }
    if (r != 0) {
        p->SetModified(1);
        PatternLoopProcessor::UpdateCacheEx(loop);
    }
    return r;
}

// The checked polygon loop of the loop, or empty when its offset is refused.
PolygonPatternLoopPtr CheckedPolygon(IPatternLoopPtr const& loop)
{
    PolygonPatternLoopPtr poly = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop);
    return poly && Offsettable(*poly) ? poly : PolygonPatternLoopPtr();
}

// Both entry points: with patterns given the pattern list is kept in step with the loop.
int OffsetAnyLoop(PatternListPtr const& patterns, IPatternLoopPtr const& loop, int direction, double distance,
                  CornerPairs const& cornerPairs, CornerPairs const& bevelPairs)
{
    if (!loop || !UsableDistance(distance))
        return 0;
    if (loop->GetLoopType() == LOOP_STD || loop->GetLoopType() == LOOP_ARRAY)
        return OffsetSinglePattern(loop, direction, distance);
    if (loop->GetLoopType() != LOOP_POLYGON)
        return 0;
    PolygonPatternLoopPtr const poly = CheckedPolygon(loop);
    if (!poly)
        return 0;
    // The loop's old patterns, when the list is to be kept in step.
    PatternListPtr const old = patterns ? poly->GetPatternList() : PatternListPtr();
    // The patterns' caches are updated once, after the clamp below.
    int const r = PatternLoopProcessor::OffsetPolygonLoop(poly, direction, cornerPairs, distance, false, bevelPairs);
    if (r == 0)
        return 0;
    if (patterns) {
        IntegerListPtr ids(new IntegerList);
        for (IPatternPtr const& p : *old)
            ids->AddInt(p->GetID());
        patterns->RemovePatternsEx(ids);
        PatternListPtr const now = poly->GetPatternList();
        patterns->insert(patterns->end(), now->begin(), now->end());
        patterns->SetModified(1);
    }
    PatternLoopProcessor::ClampClosePolyLoop(poly);
    // The loop's list of elements is filled again below; emptied first, it leaves each
    // pattern's cache the only holder of its line, which then takes the new ends in place.
    if (PatternLoopCachePtr const cache = loop->GetCacheData())
        if (LineArc2DListPtr const elems = cache->GetLoopLineArc2Ds())
            elems->clear();
    PatternLoopProcessor::UpdateCacheEx(loop);
    return r;
}

} // namespace

int PatternLoopProcessor::OffsetPolyLoop(PatternListPtr const& patterns, IPatternLoopPtr const& loop, int direction,
                                         double distance)
{
    // The geometry editor's offset lists no corner pairs.
    return OffsetAnyLoop(patterns, loop, direction, distance, CornerPairs(), CornerPairs());
}

int PatternLoopProcessor::OffsetPolyLoop(IPatternLoopPtr const& loop, int direction, double distance,
                                         CornerPairs const& cornerPairs, CornerPairs const& bevelPairs)
{
    return OffsetAnyLoop(PatternListPtr(), loop, direction, distance, cornerPairs, bevelPairs);
}

namespace {

// The records of the pieces of a sub-loop: each piece's curve copied bit for bit into curves,
// the node of the record its element came from (by the piece's source index).
LoopOffsetRecords RecordsOfPieces(LoopGeomInfoList const& pieces, LoopOffsetRecords const& records,
                                  LoopOffsetCurves& curves)
{
    LoopOffsetRecords out;
    out.reserve(pieces.size());
    for (LoopGeomInfoPtr const& piece : pieces) {
        int const source = piece->GetIndex();
        LoopOffsetRecord r;
        r.curve = curves.Add(*piece->GetLineArc2D());
        r.node = source >= 0 && static_cast<size_t>(source) < records.size() ? records[static_cast<size_t>(source)].node
                                                                             : nullptr;
        r.index = source;
        if (r.curve)
            out.push_back(r);
    }
    return out;
}

// The records as the sub-loop steps take them: each curve a bit-for-bit copy of its own (the
// pieces are cut from these), no node (the pieces are matched to the records by position).
LoopGeomInfoListPtr AsLoopGeomInfos(LoopOffsetRecords const& records)
{
    LoopGeomInfoListPtr list(new LoopGeomInfoList);
    list->reserve(records.size());
    for (LoopOffsetRecord const& r : records) {
        boost::shared_ptr<ILineArc2D> copy;
        if (r.curve->GetType() == LINE_2D) {
            auto line = boost::make_shared<Line2D>();
            *line = static_cast<Line2D const&>(*r.curve);
            copy = line;
        } else if (r.curve->GetType() == ARC_2D) {
            copy = boost::make_shared<Arc2D>(static_cast<Arc2D const&>(*r.curve));
        } else {
            copy = r.curve->Clone();
        }
        list->push_back(LoopGeomInfoPtr(new LoopGeomInfo(copy, PatternLoopNodePtr())));
    }
    return list;
}

} // namespace

int PatternLoopProcessor::OffsetPolygonLoop(PolygonPatternLoopPtr const& loop, int direction,
                                            CornerPairs const& cornerPairs, double distance, bool patternCaches,
                                            CornerPairs const& bevelPairs)
{
    bool const inward = direction != 0;
    size_t const count = loop->GetLoopNodes()->size();
    // Bridges may add up to one line a record.
    LoopOffsetCurves curves(2 * count, count);
    // The loop's direction costs a pass over its split arcs: it is found once.
    tagDirection const loopDir = loop->GetDirection();
    LoopOffsetRecords records = BuildLoopGeomInfos(loop, curves, loopDir);
    if (records.empty())
        return 0;
    // A hull needs three points; without one there is nothing to test the result against.
    boost::shared_ptr<Polygon2D> const initialHull = Hull(CurveViews(records));
    if (!initialHull)
        return 0;
    VertexBox const initialBox(*initialHull);

    records = OffsetLoopGeomInfos(loop, std::move(records), curves, distance, direction, cornerPairs, bevelPairs);
    if (records.size() < 2)
        return 0;
    if (loopDir != DIRECTION_CCW) {
        std::reverse(records.begin(), records.end());
        for (LoopOffsetRecord const& r : records)
            r.curve->Reverse();
    }

    LineArc2DListPtr const views = CurveViews(records);
    tagDirection const dir = CurvesDirectionOf(views);
    if (CcwPolygon(views, dir)->GetSelfCrossNum() <= 0) {
        boost::shared_ptr<Polygon2D> const hull = Hull(views);
        if (!hull || !HullTest(*initialHull, initialBox, *hull, inward))
            return 0;
        // An offset that turned the loop inside out fails here.
        if (dir != loopDir)
            return 0;
        ApplyLoopGeomInfos(records, loop, patternCaches, loopDir);
        return 1;
    }

    LoopGeomInfoListPtr const pieces = CutLoopGeomInfosAtCrossPts(AsLoopGeomInfos(records));
    if (pieces->empty())
        return 0;
    std::vector<LoopGeomInfoListPtr> const subLoops = BuildSubLoops(pieces);
    double bestArea = 0;
    LoopGeomInfoListPtr best;
    for (LoopGeomInfoListPtr const& sub : subLoops) {
        LineArc2DListPtr const subCurves = CopyToLineArc2DList(sub);
        boost::shared_ptr<Polygon2D> const asIs =
            PolygonBuilder::BuildPolyFromLineArc(subCurves, POLY_FROM_ARC_TANGENT, kPolyTol, 0);
        if (std::fabs(asIs->GetArea()) < kCrossTol || asIs->GetSelfCrossNum() > 0 ||
            CurvesDirectionOf(subCurves) != loopDir)
            continue;
        boost::shared_ptr<Polygon2D> const hull = Hull(subCurves);
        if (!hull || !HullTest(*initialHull, initialBox, *hull, inward))
            continue;
        double a = std::fabs(CcwPolygon(subCurves, loopDir)->GetArea());
        if (!(a > kTiny))
            a = -a;
        // The first of equal areas stays.
        if (a > bestArea + kTiny) {
            bestArea = a;
            best = sub;
        }
    }
    if (!best)
        return 0;
    ApplyLoopGeomInfos(RecordsOfPieces(*best, records, curves), loop, patternCaches, loopDir);
    return 1;
}

LoopOffsetRecords PatternLoopProcessor::BuildLoopGeomInfos(PolygonPatternLoopPtr const& loop, LoopOffsetCurves& curves)
{
    return BuildLoopGeomInfos(loop, curves, loop->GetDirection());
}

LoopOffsetRecords PatternLoopProcessor::BuildLoopGeomInfos(PolygonPatternLoopPtr const& loop, LoopOffsetCurves& curves,
                                                           tagDirection loopDir)
{
    PatternLoopNodeList const& nodes = *loop->GetLoopNodes();
    LoopOffsetRecords records;
    records.reserve(nodes.size());
    for (PatternLoopNodePtr const& n : nodes) {
        LoopOffsetRecord r;
        r.curve = CloneInto(curves, *n->GetPattern()->GetCacheData()->GetLineArc2DList()->at(0));
        r.node = n.get();
        if (!r.curve)
            continue;
        if (n->GetIsFollowPatternLoopDirection() == 0)
            r.curve->Reverse();
        records.push_back(r);
    }
    // A clockwise loop is run the other way, nodes and curves together, so that every record
    // keeps the node its curve came from.
    if (loopDir != DIRECTION_CCW) {
        for (LoopOffsetRecord const& r : records)
            r.curve->Reverse();
        std::reverse(records.begin(), records.end());
    }
    return records;
}

LoopOffsetRecords PatternLoopProcessor::OffsetLoopGeomInfos([[maybe_unused]] PolygonPatternLoopPtr const& loop,
                                                            LoopOffsetRecords records, LoopOffsetCurves& curves,
                                                            double distance, int direction,
                                                            CornerPairs const& cornerPairs,
                                                            CornerPairs const& bevelPairs)
{
    bool const inward = direction != 0;
    size_t kept = 0;
    for (LoopOffsetRecord const& r : records) {
        ILineArc2D& c = *r.curve;
        if (c.GetType() == LINE_2D) {
            static_cast<Line2D&>(c).MoveToLeft(inward ? distance : -distance);
        } else if (c.GetType() == ARC_2D) {
            Arc2D& a = static_cast<Arc2D&>(c);
            double const s = a.GetSweepAngle();
            double const radius = a.GetRadius();
            if ((!inward && s > 0) || (inward && s <= 0))
                a.SetRadius(radius + distance);
            else if (radius > distance + kCrossTol)
                a.SetRadius(radius - distance);
            else
                continue; // the arc vanishes
        }
        records[kept++] = r;
    }
    records.resize(kept);

    LoopOffsetRecords& list = records;
    if (list.size() == 2) {
        if (TrimTwoLoopGeomInfos(list, distance) == 0)
            return LoopOffsetRecords();
    } else {
        // The corners' crossings, one list for all of them. Each record is visited once, in
        // order, and written to out with the bridges that follow it: a bridge inserted into
        // the list itself moved every record after it (quadratic on a loop of many bevels).
        // At a degenerate record the corner is that of the record before it in out, which
        // may be a bridge.
        Point2DList pts;
        size_t const n = list.size();
        LoopOffsetRecords out;
        out.reserve(n + n / 4);
        for (size_t j = 0; j < n; ++j) {
            bool const afterPrevious = j > 0 && Degenerate(*list[j].curve);
            LoopOffsetRecord const cur = afterPrevious ? out.back() : list[j];
            LoopOffsetRecord const next = list[j + 1 < n ? j + 1 : 0];
            ILineArc2D& cc = *cur.curve;
            ILineArc2D& nc = *next.curve;

            CrossingsInto(cc, nc, pts);
            if (!pts.empty()) {
                Point2D const x = NearestTo(pts, cc.GetEndPoint());
                CutEndAt(cc, x);
                CutStartAt(nc, x);
                out.push_back(list[j]);
                continue;
            }

            double const factor = ListedCorner(cornerPairs, cur, next) ? kCornerExtension : kExtension;
            if (ListedCorner(bevelPairs, cur, next))
                pts.clear();
            else
                ExtendedCrossings(cc, nc, factor * distance, pts);
            if (!pts.empty()) {
                Point2D const x = NearestTo(pts, cc.GetEndPoint());
                ExtendEndTo(cc, x, true);
                ExtendStartTo(nc, x, true);
                out.push_back(list[j]);
                continue;
            }

            // The bevel: both lines lengthened by the distance and bridged; the bridge's
            // pattern and node are made when it is written back.
            if (cc.GetType() == LINE_2D) {
                Line2D& l = static_cast<Line2D&>(cc);
                l.SetLength(l.GetLength() + distance);
            }
            if (nc.GetType() == LINE_2D) {
                Line2D& l = static_cast<Line2D&>(nc);
                double const len = l.GetLength();
                if (len > 0)
                    SetLineStart(l, l.GetStartPoint() + l.GetBaseVector() * (-distance / len));
            }
            LoopOffsetRecord bridge;
            bridge.curve = &curves.Add(Line2D(cc.GetEndPoint(), nc.GetStartPoint()));
            // Right after the corner's first record: before this one when that was out's last.
            if (afterPrevious) {
                out.push_back(bridge);
                out.push_back(list[j]);
            } else {
                out.push_back(list[j]);
                out.push_back(bridge);
            }
        }
        list.swap(out);
    }

    kept = 0;
    for (LoopOffsetRecord const& r : list) {
        ILineArc2D const& c = *r.curve;
        if (c.GetType() == LINE_2D && static_cast<Line2D const&>(c).GetLength() < kCrossTol)
            continue;
        if (c.GetType() == ARC_2D && static_cast<Arc2D const&>(c).GetArcLen() < kCrossTol)
            continue;
        list[kept++] = r;
    }
    list.resize(kept);
    return records;
}

int PatternLoopProcessor::TrimTwoLoopGeomInfos(LoopOffsetRecords const& records, double distance)
{
    if (records.size() != 2)
        return 0;
    ILineArc2D& a = *records[0].curve;
    ILineArc2D& b = *records[1].curve;
    Point2DList pts;
    CrossingsInto(a, b, pts);
    if (pts.size() == 2) {
        TrimBetween(a, pts[0], pts[1], true);
        TrimBetween(b, pts[0], pts[1], true);
        return 1;
    }
    ExtendedCrossings(a, b, kCornerExtension * distance, pts);
    if (pts.size() != 2)
        return 0;
    TrimBetween(a, pts[0], pts[1], false);
    TrimBetween(b, pts[0], pts[1], false);
    return 1;
}

void PatternLoopProcessor::ApplyLoopGeomInfos(LoopOffsetRecords const& records, PolygonPatternLoopPtr const& loop,
                                              bool patternCaches)
{
    ApplyLoopGeomInfos(records, loop, patternCaches, loop->GetDirection());
}

void PatternLoopProcessor::ApplyLoopGeomInfos(LoopOffsetRecords const& records, PolygonPatternLoopPtr const& loop,
                                              bool patternCaches, tagDirection loopDir)
{
    std::vector<PatternLoopNodePtr> nodes;
    std::vector<ILineArc2D const*> curves;
    nodes.reserve(records.size());
    curves.reserve(records.size());
    std::vector<char> takenSources;
    int bridgeFollow = -1; // the loop's direction, asked for at the first bridge
    for (LoopOffsetRecord const& r : records) {
        ILineArc2D const& c = *r.curve;
        if (c.GetType() != LINE_2D && c.GetType() != ARC_2D)
            continue;
        curves.push_back(&c);
        int const source = r.index;
        if (source >= 0 && static_cast<size_t>(source) >= takenSources.size())
            takenSources.resize(static_cast<size_t>(source) + 1, 0);
        if (source >= 0 && takenSources[static_cast<size_t>(source)] != 0) {
            // A further piece of an element cut at a crossing.
            IPatternPtr const piece = PatternOf(c);
            if (!r.IsBridge()) {
                if (IPatternPtr const& old = r.node->GetPattern())
                    CopyLayer(*old, *piece);
            }
            if (patternCaches)
                piece->UpdateCache();
            nodes.push_back(boost::make_shared<PatternLoopNode>(piece, 1));
            continue;
        }
        if (source >= 0)
            takenSources[static_cast<size_t>(source)] = 1;
        if (r.IsBridge()) {
            IPatternPtr const bridge(new LinePattern(c.GetStartPoint(), c.GetEndPoint()));
            if (bridgeFollow < 0)
                bridgeFollow = loopDir == DIRECTION_CCW ? 1 : 0;
            nodes.push_back(boost::make_shared<PatternLoopNode>(bridge, bridgeFollow));
        } else {
            // The loop's nodes are new objects after the offset: a node with a new id on the
            // same pattern with the same flag.
            nodes.push_back(boost::make_shared<PatternLoopNode>(r.node->GetPattern(),
                                                                r.node->GetIsFollowPatternLoopDirection()));
        }
    }

    for (size_t i = 0; i < nodes.size(); ++i) {
        PatternLoopNode& node = *nodes[i];
        ILineArc2D const& c = *curves[i];
        bool const follow = node.GetIsFollowPatternLoopDirection() != 0;
        IPatternPtr const old = node.GetPattern();
        if (c.GetType() == LINE_2D) {
            old->SetStartPoint(follow ? c.GetStartPoint() : c.GetEndPoint());
            old->SetEndPoint(follow ? c.GetEndPoint() : c.GetStartPoint());
            if (patternCaches)
                old->UpdateCache();
            continue;
        }
        Arc2D const& a = static_cast<Arc2D const&>(c);
        double const start = Vector2D(a.GetCenterPoint(), a.GetStartPoint()).Angle();
        double const sweep = a.GetSweepAngle();
        // Stored in its own direction: a backward node's arc starts at the curve's end.
        IPatternPtr const arc(new ArcPattern(old->GetID(), a.GetCenterPoint(), a.GetRadius(),
                                             follow ? start : start + sweep, follow ? sweep : -sweep));
        CopyLayer(*old, *arc);
        if (patternCaches)
            arc->UpdateCache();
        node.SetPattern(arc);
    }

    PatternLoopNodeList& list = *loop->GetLoopNodes();
    list.clear();
    list.insert(list.end(), nodes.begin(), nodes.end());
    loop->SetModified(1);
}

} // namespace Quorvant
