// The grid family of PartPmtManager: nesting spacing, grids built from a placement, exploded
// grids.
#include "partlayout/calc/PartPmtManager.h"

#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/LoopPolygon.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <list>

namespace Quorvant {

namespace {

// Measures the column and row pitch at which copies of a part can repeat, builds grid placements
// with it and splits grids into single placements. The measuring yields unsigned spacings; the
// direction is held in the signs put on them afterwards and is read back from a placement the same
// way. Where the no-fit polygon gives no usable number, that axis falls back on the size of the
// part's box plus the gap.
constexpr double kArcTol = 0.0052;
constexpr double kSleek = 2.8e-5;
constexpr double kIntervalTol = 1e-9;
// More column offsets than this over the no-fit polygon mean a degenerate row spacing.
constexpr double kMaxColumnOffsets = 1e5;

// Turns down zero, negatives and the -1 of a failed measurement as well as NaN and infinity, so
// one test decides on the fallback.
bool Usable(double spacing)
{
    return std::isfinite(spacing) && spacing > kIntervalTol;
}

// The end of the first stretch of forbidden row shifts, the stretches merged; -1 when the
// rays found none.
double FirstFreeRowShift(std::list<Dist>& intervals)
{
    if (intervals.empty())
        return -1.0;
    intervals.sort([](const Dist& a, const Dist& b) {
        if (a.start < b.start - kIntervalTol)
            return true;
        return std::fabs(a.start - b.start) <= kIntervalTol && a.end < b.end - kIntervalTol;
    });
    auto it = intervals.begin();
    double end = it->end;
    // A stretch may lie inside an earlier one, hence the max. [0, 4], [3, 7] and [9, 12] give 7:
    // the third starts beyond 7 and ends the merge.
    for (++it; it != intervals.end() && it->start < end + kIntervalTol; ++it)
        end = std::max(end, it->end);
    return end;
}

std::pair<double, double> Signed(std::pair<double, double> spacing, tagPartGridDirType direction)
{
    switch (direction) {
    case PART_GRID_RIGHT_UP:
        return spacing;
    case PART_GRID_RIGHT_DOWN:
        return {spacing.first, -spacing.second};
    case PART_GRID_LEFT_UP:
        return {-spacing.first, spacing.second};
    case PART_GRID_LEFT_DOWN:
        return {-spacing.first, -spacing.second};
    }
    return {0.0, 0.0};
}

} // namespace

// Works on a clone, so the transform leaves the loop's own curves where they are. The result can
// be null, which callers must check.
boost::shared_ptr<Polygon2D> PartPmtManager::LoopOutline(const IPatternLoop& loop, const Matrix2D& matrix)
{
    boost::shared_ptr<LineArc2DList> const curves = LoopCacheCurves(loop)->Clone();
    curves->Transform(matrix);
    boost::shared_ptr<Polygon2D> const polygon = FirstLoopPolygon(curves, POLY_FROM_ARC_TANGENT);
    if (polygon)
        PolygonProcessor::SleekPolygon(polygon, kSleek, 1);
    return polygon;
}

std::pair<double, double> PartPmtManager::CalcGridData(const Part* part, const Matrix2D& matrix, double gap)
{
    if (!std::isfinite(gap))
        gap = 0.0;
    PatternLoopListPtr const loops = part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList()
                                                               : PatternLoopListPtr();
    if (!loops)
        return {gap, gap};
    boost::shared_ptr<LineArc2DList> const all = loops->Calculate2DLineArcs()->Clone();
    all->Transform(matrix);
    Rect2D const box = all->GetRectBox();
    std::pair<double, double> const byBox(box.GetWidth() + gap, box.GetHeight() + gap);

    int const boundary = loops->GetBoundaryLoop();
    if (boundary < 0)
        return byBox;
    boost::shared_ptr<Polygon2D> const outline = LoopOutline(*loops->at(static_cast<size_t>(boundary)), matrix);
    if (!outline)
        return byBox;
    // Each copy grows by half the gap, so grown outlines that just touch stand for parts a full
    // gap apart: 2.5 on each for a gap of 5.
    PolygonProcessor::EnlargePolygon(outline, 0.5 * gap, kArcTol, kSleek);

    // The shifts at which two copies overlap.
    auto const nfp = boost::make_shared<Polygon2D>();
    PolygonProcessor::BuildNFP(outline->Clone().get(), outline->Clone().get(), nfp, 1);
    PolygonProcessor::SleekPolygon(nfp, 0.0, 1);

    double spacingX = nfp->size() >= 3 ? nfp->GetRayMinLen(Point2D(0, 0), 1.0, 0.0) : -1.0;
    if (!Usable(spacingX))
        spacingX = byBox.first;
    double spacingY = -1.0;
    Rect2D const r = nfp->GetBoundaryRect();
    // The width test bounds the loop below: a width of 200 at a spacing of 0.001 would need about
    // 200000 rays, so the box height is used instead.
    if (Usable(spacingX) && nfp->size() >= 3 && std::isfinite(r.GetXMin()) && std::isfinite(r.GetXMax()) &&
        r.GetWidth() / spacingX <= kMaxColumnOffsets) {
        // The row shifts forbidden by the copies of the next row k columns over.
        std::list<Dist> intervals;
        // Starts at the first column strictly right of the polygon's left edge: from -100 to 100
        // with a spacing of 40, k runs from -2 to 2. Columns further out cannot overlap at any row
        // shift.
        for (double k = std::floor(r.GetXMin() / spacingX) + 1; k * spacingX < r.GetXMax(); k += 1.0)
            PolygonProcessor::ThroughPolygon(nfp, Point2D(k * spacingX, 0), 0.0, 1.0, intervals);
        spacingY = FirstFreeRowShift(intervals);
    }
    if (!Usable(spacingY))
        spacingY = byBox.second;
    return {spacingX, spacingY};
}

tagPartGridDirType PartPmtManager::GetGridPartDir(const PartPlacementPtr& placement)
{
    bool const left = placement && placement->GetSpacingX() < 0;
    bool const down = placement && placement->GetSpacingY() < 0;
    if (left)
        return down ? PART_GRID_LEFT_DOWN : PART_GRID_LEFT_UP;
    return down ? PART_GRID_RIGHT_DOWN : PART_GRID_RIGHT_UP;
}

// Just the signs of the grid's stored spacing are used; the sizes are measured anew, and the grid
// itself is not updated.
std::pair<double, double> PartPmtManager::CalcGridPartSpacing(const PartPlacementPtr& grid, double gap)
{
    if (!grid)
        return {0.0, 0.0};
    return Signed(CalcGridData(grid->GetPart().get(), grid->GetMatrix(), gap), GetGridPartDir(grid));
}

PartPlacementPtr PartPmtManager::BuildGridPartPmt(const PartPlacement* source, double gap, int rows, int columns,
                                                  tagPartGridDirType direction)
{
    if (!source)
        return PartPlacementPtr();
    auto grid = boost::make_shared<PartPlacement>(source->GetPart(), source->GetCamData(), source->GetMatrix());
    grid->IsGrid(1);
    grid->SetRowCount(rows);
    grid->SetColCount(columns);
    // Relies on the enumerators lying in order between these two. Any other direction leaves the
    // spacing as the constructor set it.
    if (direction >= PART_GRID_RIGHT_UP && direction <= PART_GRID_LEFT_DOWN) {
        std::pair<double, double> const spacing =
            Signed(CalcGridData(source->GetPart().get(), source->GetMatrix(), gap), direction);
        grid->SetSpacingX(spacing.first);
        grid->SetSpacingY(spacing.second);
    }
    return grid;
}

// Lists the copies row by row; a row or column count of zero or less gives an empty list, not
// null. Each single gets its own clone of the cam data, so that a change to one does not reach the
// others.
PartPlacementListPtr PartPmtManager::ExplodeGridPart(const PartPlacementPtr& grid)
{
    auto singles = boost::make_shared<PartPlacementList>();
    if (!grid)
        return singles;
    for (int r = 0; r < grid->GetRowCount(); ++r)
        for (int c = 0; c < grid->GetColCount(); ++c)
            singles->push_back(
                boost::make_shared<PartPlacement>(grid->GetPart(), CloneCamData(grid->GetCamData()), grid->GetInstMat(r, c)));
    return singles;
}

} // namespace Quorvant
