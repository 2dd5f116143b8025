#include "nesting/NestJob.h"

#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "materiallib/PolygonMaterial.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <map>

namespace Quorvant {

namespace {

constexpr double kJobPi = 3.14159265358979323846;
// The share of the hull's area a vertex's triangle may have to be sleeked away.
constexpr double kJobSleek = 1e-4;

NestRing JobRing(const Polygon2D& poly)
{
    NestRing ring;
    for (const Point2D& p : poly)
        ring.push_back({p.X(), p.Y()});
    return ring;
}

boost::shared_ptr<Polygon2D> JobLoopPolygon(const IPatternLoopPtr& loop, BuildPolyFromArc_Policy policy)
{
    boost::shared_ptr<LineArc2DList> curves = LoopCacheCurves(*loop);
    if (curves->empty()) {
        PatternLoopProcessor::UpdateCache(loop);
        curves = LoopCacheCurves(*loop);
    }
    return FirstLoopPolygon(curves, policy);
}

boost::shared_ptr<Polygon2D> JobCurvesPolygon(const LineArc2DListPtr& curves, BuildPolyFromArc_Policy policy)
{
    if (!curves)
        return {};
    return FirstLoopPolygon(boost::shared_ptr<LineArc2DList>(curves), policy);
}

} // namespace

bool NestJob::PartOf(const Part& part, NestPart& out, std::string& error)
{
    out = NestPart();
    out.name = part.GetName();
    PatternLoopListPtr loops = part.GetCadData() ? part.GetCadData()->GetPatternLoopList() : PatternLoopListPtr();
    IPatternLoopPtr boundary = loops ? loops->GetBoundaryLoopEx() : IPatternLoopPtr();
    boost::shared_ptr<Polygon2D> outer = boundary ? JobLoopPolygon(boundary, POLY_FROM_ARC_TANGENT) : nullptr;
    if (!outer || outer->size() < 3 || outer->GetArea() <= 0) {
        error = "The part \"" + part.GetName() + "\" has no closed outer contour to nest by.";
        return false;
    }
    // Fewer vertices for the no-fit polygons: the outline may only grow, a hole only shrink.
    PolygonProcessor::SleekPolygon(outer, kJobSleek, 1);
    out.outer = JobRing(*outer);
    for (const IPatternLoopPtr& loop : *loops) {
        if (loop == boundary || loop->IsOpenPath(1e-4))
            continue;
        boost::shared_ptr<Polygon2D> hole = JobLoopPolygon(loop, POLY_FROM_ARC_CHORD);
        if (hole && hole->size() >= 3)
            PolygonProcessor::SleekPolygon(hole, kJobSleek, 0);
        if (hole && hole->size() >= 3 && hole->GetArea() > 0)
            out.holes.push_back(JobRing(*hole));
    }
    return true;
}

bool NestJob::SheetOf(const IMaterialSize& size, NestSheet& out, std::string& error)
{
    out = NestSheet();
    out.name = size.GetName();
    out.width = size.GetWidth();
    out.height = size.GetHeight();
    if (size.GetType() == MAT_SIZE_POLYGON) {
        const auto* poly = dynamic_cast<const PolygonMaterial*>(&size);
        boost::shared_ptr<Polygon2D> outline = poly ? JobCurvesPolygon(poly->GetOuterLoop(), POLY_FROM_ARC_CHORD) : nullptr;
        if (!outline || outline->size() < 3) {
            error = "The sheet \"" + size.GetName() + "\" has no closed outline.";
            return false;
        }
        out.outline = JobRing(*outline);
        for (const LineArc2DListPtr& region : poly->GetUselessRegion())
            if (boost::shared_ptr<Polygon2D> bad = JobCurvesPolygon(region, POLY_FROM_ARC_TANGENT))
                out.unusable.push_back(JobRing(*bad));
    } else if (!(out.width > 0 && out.height > 0)) {
        error = "The sheet \"" + size.GetName() + "\" has no area.";
        return false;
    }
    return true;
}

NestSettings NestJob::SettingsOf(const NestingRule& rule)
{
    NestSettings s;
    s.marginLeft = rule.GetToLeft();
    s.marginRight = rule.GetToRight();
    s.marginTop = rule.GetToTop();
    s.marginBottom = rule.GetToBottom();
    s.marginPolygon = rule.GetMatMargin();
    s.partDistance = rule.GetPartDis();
    s.commonEdge = rule.IsEnableComcut() != 0;
    const int corner = static_cast<int>(rule.GetStartCorner());
    s.startCorner = corner >= 1 && corner <= 4 ? static_cast<NestCorner>(corner) : NestCorner::LeftBottom;
    s.direction = static_cast<int>(rule.GetNestDirection()) == 2 ? NestAxis::Y : NestAxis::X;
    s.partsInHoles = rule.IsPartInPart() != 0;
    s.rotationStep = rule.GetPartRotStep();
    s.tiltAngle = rule.GetAllowedTiltAngle();
    s.gridOnly = rule.OnlyUseGridNest() != 0;
    s.createGrids = rule.IsCreateGrid() != 0;
    s.timeLimitSeconds = rule.GetAllowedTime() > 0 ? rule.GetAllowedTime() : NestingRule::DefaultAllowedTime;
    return s;
}

bool NestJob::Problem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                      std::vector<NestPart>& outParts, std::vector<NestSheet>& outSheets, std::string& error)
{
    outParts.clear();
    outSheets.clear();
    for (const NestJobPart& p : parts) {
        NestPart part;
        if (!p.part || !PartOf(*p.part, part, error))
            return false;
        part.quantity = std::max(0, p.quantity);
        outParts.push_back(part);
    }
    for (const NestJobSheet& s : sheets) {
        NestSheet sheet;
        if (!s.size || !SheetOf(*s.size, sheet, error))
            return false;
        sheet.stock = std::max(0, s.count);
        outSheets.push_back(sheet);
    }
    return true;
}

PartPlacementListPtr NestJob::PlacementsOf(const NestSheetLayout& layout, const std::vector<NestJobPart>& parts, bool grids)
{
    auto list = boost::make_shared<PartPlacementList>();
    auto matrixOf = [](const NestPlacement& p) {
        Matrix2D m;
        m.SetRotate(p.angle * kJobPi / 180.0);
        m.Transfer(Vector2D(p.x, p.y));
        return m;
    };
    auto single = [&](const NestPlacement& p) {
        const NestJobPart& part = parts.at(static_cast<size_t>(p.part));
        list->push_back(boost::make_shared<PartPlacement>(part.part, part.camData, matrixOf(p)));
    };
    std::map<int, std::vector<const NestPlacement*>> byGrid;
    for (const NestPlacement& p : layout.placements) {
        if (grids && p.grid >= 0)
            byGrid[p.grid].push_back(&p);
        else
            single(p);
    }
    for (const auto& [group, cells] : byGrid) {
        // The block of full lines and the part-filled last line, each one grid.
        int rows = 0, cols = 0;
        double sx = 0, sy = 0;
        const NestPlacement* base = nullptr;
        for (const NestPlacement* c : cells) {
            rows = std::max(rows, c->gridRow + 1);
            cols = std::max(cols, c->gridColumn + 1);
            if (c->gridRow == 0 && c->gridColumn == 0)
                base = c;
        }
        if (!base)
            continue;
        for (const NestPlacement* c : cells) {
            if (c->gridRow == 0 && c->gridColumn == 1)
                sx = c->x - base->x;
            if (c->gridRow == 1 && c->gridColumn == 0)
                sy = c->y - base->y;
        }
        int lastColumn = 0, lastRow = 0;
        for (const NestPlacement* c : cells) {
            lastColumn += c->gridColumn == cols - 1;
            lastRow += c->gridRow == rows - 1;
        }
        const NestJobPart& part = parts.at(static_cast<size_t>(base->part));
        auto grid = [&](const NestPlacement& origin, int r, int c) {
            if (r < 1 || c < 1)
                return;
            if (r == 1 && c == 1) {
                single(origin);
                return;
            }
            auto g = boost::make_shared<PartPlacement>(part.part, part.camData, matrixOf(origin));
            g->IsGrid(1);
            g->SetRowCount(r);
            g->SetColCount(c);
            g->SetSpacingX(sx);
            g->SetSpacingY(sy);
            list->push_back(g);
        };
        const int count = static_cast<int>(cells.size());
        if (count == rows * cols) {
            grid(*base, rows, cols);
        } else if (lastColumn < rows) {
            grid(*base, rows, cols - 1);
            NestPlacement origin = *base;
            origin.x += sx * (cols - 1);
            grid(origin, lastColumn, 1);
        } else {
            grid(*base, rows - 1, cols);
            NestPlacement origin = *base;
            origin.y += sy * (rows - 1);
            grid(origin, 1, lastRow);
        }
    }
    return list;
}

} // namespace Quorvant
