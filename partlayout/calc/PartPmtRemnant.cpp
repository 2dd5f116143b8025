// The remnant-region and stick-polygon families of PartPmtManager.
#include "partlayout/calc/PartPmtManager.h"

#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "materiallib/MatProcessor.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

constexpr double kPartPmtRemnantArcTol = 0.0052;
// Passed to both EnlargePolygon calls and to MergePolygon, so grown outlines and merged positions
// are smoothed to the same measure.
constexpr double kPartPmtRemnantSleek = 2.8e-5;

// The part of the sheet where both lists of stick positions lie: per pair, the inner one of
// two nested polygons, or the inner boundary of two crossing ones.
boost::shared_ptr<Poly2DList> IntersectStickLists(const Poly2DList& current, const Poly2DList& next)
{
    // The result is built pair by pair: each pair adds at most one polygon, and a pair that
    // neither nests nor crosses adds none. The list may therefore come back empty, but never null.
    auto out = boost::make_shared<Poly2DList>();
    for (const boost::shared_ptr<Polygon2D>& a : current)
        for (const boost::shared_ptr<Polygon2D>& b : next) {
            if (a->IncludePolygon(*b)) {
                out->push_back(b);
            } else if (b->IncludePolygon(*a)) {
                out->push_back(a);
            } else if (a->IntersectWith(*b)) {
                boost::shared_ptr<Line2DList> const lines = a->GetLineList();
                boost::shared_ptr<Line2DList> const linesB = b->GetLineList();
                lines->insert(lines->end(), linesB->begin(), linesB->end());
                // The two outlines must be split where they cross before the boundary search,
                // since the inner boundary runs partly along a and partly along b and changes over
                // at the crossings.
                LineArcProcessor::CutLineByCross(lines);
                if (boost::shared_ptr<Polygon2D> const inner = PolygonBuilder::FindInnerBoundary(lines, 0))
                    out->push_back(inner);
            }
        }
    return out;
}

} // namespace

// Null instances count as an empty sheet, which leaves the sheet's own region as the sole
// candidate. Without a border polygon the result is an empty list, not null.
RemnantRegionListPtr PartPmtManager::CalcRemnantRegions(const IMaterialSizePtr& size, const PartInstanceListPtr& instances,
                                                        double minWidth, double minHeight)
{
    auto result = boost::make_shared<RemnantRegionList>();
    PartInstanceListPtr const placed = instances ? instances : boost::make_shared<PartInstanceList>();
    PartInstTopItemListPtr const top = CalcPartTopStruct(placed, placed->GetAllLoopInstanceRect());
    boost::shared_ptr<Polygon2D> const sheet = MatProcessor::GetBorderPoly(size.get());
    if (!sheet || sheet->empty())
        return result;
    CalcRemnantRegions_byPartTopology(sheet, 1, top, result, minWidth, minHeight);
    return result;
}

// Recurses through alternating levels: a region's outline, the parts lying directly in it, then
// each hole of those parts as a new region with its own layer. The outline must already be in
// sheet coordinates, and layer must not be null. borderFlag is 1 for the sheet and 0 for holes.
void PartPmtManager::CalcRemnantRegions_byPartTopology(const boost::shared_ptr<Polygon2D>& outline, int borderFlag,
                                                       const PartInstTopItemListPtr& layer,
                                                       const RemnantRegionListPtr& result, double minWidth,
                                                       double minHeight)
{
    Rect2D const rect = outline->GetBoundaryRect();
    // Compares boxes side by side without turning the rectangle: a 500 x 80 box fails a 100 x 100
    // minimum because 100 > 80, while equal sizes pass. Returning here also drops the holes of
    // parts inside, which can't have a larger box than the region around them.
    if (minWidth > rect.GetWidth() || minHeight > rect.GetHeight())
        return;
    auto region = boost::make_shared<RemnantRegion>();
    region->polygon = outline;
    region->rect = rect;
    region->borderFlag = borderFlag;
    region->neighbours = layer->GetPartOuterPolys();

    for (const PartInstTopItemPtr& item : *layer) {
        // A missing link in this chain leaves loops empty, so each hole of the item ends in the
        // warning below instead of a null dereference.
        PartInstancePtr const instance = item->GetPartInstance();
        PartPlacementPtr const placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
        PartPtr const part = placement ? placement->GetPart() : PartPtr();
        PatternLoopListPtr const loops = part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList()
                                                                    : PatternLoopListPtr();
        // The map of inner boxes is ordered by loop id.
        for (const auto& [loopID, innerRect] : item->GetInnerRect()) {
            IPatternLoopPtr const loop = loops ? loops->GetLoopByID(loopID) : IPatternLoopPtr();
            // The loop's geometry is the part's own, so the instance's matrix has to bring it onto
            // the sheet. A found loop implies a non-null instance, which makes the dereference
            // valid.
            boost::shared_ptr<Polygon2D> const hole = loop ? LoopOutline(*loop, instance->GetTransformMat())
                                                           : boost::shared_ptr<Polygon2D>();
            if (!hole) {
                DebugWarner::Warn(kWarnHoleWithoutPolygon);
                // Skips this hole together with the parts nested in it; the item's other holes are
                // still visited.
                continue;
            }
            // An item without sub-items gets an empty list because the recursion dereferences its
            // layer.
            PartInstTopItemListPtr const inHole = item->GetSubItemList()
                                                      ? item->GetSubItemList()->GetItemsByParentLoop(loopID)
                                                      : boost::make_shared<PartInstTopItemList>();
            CalcRemnantRegions_byPartTopology(hole, 0, inHole, result, minWidth, minHeight);
        }
    }
    // Added after the recursion, so for a part with hole H on the sheet the list reads H, then
    // sheet.
    result->push_back(region);
}

boost::shared_ptr<Polygon2D> PartPmtManager::CalcOuterStickPolys(const boost::shared_ptr<Polygon2D>& neighbour,
                                                                 const boost::shared_ptr<Poly2DList>& carried,
                                                                 const Rect2D& carriedRect, double distance)
{
    if (!neighbour || !carried || carried->empty())
        return boost::shared_ptr<Polygon2D>();
    // EnlargePolygon changes its argument, so it works on a clone and the caller's neighbour keeps
    // its shape.
    boost::shared_ptr<Polygon2D> const grown = neighbour->Clone();
    PolygonProcessor::EnlargePolygon(grown, distance, kPartPmtRemnantArcTol, kPartPmtRemnantSleek);
    Point2D const centre = carriedRect.GetCenterPt();
    auto nfps = boost::make_shared<Poly2DList>();
    for (const boost::shared_ptr<Polygon2D>& outline : *carried) {
        auto const nfp = boost::make_shared<Polygon2D>();
        PolygonProcessor::BuildNFP(grown.get(), outline.get(), nfp, 1);
        PolygonProcessor::SleekPolygon(nfp, 0.0, 1);
        // Turns shifts of the outline into positions of the carried centre: with the centre at
        // (50, 30), a shift of (10, 0) becomes (60, 30). The same centre serves all outlines, so
        // the carried group moves as one.
        nfp->Transfer(centre);
        nfps->push_back(nfp);
    }
    // Merged as a union, since contact by a single outline is enough; the inner case below
    // intersects instead.
    return PolygonProcessor::MergePolygon(nfps, kPartPmtRemnantSleek, 1);
}

boost::shared_ptr<Poly2DList> PartPmtManager::CalcInnerStickPolys(const RemnantRegionPtr& region,
                                                                  const boost::shared_ptr<Poly2DList>& carried,
                                                                  const Rect2D& carriedRect, double distance)
{
    if (!region || !region->polygon || !carried || carried->empty())
        return boost::shared_ptr<Poly2DList>();
    boost::shared_ptr<Polygon2D> boundary;
    if (distance > 0) {
        boost::shared_ptr<Poly2DList> const shrunk = PolygonProcessor::CompressPolygon(region->polygon->Clone(), distance);
        // Nothing remains when the distance uses up the region: a strip 8 wide pulled in by 5 from
        // both sides vanishes.
        if (!shrunk || shrunk->empty())
            return boost::shared_ptr<Poly2DList>();
        boundary = shrunk->front();
    } else {
        // Here distance is zero or negative, so the negated value is an enlargement: -2 grows the
        // region by 2.
        boundary = region->polygon->Clone();
        PolygonProcessor::EnlargePolygon(boundary, -distance, kPartPmtRemnantArcTol, kPartPmtRemnantSleek);
    }

    Point2D const centre = carriedRect.GetCenterPt();
    boost::shared_ptr<Line2DList> const boundaryLines = boundary->GetLineList();
    boost::shared_ptr<Poly2DList> current;
    for (const boost::shared_ptr<Polygon2D>& outline : *carried) {
        boost::shared_ptr<Poly2DList> const fits =
            PolygonProcessor::BuildInnerNFP(boundary.get(), boundaryLines.get(), outline.get(),
                                            outline->GetLineList().get(), centre);
        // One outline that fits nowhere rules out the whole group. This failure, like the others
        // here, returns a null pointer, so callers must test the pointer before the list.
        if (!fits || fits->empty())
            return boost::shared_ptr<Poly2DList>();
        // A null current marks the first outline, whose positions are taken whole; each later
        // outline narrows them. For A, B and C this gives A, then A with B, then that with C.
        current = current ? IntersectStickLists(*current, *fits) : fits;
        if (current->empty())
            return boost::shared_ptr<Poly2DList>();
    }
    return current;
}

} // namespace Quorvant
