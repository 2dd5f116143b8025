// The useless regions of a sheet (declared in SheetProcessor.h): the unusable regions of its
// material size and the areas its part instances cover.
#include "sheet/SheetProcessor.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatProcessor.h"
#include "part/Part.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

#include <map>

namespace Quorvant {

namespace {

using LineArcsPtr = boost::shared_ptr<LineArc2DList>;

// The sheet's size; empty, with an event-log warning, when it cannot be loaded.
IMaterialSizePtr LoadSize(const Sheet& sheet)
{
    // A library without a connection is treated like a size that is not in it: both leave size
    // empty and give the same warning.
    const boost::shared_ptr<DBConnect> matLib = DataBaseMgr::GetInstance()->GetMatLibDBConnect();
    IMaterialSizePtr size = matLib ? MatLibLoader::LoadMatSize(matLib, sheet.GetMatSizeID()) : IMaterialSizePtr();
    if (!size)
        LogMgr::WriteWarning(SheetProcessor::LogTaskName, "The material size " + std::to_string(sheet.GetMatSizeID())
                                                              + " of the sheet \"" + sheet.GetName()
                                                              + "\" cannot be loaded: it has no useless regions.");
    return size;
}

// The instance's boundary loop on the sheet; empty when its part has none.
LineArcsPtr OuterContour(const PartInstance& instance)
{
    const PartPlacementPtr placement = instance.GetPartPlacement();
    const PartPtr part = placement ? placement->GetPart() : PartPtr();
    const PatternLoopListPtr loops =
        part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList() : PatternLoopListPtr();
    // A missing placement, part, CAD data or loop list ends up as -1 here, so the one test below
    // covers them together with a part that has no boundary loop.
    const int boundary = loops ? loops->GetBoundaryLoop() : -1;
    if (boundary < 0)
        return LineArcsPtr();
    const PatternLoopCachePtr cache = loops->at(boundary)->GetCacheData();
    const LineArcsPtr curves = cache ? cache->GetLoopLineArc2Ds() : LineArcsPtr();
    if (!curves)
        return LineArcsPtr();
    // The matrix is applied to a copy: the curves come from the pattern loop's cache, which must
    // stay in part coordinates for the next instance of the same part.
    LineArcsPtr contour = curves->Clone();
    contour->Transform(instance.GetTransformMat());
    return contour;
}

// The border and the regions both go through this conversion, so they are approximated with the
// same arc mode and tolerance and can be compared with each other.
boost::shared_ptr<Polygon2D> PolygonOf(const LineArcsPtr& curves)
{
    return PolygonBuilder::BuildPolyFromLineArc(curves, POLY_FROM_ARC_TANGENT, SheetProcessor::ArcTolerance, 1);
}

// Logs under MergeLogTaskName, not the LogTaskName of LoadSize. The caller goes on with the
// remaining regions.
void WarnDroppedRegion(const Sheet& sheet)
{
    const std::string content = "Debug warning 1 in SheetProcessor::MergedUselessRegion function! Sheet name: "
        + sheet.GetName() + ". This is not a serious error; you can go on.";
    LogMgr::WriteLog(boost::make_shared<LogMessage>(DateHelper::GetTickCount(), LOG_MSG_WARNING,
                                                    SheetProcessor::MergeLogTaskName, content));
}

} // namespace

LineArcsPtr SheetProcessor::LoadSheetBorder(const Sheet& sheet)
{
    const IMaterialSizePtr size = LoadSize(sheet);
    return size ? MatProcessor::GetBorderGeoms(size.get()) : LineArcsPtr();
}

// One flat list of curves with no mark where a region ends; CalcUselessRegionsA keeps them apart.
// The result is never null, but it is empty without a sheet or size, even when parts are placed.
LineArcsPtr SheetProcessor::CalcUselessRegions(const SheetPtr& sheet)
{
    auto all = boost::make_shared<LineArc2DList>();
    const IMaterialSizePtr size = sheet ? LoadSize(*sheet) : IMaterialSizePtr();
    if (!size)
        return all;
    if (const LineArcsPtr regions = MatProcessor::GetUselessRegions(size.get()))
        all->insert(all->end(), regions->begin(), regions->end());
    // Each contour goes in at the front, so the last instance comes first and the material's own
    // regions last: instances A, B and region R give B, A, R.
    for (const PartInstancePtr& instance : *sheet->GetPartInsts())
        if (const LineArcsPtr contour = instance ? OuterContour(*instance) : LineArcsPtr())
            all->insert(all->begin(), contour->begin(), contour->end());
    return all;
}

// One entry per region: the material's first, then one for each instance whose boundary can be
// chained, in instance order. An instance without a usable loop is left out without a warning.
SheetProcessor::Regions SheetProcessor::CalcUselessRegionsA(const SheetPtr& sheet)
{
    const IMaterialSizePtr size = sheet ? LoadSize(*sheet) : IMaterialSizePtr();
    if (!size)
        return Regions();
    Regions regions = MatProcessor::GetUselessRegionsA(size.get());
    for (const PartInstancePtr& instance : *sheet->GetPartInsts()) {
        const LineArcsPtr contour = instance ? OuterContour(*instance) : LineArcsPtr();
        // The curves are chained into loops within ChainTolerance, and only the first loop is
        // taken as the instance's region.
        const boost::shared_ptr<GeomLoopList> loops = contour ? GeomLoopMgr::BuildGeomLoop(contour, ChainTolerance) : nullptr;
        if (loops && !loops->empty() && loops->front())
            regions.push_back(loops->front()->GetLineArc2Ds());
    }
    return regions;
}

SheetProcessor::Regions SheetProcessor::MergedUselessRegion(const SheetPtr& sheet, double distance)
{
    return sheet ? MergedUselessRegion(sheet, CalcUselessRegionsA(sheet), distance) : Regions();
}

// Grows the regions by distance, unites those that then meet, and shrinks the result by the same
// distance, which closes narrow gaps. With distance 5, two regions 8 apart overlap by 2 after
// growing and become one; 12 apart they stay 2 apart and separate.
SheetProcessor::Regions SheetProcessor::MergedUselessRegion(const SheetPtr& sheet, const Regions& regions,
                                                            double distance)
{
    Regions merged;
    const LineArcsPtr borderCurves = sheet ? LoadSheetBorder(*sheet) : LineArcsPtr();
    const boost::shared_ptr<Polygon2D> border = borderCurves ? PolygonOf(borderCurves) : nullptr;
    // Without a border no piece can be judged, so the result is empty even when regions were
    // passed in. Past this point sheet is not null, which the warning below relies on.
    if (!border)
        return merged;
    auto polygons = boost::make_shared<Poly2DList>();
    std::map<std::int64_t, Rect2D> boxes; // lets the grouping skip pairs whose boxes are apart
    for (const LineArcsPtr& region : regions) {
        const boost::shared_ptr<Polygon2D> polygon = region ? PolygonOf(region) : nullptr;
        // Fewer than three corners enclose no area, so there is nothing to grow or merge.
        if (!polygon || polygon->size() < 3) {
            WarnDroppedRegion(*sheet);
            continue;
        }
        PolygonProcessor::EnlargePolygon(polygon, distance, ArcTolerance, MergeTolerance);
        polygons->push_back(polygon);
        // The box is taken after the growing. One taken before would be too small, and regions
        // that meet only once grown could be skipped as apart.
        boxes.emplace(polygon->GetID(), polygon->GetBoundaryRect());
    }
    for (const boost::shared_ptr<Poly2DList>& group : PolygonProcessor::MergePolyEx(polygons, boxes)) {
        const boost::shared_ptr<Polygon2D> united = PolygonProcessor::MergePolygon(group, MergeTolerance, 1);
        // Shrinking can split a polygon at a narrow neck, hence a list of pieces for each united
        // polygon.
        const boost::shared_ptr<Poly2DList> pieces = united ? PolygonProcessor::CompressPolygon(united, distance) : nullptr;
        if (!pieces)
            continue;
        for (const boost::shared_ptr<Polygon2D>& piece : *pieces) {
            // A piece across the border is kept whole, not clipped to it; only pieces entirely off
            // the sheet are dropped.
            if (!piece || !(border->IncludePolygon(*piece) || border->IntersectWith(*piece)))
                continue;
            // The pieces are polygons, so an arc of the original region comes back as straight
            // edges.
            auto lines = boost::make_shared<LineArc2DList>();
            const boost::shared_ptr<Line2DList> edges = piece->GetLineList();
            for (const boost::shared_ptr<Line2D>& line : *edges)
                lines->push_back(line);
            merged.push_back(lines);
        }
    }
    return merged;
}

} // namespace Quorvant
