/*
 * Turns the cut features of placed parts into loop instances whose caches are filled, and answers
 * questions about them in sheet coordinates. Build makes one loop instance per usable feature and
 * fills its cache through UpdateCache; the other queries read the contour, start cut, tool and
 * outer rect from that cache. Contour geometry goes through PlacedItems, which copies the cached
 * lines and arcs and applies the part instance's transform, and from there into geometric loops,
 * polygons, probe points or copy boxes. The outer rect is stored when the cache is filled and lets
 * the searches pass over loops before their contours are measured.
 */
#include "partlayout/model/LoopInstManager.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopCache.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "partlayout/model/BoxDistanceBound.h"
#include "partlayout/model/LayoutLimits.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// One value for every BuildGeomLoop call here, so that a loop converted alone, in a list or after
// expansion is chained by the same rule.
constexpr double kChainTolerance = 1e-4;

// The point comes in by value because the multiplication changes it in place; the caller's point
// stays in part coordinates.
Point2D Placed(Point2D pt, const LoopInstance& li)
{
    pt *= li.GetTransformMat();
    return pt;
}

// The cached loop's lines and arcs, copied and placed on the sheet; empty without a cache.
boost::shared_ptr<LineArc2DList> PlacedItems(const LoopInstance& li)
{
    IPatternLoopPtr const loop = li.CachedLoop();
    if (!loop || !loop->GetCacheData() || !loop->GetCacheData()->GetLoopLineArc2Ds())
        return boost::make_shared<LineArc2DList>();
    // Transform works in place and the cached elements belong to the part's loop. Without the
    // copy, each call would move the shared geometry once more.
    boost::shared_ptr<LineArc2DList> const items = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    items->Transform(li.GetTransformMat());
    return items;
}

// The features hang on the placement's CAM data, not on the part instance, so part instances that
// share a placement draw on the same feature objects.
PatternLoopCutFeatureListPtr FeaturesOf(const PartInstance& partInst)
{
    PartPlacementPtr const placement = partInst.GetPartPlacement();
    if (!placement || !placement->GetCamData())
        return PatternLoopCutFeatureListPtr();
    return placement->GetCamData()->GetLoopFeatureList();
}

// Makes a loop instance for each feature that has a pattern loop and lists those that keep
// accepts. The list is never null, only empty when the part instance, placement or CAM data is
// absent. Since keep runs after the cache is filled, a predicate may use the cache object and its
// pattern loop without testing them; the tool can still be absent.
template <typename Keep>
LoopInstanceListPtr Build(const PartInstancePtr& partInst, Keep keep)
{
    auto list = boost::make_shared<LoopInstanceList>();
    PatternLoopCutFeatureListPtr const features = partInst ? FeaturesOf(*partInst) : PatternLoopCutFeatureListPtr();
    if (!features)
        return list;
    for (const PatternLoopCutFeaturePtr& feature : *features) {
        if (!feature || !feature->GetPatternLoop())
            continue;
        // The part instance must be in place before UpdateCache, which needs its transform to work
        // out the outer rect on the sheet.
        auto li = boost::make_shared<LoopInstance>(partInst);
        li->SetLoopID(feature->GetPatternLoop()->GetID());
        LoopInstManager::UpdateCache(li, feature);
        if (keep(*li))
            list->push_back(li);
    }
    return list;
}

// Takes the loop instance when it is strictly nearer than the best so far.
void TakeIfNearer(const LoopInstancePtr& li, const Point2D& pt, LoopInstancePtr& best, double& bestDistance)
{
    // Strictly nearer, so of two loops at the same distance the earlier one stays. A loop without
    // geometry measures kNoDistance and therefore cannot displace a best that starts at that
    // value.
    double const d = li->DistanceTo(pt);
    if (d < bestDistance) {
        bestDistance = d;
        best = li;
    }
}

// Only the first chained loop is handed on, even when the elements form several;
// LoopInsts_2_GeomLoops is the call that keeps them all.
boost::shared_ptr<GeomLoop> FirstLoop(const boost::shared_ptr<LineArc2DList>& items)
{
    boost::shared_ptr<GeomLoopList> const loops = GeomLoopMgr::BuildGeomLoop(items, kChainTolerance);
    return loops && !loops->empty() ? loops->front() : boost::shared_ptr<GeomLoop>();
}

} // namespace

// Reads the stored pierce point, so the start cut must have its own cache data besides being
// present. The neutral (0, 0) is not placed, and a caller cannot tell it from a real pierce point
// there.
Point2D LoopInstManager::GetPiercePt(const LoopInstance* loopInst)
{
    PatternLoopStartCutPtr const cut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    if (!cut || !cut->GetCacheData())
        return Point2D();
    return Placed(cut->GetCacheData()->GetPiercePt(), *loopInst);
}

// The point is calculated from the start cut on each call, which is why the cut's cache data is
// not asked for here as it is in GetPiercePt.
Point2D LoopInstManager::GetUnPiercePt(const LoopInstance* loopInst, int atLastCopy)
{
    PatternLoopStartCutPtr const cut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    if (!cut)
        return Point2D();
    return Placed(PatternLoopStartCutDataProcessor::CalcUnPiercePt(cut.get(), atLastCopy), *loopInst);
}

LoopInstanceListPtr LoopInstManager::GetLoopInstList(PartInstanceListPtr partInsts)
{
    auto all = boost::make_shared<LoopInstanceList>();
    if (!partInsts)
        return all;
    for (const PartInstancePtr& partInst : *partInsts) {
        // The single-part overload gives an empty list for a null part instance, so the result can
        // be joined without a test. The order is that of the parts, then of each part's features.
        LoopInstanceListPtr const some = GetLoopInstList(partInst);
        all->insert(all->end(), some->begin(), some->end());
    }
    return all;
}

LoopInstanceListPtr LoopInstManager::GetLoopInstList(PartInstancePtr partInst)
{
    return Build(partInst, [](const LoopInstance&) { return true; });
}

// Keeps loops whose tool is present and not disabled. The cache is read without a test because
// Build has filled it by the time the predicate runs.
LoopInstanceListPtr LoopInstManager::GetLoopInstances_hasValidTool(PartInstancePtr partInst)
{
    return Build(partInst, [](const LoopInstance& li) {
        PatternLoopToolPtr const tool = li.GetCacheData()->GetLoopTool();
        return tool && !tool->GetIsToolDiabled();
    });
}

LoopInstanceListPtr LoopInstManager::GetOuterLoopInsts(PartInstanceListPtr partInsts)
{
    auto outer = boost::make_shared<LoopInstanceList>();
    if (!partInsts)
        return outer;
    for (const PartInstancePtr& partInst : *partInsts) {
        // Parts without an outer loop are left out, so positions in the result need not match
        // positions in partInsts.
        if (LoopInstancePtr li = GetOuterLoopInst(partInst))
            outer->push_back(li);
    }
    return outer;
}

// Combines two sources: the part's CAD data says which loop is the boundary, and the placement's
// CAM features supply the cache. The two are joined by the loop's id.
LoopInstancePtr LoopInstManager::GetOuterLoopInst(PartInstancePtr partInst)
{
    PartPlacementPtr const placement = partInst ? partInst->GetPartPlacement() : PartPlacementPtr();
    if (!placement || !placement->GetPart() || !placement->GetPart()->GetCadData())
        return LoopInstancePtr();
    PatternLoopListPtr const loops = placement->GetPart()->GetCadData()->GetPatternLoopList();
    // The boundary is a position in the CAD loop list, with -1 for none; the id stored in the loop
    // instance is read from the loop at that position.
    int const boundary = loops ? loops->GetBoundaryLoop() : -1;
    if (boundary == -1)
        return LoopInstancePtr();
    auto li = boost::make_shared<LoopInstance>(partInst);
    li->SetLoopID(loops->at(static_cast<size_t>(boundary))->GetID());
    UpdateCache(li);
    // A set without the boundary loop's feature leaves the cache empty: no loop instance.
    return li->CachedLoop() ? li : LoopInstancePtr();
}

LoopInstanceListPtr LoopInstManager::GetInnerLoopInsts(PartInstancePtr partInst)
{
    return Build(partInst, [](const LoopInstance& li) { return !li.CachedLoop()->IsBoundaryLoop(); });
}

// Starts from the first element, so a filled list always gives a result, even when the first has
// no geometry and measures kNoDistance.
LoopInstancePtr LoopInstManager::GetClosestLoopInst(LoopInstanceListPtr loopInsts, const Point2D& pt)
{
    if (!loopInsts || loopInsts->empty())
        return LoopInstancePtr();
    LoopInstancePtr best = loopInsts->front();
    double bestDistance = best->DistanceTo(pt);
    for (size_t i = 1; i < loopInsts->size(); ++i) {
        const LoopInstancePtr& li = loopInsts->at(i);
        // The rect bound spares the full contour measure. It may only be used as long as it does
        // not exceed the real distance to the contour, or the nearest loop could be skipped. An
        // equal bound is still measured, though a tie does not replace the best.
        if (li->GetCacheData() && BoxDistanceBound(li->GetCacheData()->GetOuterRect(), pt) > bestDistance)
            continue;
        TakeIfNearer(li, pt, best, bestDistance);
    }
    return best;
}

// Unlike GetClosestLoopInst this can come back empty, namely when the point lies in none of the
// squares.
LoopInstancePtr LoopInstManager::GetClosestLoopInstEx(LoopInstanceListPtr loopInsts, const Point2D& pt)
{
    LoopInstancePtr best;
    if (!loopInsts)
        return best;
    double bestDistance = kNoDistance;
    for (const LoopInstancePtr& li : *loopInsts) {
        if (!li->GetCacheData())
            continue;
        Rect2D square = li->GetCacheData()->GetOuterRect();
        double const w = square.GetWidth(), h = square.GetHeight();
        // The shorter side grows by half the difference at each end, which gives long thin loops a
        // wider catch area. A rect with x from 0 to 10 and y from 0 to 4 has a difference of 6, so
        // y becomes -3 to 7. Width and height are read beforehand, so the second setter works with
        // the original sizes.
        if (w > h) {
            square.SetYMin(square.GetYMin() - (w - h) / 2);
            square.SetYMax(square.GetYMax() + (w - h) / 2);
        } else if (h > w) {
            square.SetXMin(square.GetXMin() - (h - w) / 2);
            square.SetXMax(square.GetXMax() + (h - w) / 2);
        }
        if (square.ContainPt(pt))
            TakeIfNearer(li, pt, best, bestDistance);
    }
    return best;
}

// Tests the stored outer rects, not the contours; loop instances without a cache object are left
// out.
LoopInstanceListPtr LoopInstManager::GetLoopInstsInRect(LoopInstanceListPtr loopInsts, const Rect2D& rect)
{
    auto inside = boost::make_shared<LoopInstanceList>();
    if (!loopInsts)
        return inside;
    for (const LoopInstancePtr& li : *loopInsts) {
        if (li->GetCacheData() && rect.IncludeRect(li->GetCacheData()->GetOuterRect()))
            inside->push_back(li);
    }
    return inside;
}

// Without a start cut or its pattern loop the answer is direction 0, the same value that a real
// loop of that direction gives.
tagDirection LoopInstManager::GetCloseLoopInstDir(LoopInstancePtr loopInst)
{
    PatternLoopStartCutPtr const cut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    if (!cut || !cut->GetPatternLoop())
        return tagDirection(0);
    tagDirection const dir = cut->GetPatternLoop()->GetDirection();
    if (cut->SameDirectionWithPatternLoop())
        return dir;
    // Only the values 0 and 1 are exchanged; a direction with another value has no opposite here
    // and is returned unchanged.
    if (dir == tagDirection(0))
        return tagDirection(1);
    if (dir == tagDirection(1))
        return tagDirection(0);
    return dir;
}

// Loop instances without a start cut count as direction 0, so one of them beside a loop cut in
// direction 1 makes the answer 0.
int LoopInstManager::CloseLoopSameDir(LoopInstanceListPtr loopInsts)
{
    if (!loopInsts || loopInsts->size() < 2)
        return 1;
    tagDirection const first = GetCloseLoopInstDir(loopInsts->front());
    for (size_t i = 1; i < loopInsts->size(); ++i) {
        if (GetCloseLoopInstDir(loopInsts->at(i)) != first)
            return 0;
    }
    return 1;
}

// Gives no sign of failure. On a loop instance that was filled before, a failed lookup keeps the
// earlier pointers, so an empty CachedLoop shows a miss only when the cache was empty to begin
// with.
void LoopInstManager::UpdateCache(LoopInstancePtr loopInst)
{
    if (!loopInst || !loopInst->GetPartInstance())
        return;
    PatternLoopCutFeatureListPtr const features = FeaturesOf(*loopInst->GetPartInstance());
    if (!features)
        return;
    if (PatternLoopCutFeaturePtr feature = features->FindByPatternLoopID(loopInst->GetLoopID()))
        UpdateCache(loopInst, feature);
}

void LoopInstManager::UpdateCache(LoopInstancePtr loopInst, PatternLoopCutFeaturePtr feature)
{
    if (!loopInst || !feature)
        return;
    // An existing cache object is refilled in place. Copies of a loop instance share that object
    // and see the new contents as well.
    if (!loopInst->GetCacheData())
        loopInst->SetCacheData(boost::make_shared<LoopInstanceCache>());
    LoopInstanceCache& cache = *loopInst->GetCacheData();
    cache.SetPatLoop(feature->GetPatternLoop());
    cache.SetLoopTool(feature->GetLoopTool());
    cache.SetLoopStartCutData(feature->GetLoopStartCutData());
    cache.SetLoopMicroJoint(feature->GetLoopMicroJoint());
    cache.SetLoopCorner(feature->GetLoopCorner());
    // Must come after SetPatLoop, because PlacedItems finds the contour through the cache just
    // written. The rect is a snapshot in sheet coordinates: when the part instance's transform
    // changes, it stays at the old place until the next UpdateCache, while points and distances
    // follow the transform at once.
    cache.SetOuterRect(PlacedItems(*loopInst)->GetRectBox());
}

std::vector<Point2D> LoopInstManager::GetOpenPathProbes(const LoopInstance& loopInst)
{
    boost::shared_ptr<LineArc2DList> const items = PlacedItems(loopInst);
    if (items->empty() || !items->front() || !items->back())
        return {};
    // The list may run against its elements' own direction: both ends of the first and the last.
    std::vector<Point2D> probes{items->front()->GetStartPoint(), items->front()->GetPointByPercent(0.5),
                                items->front()->GetEndPoint(), items->back()->GetStartPoint(),
                                items->back()->GetEndPoint()};
    // Points along every element, so that a line running across a face with both ends outside
    // it (a symbol's lead drawn through a terminal ring) still tells it enters the face.
    constexpr double kProbeStep = 0.5;
    constexpr int kMostProbesAnElement = 256;
    for (const auto& item : *items) {
        if (!item)
            continue;
        Point2D const mid = item->GetPointByPercent(0.5);
        // Measured over the middle point, because the ends of a closed arc coincide and their
        // direct distance would be 0. A full circle of radius 1 gives 2 + 2 = 4.
        double const along = item->GetStartPoint().DistanceTo(mid) + mid.DistanceTo(item->GetEndPoint());
        int const n = std::min(kMostProbesAnElement, static_cast<int>(along / kProbeStep) + 1);
        for (int k = 1; k < n; ++k)
            probes.push_back(item->GetPointByPercent(static_cast<double>(k) / n));
    }
    return probes;
}

namespace {

// The polygons of the loop's placed elements, sleeked: the first, or every one.
std::vector<boost::shared_ptr<Polygon2D>> PlacedPolygons(const LoopInstance& loopInst, bool every)
{
    boost::shared_ptr<Poly2DList> const polys =
        PolygonBuilder::BuildPolyListFromLineArc(PlacedItems(loopInst), 0.0052, POLY_FROM_ARC_TANGENT);
    std::vector<boost::shared_ptr<Polygon2D>> out;
    for (const boost::shared_ptr<Polygon2D>& polygon : *polys) {
        PolygonProcessor::SleekPolygon(polygon, 2.8e-5, 1);
        out.push_back(polygon);
        // Stopping here spares the sleeking of polygons that a caller wanting one would drop.
        if (!every)
            break;
    }
    return out;
}

} // namespace

// Only the first polygon is given, which for an array loop is its first copy; LoopInst2CopyPolys
// gives the others.
boost::shared_ptr<Polygon2D> LoopInstManager::LoopInst2Poly(LoopInstancePtr loopInst)
{
    if (!loopInst)
        return boost::shared_ptr<Polygon2D>();
    std::vector<boost::shared_ptr<Polygon2D>> const polys = PlacedPolygons(*loopInst, false);
    return polys.empty() ? boost::shared_ptr<Polygon2D>() : polys.front();
}

std::vector<boost::shared_ptr<Polygon2D>> LoopInstManager::LoopInst2CopyPolys(LoopInstancePtr loopInst)
{
    if (!loopInst)
        return {};
    IPatternLoopPtr const loop = loopInst->CachedLoop();
    // For loops other than arrays only the first polygon is returned, even if the builder makes
    // several from the elements.
    return PlacedPolygons(*loopInst, loop && loop->GetLoopType() == LOOP_ARRAY);
}

std::vector<LoopInstManager::CopyPlace> LoopInstManager::GetCopyPlaces(const LoopInstance& loopInst)
{
    boost::shared_ptr<LineArc2DList> const items = PlacedItems(loopInst);
    IPatternLoopPtr const loop = loopInst.CachedLoop();
    bool const array = loop && loop->GetLoopType() == LOOP_ARRAY;
    std::vector<CopyPlace> places;
    for (size_t e = 0; e < items->size(); ++e) {
        ILineArc2D const* const item = (*items)[e].get();
        if (!item)
            continue;
        // The first element present opens a place for every kind of loop, which also guarantees
        // that back() below has something to extend. In an array loop of three copies with four
        // lines each, where StartsArrayCopy holds at 4 and 8, places open at elements 0, 4 and 8
        // and the others widen the box of their copy.
        if (places.empty() || (array && StartsArrayCopy(*items, e)))
            places.push_back({item->GetRectBox(), item->GetStartPoint()});
        else
            places.back().box.Unite(item->GetRectBox());
    }
    return places;
}

// A loop instance can add several loops or none, so the result does not line up with loopInsts by
// position.
boost::shared_ptr<GeomLoopList> LoopInstManager::LoopInsts_2_GeomLoops(LoopInstanceListPtr loopInsts)
{
    auto all = boost::make_shared<GeomLoopList>();
    if (!loopInsts)
        return all;
    for (const LoopInstancePtr& li : *loopInsts) {
        boost::shared_ptr<GeomLoopList> const some = GeomLoopMgr::BuildGeomLoop(PlacedItems(*li), kChainTolerance);
        if (some)
            all->insert(all->end(), some->begin(), some->end());
    }
    return all;
}

boost::shared_ptr<GeomLoop> LoopInstManager::LoopInst_2_GeomLoop(const LoopInstance* loopInst)
{
    boost::shared_ptr<GeomLoop> const loop =
        loopInst ? FirstLoop(PlacedItems(*loopInst)) : boost::shared_ptr<GeomLoop>();
    if (!loop)
        DebugWarner::Warn(kNoGeomLoopText);
    return loop;
}

// Offsets a clone in part coordinates and places the outcome on the sheet last. Each step that
// fails leaves expanded empty, so all failures end in the one warning below.
boost::shared_ptr<GeomLoop> LoopInstManager::ExpandLoopInst(const LoopInstance* loopInst, double distance)
{
    IPatternLoopPtr const source = loopInst ? loopInst->CachedLoop() : IPatternLoopPtr();
    boost::shared_ptr<GeomLoop> expanded;
    if (source) {
        boost::shared_ptr<PatternList> const patterns = source->GetPatternList();
        auto const clonedPatterns = boost::dynamic_pointer_cast<PatternList>(patterns->Clone());
        auto const clonedLoop = boost::dynamic_pointer_cast<IPatternLoop>(source->Clone());
        if (clonedPatterns && clonedLoop) {
            // The boundary mark and containment depth are set on the clone from the source before
            // the offset runs.
            clonedLoop->IsBoundaryLoop(source->IsBoundaryLoop());
            clonedLoop->SetContainmentDepth(source->GetContainmentDepth());
            for (const PatternLoopNodePtr& node : *clonedLoop->GetLoopNodes()) {
                // The cloned loop's nodes still point to the part's own patterns, which is why
                // their index is found in the original list. Each is turned to the pattern at the
                // same index in the cloned list; otherwise the offset would work on the part's
                // geometry. A pattern not in the list keeps its node as it is.
                int const index = patterns->GetPatternIndex(node->GetPattern());
                if (index >= 0 && static_cast<size_t>(index) < clonedPatterns->size())
                    node->SetPattern(clonedPatterns->at(static_cast<size_t>(index)));
            }
            // Has to follow the exchange of patterns, so that the clone's cache is made from the
            // cloned patterns before they are offset.
            PatternLoopProcessor::UpdateCacheEx(clonedLoop);
            // What the offset answers does not matter: the clone's geometry after it is used.
            PatternLoopProcessor::OffsetPolyLoop(clonedLoop, 0, distance, {});
            if (clonedLoop->GetCacheData() && clonedLoop->GetCacheData()->GetLoopLineArc2Ds()) {
                boost::shared_ptr<LineArc2DList> const items = clonedLoop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                items->Transform(loopInst->GetTransformMat());
                expanded = FirstLoop(items);
            }
        }
    }
    if (!expanded)
        DebugWarner::Warn(kNoExpandedLoopText);
    return expanded;
}

// Any listed loop counts, inner ones too: with a hole's loop in the list, a point in the hole is
// reported as inside. Pass outer loops alone to ask about the parts' outlines.
bool LoopInstManager::Point_is_insidePartInst(const Point2D& pt, const LoopInstanceList* loopInsts)
{
    if (!loopInsts)
        return false;
    for (const LoopInstancePtr& li : *loopInsts) {
        // The cheap rect test comes first because the polygon is built anew for each loop that
        // passes it.
        if (!li->GetCacheData() || !li->GetCacheData()->GetOuterRect().ContainPt(pt))
            continue;
        boost::shared_ptr<Polygon2D> const polygon = LoopInst2Poly(li);
        if (polygon && polygon->GetPointPos(pt) == PT_POLYGON_INSIDE)
            return true;
    }
    return false;
}

} // namespace Quorvant
