#include "nesting/NestJob.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "materiallib/PolygonMaterial.h"
#include "utility/TextOr.h"

#include <boost/make_shared.hpp>
#include <polyclipping/clipper.hpp>

#include <algorithm>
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

// Clipper's integer units per millimetre.
constexpr double kJobScale = 1e4;
// The largest coordinate (mm) a part may have: Clipper takes integers up to 4.6e18, that is
// 4.6e14 mm at the scale above, and the bands, unions and the engine's sums stay well inside.
constexpr double kJobRange = 1e12;
// The texts of the parts the nesting refuses (the string table's).
constexpr int kJobBeyondRange = 18423, kJobLargerThanSheets = 18424;

bool JobInRange(const Rect2D& box)
{
    for (const double v : {box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax()})
        if (!std::isfinite(v) || std::fabs(v) > kJobRange)
            return false;
    return true;
}

std::string JobBeyondRange(const std::string& name)
{
    return FillIn(TextOr(kJobBeyondRange, "The part \"%s\" is not nested: its coordinates lie beyond the range the "
                                          "nesting can take."),
                  {name});
}

// Leads and pierce points count as bands this far to each side of their path (mm); their arcs
// are followed within a tenth of it.
constexpr double kJobLeadHalfWidth = 0.1;

ClipperLib::IntPoint JobClip(const Point2D& p)
{
    return {static_cast<ClipperLib::cInt>(std::llround(p.X() * kJobScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.Y() * kJobScale))};
}

ClipperLib::Path JobClipPath(const Polygon2D& poly)
{
    ClipperLib::Path path;
    for (const Point2D& p : poly)
        path.push_back(JobClip(p));
    return path;
}

boost::shared_ptr<Polygon2D> JobPolygonOf(const ClipperLib::Path& path)
{
    auto poly = boost::make_shared<Polygon2D>();
    for (const ClipperLib::IntPoint& p : path)
        poly->push_back(Point2D(static_cast<double>(p.X) / kJobScale, static_cast<double>(p.Y) / kJobScale));
    return poly;
}

// Each line and arc of the lead as a path of its own, arcs by chords within a tenth of the band.
void JobAppendCurves(const LineArc2DList* curves, ClipperLib::Paths& paths)
{
    if (!curves)
        return;
    for (const auto& e : *curves) {
        if (!e)
            continue;
        const int pieces = e->GetType() == ARC_2D
                               ? std::clamp(static_cast<const Arc2D&>(*e).ExplodeLineNum(kJobLeadHalfWidth / 10), 2, 720)
                               : 1;
        ClipperLib::Path path{JobClip(e->GetStartPoint())};
        for (int k = 1; k <= pieces; ++k)
            path.push_back(JobClip(e->GetPointByPercent(static_cast<double>(k) / pieces)));
        paths.push_back(path);
    }
}

// The bands of every lead-in, lead-out, pierce point and corner feature of the data set, in part
// coordinates.
ClipperLib::Paths JobCutFeatureBands(const PartCamData& camData)
{
    ClipperLib::Paths lines;
    ClipperLib::Paths points;
    const PatternLoopStartCutListPtr startCuts = camData.GetLoopStartCutDataList();
    for (const PatternLoopStartCutPtr& startCut : startCuts ? *startCuts : PatternLoopStartCutList()) {
        const PatternLoopStartCutCachePtr cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
        if (!cache)
            continue;
        for (const boost::shared_ptr<LineArc2DList>& lead : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
            JobAppendCurves(lead.get(), lines);
        points.push_back({JobClip(cache->GetPiercePt())});
    }
    // The corner features' paths (loops and cuts beyond a corner).
    const PatternLoopCornerListPtr corners = camData.GetLoopCornerList();
    for (const PatternLoopCornerPtr& corner : corners ? *corners : PatternLoopCornerList())
        if (corner)
            if (const LineArc2DListPtr paths = corner->GetLineArc2DList(1))
                JobAppendCurves(paths.get(), lines);
    ClipperLib::Paths bands;
    ClipperLib::ClipperOffset offset;
    offset.AddPaths(lines, ClipperLib::jtMiter, ClipperLib::etOpenSquare);
    offset.AddPaths(points, ClipperLib::jtMiter, ClipperLib::etOpenSquare);
    offset.Execute(bands, kJobLeadHalfWidth * kJobScale);
    return bands;
}

// The outer rings grown over the bands: the union's outlines (a region they close is taken
// in), the boundary's first; or, where a band stands apart from every outline, the hull of
// them all as the one outer ring.
std::vector<boost::shared_ptr<Polygon2D>> JobOutersWith(const std::vector<boost::shared_ptr<Polygon2D>>& outers,
                                                       const ClipperLib::Paths& bands)
{
    ClipperLib::Clipper clipper;
    for (const boost::shared_ptr<Polygon2D>& outer : outers)
        clipper.AddPath(JobClipPath(*outer), ClipperLib::ptSubject, true);
    clipper.AddPaths(bands, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    if (tree.ChildCount() >= 1 && static_cast<size_t>(tree.ChildCount()) <= outers.size()) {
        std::vector<boost::shared_ptr<Polygon2D>> grown;
        const ClipperLib::IntPoint first = JobClip(outers.front()->front());
        for (const ClipperLib::PolyNode* node : tree.Childs) {
            ClipperLib::Path ring = node->Contour;
            if (!ClipperLib::Orientation(ring))
                ClipperLib::ReversePath(ring);
            // The outline that holds the boundary goes first.
            const bool boundary = ClipperLib::PointInPolygon(first, ring) != 0;
            grown.insert(boundary ? grown.begin() : grown.end(), JobPolygonOf(ring));
        }
        return grown;
    }
    Point2DList points;
    for (const boost::shared_ptr<Polygon2D>& outer : outers)
        for (const Point2D& p : *outer)
            points.push_back(p);
    for (const ClipperLib::Path& band : bands) {
        // Held here: a range over the pointee of a temporary pointer would read a freed ring.
        const boost::shared_ptr<Polygon2D> ring = JobPolygonOf(band);
        for (const Point2D& p : *ring)
            points.push_back(p);
    }
    return {PolygonBuilder::BuildHullFromPtList(&points)};
}

// The hole less the bands: the pieces left, each as a hole of its own (a piece that holds a
// band as an island is left out: parts may not be laid around it).
std::vector<boost::shared_ptr<Polygon2D>> JobHoleWithout(const Polygon2D& hole, const ClipperLib::Paths& bands)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(JobClipPath(hole), ClipperLib::ptSubject, true);
    clipper.AddPaths(bands, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<boost::shared_ptr<Polygon2D>> pieces;
    for (const ClipperLib::PolyNode* piece : tree.Childs)
        if (piece->ChildCount() == 0 && piece->Contour.size() >= 3)
            pieces.push_back(JobPolygonOf(piece->Contour));
    return pieces;
}

// Whether the loop a lies inside the loop b (the loops of a part do not cross: the first vertex
// of a off b's outline decides).
bool JobInside(const Polygon2D& a, const Polygon2D& b)
{
    for (const Point2D& p : a) {
        const PtPolygonPos pos = b.GetPointPos(p);
        if (pos != PT_POLYGON_ON_BOUNDARY)
            return pos == PT_POLYGON_INSIDE;
    }
    return false;
}

// Whether the part's box, in one of the turns the settings allow, fits inside the usable box
// of one of the sheets (their sizes less the margins, a polygon sheet's outline's box less its
// margin): a part that fits none of them can be laid on none.
bool JobFitsSome(const NestPart& part, const std::vector<NestSheet>& sheets, const NestSettings& settings)
{
    const std::vector<double> turns = part.rotations.empty() ? NestRotations(settings) : part.rotations;
    for (const NestSheet& sheet : sheets) {
        double w = sheet.width - settings.marginLeft - settings.marginRight;
        double h = sheet.height - settings.marginTop - settings.marginBottom;
        if (sheet.outline.size() >= 3) {
            double x0 = sheet.outline[0].x, x1 = x0, y0 = sheet.outline[0].y, y1 = y0;
            for (const NestPoint& q : sheet.outline) {
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
            w = x1 - x0 - 2 * std::max(0.0, settings.marginPolygon);
            h = y1 - y0 - 2 * std::max(0.0, settings.marginPolygon);
        }
        for (const double angle : turns) {
            const double a = angle * kJobPi / 180.0, c = std::cos(a), s = std::sin(a);
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            auto take = [&](const NestRing& r) {
                for (const NestPoint& q : r) {
                    const double x = q.x * c - q.y * s, y = q.x * s + q.y * c;
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            };
            take(part.outer);
            for (const NestRing& r : part.pieces)
                take(r);
            // A hair for the rounding of a part that fits exactly.
            const double hair = 1e-6 * std::max({1.0, w, h});
            if (x1 - x0 <= w + hair && y1 - y0 <= h + hair)
                return true;
        }
    }
    return false;
}

} // namespace

bool NestJob::PartOf(const Part& part, NestPart& out, std::string& error)
{
    return PartOf(part, nullptr, out, error);
}

bool NestJob::PartOf(const Part& part, const PartCamData* camData, NestPart& out, std::string& error)
{
    out = NestPart();
    out.name = part.GetName();
    PatternLoopListPtr loops = part.GetCadData() ? part.GetCadData()->GetPatternLoopList() : PatternLoopListPtr();
    if (loops && !loops->empty() && !JobInRange(loops->GetRectBox())) {
        error = JobBeyondRange(part.GetName());
        return false;
    }
    // Every closed loop by chords, with the number of the others it lies in: none for an outer
    // loop (material of its own), an odd number for a hole, an even one for an island in a
    // hole. The boundary loop (the one whose box holds every other) comes first, else the
    // largest outer loop.
    std::vector<IPatternLoopPtr> closed;
    std::vector<boost::shared_ptr<Polygon2D>> chords;
    IPatternLoopPtr boundary = loops ? loops->GetBoundaryLoopEx() : IPatternLoopPtr();
    for (const IPatternLoopPtr& loop : loops ? *loops : PatternLoopList()) {
        if (!loop || loop->IsOpenPath(1e-4))
            continue;
        const boost::shared_ptr<Polygon2D> whole = JobLoopPolygon(loop, POLY_FROM_ARC_CHORD);
        if (whole && whole->size() >= 3) {
            const bool first = loop == boundary;
            closed.insert(first ? closed.begin() : closed.end(), loop);
            chords.insert(first ? chords.begin() : chords.end(), whole);
        }
    }
    // The loops' own points as well (their cached boxes may lag behind the geometry).
    for (const boost::shared_ptr<Polygon2D>& poly : chords)
        for (const Point2D& q : *poly)
            if (!JobInRange(Rect2D(q.X(), q.X(), q.Y(), q.Y()))) {
                error = JobBeyondRange(part.GetName());
                return false;
            }
    std::vector<size_t> depth(chords.size(), 0);
    std::vector<char> holds(chords.size(), 0);
    for (size_t i = 0; i < chords.size(); ++i) {
        out.loops.push_back(JobRing(*chords[i]));
        for (size_t j = 0; j < chords.size(); ++j)
            if (j != i && JobInside(*chords[i], *chords[j])) {
                ++depth[i];
                holds[j] = 1;
            }
    }
    if (!boundary || closed.empty() || closed.front() != boundary) {
        size_t largest = chords.size();
        for (size_t i = 0; i < chords.size(); ++i)
            if (depth[i] == 0 && (largest == chords.size() || std::fabs(chords[i]->GetArea()) > std::fabs(chords[largest]->GetArea())))
                largest = i;
        boundary = largest < chords.size() ? closed[largest] : IPatternLoopPtr();
        if (largest < chords.size() && largest != 0) {
            std::swap(closed[0], closed[largest]);
            std::swap(chords[0], chords[largest]);
            std::swap(depth[0], depth[largest]);
            std::swap(holds[0], holds[largest]);
            std::swap(out.loops[0], out.loops[largest]);
        }
    }
    boost::shared_ptr<Polygon2D> outer = boundary ? JobLoopPolygon(boundary, POLY_FROM_ARC_TANGENT) : nullptr;
    if (!outer || outer->size() < 3 || outer->GetArea() <= 0) {
        error = "The part \"" + part.GetName() + "\" has no closed outer contour to nest by.";
        return false;
    }
    // The outer loops, each grown by the bands of its cutting features.
    std::vector<boost::shared_ptr<Polygon2D>> outers{outer};
    for (size_t i = 1; i < closed.size(); ++i)
        if (depth[i] == 0)
            if (const boost::shared_ptr<Polygon2D> other = JobLoopPolygon(closed[i], POLY_FROM_ARC_TANGENT);
                other && other->size() >= 3 && other->GetArea() > 0)
                outers.push_back(other);
    const ClipperLib::Paths bands = camData ? JobCutFeatureBands(*camData) : ClipperLib::Paths();
    if (!bands.empty())
        outers = JobOutersWith(outers, bands);
    for (size_t k = 0; k < outers.size(); ++k) {
        // Fewer vertices for the no-fit polygons: an outline may only grow, a hole only shrink.
        PolygonProcessor::SleekPolygon(outers[k], kJobSleek, 1);
        (k == 0 ? out.outer : out.pieces.emplace_back()) = JobRing(*outers[k]);
    }
    for (size_t i = 1; i < closed.size(); ++i) {
        // A hole is open to other parts when it holds no loop of its own (an island is
        // material).
        if (depth[i] % 2 == 0 || holds[i])
            continue;
        for (const boost::shared_ptr<Polygon2D>& hole :
             bands.empty() ? std::vector<boost::shared_ptr<Polygon2D>>{chords[i]} : JobHoleWithout(*chords[i], bands)) {
            PolygonProcessor::SleekPolygon(hole, kJobSleek, 0);
            if (hole->size() >= 3 && hole->GetArea() > 0)
                out.holes.push_back(JobRing(*hole));
        }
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
                      std::vector<NestPart>& outParts, std::vector<NestSheet>& outSheets, std::string& error,
                      bool camFeatures)
{
    return JobProblem(parts, sheets, nullptr, outParts, outSheets, nullptr, error, camFeatures);
}

bool NestJob::Problem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                      const NestSettings& settings, std::vector<NestPart>& outParts, std::vector<NestSheet>& outSheets,
                      std::vector<std::string>& refused, std::string& error, bool camFeatures)
{
    refused.clear();
    return JobProblem(parts, sheets, &settings, outParts, outSheets, &refused, error, camFeatures);
}

bool NestJob::JobProblem(const std::vector<NestJobPart>& parts, const std::vector<NestJobSheet>& sheets,
                         const NestSettings* settings, std::vector<NestPart>& outParts,
                         std::vector<NestSheet>& outSheets, std::vector<std::string>* refused, std::string& error,
                         bool camFeatures)
{
    outParts.clear();
    outSheets.clear();
    for (const NestJobSheet& s : sheets) {
        NestSheet sheet;
        if (!s.size || !SheetOf(*s.size, sheet, error))
            return false;
        sheet.stock = std::max(0, s.count);
        outSheets.push_back(sheet);
    }
    for (const NestJobPart& p : parts) {
        NestPart part;
        std::string why;
        if (!p.part || !PartOf(*p.part, camFeatures ? p.camData.get() : nullptr, part, why)) {
            if (!refused || !p.part) {
                error = why;
                return false;
            }
            // Left in with no copies and no shape, so that the parts keep their places.
            refused->push_back(why);
            NestPart none;
            none.name = p.part->GetName();
            none.quantity = 0;
            outParts.push_back(none);
            continue;
        }
        part.quantity = std::max(0, p.quantity);
        if (refused && settings && !JobFitsSome(part, outSheets, *settings)) {
            refused->push_back(FillIn(TextOr(kJobLargerThanSheets,
                                             "The part \"%s\" is not nested: it is larger than every chosen sheet."),
                                      {p.part->GetName()}));
            NestPart none;
            none.name = part.name;
            none.quantity = 0;
            outParts.push_back(none);
            continue;
        }
        outParts.push_back(part);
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
