// PatternLoopStartCutDataProcessor: fitting the leads into their loop.
//
// A boundary loop's leads must fit half its box; a hole's leads must lie inside the hole.
// Both checks shrink the leads by halving; the hole check also tries eight other start
// positions for a start on a pattern. Everything is read from the caches (the loop's curves
// and box, the start cut's lead geometry and pierce point), and the start cut's cache is
// refreshed after every change. An array loop is checked on its first instance, except against
// the part's other loops, where every copy of either loop counts.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadManager.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/LoopPolygon.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/RepeatData.h"
#include "utility/DebugWarner.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvant {

namespace {

// Halving stops here even when the leads still stick out of the box (a loop of zero width or
// height would halve forever).
constexpr int kMaxBoxHalvings = 64;
// The hole check halves at most this often.
constexpr int kMaxHoleHalvings = 5;
// The finest size a pierce kept off the contours tries: this many halvings.
constexpr int kFinestPierceHalvings = 7;
constexpr int kStartDirections = 8;
constexpr double kAngleTol = 0.0001;
// The tolerance of the hole's own checks (open path, point on its contour, area gained).
constexpr double kHoleProbeTol = 0.0001;

const char* const kArrayHoleWarning = "Debug warning1 in PatternLoopStartCutDataProcessor::CheckInnerLoopIntf "
                                      "function! \xE8\xBF\x99\xE4\xB8\x8D\xE6\x98\xAF\xE4\xB8\xA5\xE9\x87\x8D"
                                      "\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x8C\xE5\xBF\xBD\xE7\x95\xA5\xE5\x8F\xAF"
                                      "\xE7\xBB\xA7\xE7\xBB\xAD\xEF\xBC\x81";
const char* const kHoleWarning = "Debug warning2 in PatternLoopStartCutDataProcessor::CheckInnerLoopIntf "
                                 "function! \xE8\xBF\x99\xE4\xB8\x8D\xE6\x98\xAF\xE4\xB8\xA5\xE9\x87\x8D"
                                 "\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x8C\xE5\xBF\xBD\xE7\x95\xA5\xE5\x8F\xAF"
                                 "\xE7\xBB\xA7\xE7\xBB\xAD\xEF\xBC\x81";

bool IsArrayLoop(const IPatternLoop& loop)
{
    return loop.GetLoopType() == LOOP_ARRAY;
}

// The first instance of an array loop; empty for any other loop.
IPatternPtr FirstInstance(const IPatternLoop& loop)
{
    if (!IsArrayLoop(loop) || loop.GetLoopNodes()->empty())
        return IPatternPtr();
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop.GetPatByNodeIdx(0));
    return array ? array->GetFirstInst() : IPatternPtr();
}

// The outline the leads are held against: the loop's cached curves and box, or those of an
// array loop's first instance.
struct Outline {
    boost::shared_ptr<LineArc2DList> curves;
    Rect2D box;
};

Outline OutlineOf(const IPatternLoop& loop)
{
    Outline outline;
    if (IsArrayLoop(loop)) {
        IPatternPtr const first = FirstInstance(loop);
        PatternCachePtr const cache = first ? first->GetCacheData() : PatternCachePtr();
        if (cache) {
            outline.curves = cache->GetLineArc2DList();
            outline.box = cache->GetRect();
        }
    } else {
        outline.curves = LoopCacheCurves(loop);
        outline.box = LoopCacheRect(loop);
    }
    return outline;
}

// The placements of an array loop's further copies (after its first); empty for other loops.
boost::shared_ptr<RepeatData> FurtherCopies(const IPatternLoop& loop)
{
    if (!IsArrayLoop(loop) || loop.GetLoopNodes()->empty())
        return boost::shared_ptr<RepeatData>();
    auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop.GetPatByNodeIdx(0));
    return array ? array->GetRepeatData() : boost::shared_ptr<RepeatData>();
}

// One copy of a closed loop that leads are kept off: its box, and the curves of the loop or of
// an array loop's first copy; a further copy of an array holds its placement (in the array's
// repeat data, which the caller keeps), whose inverse takes a lead onto the first copy when the
// boxes meet (the curves are not copied for each of an array's copies).
struct CopyContour {
    Rect2D box;
    boost::shared_ptr<LineArc2DList> curves;
    Matrix2D const* copy = nullptr;
};

// The contours of every copy of the loop: one for a plain loop, one a copy for an array loop
// whose whole box meets reach (where the leads may lie).
void AddCopyContours(const IPatternLoop& loop, const Rect2D& reach, std::vector<CopyContour>& contours,
                     std::vector<boost::shared_ptr<RepeatData>>& held)
{
    Outline const outline = OutlineOf(loop);
    if (!outline.curves || outline.curves->empty())
        return;
    contours.push_back({outline.box, outline.curves, nullptr});
    if (!IsArrayLoop(loop) || !(LoopCacheRect(loop) & reach))
        return;
    if (boost::shared_ptr<RepeatData> const copies = FurtherCopies(loop)) {
        held.push_back(copies);
        for (Matrix2D const& copy : *copies) {
            Rect2D box = outline.box;
            box.Transform(copy);
            contours.push_back({box, outline.curves, &copy});
        }
    }
}

boost::shared_ptr<Polygon2D> OutlinePolygon(const Outline& outline)
{
    return FirstLoopPolygon(outline.curves, POLY_FROM_ARC_TANGENT);
}

boost::shared_ptr<LineArc2DList> CachedLeadGeom(const PatternLoopStartCut& cut, tagLeadType type)
{
    PatternLoopStartCutCachePtr const cache = cut.GetCacheData();
    if (!cache)
        return boost::shared_ptr<LineArc2DList>();
    return type == LEAD_TYPE_IN ? cache->GetLeadInGeom() : cache->GetLeadOutGeom();
}

bool LeadFitsBox(const PatternLoopStartCut& cut, tagLeadType type, double width, double height)
{
    boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(cut, type);
    return !geometry || geometry->empty() || geometry->GetRectBox().InRange(width, height);
}

// Halves both leads until each lead's box fits half the outline's box; false when they still
// do not fit after the last halving allowed.
bool ShrinkLeadsIntoBox(const PatternLoopStartCutPtr& cut, const Rect2D& box)
{
    double const width = box.GetWidth() / 2, height = box.GetHeight() / 2;
    for (int halvings = 0;; ++halvings) {
        if (LeadFitsBox(*cut, LEAD_TYPE_IN, width, height) && LeadFitsBox(*cut, LEAD_TYPE_OUT, width, height))
            return true;
        if (halvings == kMaxBoxHalvings)
            return false;
        PatternLoopStartCutDataProcessor::HalveLeads(cut);
    }
}

// A hull counts as lying in the hole when no more than this of its area, and no more than
// this share of it, is outside.
constexpr double kOutsideArea = 1e-9;
constexpr double kOutsideShare = 1e-6;
// Room for the vertices of a usual lead hull.
constexpr size_t kHullReserve = 32;

double ShoelaceArea(const std::vector<Point2D>& pts)
{
    double twice = 0.0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Point2D const& p = pts[i];
        Point2D const& q = pts[(i + 1) % n];
        twice += p.X() * q.Y() - q.X() * p.Y();
    }
    return twice / 2;
}

// The hole H0 of one check, built once, and what the leads are measured against it with.
class HoleOutline {
public:
    explicit HoleOutline(boost::shared_ptr<Polygon2D> polygon)
        : m_polygon(std::move(polygon)), m_area(std::fabs(m_polygon->GetArea()))
    {
        // A convex clip of n vertices by m edges leaves at most n + m.
        m_window.reserve(kHullReserve);
        m_part.reserve(m_polygon->size() + kHullReserve);
        m_next.reserve(m_polygon->size() + kHullReserve);
    }

    bool Holds(const Point2D& pt) const { return m_polygon->GetPointPos(pt) != PT_POLYGON_OUTSIDE; }

    // The area that a lead's hull adds to the hole. A hull inside the hole adds the
    // (vanishing) area of its part outside, found by clipping. A hull that reaches outside is
    // merged with the hole: the outline of the two also takes in any notch of the hole that
    // the lead cuts across, which the hull's own area outside would not show.
    double AreaGain(const boost::shared_ptr<Polygon2D>& hull)
    {
        if (!hull || hull->empty())
            return 0.0;
        double const hullArea = ClipToHull(*hull);
        double const outside = hullArea - ShoelaceArea(m_part);
        if (hullArea > 0 && outside <= kOutsideArea && outside <= kOutsideShare * hullArea)
            return outside;
        boost::shared_ptr<Polygon2D> const merged = PolygonProcessor::MergePolygon(m_polygon, hull);
        return merged ? std::fabs(merged->GetArea()) - m_area : 0.0;
    }

private:
    // Clips the hole by each edge of a convex counter-clockwise hull in turn, leaving the part
    // inside the hull in m_part, and answers the hull's area. Coordinates are taken relative
    // to the hull's first vertex, so that a lead far from the origin keeps the precision of
    // its own size.
    double ClipToHull(const Polygon2D& hull)
    {
        m_part.clear();
        m_window.clear();
        size_t const m = hull.size();
        if (m < 3)
            return 0.0;
        double const ox = hull[0].X(), oy = hull[0].Y();
        for (Point2D const& v : hull)
            m_window.emplace_back(v.X() - ox, v.Y() - oy);
        for (Point2D const& v : *m_polygon)
            m_part.emplace_back(v.X() - ox, v.Y() - oy);
        for (size_t e = 0; e < m && !m_part.empty(); ++e) {
            Point2D const& a = m_window[e];
            Point2D const& b = m_window[(e + 1) % m];
            double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
            // Not negative on the inner (left) side of the edge.
            auto side = [&](const Point2D& p) { return dx * (p.Y() - a.Y()) - dy * (p.X() - a.X()); };
            m_next.clear();
            for (size_t i = 0, n = m_part.size(); i < n; ++i) {
                Point2D const& p = m_part[i];
                Point2D const& q = m_part[(i + 1) % n];
                double const sp = side(p), sq = side(q);
                if (sp >= 0)
                    m_next.push_back(p);
                if ((sp >= 0) != (sq >= 0)) {
                    double const t = sp / (sp - sq);
                    m_next.emplace_back(p.X() + t * (q.X() - p.X()), p.Y() + t * (q.Y() - p.Y()));
                }
            }
            m_part.swap(m_next);
        }
        return ShoelaceArea(m_window);
    }

    boost::shared_ptr<Polygon2D> m_polygon;
    double m_area;
    std::vector<Point2D> m_window, m_part, m_next;
};

// Whether the leads lie in the hole: the pierce and un-pierce points on or inside it, and the
// hull of each lead adding no more to its area than the tolerance (less, when strict). The
// tests stop at the first that fails.
bool LeadsFitHole(const PatternLoopStartCut& cut, HoleOutline& hole, double tolerance, bool strict)
{
    PatternLoopStartCutCachePtr const cache = cut.GetCacheData();
    Point2D const pierce = cache ? cache->GetPiercePt() : Point2D();
    if (!hole.Holds(pierce) || !hole.Holds(PatternLoopStartCutDataProcessor::CalcUnPiercePt(&cut, 0)))
        return false;
    for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
        double const gain = hole.AreaGain(LeadManager::GetLeadHull(&cut, type));
        if (strict ? !(gain < tolerance) : !(gain <= tolerance))
            return false;
    }
    return true;
}

// Puts a start on a pattern at the loop point seen from the k-th of eight compass
// directions. A point on a sharp corner moves to the middle of the element it was found on,
// where the leads are built along one well-defined direction.
void MoveStartToDirection(const PatternLoopStartCutPtr& cut, int k)
{
    IPatternLoopPtr const loop = cut->GetPatternLoop();
    Point2D pt;
    int nodeIdx = -1;
    PatternLoopProcessor::GetFst8PercentPt(loop, k * MathEx::PI / 4, pt, nodeIdx);
    IPatternPtr const pattern = nodeIdx >= 0 ? loop->GetPatByNodeIdx(nodeIdx) : IPatternPtr();
    if (!pattern)
        return;
    PatternPosition second;
    PatternPosition position = pattern->GetPatternPositionByPoint(pt, second);
    Point2D corner = pt;
    if (PatternLoopProcessor::PtAtLoopCorner(loop, corner) &&
        std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(loop, corner) - MathEx::PI) > kAngleTol)
        position.SetPercent(0.5);
    IPatternLoopStartCutPtPtr const point = cut->GetLoopStartCutPt();
    point->SetStartPatternID(pattern->GetID());
    point->SetPatternPosition(position);
    cut->SetModified(1);
    PatternLoopStartCutDataProcessor::UpdateCache(cut);
}

// Whether the leads of a hole lie in it as they are: the pierce and un-pierce points not
// outside the hole and no lead element crossing its elements (a path from inside to the
// contour that crosses none of it stays inside).
bool LeadsClearInsideHole(const PatternLoopStartCut& cut, const Outline& hole)
{
    PatternLoopStartCutCachePtr const cache = cut.GetCacheData();
    if (!cache || !hole.curves || hole.curves->empty())
        return false;
    for (Point2D const& end : {cache->GetPiercePt(), PatternLoopStartCutDataProcessor::CalcUnPiercePt(&cut, 0)})
        if (GeomLoop::GetPointPos(*hole.curves, end, kHoleProbeTol) == PT_POLYGON_OUTSIDE)
            return false;
    for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT})
        if (boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(cut, type))
            for (auto const& element : *geometry)
                if (element && LineArcProcessor::GeomIsCutByGeoms(element, hole.curves))
                    return false;
    return true;
}

// Both leads become leads of kind none: the loop is pierced on its contour.
void DropLeads(const PatternLoopStartCutPtr& startCut)
{
    startCut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
    startCut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
    startCut->SetModified(1);
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
}

} // namespace

bool PatternLoopStartCutDataProcessor::FitLeadsIntoHole(const PatternLoopStartCutPtr& startCut)
{
    IPatternLoopPtr const loop = startCut ? startCut->GetPatternLoop() : IPatternLoopPtr();
    if (!loop || loop->IsOpenPath(kHoleProbeTol) || loop->IsMaterialInside())
        return true;
    Outline const hole = OutlineOf(*loop);
    if (LeadsClearInsideHole(*startCut, hole))
        return true;
    // A hole whose polygon cannot be built holds no lead (and the fitting's internal-error
    // box is for the check the user asked for).
    if (OutlinePolygon(hole) && CheckInnerLoopIntf(startCut, kHoleProbeTol))
        return true;
    DropLeads(startCut);
    return false;
}

int PatternLoopStartCutDataProcessor::IsLoopIntf(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut || !startCut->GetPatternLoop())
        return 0;
    IPatternLoop const& loop = *startCut->GetPatternLoop();
    if (!OutlinePolygon(OutlineOf(loop)))
        return 0;
    boost::shared_ptr<LineArc2DList> const own = LoopCacheCurves(loop);
    for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
        boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(*startCut, type);
        if (!geometry)
            continue;
        for (auto const& element : *geometry)
            if (LineArcProcessor::GeomIsCutByGeoms(element, own))
                return 1;
    }
    return 0;
}

bool PatternLoopStartCutDataProcessor::CheckOuterLoopIntf(const PatternLoopStartCutPtr& startCut, double)
{
    if (!startCut || !startCut->GetPatternLoop())
        return false;
    bool const fits = ShrinkLeadsIntoBox(startCut, LoopCacheRect(*startCut->GetPatternLoop()));
    UpdateCache(startCut);
    return fits;
}

bool PatternLoopStartCutDataProcessor::CheckInnerLoopIntf(const PatternLoopStartCutPtr& startCut, double tolerance)
{
    if (!startCut || !startCut->GetPatternLoop())
        return false;
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    Outline const outline = OutlineOf(*loop);
    bool const boxFits = ShrinkLeadsIntoBox(startCut, outline.box);
    // The leads of an outline or an island lie outside it, where no hole holds them.
    if (loop->IsMaterialInside()) {
        UpdateCache(startCut);
        return boxFits;
    }
    boost::shared_ptr<Polygon2D> polygon = OutlinePolygon(outline);
    if (!polygon) {
        DebugWarner::Warn(IsArrayLoop(*loop) ? kArrayHoleWarning : kHoleWarning);
        return false;
    }
    HoleOutline hole(std::move(polygon));
    bool const onPattern = startCut->GetLoopStartCutPt() &&
                           startCut->GetLoopStartCutPt()->GetStartCutPtType() == START_CUT_PT_GEOMETRY;
    bool accepted = false;
    for (int pass = 1; pass <= kMaxHoleHalvings && !accepted; ++pass) {
        if (LeadsFitHole(*startCut, hole, tolerance, false)) {
            accepted = true;
            break;
        }
        for (int k = 0; onPattern && k < kStartDirections && !accepted; ++k) {
            MoveStartToDirection(startCut, k);
            accepted = LeadsFitHole(*startCut, hole, tolerance, true);
        }
        if (!accepted)
            PatternLoopStartCutDataProcessor::HalveLeads(startCut);
    }
    // The last halving is not followed by another pass; the answer still tells whether it
    // made the leads fit.
    if (!accepted)
        accepted = LeadsFitHole(*startCut, hole, tolerance, false);
    UpdateCache(startCut);
    return accepted;
}

bool PatternLoopStartCutDataProcessor::FitLeadsOffLoops(const PatternLoopStartCutPtr& startCut,
                                                         const std::vector<IPatternLoopPtr>& others)
{
    IPatternLoopPtr const loop = startCut ? startCut->GetPatternLoop() : IPatternLoopPtr();
    if (!loop || loop->IsOpenPath(kHoleProbeTol))
        return true;
    boost::shared_ptr<RepeatData> const ownCopies = FurtherCopies(*loop);
    // Where the leads lie on any copy (halving only shortens them).
    std::optional<Rect2D> reach;
    for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT})
        if (boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(*startCut, type);
            geometry && !geometry->empty()) {
            Rect2D const box = geometry->GetRectBox();
            if (reach)
                reach->Unite(box);
            else
                reach = box;
            if (ownCopies)
                for (Matrix2D const& copy : *ownCopies) {
                    Rect2D placed = box;
                    placed.Transform(copy);
                    reach->Unite(placed);
                }
        }
    if (!reach)
        return true;
    std::vector<CopyContour> contours;
    std::vector<boost::shared_ptr<RepeatData>> held;
    for (IPatternLoopPtr const& other : others)
        if (other && other != loop && !other->IsOpenPath(kHoleProbeTol))
            AddCopyContours(*other, *reach, contours, held);
    // Whether a lead, placed on a further copy of the loop when place is given, crosses a
    // contour, taken onto the contour's first copy when it is a further copy of an array. The
    // lead is copied onto the copy only when its box meets a contour's.
    auto leadCrosses = [&](LineArc2DList const& lead, Rect2D box, Matrix2D const* place) {
        if (place)
            box.Transform(*place);
        LineArc2DList placed;
        for (CopyContour const& contour : contours) {
            if (!(contour.box & box))
                continue;
            if (place && placed.empty())
                placed.AppendClones(lead, place);
            LineArc2DList const& atCopy = place ? placed : lead;
            LineArc2DList moved;
            if (contour.copy) {
                Matrix2D back = *contour.copy;
                back.Inverse();
                moved.AppendClones(atCopy, &back);
            }
            for (auto const& element : contour.copy ? moved : atCopy)
                if (element && LineArcProcessor::GeomIsCutByGeoms(element, contour.curves))
                    return true;
        }
        return false;
    };
    auto crosses = [&] {
        for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT}) {
            boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(*startCut, type);
            if (!geometry || geometry->empty())
                continue;
            Rect2D const box = geometry->GetRectBox();
            if (leadCrosses(*geometry, box, nullptr))
                return true;
            // The same leads on every further copy of an array loop.
            if (ownCopies)
                for (Matrix2D const& copy : *ownCopies)
                    if (leadCrosses(*geometry, box, &copy))
                        return true;
        }
        return false;
    };
    for (int pass = 0; pass < kMaxHoleHalvings; ++pass) {
        if (!crosses())
            return true;
        HalveLeads(startCut);
    }
    if (!crosses())
        return true;
    DropLeads(startCut);
    return false;
}

bool PatternLoopStartCutDataProcessor::KeepPierceOffContours(const PatternLoopStartCutPtr& startCut,
                                                              const std::vector<IPatternLoopPtr>& loops,
                                                              double clearance)
{
    IPatternLoopPtr const loop = startCut ? startCut->GetPatternLoop() : IPatternLoopPtr();
    if (!loop || loop->IsOpenPath(kHoleProbeTol) || clearance <= 0)
        return true;
    auto hasLeads = [&] {
        for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT})
            if (boost::shared_ptr<LineArc2DList> const geometry = CachedLeadGeom(*startCut, type))
                if (!geometry->empty())
                    return true;
        return false;
    };
    if (!hasLeads())
        return true; // pierced on the contour: nothing to keep off
    std::vector<boost::shared_ptr<LineArc2DList>> contours;
    for (IPatternLoopPtr const& other : loops)
        if (other && !other->IsOpenPath(kHoleProbeTol))
            if (Outline outline = OutlineOf(*other); outline.curves && !outline.curves->empty())
                contours.push_back(std::move(outline.curves));
    if (std::find(loops.begin(), loops.end(), loop) == loops.end())
        if (Outline outline = OutlineOf(*loop); outline.curves && !outline.curves->empty())
            contours.push_back(std::move(outline.curves));
    // How far the pierce keeps off the nearest contour.
    auto room = [&] {
        PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
        if (!cache)
            return clearance;
        Point2D const pierce = cache->GetPiercePt();
        double nearest = clearance;
        for (boost::shared_ptr<LineArc2DList> const& contour : contours)
            nearest = std::min(nearest, contour->GetClosestDis(pierce));
        return nearest;
    };
    double best = room();
    if (best >= clearance)
        return true;
    // The leads shrink towards their start on the contour, so the pierce runs along a ray into
    // the hole. In a stroke hardly wider than the kerf only a band about its middle line keeps
    // half a kerf off both sides, which halving hits by chance: the sizes are tried on a fine
    // scale (every sixteenth of a halving down to a hundred-and-twenty-eighth) and the best one
    // refined between its neighbours. Where no size gets there the size furthest off stays,
    // which a pierce on the contour would not.
    double size = 1; // the leads' size against the one they came with
    auto resize = [&](double to) {
        for (tagLeadType const type : {LEAD_TYPE_IN, LEAD_TYPE_OUT})
            if (ILeadInOutPtr const lead = type == LEAD_TYPE_IN ? startCut->GetLeadIn() : startCut->GetLeadOut())
                lead->ScaleSize(to / size);
        size = to;
        startCut->SetModified(1);
        UpdateCache(startCut);
    };
    // Only the contours near the pierce's ray count.
    if (PatternLoopStartCutCachePtr const cache = startCut->GetCacheData()) {
        Point2D const far = cache->GetPiercePt();
        resize(std::ldexp(1.0, -kFinestPierceHalvings));
        Point2D const near = startCut->GetCacheData() ? startCut->GetCacheData()->GetPiercePt() : far;
        resize(1);
        Rect2D const reach(std::min(far.X(), near.X()) - 2 * clearance, std::max(far.X(), near.X()) + 2 * clearance,
                           std::min(far.Y(), near.Y()) - 2 * clearance, std::max(far.Y(), near.Y()) + 2 * clearance);
        std::erase_if(contours, [&](boost::shared_ptr<LineArc2DList> const& contour) { return !(contour->GetRectBox() & reach); });
    }
    double bestSize = 1;
    auto tryAt = [&](double at) {
        resize(at);
        double const now = room();
        if (now > best)
            best = now, bestSize = at;
        return best >= clearance;
    };
    constexpr int steps = 16 * kFinestPierceHalvings;
    for (int k = 1; k <= steps; ++k)
        if (tryAt(std::exp2(-static_cast<double>(k) / 16)))
            return true;
    // Between the best size's neighbours the room rises to the middle line and falls past it.
    double lo = std::log2(bestSize) - 1.0 / 16, hi = std::min(0.0, std::log2(bestSize) + 1.0 / 16);
    for (int k = 0; k < 24; ++k) {
        double const a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        resize(std::exp2(a));
        double const ra = room();
        resize(std::exp2(b));
        double const rb = room();
        for (auto const& [at, r] : {std::pair{a, ra}, std::pair{b, rb}})
            if (r > best)
                best = r, bestSize = std::exp2(at);
        if (best >= clearance)
            break;
        (ra < rb ? lo : hi) = ra < rb ? a : b;
    }
    resize(bestSize);
    return best >= clearance;
}

void PatternLoopStartCutDataProcessor::HalveLeads(const PatternLoopStartCutPtr& startCut)
{
    if (ILeadInOutPtr const in = startCut->GetLeadIn())
        in->ScaleSize(0.5);
    if (ILeadInOutPtr const out = startCut->GetLeadOut())
        out->ScaleSize(0.5);
    startCut->SetModified(1);
    UpdateCache(startCut);
}

} // namespace Quorvant
