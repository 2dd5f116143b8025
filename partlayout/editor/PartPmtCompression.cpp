// Compressing a placement towards a side: the members of PartPmtMoveBase that find the nearest
// stop in a direction among the free regions and the neighbours' stick polygons.
#include "partlayout/editor/PartPmtMoveBase.h"

#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/Vector2D.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// The first two are the arc tolerance and the smoothing tolerance handed to PolygonProcessor.
// kNoMove is the distance below which a crossing counts as the part's present position.
constexpr double kCompressionArcTol = 0.0052;
constexpr double kCompressionSleek = 2.8e-5;
constexpr double kNoMove = 1e-4;

// True when a lies nearer than b in the direction (the first stop met going that way).
bool NearerAtDir(const Point2D& a, const Point2D& b, tagPosition dir)
{
    // Both points must lie on the side of the start that dir points to. Going left from x = 50, a
    // stop at 40 is met before one at 20, and 40 > 20 makes it the nearer. Equal coordinates give
    // false, so the stop found earlier is kept.
    switch (dir) {
    case POSITION_LEFT:
        return a.X() > b.X();
    case POSITION_RIGHT:
        return a.X() < b.X();
    case POSITION_TOP:
        return a.Y() < b.Y();
    case POSITION_BOTTOM:
        return a.Y() > b.Y();
    }
    return false;
}

} // namespace

// Keeps the order of the input and shares the region objects. The result may be empty but is never
// null, and the callers rely on that.
RemnantRegionListPtr PartPmtMoveBase::GetRegionsAtDir(const RemnantRegionList& regions, const Rect2D& rect,
                                                      tagPosition dir)
{
    auto kept = boost::make_shared<RemnantRegionList>();
    for (RemnantRegionPtr const& region : regions)
        if (rect.CommonAtDir(region->rect, dir))
            kept->push_back(region);
    return kept;
}

// In a neighbour tuple, element 0 is the polygon, element 1 its rectangle, which is tested here,
// and element 2 a width that CompressInRegion halves for common cutting.
PartOuterPolyList PartPmtMoveBase::GetNeighboursAtDir(const RemnantRegion& region, const Rect2D& rect, tagPosition dir)
{
    PartOuterPolyList kept;
    for (PartOuterPoly const& neighbour : region.neighbours)
        if (rect.CommonAtDir(std::get<1>(neighbour), dir))
            kept.push_back(neighbour);
    return kept;
}

// Treats the placement as the centre of its box: each region in the direction yields at most one
// stop for that centre, the nearest stop wins, and the matrix is the shift from the centre to it.
// On false the matrix is left as the caller passed it.
bool PartPmtMoveBase::CompressSelectedParts(const IMaterialSizePtr& matSize, const PartInstanceListPtr& obstacles,
                                            const PartPlacementPtr& partPmt, const PartInstanceListPtr& partInsts,
                                            const PartAttachConfig& config, tagPosition dir, Matrix2D& matrix)
{
    if (!partPmt)
        return false;
    Rect2D const rect = partPmt->GetRectBox();
    RemnantRegionListPtr const regions =
        PartPmtManager::CalcRemnantRegions(matSize, obstacles, rect.GetWidth(), rect.GetHeight());
    if (!regions || regions->empty())
        return false;
    RemnantRegionListPtr const kept = GetRegionsAtDir(*regions, rect, dir);
    if (kept->empty())
        return false;

    auto outlines = boost::make_shared<Poly2DList>();
    LoopInstanceListPtr const outer = LoopInstManager::GetOuterLoopInsts(partInsts);
    for (LoopInstancePtr const& loopInst : *outer) {
        boost::shared_ptr<Polygon2D> const poly = LoopInstManager::LoopInst2Poly(loopInst);
        if (!poly || poly->empty())
            continue;
        PatternLoopToolPtr const tool = loopInst->GetCacheData() ? loopInst->GetCacheData()->GetLoopTool() : nullptr;
        // Each side takes half of the gap: with a part distance of 10 the outline grows by 5 and
        // the neighbours bring the other 5. For common cutting half the tool width is used, or 0
        // when the loop has no tool.
        double const grow = config.bComCut ? (tool ? tool->GetToolWidth() / 2 : 0.0) : config.dPartDistance / 2;
        PolygonProcessor::EnlargePolygon(poly, grow, kCompressionArcTol, kCompressionSleek);
        outlines->push_back(poly);
    }
    if (outlines->empty())
        return false;

    // GetCompressVal_of_regionBoundary expects a list, so the single placement is wrapped in one.
    PartPlacementList one;
    one.push_back(partPmt);
    bool found = false;
    Point2D best;
    for (RemnantRegionPtr const& region : *kept) {
        // Depends on the region's border flag, so it is computed per region. With a sheet margin
        // of 15 and a part distance of 10, a border region gives 15 - 5 = 10 and another one 10 -
        // 5 = 5.
        double const compress = GetCompressVal_of_regionBoundary(config, region->borderFlag, &one);
        Point2D stop;
        if (!CompressInRegion(rect, config, compress, region, outlines, dir, stop))
            continue;
        // The first stop is taken without a comparison, because best holds no real point before
        // that.
        if (!found || NearerAtDir(stop, best, dir))
            best = stop;
        found = true;
    }
    if (!found)
        return false;
    // Reset first, so that nothing the caller left in the matrix mixes with the shift.
    matrix = Matrix2D();
    matrix.SetTransfer(Vector2D(rect.GetCenterPt(), best));
    return true;
}

// Looks for two candidates on the line from the centre in the direction: a, where it meets the
// region's inner polygon clear of all obstacles, and b, where it meets an obstacle within that
// polygon.
bool PartPmtMoveBase::CompressInRegion(const Rect2D& rect, const PartAttachConfig& config, double compress,
                                       const RemnantRegionPtr& region, const boost::shared_ptr<Poly2DList>& outlines,
                                       tagPosition dir, Point2D& stop)
{
    boost::shared_ptr<Poly2DList> const inner = PartPmtManager::CalcInnerStickPolys(region, outlines, rect, compress);
    if (!inner || inner->empty())
        return false;
    boost::shared_ptr<Polygon2D> const p = inner->front();

    auto sticks = boost::make_shared<Poly2DList>();
    std::map<std::int64_t, Rect2D> rects;
    for (PartOuterPoly const& neighbour : GetNeighboursAtDir(*region, rect, dir)) {
        double const q = config.bComCut ? std::get<2>(neighbour) / 2 : config.dPartDistance / 2;
        boost::shared_ptr<Polygon2D> const outer =
            PartPmtManager::CalcOuterStickPolys(std::get<0>(neighbour), outlines, rect, q);
        if (!outer || outer->empty())
            continue;
        sticks->push_back(outer);
        // Keyed by polygon ID for MergePolyEx, so two stick polygons with the same ID would share
        // one rectangle.
        rects[outer->GetID()] = outer->GetBoundaryRect();
    }
    std::vector<boost::shared_ptr<Polygon2D>> obstacles;
    if (!sticks->empty())
        for (boost::shared_ptr<Poly2DList> const& group : PolygonProcessor::MergePolyEx(sticks, rects))
            if (boost::shared_ptr<Polygon2D> merged = PolygonProcessor::MergePolygon(group, kCompressionSleek, 1))
                obstacles.push_back(merged);

    Point2D const c = rect.GetCenterPt();
    bool haveA = false;
    Point2D a;
    // The first crossing that passes both tests is taken, so the result relies on the order in
    // which GetCrossPt returns them.
    if (boost::shared_ptr<Point2DList> const crossings = PolygonProcessor::GetCrossPt(p, c, dir, 1))
        for (Point2D const& pt : *crossings) {
            // A part that already rests on the border would otherwise stop where it stands, with a
            // move of nearly zero.
            if (std::fabs(pt.X() - c.X()) + std::fabs(pt.Y() - c.Y()) < kNoMove)
                continue;
            bool free = true;
            // A point on an obstacle's border is not free either. It is not lost: the search for b
            // accepts it, since there only points outside the inner polygon are refused.
            for (boost::shared_ptr<Polygon2D> const& obstacle : obstacles)
                free = free && obstacle->GetPointPos(pt) == PT_POLYGON_OUTSIDE;
            if (free) {
                a = pt;
                haveA = true;
                break;
            }
        }
    bool haveB = false;
    Point2D b;
    for (boost::shared_ptr<Polygon2D> const& obstacle : obstacles) {
        boost::shared_ptr<Point2DList> const crossings = PolygonProcessor::GetCrossPt(obstacle, c, dir, 1);
        if (!crossings)
            continue;
        for (Point2D const& pt : *crossings) {
            if (pt.IsEqual(c, kNoMove) || p->GetPointPos(pt) == PT_POLYGON_OUTSIDE)
                continue;
            // Within one obstacle the first usable crossing counts; between obstacles the nearest
            // one does.
            if (!haveB || NearerAtDir(pt, b, dir))
                b = pt;
            haveB = true;
            break;
        }
    }
    if (!haveA && !haveB)
        return false;
    // Going left with a at x = 5 and b at x = 20, the part meets b first and stops there.
    if (haveA && haveB)
        stop = NearerAtDir(a, b, dir) ? a : b;
    else
        stop = haveA ? a : b;
    return true;
}

} // namespace Quorvant
