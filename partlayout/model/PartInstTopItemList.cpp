/*
 * Searches and flattens one level of the parts-in-holes tree and makes part outlines in sheet
 * coordinates. Items are matched by the id of their part instance and not by pointer, so two item
 * objects for one instance count as the same. Methods that descend call themselves on each
 * sub-item list that exists. Outlines are built from copies of the part's cached geometry, which
 * the instances of a part share.
 */
#include "partlayout/model/PartInstTopItemList.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/PatternLoopList.h"
#include "partlayout/model/LayoutListOps.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// Items without an instance all get -1, so they look alike to the id-based methods; in
// GetPartTopMap they fall under one key.
int64_t InstanceIdOf(const PartInstTopItem& item)
{
    return item.GetPartInstance() ? item.GetPartInstance()->GetID() : -1;
}

// The tool width of the loop's cutting features in the placement's CAM data set; 0 when the
// set holds none for the loop.
double ToolWidthOf(const PartPlacement& placement, const IPatternLoopPtr& loop)
{
    PartCamDataPtr const cam = placement.GetCamData();
    if (!cam || !cam->GetLoopFeatureList())
        return 0.0;
    PatternLoopCutFeaturePtr const feature = cam->GetLoopFeatureList()->FindByPatternLoop(loop);
    if (!feature || !feature->GetLoopTool())
        return 0.0;
    return feature->GetLoopTool()->GetToolWidth();
}

} // namespace

PartInstancePtr PartInstTopItemList::GetPartInstanceByID(int64_t id) const
{
    for (const PartInstTopItemPtr& item : *this) {
        // The item is tested before its sub-items, and a hit deeper down ends the search before
        // the next item of this level is reached.
        if (InstanceIdOf(*item) == id)
            return item->GetPartInstance();
        if (item->GetSubItemList()) {
            if (PartInstancePtr found = item->GetSubItemList()->GetPartInstanceByID(id))
                return found;
        }
    }
    return PartInstancePtr();
}

PartInstanceListPtr PartInstTopItemList::GetPartInsts() const
{
    auto instances = boost::make_shared<PartInstanceList>();
    // An item without an instance adds an empty pointer, which keeps the result the same length as
    // the level.
    for (const PartInstTopItemPtr& item : *this)
        instances->push_back(item->GetPartInstance());
    return instances;
}

void PartInstTopItemList::GetAllPartInstList(const PartInstanceListPtr& out) const
{
    if (!out)
        return;
    for (const PartInstTopItemPtr& item : *this) {
        out->push_back(item->GetPartInstance());
        if (item->GetSubItemList())
            item->GetSubItemList()->GetAllPartInstList(out);
    }
}

void PartInstTopItemList::RemoveTopItem(const PartInstTopItemPtr& item)
{
    if (!item)
        return;
    // The id is read out first, so the match does not depend on the item passed in being the very
    // object in the list.
    int64_t const id = InstanceIdOf(*item);
    LayoutListOps::RemoveFirstBySwappingLast(*this, [id](const PartInstTopItemPtr& i) { return InstanceIdOf(*i) == id; });
}

std::map<int64_t, PartInstTopItemPtr> PartInstTopItemList::GetPartTopMap() const
{
    std::map<int64_t, PartInstTopItemPtr> items;
    // Assignment overwrites, so of several items with the same instance id the last in list order
    // stays in the map.
    for (const PartInstTopItemPtr& item : *this)
        items[InstanceIdOf(*item)] = item;
    return items;
}

PartInstTopItemListPtr PartInstTopItemList::GetItemsByParentLoop(int64_t loopID) const
{
    auto items = boost::make_shared<PartInstTopItemList>();
    for (const PartInstTopItemPtr& item : *this) {
        if (item->GetParentLoopID() == loopID)
            items->push_back(item);
    }
    return items;
}

PartOuterPolyList PartInstTopItemList::GetPartOuterPolys() const
{
    PartOuterPolyList outlines;
    for (const PartInstTopItemPtr& item : *this) {
        PartInstancePtr const instance = item->GetPartInstance();
        PartPlacementPtr const placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
        if (!placement || !placement->GetPart() || !placement->GetPart()->GetCadData())
            continue;
        PatternLoopListPtr const loops = placement->GetPart()->GetCadData()->GetPatternLoopList();
        // -1 stands for no boundary loop and has to be caught before the cast to size_t, which
        // would turn it into a huge index.
        int const boundary = loops ? loops->GetBoundaryLoop() : -1;
        if (boundary == -1)
            continue;
        IPatternLoopPtr const loop = loops->at(static_cast<size_t>(boundary));
        if (!loop->GetCacheData())
            continue;
        // Transform changes the list in place. Without the clone, the part's cached outline would
        // be moved again for every instance and every call.
        boost::shared_ptr<LineArc2DList> const outline = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
        outline->Transform(instance->GetTransformMat());
        boost::shared_ptr<Poly2DList> const polys =
            PolygonBuilder::BuildPolyListFromLineArc(outline, 0.0052, POLY_FROM_ARC_TANGENT);
        if (polys->empty())
            continue;
        // One polygon per item is kept, the first built; further polygons from the same outline
        // are dropped.
        boost::shared_ptr<Polygon2D> const polygon = polys->front();
        PolygonProcessor::SleekPolygon(polygon, 2.8e-5, 1);
        // The box is taken after SleekPolygon has run, so it belongs to the polygon that is
        // stored. A loop without cutting features is still listed, with tool width 0.
        outlines.emplace_back(polygon, polygon->GetBoundaryRect(), ToolWidthOf(*placement, loop));
    }
    return outlines;
}

} // namespace Quorvant
