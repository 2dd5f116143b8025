/*
 * Sweeps parallel rays over parts to outline the area they take up on a sheet, and derives grid
 * steps and pair positions from polygons. CalcUsedRegion drives the ray functions: it lays beams
 * between neighbouring rays, finds the foremost level of the parts in each beam, and clips the
 * resulting staircase to the sheet. The side argument fixes which way the rays travel and so which
 * point counts as first. The two grid functions merge stretches along rays through one polygon,
 * and GetPairPosList samples an outline. No state is kept between calls.
 */
#include "geometrybase/NestHelper.h"

#include "geometrybase/IGeomVisualizer.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "utility/DebugWarner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace Quorvant {

namespace {

// For the bottom and top sides the rays run along y, so x tells them apart; for left and right it
// is the other way round.
bool Vertical(tagRectSide side)
{
    return side == RECT_SIDE_BOTTOM || side == RECT_SIDE_TOP;
}

// A range test: the top and right enumerators must stay between RECT_SIDE_BOTTOM and
// RECT_SIDE_LEFT to be accepted.
bool Known(tagRectSide side)
{
    return side >= RECT_SIDE_BOTTOM && side <= RECT_SIDE_LEFT;
}

// The coordinate of a ray (or a point) across the rays.
double Across(Point2D const& p, tagRectSide side)
{
    return Vertical(side) ? p.X() : p.Y();
}

// The part order: true when a is met before b travelling towards the side.
bool PartOrder(Point2D const& a, Point2D const& b, tagRectSide side)
{
    switch (side) {
    case RECT_SIDE_BOTTOM: return Point2D::Higher(a, b);
    case RECT_SIDE_TOP: return Point2D::Lower(a, b);
    case RECT_SIDE_LEFT: return Point2D::Righter(a, b);
    case RECT_SIDE_RIGHT: return Point2D::Lefter(a, b) != 0;
    }
    return false;
}

// The reverse of PartOrder: it puts first the point furthest along the ray, so for the bottom side
// the lowest one wins.
bool SheetOrder(Point2D const& a, Point2D const& b, tagRectSide side)
{
    switch (side) {
    case RECT_SIDE_BOTTOM: return Point2D::Lower(a, b);
    case RECT_SIDE_TOP: return Point2D::Higher(a, b);
    case RECT_SIDE_LEFT: return Point2D::Lefter(a, b) != 0;
    case RECT_SIDE_RIGHT: return Point2D::Righter(a, b);
    }
    return false;
}

// The first point by the order; empty for none.
boost::shared_ptr<Point2D> FirstBy(std::vector<Point2D> const& pts, std::function<bool(Point2D const&, Point2D const&)> before)
{
    if (pts.empty())
        return boost::shared_ptr<Point2D>();
    Point2D best = pts[0];
    for (size_t i = 1; i < pts.size(); ++i)
        if (before(pts[i], best))
            best = pts[i];
    return boost::shared_ptr<Point2D>(new Point2D(best));
}

// The first crossing of the ray with every edge whose ends lie strictly on either side of
// the ray's coordinate.
void RayCrossings(Line2D const& ray, tagRectSide side, Line2DList const& edges, std::vector<Point2D>& out)
{
    double c = Across(ray.GetStartPoint(), side);
    for (boost::shared_ptr<Line2D> const& e : edges) {
        // Signed offsets of the two ends from the ray. Offsets of -2 and 3 count as a crossing; 0
        // and 3 do not, and neither does an edge running along the ray, where both are 0.
        double s = Across(e->GetStartPoint(), side) - c, t = Across(e->GetEndPoint(), side) - c;
        if (!((s < 0 && t > 0) || (s > 0 && t < 0)))
            continue;
        boost::shared_ptr<Point2DList> pts = ray.GetLineCrossPoint(e.get(), 1e-4);
        if (!pts->empty())
            out.push_back(pts->front());
    }
}

// The far edge of a part's box seen from the packed side, as a point for AddTwoPoint.
Point2D FarEdge(Rect2D const& r, tagRectSide side)
{
    // Only the coordinate along the rays matters here, since AddTwoPoint takes the other one from
    // the rays themselves.
    switch (side) {
    case RECT_SIDE_BOTTOM: return Point2D(r.GetXMin(), r.GetYMax());
    case RECT_SIDE_TOP: return Point2D(r.GetXMin(), r.GetYMin());
    case RECT_SIDE_LEFT: return Point2D(r.GetXMax(), r.GetYMin());
    default: return Point2D(r.GetXMin(), r.GetYMin());
    }
}

// The first merged stretch's end of the rays from the origins, or false when none.
bool FirstStretchEnd(std::list<Dist> stretches, double& end)
{
    if (stretches.empty())
        return false;
    // Sorting by start lets one pass merge the overlaps and stop at the first gap. Stretches 0 to
    // 2, 1 to 5 and 7 to 9 give end = 5. The list is passed by value, so the caller's order is not
    // disturbed.
    stretches.sort([](Dist const& a, Dist const& b) { return a.start < b.start || (a.start == b.start && a.end < b.end); });
    end = stretches.front().end;
    for (auto it = std::next(stretches.begin()); it != stretches.end(); ++it) {
        // Stretches that merely touch, or lie less than 1e-9 apart, are joined too, so rounding
        // does not open a false gap.
        if (!(it->start < end + 1e-9))
            break;
        end = std::max(end, it->end);
    }
    return true;
}

} // namespace

// Parts reaching furthest from the packed side come first, here those with the highest top. The
// comparison is strict, as std::stable_sort requires, and equal parts keep their list order.
bool NestHelper::BeforeTo4Bottom(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b)
{
    return a->GetPolyRect().GetYMax() > b->GetPolyRect().GetYMax();
}

bool NestHelper::BeforeTo4Top(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b)
{
    return a->GetPolyRect().GetYMin() < b->GetPolyRect().GetYMin();
}

bool NestHelper::BeforeTo4Left(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b)
{
    return a->GetPolyRect().GetXMax() > b->GetPolyRect().GetXMax();
}

bool NestHelper::BeforeTo4Right(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b)
{
    return a->GetPolyRect().GetXMin() < b->GetPolyRect().GetXMin();
}

// The width of one of n equal beams: a rectangle 100 wide with n = 20 gives 5 for the bottom or
// top side. An unknown side gives 0.
double NestHelper::GetRayInfo(Rect2D const& r, tagRectSide side, int n)
{
    if (!Known(side))
        return 0;
    return (Vertical(side) ? r.GetWidth() : r.GetHeight()) / n;
}

boost::shared_ptr<Line2D> NestHelper::GetRayLine(Rect2D const& span, Rect2D const& base, double step, tagRectSide side, int i)
{
    boost::shared_ptr<Line2D> ray(new Line2D);
    // The position across the rays comes from base, the extent along them from span, lengthened at
    // both ends by the span's own size. For the bottom side a span from y = 10 to 30 gives a ray
    // from 50 down to -10, so it starts and ends clear of the span.
    double c = i * step, w = span.GetWidth(), h = span.GetHeight();
    Point2D s, e;
    switch (side) {
    case RECT_SIDE_BOTTOM:
        s = Point2D(base.GetXMin() + c, span.GetYMax() + h);
        e = Point2D(base.GetXMin() + c, span.GetYMin() - h);
        break;
    case RECT_SIDE_TOP:
        s = Point2D(base.GetXMin() + c, span.GetYMin() - h);
        e = Point2D(base.GetXMin() + c, span.GetYMax() + h);
        break;
    case RECT_SIDE_LEFT:
        s = Point2D(span.GetXMax() + w, base.GetYMin() + c);
        e = Point2D(span.GetXMin() - w, base.GetYMin() + c);
        break;
    case RECT_SIDE_RIGHT:
        s = Point2D(span.GetXMin() - w, base.GetYMin() + c);
        e = Point2D(span.GetXMax() + w, base.GetYMin() + c);
        break;
    default:
        return ray;
    }
    ray->SetStartPoint(s);
    ray->SetEndPoint(e);
    return ray;
}

// Adds one flat tread of the staircase: the level of p at rayA, then at rayB. The order matters,
// because the points are later joined in sequence as an outline.
void NestHelper::AddTwoPoint(boost::shared_ptr<Point2DList> const& pts, boost::shared_ptr<Line2D> const& rayA,
                             boost::shared_ptr<Line2D> const& rayB, tagRectSide side, Point2D const& p)
{
    if (!Known(side))
        return;
    Point2D const& a = rayA->GetStartPoint();
    Point2D const& b = rayB->GetStartPoint();
    if (Vertical(side)) {
        pts->push_back(Point2D(a.X(), p.Y()));
        pts->push_back(Point2D(b.X(), p.Y()));
    } else {
        pts->push_back(Point2D(p.X(), a.Y()));
        pts->push_back(Point2D(p.X(), b.Y()));
    }
}

// Selects by bounding box only, so a listed part need not be crossed by the ray. The limits are
// strict: a box from 5 to 10 is not taken for a ray at 5 or at 10.
boost::shared_ptr<NestPolyInfoList> NestHelper::GetPolysByRay(Line2D const* ray, tagRectSide side,
                                                              boost::shared_ptr<NestPolyInfoList> const& polys)
{
    boost::shared_ptr<NestPolyInfoList> out(new NestPolyInfoList);
    if (!Known(side))
        return out;
    double c = Across(ray->GetStartPoint(), side);
    for (boost::shared_ptr<NestPolyInfo> const& p : *polys) {
        Rect2D const& r = p->GetPolyRect();
        double lo = Vertical(side) ? r.GetXMin() : r.GetYMin(), hi = Vertical(side) ? r.GetXMax() : r.GetYMax();
        if (lo < c && c < hi)
            out->push_back(p);
    }
    return out;
}

boost::shared_ptr<NestPolyInfoList> NestHelper::GetPolysWithinBeam(boost::shared_ptr<Line2D> const& rayA,
                                                                   boost::shared_ptr<Line2D> const& rayB, tagRectSide side,
                                                                   boost::shared_ptr<NestPolyInfoList> const& polys)
{
    boost::shared_ptr<NestPolyInfoList> out(new NestPolyInfoList);
    if (!Known(side))
        return out;
    double a = Across(rayA->GetStartPoint(), side), b = Across(rayB->GetStartPoint(), side);
    NestPolyInfoList cands;
    for (boost::shared_ptr<NestPolyInfo> const& p : *polys) {
        Rect2D const& r = p->GetPolyRect();
        double lo = Vertical(side) ? r.GetXMin() : r.GetYMin(), hi = Vertical(side) ? r.GetXMax() : r.GetYMax();
        // The box must overlap the open beam, so a part that only touches one of the rays is left
        // out. This relies on rayA having the smaller coordinate.
        if (lo < b && a < hi)
            cands.push_back(p);
    }
    if (cands.empty())
        return out;
    using Order = bool (*)(boost::shared_ptr<NestPolyInfo> const&, boost::shared_ptr<NestPolyInfo> const&);
    Order order = side == RECT_SIDE_BOTTOM ? BeforeTo4Bottom
                  : side == RECT_SIDE_TOP  ? BeforeTo4Top
                  : side == RECT_SIDE_LEFT ? BeforeTo4Left
                                           : BeforeTo4Right;
    // After sorting, cands[0] is the foremost part, and CalcUsedRegion relies on finding it at the
    // front of the result.
    std::stable_sort(cands.begin(), cands.end(), order);
    Rect2D const& f = cands[0]->GetPolyRect();
    out->push_back(cands[0]);
    for (size_t i = 1; i < cands.size(); ++i) {
        Rect2D const& r = cands[i]->GetPolyRect();
        // Drops parts lying wholly behind the foremost box. For the bottom side, with that box
        // from y = 10 to 30, a part whose top is at 12 stays and one whose top is at 8 goes.
        bool reaches = side == RECT_SIDE_BOTTOM ? r.GetYMax() >= f.GetYMin()
                       : side == RECT_SIDE_TOP  ? r.GetYMin() <= f.GetYMax()
                       : side == RECT_SIDE_LEFT ? r.GetXMax() >= f.GetXMin()
                                                : r.GetXMin() <= f.GetXMax();
        if (reaches)
            out->push_back(cands[i]);
    }
    return out;
}

boost::shared_ptr<Point2D> NestHelper::GetRayTouchPt(Line2D const* ray, tagRectSide side,
                                                     boost::shared_ptr<NestPolyInfoList> const& polys)
{
    std::map<std::int64_t, boost::shared_ptr<Line2DList>> edges; // built once per part in this call
    std::vector<Point2D> pts;
    boost::shared_ptr<NestPolyInfoList> crossed = GetPolysByRay(ray, side, polys);
    for (boost::shared_ptr<NestPolyInfo> const& p : *crossed) {
        // The edges are keyed by part ID, so two entries with the same ID would share the edges of
        // the first; IDs must be distinct for different parts.
        boost::shared_ptr<Line2DList>& e = edges[p->GetID()];
        if (!e)
            e = p->GetNestPoly()->GetLineList();
        RayCrossings(*ray, side, *e, pts);
    }
    return FirstBy(pts, [side](Point2D const& a, Point2D const& b) { return PartOrder(a, b, side); });
}

// Returns the sheet crossing furthest along the ray, which is the sheet's border on the packed
// side. An unknown side yields no points, so it ends in the warning and an empty pointer like a
// ray that misses.
boost::shared_ptr<Point2D> NestHelper::GetRayTouchPt_to_mat(Line2D const* ray, tagRectSide side,
                                                            boost::shared_ptr<Polygon2D> const& sheet)
{
    std::vector<Point2D> pts;
    if (Known(side))
        RayCrossings(*ray, side, *sheet->GetLineList(), pts);
    boost::shared_ptr<Point2D> first = FirstBy(pts, [side](Point2D const& a, Point2D const& b) { return SheetOrder(a, b, side); });
    if (!first)
        DebugWarner::Warn(20144);
    return first;
}

// Looks only at vertices strictly between the rays. Along a straight edge the foremost point
// within a beam is a vertex or lies on one of the rays, so the crossings from GetRayTouchPt
// complete the picture.
boost::shared_ptr<Point2D> NestHelper::GetBeamTouchPt(boost::shared_ptr<Line2D> const& rayA,
                                                      boost::shared_ptr<Line2D> const& rayB, tagRectSide side,
                                                      boost::shared_ptr<NestPolyInfoList> const& polys)
{
    std::vector<Point2D> pts;
    if (!Known(side))
        return boost::shared_ptr<Point2D>();
    double a = Across(rayA->GetStartPoint(), side), b = Across(rayB->GetStartPoint(), side);
    for (boost::shared_ptr<NestPolyInfo> const& p : *polys)
        for (Point2D const& v : *p->GetNestPoly())
            if (a < Across(v, side) && Across(v, side) < b)
                pts.push_back(v);
    return FirstBy(pts, [side](Point2D const& u, Point2D const& v) { return PartOrder(u, v, side); });
}

// Walks the beams from ray 0 to ray n and builds a staircase outline, then intersects it with the
// sheet. An empty polygon comes back when no beam holds a part, when the parts are split by a gap,
// or when no region can be built. split is only ever set to true here, so the caller must clear it
// beforehand.
boost::shared_ptr<Polygon2D> NestHelper::CalcUsedRegion(boost::shared_ptr<Polygon2D> const& sheet,
                                                        boost::shared_ptr<NestPolyInfoList> const& polys,
                                                        Rect2D const& sheetRect, Rect2D const& partsRect, tagRectSide side,
                                                        int n, bool& split)
{
    boost::shared_ptr<Polygon2D> empty(new Polygon2D);
    double step = GetRayInfo(sheetRect, side, n);
    boost::shared_ptr<Polygon2D> u(new Polygon2D);
    boost::shared_ptr<Point2DList> upts(new Point2DList);
    int gap = -1;
    boost::shared_ptr<Point2D> carried;
    // The beams are spaced over sheetRect, while the length of the rays follows partsRect.
    boost::shared_ptr<Line2D> rayA = GetRayLine(partsRect, sheetRect, step, side, 0);
    for (int i = 0; i < n; ++i) {
        boost::shared_ptr<Line2D> rayB = GetRayLine(partsRect, sheetRect, step, side, i + 1);
        boost::shared_ptr<NestPolyInfoList> cands = GetPolysWithinBeam(rayA, rayB, side, polys);
        if (cands->empty()) {
            // The first empty beam after the outline has begun closes it at the ray's far end.
            // Empty beams before the first part are just skipped.
            if (!upts->empty() && gap == -1) {
                gap = i;
                upts->push_back(rayA->GetEndPoint());
            }
            rayA = rayB;
            continue;
        }
        // A part after a gap means the parts form separate groups, which one outline cannot
        // describe. With parts in beams 0, 1 and 3, beam 2 sets gap and beam 3 ends the call.
        if (gap != -1) {
            split = true;
            return empty;
        }
        std::vector<Point2D> levels;
        if (boost::shared_ptr<Point2D> beam = GetBeamTouchPt(rayA, rayB, side, polys))
            levels.push_back(*beam);
        // Neighbouring beams share a ray, so the touch found on rayB is carried over as the next
        // beam's rayA touch instead of being computed again.
        boost::shared_ptr<Point2D> touchA = i == 0 ? GetRayTouchPt(rayA.get(), side, polys) : carried;
        if (touchA)
            levels.push_back(*touchA);
        if (boost::shared_ptr<Point2D> touchB = GetRayTouchPt(rayB.get(), side, polys)) {
            levels.push_back(*touchB);
            carried = touchB;
        }
        boost::shared_ptr<Point2D> level = FirstBy(levels, [side](Point2D const& a, Point2D const& b) { return PartOrder(a, b, side); });
        // With no vertex inside the beam and no touch on its rays, the box of the foremost part
        // sets the level. This happens for a rectangle that exactly fills a beam from 5 to 10: its
        // corners lie on the rays, and every test is strict.
        Point2D l = level ? *level : FarEdge((*cands)[0]->GetPolyRect(), side);
        // The outline starts at the end of the ray, beyond the parts on the packed side; clipping
        // against the sheet later removes any overrun.
        if (upts->empty())
            upts->push_back(rayA->GetEndPoint());
        AddTwoPoint(upts, rayA, rayB, side, l);
        // Closes the outline when parts reach into the last beam; otherwise the gap branch has
        // already done it.
        if (i == n - 1)
            upts->push_back(rayB->GetEndPoint());
        rayA = rayB;
    }
    if (upts->empty())
        return empty;
    u->assign(upts->begin(), upts->end());
    // The walk runs clockwise for the bottom and right sides and counter-clockwise for the top and
    // left, so the direction has to be evened out.
    u->AdjustToCCW();
    PolygonProcessor::SleekPolygon(u, 2.8e-5, 1);

    boost::shared_ptr<Line2DList> lines = sheet->GetLineList();
    boost::shared_ptr<Line2DList> ue = u->GetLineList();
    lines->insert(lines->end(), ue->begin(), ue->end());
    // Cutting must come before the selection below: an uncut line that crosses the other outline
    // would have an end outside and be dropped whole, leaving the border open.
    LineArcProcessor::CutLineByCross(lines);
    Line2DList kept;
    for (boost::shared_ptr<Line2D> const& l : *lines) {
        bool in = true;
        for (Point2D const& p : {l->GetStartPoint(), l->GetEndPoint()})
            in = in && sheet->GetPointPos(p) != PT_POLYGON_OUTSIDE && u->GetPointPos(p) != PT_POLYGON_OUTSIDE;
        if (in)
            kept.push_back(l);
    }
    std::vector<boost::shared_ptr<Line2D>> overlap;
    boost::shared_ptr<Poly2DList> regions = PolygonBuilder::BuildPolyListFromLine(&kept, overlap, 0);
    if (regions->empty())
        return empty;
    // Of several regions only the one with the largest area is returned. The emptiness test above
    // has to come first, since the index needs at least one region.
    return (*regions)[static_cast<size_t>(regions->GetMaxAreaPoly())];
}

// Gives up to two grid steps, one for each axis. The ray length from the origin fixes the step
// along one axis, and the end of the first merged stretch across it fixes the other. The axes are
// handled separately, so one may yield a step when the other does not.
SmallObjList<DoublePair> NestHelper::CalcSglGridTran(boost::shared_ptr<Polygon2D> const& nfp)
{
    SmallObjList<DoublePair> out;
    Rect2D box = nfp->GetBoundaryRect();
    double sx = nfp->GetRayMinLen(Point2D(0, 0), 1, 0);
    // The limit also protects the loop, which divides by sx and advances by it.
    if (sx > 1e-9) {
        std::list<Dist> stretches;
        // Visits the multiples of sx strictly inside the box. For a box from -7 to 7 and sx = 3,
        // floor(-2.33) + 1 = -2, so the columns are at -6, -3, 0, 3 and 6. Their stretches are
        // pooled, so the end found suits all the columns together.
        for (double k = std::floor(box.GetXMin() / sx) + 1; k * sx < box.GetXMax(); ++k)
            PolygonProcessor::ThroughPolygon(nfp, Point2D(k * sx, 0), 0, 1, stretches);
        double end = 0;
        if (FirstStretchEnd(stretches, end))
            out.AddObj(DoublePair(sx, end));
    }
    double sy = nfp->GetRayMinLen(Point2D(0, 0), 0, 1);
    if (sy > 1e-9) {
        std::list<Dist> stretches;
        for (double k = std::floor(box.GetYMin() / sy) + 1; k * sy < box.GetYMax(); ++k)
            PolygonProcessor::ThroughPolygon(nfp, Point2D(0, k * sy), 1, 0, stretches);
        double end = 0;
        if (FirstStretchEnd(stretches, end))
            out.AddObj(DoublePair(end, sy));
    }
    return out;
}

// Like CalcSglGridTran, but measured from o and in both directions along each axis, with the
// longer length taken as the step. Both steps must exceed 1e-9, or the list stays empty.
SmallObjList<DoublePair> NestHelper::CalcPairGridTran(boost::shared_ptr<Polygon2D> const& nfp, Point2D o)
{
    SmallObjList<DoublePair> out;
    double sx = std::max(nfp->GetRayMinLen(o, -1, 0), nfp->GetRayMinLen(o, 1, 0));
    double sy = std::max(nfp->GetRayMinLen(o, 0, -1), nfp->GetRayMinLen(o, 0, 1));
    if (sx < -1e-9 || sy < -1e-9 || !(sx > 1e-9) || !(sy > 1e-9))
        return out;
    Rect2D box = nfp->GetBoundaryRect();
    std::list<Dist> vertical;
    // The multiples are counted from o, so the box limits are shifted by it first.
    for (double k = std::floor((box.GetXMin() - o.X()) / sx) + 1; k * sx < box.GetXMax() - o.X(); ++k) {
        Point2D from(o.X() + k * sx, o.Y());
        PolygonProcessor::ThroughPolygon(nfp, from, 0, 1, vertical);
        PolygonProcessor::ThroughPolygon(nfp, from, 0, -1, vertical);
    }
    double end = 0;
    if (FirstStretchEnd(vertical, end))
        out.AddObj(DoublePair(sx, std::max(sy, end)));
    std::list<Dist> horizontal;
    for (double k = std::floor((box.GetYMin() - o.Y()) / sy) + 1; k * sy < box.GetYMax() - o.Y(); ++k) {
        Point2D from(o.X(), o.Y() + k * sy);
        PolygonProcessor::ThroughPolygon(nfp, from, 1, 0, horizontal);
        PolygonProcessor::ThroughPolygon(nfp, from, -1, 0, horizontal);
    }
    if (FirstStretchEnd(horizontal, end))
        out.AddObj(DoublePair(std::max(sx, end), sy));
    return out;
}

Point2D NestHelper::GetMinPairAreaPos(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b,
                                      boost::shared_ptr<Polygon2D> const& c, double tol)
{
    return PolygonProcessor::GetMinPairAreaPos(a, b, c, tol, false);
}

// Lists positions on the outline of c: first its corners, then for each edge the midpoint and, on
// long edges, evenly spaced points. Repeated positions are not removed. The result is the same
// whether or not show is set.
boost::shared_ptr<Point2DList> NestHelper::GetPairPosList(Polygon2D const* a, Polygon2D const* b, Polygon2D const* c, bool show)
{
    boost::shared_ptr<Point2DList> out(new Point2DList(c->begin(), c->end()));
    size_t n = c->size();
    if (n == 0)
        return out;
    // The spacing is the length of c divided by its number of points, so only edges at least twice
    // that long get extra points.
    double e = c->GetLength() / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
        Point2D const& p = (*c)[i];
        Point2D const& q = (*c)[(i + 1) % n];
        out->push_back(Point2D((p.X() + q.X()) / 2, (p.Y() + q.Y()) / 2));
        double len = p.DistanceTo(q);
        // With e = 3, an edge of length 7 gives g = 2 and points 3 and 6 from p; one of length 4
        // gives g = 1 and keeps just its midpoint. An e of 0 would make the division meaningless,
        // and g > 1 ensures that len is not 0 below.
        int g = e > 0 ? static_cast<int>(len / e) : 0;
        if (g > 1)
            for (int k = 1; k <= g; ++k)
                out->push_back(Point2D(p.X() + (q.X() - p.X()) / len * e * k, p.Y() + (q.Y() - p.Y()) / len * e * k));
    }
    if (show) {
        for (Point2D const& pos : *out) {
            std::unique_ptr<IGeomScene> scene = IGeomVisualizer::Scene("The pairs found");
            if (!scene)
                break;
            scene->AddPolygon(boost::shared_ptr<Polygon2D>(new Polygon2D(*a)), 0);
            // A fresh copy is moved for each position, so b keeps its place and the shifts do not
            // add up.
            boost::shared_ptr<Polygon2D> moved(new Polygon2D(*b));
            moved->Transfer(Point2D(pos.X(), pos.Y()));
            scene->AddPolygon(moved, 65280);
            scene->AddPoint(boost::shared_ptr<Point2D>(new Point2D(pos)), 255);
            scene->Show();
        }
    }
    return out;
}

} // namespace Quorvant
