/*
 * Turns a rapid move between two points into the points of a detour around given loops. The
 * avoidance data gives a search rectangle, the loops whose boxes meet it are built into closed
 * contours in sheet coordinates, and both search entries hand their obstacles to one shared
 * routine. That routine tries the path finder first and the detour search second, then drops the
 * two ends of the route. An inverted rectangle stands for nothing to search and is passed along as
 * such. The part test reuses the same contour building with a region of one point.
 */
#include "cutsequence/RapidMoveAvoidance.h"

#include "basedata/LogMgr.h"
#include "cutsequence/AvoidDetourSearch.h"
#include "cutsequence/AvoidPathFinder.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstance.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>

namespace Quorvant {

Rect2D AvoidSearchSquare(Point2D const& a, Point2D const& b, double ratio)
{
    double const mx = (a.X() + b.X()) / 2, my = (a.Y() + b.Y()) / 2;
    // For a move from (0, 0) to (10, 0) with ratio 1.5, h is 7.5 and the square runs from -2.5 to
    // 12.5 in x and from -7.5 to 7.5 in y.
    double const h = 0.5 * a.DistanceTo(b) * ratio;
    return Rect2D(mx - h, mx + h, my - h, my + h);
}

Rect2D ClipSearchRect(Rect2D const& region, Rect2D const& clip)
{
    if (IsEmptySearchRect(region) || IsEmptySearchRect(clip))
        return EmptySearchRect();
    Rect2D out = region;
    if (!clip.Intersect(region, out))
        return EmptySearchRect();
    return out;
}

Rect2D EmptySearchRect()
{
    return Rect2D(0, -1, 0, -1);
}

bool IsEmptySearchRect(Rect2D const& r)
{
    // Strictly below zero: a rectangle of zero size still holds a point, as when both ends of a
    // move coincide.
    return r.GetWidth() < 0 || r.GetHeight() < 0;
}

Rect2D CalcAvoidSearchRect(Point2D const& a, Point2D const& b, AvoidDataPtr const& data)
{
    if (!data)
        return EmptySearchRect();
    return ClipSearchRect(AvoidSearchSquare(a, b, data->avoidRatio), data->GetRect());
}

namespace {

// The closed contours, in sheet coordinates, of one placed loop whose boxes meet the region
// (every copy of an array loop), appended to out; none for an open path.
// The cached box of the placed loop decides cheaply what cannot meet the region, before
// anything else of the loop is looked at (most loops of a sheet are far away).
bool BoxMeets(LoopInstance const& loopInst, Rect2D const& region)
{
    LoopInstanceCachePtr const cache = loopInst.GetCacheData();
    // A loop without cache data counts as out of reach, which lets AddContours read the cache
    // unchecked afterwards.
    if (!cache)
        return false;
    Rect2D outer = cache->GetOuterRect();
    outer.Expand(0.0001);
    return outer & region;
}

void AddContours(LoopInstancePtr const& loopInst, Rect2D const& region, GeomLoopList& out)
{
    if (!loopInst || !BoxMeets(*loopInst, region))
        return;
    LoopInstanceCachePtr const cache = loopInst->GetCacheData();
    IPatternLoopPtr const& loop = cache->GetPatternLoop();
    if (!loop || !loop->GetCacheData() || loop->IsOpenPath(0.0001))
        return;
    // Transform works in place, so it is given a clone; the cached lines stay untransformed for
    // the next use.
    boost::shared_ptr<LineArc2DList> lines = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    lines->Transform(loopInst->GetTransformMat());
    boost::shared_ptr<GeomLoopList> built = GeomLoopMgr::BuildGeomLoop(lines, 0.0001);
    if (!built || built->empty())
        return;
    // An array loop holds its copies one after the other, each a closed contour of its own:
    // every copy is in the way, not the first alone.
    size_t const contours = loop->GetLoopType() == LOOP_ARRAY ? built->size() : 1;
    // The box of the whole loop can meet the region while single copies lie outside it, so each
    // contour is tested again.
    for (size_t k = 0; k < contours; ++k)
        if ((*built)[k]->GetLineArc2Ds()->GetRectBox() & region)
            out.push_back((*built)[k]);
}

} // namespace

boost::shared_ptr<GeomLoopList> GetGeomLoops_inRect(LoopInstanceListPtr const& loops, Rect2D const& region)
{
    boost::shared_ptr<GeomLoopList> out(new GeomLoopList);
    if (loops)
        for (LoopInstancePtr const& loopInst : *loops)
            AddContours(loopInst, region, *out);
    return out;
}

LoopInstanceListPtr GetLoops_inRect(LoopInstanceList const& loops, Rect2D const& region)
{
    auto near = boost::make_shared<LoopInstanceList>();
    for (LoopInstancePtr const& loopInst : loops)
        if (loopInst && BoxMeets(*loopInst, region))
            near->push_back(loopInst);
    return near;
}

bool OnCutPart(LoopInstanceList const& cutLoops, Point2D const& point, int64_t except)
{
    // A region of zero size at the point: contours whose boxes do not hold it drop out before the
    // exact test.
    Rect2D const at(point.X(), point.X(), point.Y(), point.Y());
    // By part instance: how many of its cut loops hold the point, and whether its boundary does.
    std::unordered_map<int64_t, std::pair<int, bool>> around;
    for (LoopInstancePtr const& loopInst : cutLoops) {
        if (!loopInst || loopInst->GetPartInstanceID() == except)
            continue;
        GeomLoopList contours;
        AddContours(loopInst, at, contours);
        for (boost::shared_ptr<GeomLoop> const& contour : contours) {
            if (GeomLoop::GetPointPos(*contour->GetLineArc2Ds(), point, 1e-4) != PT_POLYGON_INSIDE)
                continue;
            // The entry starts at zero and false when the part is first met, so a hole read before
            // its boundary is counted just the same.
            auto& [count, boundary] = around[loopInst->GetPartInstanceID()];
            ++count;
            boundary = boundary || loopInst->GetCacheData()->GetPatternLoop()->IsBoundaryLoop();
        }
    }
    // The count includes the boundary, so odd means material: inside the boundary alone it is 1,
    // in a hole 2, on an island within that hole 3.
    for (auto const& [part, held] : around)
        if (held.second && held.first % 2 == 1)
            return true;
    return false;
}

boost::shared_ptr<Point2DList> CutterTracePts(Point2DList const& path, int& noPath)
{
    boost::shared_ptr<Point2DList> out(new Point2DList);
    noPath = path.empty() ? 1 : 0;
    // Three points leave one between the ends; two points, a free straight move, leave none and
    // the flag stays 0.
    if (path.size() >= 3)
        out->assign(path.begin() + 1, path.end() - 1);
    return out;
}

namespace {

std::string PointText(Point2D const& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.X(), p.Y());
    return text;
}

boost::shared_ptr<Point2DList> Search(Point2D const& a, Point2D const& b, Rect2D const& region, int* noPath,
                                      boost::shared_ptr<GeomLoopList> const& loops, double distance)
{
    // Starts as failure, so an empty region is reported and logged like a search that found
    // nothing.
    int flag = 1;
    boost::shared_ptr<Point2DList> out(new Point2DList);
    if (!IsEmptySearchRect(region)) {
        AvoidPathFinder finder;
        finder.Init(a, b, loops, region, distance);
        boost::shared_ptr<Point2DList> path = finder.FindTracePath();
        if (path->empty()) // no route over the box of the loops: a way round their outlines
            path = AvoidDetourSearch(loops, region, distance).Find(a, b);
        out = CutterTracePts(*path, flag);
    }
    if (flag)
        LogMgr::WriteWarning("Sequencing", "No rapid move around the cut parts was found from " + PointText(a) + " to " +
                                               PointText(b) + "; the head is raised over the move.");
    // The caller may pass null. An empty result then looks the same as a free straight move, as
    // only the flag and the warning tell them apart.
    if (noPath)
        *noPath = flag;
    return out;
}

} // namespace

boost::shared_ptr<Point2DList> FindAvoidTrace_4_comCut(Point2D const& a, Point2D const& b, LoopInstanceList const* cutLoops,
                                                       int* noPath, AvoidDataPtr const& data)
{
    Rect2D const region = CalcAvoidSearchRect(a, b, data);
    LoopInstanceListPtr const loops(new LoopInstanceList);
    if (cutLoops)
        loops->assign(cutLoops->begin(), cutLoops->end());
    boost::shared_ptr<GeomLoopList> const obstacles =
        IsEmptySearchRect(region) ? boost::shared_ptr<GeomLoopList>(new GeomLoopList) : GetGeomLoops_inRect(loops, region);
    // Without avoidance data the region is already empty, so the 0.0 distance never reaches a
    // finder.
    return Search(a, b, region, noPath, obstacles, data ? data->avoidDis : 0.0);
}

boost::shared_ptr<Point2DList> FindAvoidTrace_4_arrayPattern(Point2D const& a, Point2D const& b, Rect2D const& region,
                                                             int* noPath, boost::shared_ptr<GeomLoopList> const& loops,
                                                             double distance)
{
    return Search(a, b, region, noPath, loops, distance);
}

} // namespace Quorvant
