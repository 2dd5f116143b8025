// PatternLoopStartCutDataProcessor: the start-cut cache and the pierce and un-pierce points.
//
// Notation: S the cached start-cut point, E the end-cut point, v and w the unit cutting
// directions at S and E, L the lead's length, sign +1 for the kerf on the left (cut side 0)
// and -1 otherwise, e the corner's angle on the kerf side.
#include "cutfeature/PatternLoopStartCutDataProcessor.h"

#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "geometrybase/Arc2D.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

namespace {

// One tolerance for two quantities: the length of an over cut, and the difference in radians
// between a corner angle and a straight angle.
constexpr double kPatternLoopStartCutDataProcessorPierceTol = 0.0001;

Vector2D UnitOf(const Vector2D& v)
{
    double const length = v.Length();
    // A zero vector stays zero instead of being divided by its length, so a lead built along it
    // adds nothing and its free end stays on S or E.
    return length > 0.0 ? v / length : Vector2D(0.0, 0.0);
}

// The vector is taken by value because Rotate changes it in place; the caller's v or w stays
// intact for later use.
Vector2D RotatedBy(Vector2D v, double angle)
{
    v.Rotate(angle);
    return v;
}

// What every pierce computation reads of the start cut.
struct PierceFrame {
    Point2D S, E;
    Vector2D v, w;
    double sign = 1.0;
    boost::shared_ptr<CornerStartCutPt> corner;

    explicit PierceFrame(const PatternLoopStartCut& cut)
    {
        // S comes from the cache and is not recomputed here, so the cached start point must be
        // current before a pierce computation runs. Without a cache it is a default point. E, by
        // contrast, is computed anew for each frame.
        S = cut.GetCacheData() ? cut.GetCacheData()->GetStartCutPt() : Point2D();
        E = cut.CalculateEndCutPt(0);
        v = UnitOf(PatternLoopStartCutPtProcessor::CalcStartCutVect(&cut));
        w = UnitOf(PatternLoopStartCutPtProcessor::CalcEndCutVect(&cut));
        sign = cut.GetLoopCutSide() == LOOP_CUT_SIDE_LEFT ? 1.0 : -1.0;
        // Null for any start that is not a corner start, so testing this pointer is how the lead
        // methods tell the two cases apart.
        corner = boost::dynamic_pointer_cast<CornerStartCutPt>(cut.GetLoopStartCutPt());
    }

    // The magnitude is tested, so a negative over cut counts as present too.
    bool OverCutPresent() const { return corner && std::fabs(corner->GetOverCut()) > kPatternLoopStartCutDataProcessorPierceTol; }
    // The free end of a lead that has none of its own: S for a lead-in, E for a lead-out.
    Point2D Anchor(tagLeadType type) const { return type == LEAD_TYPE_IN ? S : E; }
};

// The loop's angle a at the point serves as it is, except for an outside offset, which takes the
// rest of the full turn: a square corner of PI/2 then gives 3*PI/2. Callers compare the result
// with PI to choose the lead's direction.
double KerfSideAngle(const PatternLoopStartCut& cut, const Point2D& pt)
{
    double const a = PatternLoopProcessor::GetAngAtLoopCorner(cut.GetPatternLoop(), pt);
    return PatternLoopStartCutDataProcessor::CalculateLoopCutOffset(&cut) == LOOP_CUT_OFFSET_OUTSIDE
               ? MathEx::TWO_PI - a
               : a;
}

// Null for a null cut, a missing lead or a lead of another class; the callers then fall back to
// the anchor point.
template <class Lead>
boost::shared_ptr<Lead> LeadOf(const PatternLoopStartCut* cut, tagLeadType type)
{
    return cut ? boost::dynamic_pointer_cast<Lead>(cut->GetLeadByType(type)) : boost::shared_ptr<Lead>();
}

} // namespace

void PatternLoopStartCutDataProcessor::UpdateCache(const PatternLoopStartCutPtr& startCut)
{
    if (!startCut)
        return;
    if (!startCut->GetCacheData())
        startCut->SetCacheData(boost::make_shared<PatternLoopStartCutCache>());
    PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
    // The start point must be stored first: CalcPiercePt on the next line reads it back from this
    // cache through PierceFrame, and would otherwise work from the former S.
    cache->SetStartCutPt(PatternLoopStartCutPtProcessor::CalcStartCutPt(startCut.get()));
    cache->SetPiercePt(CalcPiercePt(startCut.get()));
    cache->SetStartPtGeom(PatternLoopStartCutPtProcessor::CalcStartPtGeom(startCut.get()));
    cache->SetLeadInBaseGeom(LeadManager::CalcLeadBaseGeom(startCut.get(), LEAD_TYPE_IN));
    cache->SetLeadOutBaseGeom(LeadManager::CalcLeadBaseGeom(startCut.get(), LEAD_TYPE_OUT));
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    // For an array loop the repeat data is taken from node 0 alone, hence the check that the loop
    // has nodes.
    if (loop && loop->GetLoopType() == LOOP_ARRAY && !loop->GetLoopNodes()->empty()) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        if (array)
            cache->SetRepeatData(array->GetRepeatData());
    }
}

void PatternLoopStartCutDataProcessor::UpdateCache(const PatternLoopStartCutListPtr& startCuts)
{
    if (!startCuts)
        return;
    // Null entries are harmless, since the single-cut overload returns at once for them.
    for (auto const& startCut : *startCuts)
        UpdateCache(startCut);
}

Point2D PatternLoopStartCutDataProcessor::CalcPiercePt(const PatternLoopStartCut* startCut)
{
    if (!startCut)
        return Point2D();
    // The pierce point is the free end of the lead-in, or S itself when there is no lead-in.
    return LeadFreeEnd(startCut, LEAD_TYPE_IN);
}

Point2D PatternLoopStartCutDataProcessor::CalcUnPiercePt(const PatternLoopStartCut* startCut, int atLastCopy)
{
    if (!startCut)
        return Point2D();
    // This is the free end of the lead-out on the base pattern; the array step below only carries
    // it over to the last copy.
    Point2D pt = LeadFreeEnd(startCut, LEAD_TYPE_OUT);
    IPatternLoopPtr const loop = startCut->GetPatternLoop();
    if (atLastCopy && loop && loop->GetLoopType() == LOOP_ARRAY && !loop->GetLoopNodes()->empty()) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(loop->GetPatByNodeIdx(0));
        boost::shared_ptr<RepeatData> const repeat = array ? array->GetRepeatData() : boost::shared_ptr<RepeatData>();
        // The last repeat entry is applied to the point. With no entries the point stays at the
        // base pattern.
        if (repeat && !repeat->empty())
            pt *= repeat->back();
    }
    return pt;
}

// Dispatches on the lead's type to the method that knows its geometry; a missing lead counts as
// LEAD_NONE and ends on the anchor. The cut is dereferenced unchecked, so callers must rule out
// null first.
Point2D PatternLoopStartCutDataProcessor::LeadFreeEnd(const PatternLoopStartCut* startCut, tagLeadType type)
{
    ILeadInOutPtr const lead = startCut->GetLeadByType(type);
    switch (lead ? lead->GetLeadInOutType() : LEAD_NONE) {
    case LEAD_LINE: return GetLineLeadPiercePt(startCut, type);
    case LEAD_TWO_LINES: return GetTwoLineLeadPiercePt(startCut, type);
    case LEAD_ARC: return GetArcLeadPiercePt(startCut, type);
    case LEAD_LINE_ARC: return GetLineArcLeadPiercePt(startCut, type);
    case LEAD_HOOK: return GetHookLeadPiercePt(startCut, type);
    default: return PierceFrame(*startCut).Anchor(type);
    }
}

Point2D PatternLoopStartCutDataProcessor::GetLineLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type)
{
    PierceFrame const f(*startCut);
    auto const lead = LeadOf<LeadInOutLine>(startCut, type);
    if (!lead)
        return f.Anchor(type);
    double const L = lead->GetLength(), alpha = lead->GetAngle();
    bool const in = type == LEAD_TYPE_IN;
    // Away from a corner the lead's angle is measured from the backward cutting direction. With v
    // = (1, 0), kerf on the left, alpha = PI/2 and L = 5, v turns by PI/2 and the pierce point is
    // S + (0, 5); alpha = 0 would put it straight behind S.
    if (!f.corner)
        return in ? f.S + RotatedBy(f.v, f.sign * (MathEx::PI - alpha)) * L
                  : f.E + RotatedBy(f.w, f.sign * (MathEx::PI - alpha)) * L;
    // With an over cut at the corner the lead-out adds no length and the cut ends at E.
    if (!in && f.OverCutPresent())
        return f.E;
    Point2D const at = f.Anchor(type);
    double const e = KerfSideAngle(*startCut, at);
    // A flat corner has no side to lead in from: the lead collapses onto its point.
    if (std::fabs(e - MathEx::PI) <= kPatternLoopStartCutDataProcessorPierceTol)
        return at;
    // v leaves the corner along the first side and -w points back along the last, so their
    // bisector lies between the two sides. With v = (1, 0), w = (0, -1) and L = 10 the free end is
    // about (7.07, 7.07) from the corner. The lead's own angle plays no part at a corner.
    Vector2D const bisector = UnitOf(f.v.AngleBisector(-f.w));
    // Where the kerf side is wider than a straight angle, the lead prolongs a side instead: the
    // first side backwards for a lead-in, the last side forwards for a lead-out.
    if (e > MathEx::PI)
        return in ? f.S + f.v * -L : f.E + f.w * L;
    return at + bisector * L;
}

Point2D PatternLoopStartCutDataProcessor::GetTwoLineLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type)
{
    PierceFrame const f(*startCut);
    auto const lead = LeadOf<LeadInOutTwoLine>(startCut, type);
    // A lead without geometry (a bend on the tangent itself) pierces at S.
    if (!lead || type != LEAD_TYPE_IN || !lead->HasGeometry())
        return f.Anchor(type);
    // Only the lead's length matters here, laid off square to the cut on the kerf side: v = (1,
    // 0), sign -1 and length 4 give S + (0, -4).
    return f.S + RotatedBy(f.v, f.sign * MathEx::PI / 2) * lead->GetLength();
}

Point2D PatternLoopStartCutDataProcessor::GetLineArcLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type)
{
    PierceFrame const f(*startCut);
    auto const lead = LeadOf<LeadInOutLineArc>(startCut, type);
    // An arc angle whose arc radius is unbounded has no lead geometry either.
    if (!lead || !lead->HasGeometry())
        return f.Anchor(type);
    // Both ends use the same square offset, from S along v or from E along w, and a corner start
    // gets no separate treatment.
    return type == LEAD_TYPE_IN ? f.S + RotatedBy(f.v, f.sign * MathEx::PI / 2) * lead->GetLength()
                                : f.E + RotatedBy(f.w, f.sign * MathEx::PI / 2) * lead->GetLength();
}

Point2D PatternLoopStartCutDataProcessor::GetHookLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type)
{
    PierceFrame const f(*startCut);
    auto const lead = LeadOf<LeadInOutHook>(startCut, type);
    if (!lead || type != LEAD_TYPE_IN)
        return f.Anchor(type);
    // Steps back from S by the radius, then sideways to the kerf side by the length: v = (1, 0),
    // sign +1, radius 2 and length 5 give S + (-2, 5). A lead-out of this type ends at E.
    return (f.S + f.v * -lead->GetRadius()) + RotatedBy(f.v, f.sign * MathEx::PI / 2) * lead->GetLength();
}

Point2D PatternLoopStartCutDataProcessor::GetArcLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type)
{
    PierceFrame const f(*startCut);
    auto const lead = LeadOf<LeadInOutArc>(startCut, type);
    if (!lead)
        return f.Anchor(type);
    double const beta = lead->GetSweepAngle(), r = lead->GetRadius();
    bool const in = type == LEAD_TYPE_IN;
    if (!f.corner) {
        // An arc lead-in at a geometry start is never built by the rules.
        if (in)
            return f.S;
        // The centre lies square to w on the kerf side, so the arc leaves E tangentially. With E =
        // (0, 0), w = (1, 0), r = 2, beta = PI/2 and sign +1 the centre is (0, 2) and the end (2,
        // 2); sign -1 mirrors this to (2, -2).
        Point2D const centre = f.E + RotatedBy(f.w, f.sign * MathEx::PI / 2) * r;
        Point2D end = f.E;
        end.RotateBasedPt(centre, f.sign > 0 ? beta : -beta);
        return end;
    }
    if (!in && f.OverCutPresent())
        return f.E;
    // The loop is taken in cutting direction because the element order below depends on it: index
    // 1 is the element that starts at S, index 0 the one that ends at E.
    IPatternLoopPtr const loop = PatternLoopStartCutPtProcessor::LoopInCutDirection(*startCut);
    boost::shared_ptr<const PolygonPatternLoop> const polygon = PatternLoopBuilder::PolygonPatternLoopToRead(loop);
    Point2D const at = f.Anchor(type);
    // A start that is no longer at one of the loop's corners has no loop arc to follow.
    bool const atCorner =
        polygon && !polygon->GetLoopNodes()->empty() && polygon->GetCtrlPtIndex(at) >= 0;
    LineArc2DListPtr const two = atCorner ? polygon->GetTwoGeomAtConPt(at) : LineArc2DListPtr();
    auto const element = two && two->size() >= 2 ? boost::dynamic_pointer_cast<Arc2D>(two->at(in ? 1 : 0))
                                                 : boost::shared_ptr<Arc2D>();
    // A straight side has no circle to follow, so the lead collapses onto its corner point.
    if (!element)
        return at;
    double const sweep = element->GetSweepAngle();
    // The lead follows the loop element's own circle, so the lead's radius is not used at a
    // corner. For an element starting at PI/2 with positive sweep and beta = PI/6, the arc runs
    // back to PI/3; reversing it makes that far end the start point returned.
    if (in) {
        // On the element's circle, beta before S.
        Arc2D arc(element->GetCenterPoint(), element->GetRadius(), element->GetStartAngle(), sweep > 0 ? -beta : beta);
        arc.Reverse();
        return arc.GetStartPoint();
    }
    // Continues past the element's end in the same turning sense: start angle 0, sweep PI/2 and
    // beta = PI/6 end at 2*PI/3.
    Arc2D arc(element->GetCenterPoint(), element->GetRadius(), element->GetStartAngle() + sweep,
              sweep > 0 ? beta : -beta);
    return arc.GetEndPoint();
}

} // namespace Quorvant
