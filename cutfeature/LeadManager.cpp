// LeadManager: building leads, their values, hulls and lengths.
#include "cutfeature/LeadManager.h"

#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonBuilder.h"
#include "utility/DebugWarner.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

const char* const LeadManager::kCornerByConfigWarning = "BuildCornerLead_byLeadConfig does not take a cut-on parameter!";
const char* const LeadManager::kCornerByLengthWarning = "BuildCornerLead_byLeadLength does not take a cut-on parameter!";

namespace {

// Radians in one degree, cut off after 14 decimals: 90 degrees becomes pi/2 less about 3e-13, well
// inside the 1e-9 with which CalcTwoLineLeadGeom recognises a right angle.
constexpr double kDegree = 0.01745329251994;
// Serves lengths and radii, and in HaveSameValue also angles, which are radians there (0.0001 is
// about 0.006 degrees).
constexpr double kTol = 0.0001;

// The values of any lead kind side by side; sweep is an arc's sweep or a line-and-arc
// lead's arc angle.
struct LeadValues {
    double length = 0.0;
    double angle = 0.0;
    double radius = 0.0;
    double sweep = 0.0;
    double split = 0.0;
    int corner = 0;
};

// Reads by the lead's class, while MakeLead builds by its kind. Both must cover the same fields
// for a kind, because BuildLead copies a lead by running it through the two; a field left out of
// either comes back as 0.
LeadValues ValuesOf(const ILeadInOut& lead)
{
    LeadValues values;
    if (auto const* line = dynamic_cast<const LeadInOutLine*>(&lead)) {
        values.length = line->GetLength();
        values.angle = line->GetAngle();
        values.corner = line->IsAtCorner();
    } else if (auto const* two = dynamic_cast<const LeadInOutTwoLine*>(&lead)) {
        values.length = two->GetLength();
        values.angle = two->GetAngle();
        values.split = two->GetSplit();
    } else if (auto const* arc = dynamic_cast<const LeadInOutArc*>(&lead)) {
        values.radius = arc->GetRadius();
        values.sweep = arc->GetSweepAngle();
        values.corner = arc->IsAtCorner();
    } else if (auto const* lineArc = dynamic_cast<const LeadInOutLineArc*>(&lead)) {
        values.length = lineArc->GetLength();
        // Shares the field with an arc's sweep, so PropertySlot can answer the arc angle property
        // for both kinds from one place.
        values.sweep = lineArc->GetArcAngle();
    } else if (auto const* hook = dynamic_cast<const LeadInOutHook*>(&lead)) {
        values.length = hook->GetLength();
        values.radius = hook->GetRadius();
    }
    return values;
}

// A new lead of the kind from the values (the value constructor, then the corner flag); a
// no-lead lead for a kind outside 1 to 5.
ILeadInOutPtr MakeLead(tagLeadInOutType kind, tagLeadType type, const LeadValues& values)
{
    switch (kind) {
    case LEAD_LINE: {
        auto lead = boost::make_shared<LeadInOutLine>(type, values.length, values.angle);
        // The constructor does not take the corner flag, so it is set afterwards; without this a
        // copied corner lead would lose it.
        lead->IsAtCorner(values.corner);
        return lead;
    }
    case LEAD_TWO_LINES:
        return boost::make_shared<LeadInOutTwoLine>(type, values.length, values.angle, values.split);
    case LEAD_ARC: {
        auto lead = boost::make_shared<LeadInOutArc>(type, values.radius, values.sweep);
        lead->IsAtCorner(values.corner);
        return lead;
    }
    case LEAD_LINE_ARC:
        return boost::make_shared<LeadInOutLineArc>(type, values.length, values.sweep);
    case LEAD_HOOK:
        return boost::make_shared<LeadInOutHook>(type, values.length, values.radius);
    default:
        return boost::make_shared<LeadInOutNone>(type);
    }
}

// The value a property names on a lead kind, or null when the kind has none.
double* PropertySlot(LeadValues& values, tagLeadInOutType kind, int property)
{
    // The pointer leads into the caller's LeadValues, so writing through it alters that copy and
    // not a lead, and it is valid as long as the copy lives.
    switch (property) {
    case LeadManager::LEAD_PROP_LENGTH:
        return kind == LEAD_LINE || kind == LEAD_TWO_LINES || kind == LEAD_LINE_ARC || kind == LEAD_HOOK
                   ? &values.length
                   : nullptr;
    case LeadManager::LEAD_PROP_ANGLE:
        return kind == LEAD_LINE || kind == LEAD_TWO_LINES ? &values.angle : nullptr;
    case LeadManager::LEAD_PROP_ARC_RADIUS:
        return kind == LEAD_ARC || kind == LEAD_HOOK ? &values.radius : nullptr;
    case LeadManager::LEAD_PROP_ARC_ANGLE:
        return kind == LEAD_ARC || kind == LEAD_LINE_ARC ? &values.sweep : nullptr;
    case LeadManager::LEAD_PROP_SPLIT:
        return kind == LEAD_TWO_LINES ? &values.split : nullptr;
    default:
        return nullptr;
    }
}

// The kind comes from the caller and not from the data, so the data's values can fill a lead of
// another kind; values that kind has no use for are dropped by MakeLead. The corner flag stays 0.
ILeadInOutPtr LeadOfRule(tagLeadType type, tagLeadInOutType kind, const LeadInOutDataPtr& data)
{
    if (!data)
        return boost::make_shared<LeadInOutNone>(type);
    LeadValues values;
    values.length = data->GetLength();
    values.angle = data->GetAngle() * kDegree;
    values.radius = data->GetArcRadius();
    values.sweep = data->GetArcAngle() * kDegree;
    values.split = data->GetLineSplit();
    return MakeLead(kind, type, values);
}

// Any type other than LEAD_TYPE_IN gets the lead-out data.
LeadInOutDataPtr RuleData(const LeadAssignmentRule& rule, bool outer, tagLeadType type)
{
    if (outer)
        return type == LEAD_TYPE_IN ? rule.GetOuterLeadInData() : rule.GetOuterLeadOutData();
    return type == LEAD_TYPE_IN ? rule.GetInnerLeadInData() : rule.GetInnerLeadOutData();
}

// What a corner lead is made from: the rule's corner values, or a given length.
struct CornerSize {
    double lineLength = 0.0;
    double arcAngle = 0.0; // radians; unused with a given length
    bool givenLength = false;
};

// No angle is set: for a corner start, CalcLineLeadGeom takes the line's direction from the corner
// itself.
ILeadInOutPtr CornerLine(tagLeadType type, double length)
{
    auto lead = boost::make_shared<LeadInOutLine>();
    lead->SetLeadType(type);
    lead->IsAtCorner(1);
    lead->SetLength(length);
    return lead;
}

// Decides in two stages. The angle on the kerf side comes first, and up to pi it settles for a
// line without looking at the patterns. Beyond pi the pattern that the lead touches decides
// between a line and an arc. Each failed lookup on the way ends in a no-lead lead, so the result
// is not empty.
ILeadInOutPtr CornerLead(const IPatternLoop* loop, int follow, LOOP_CUT_OFFSET_TYPE offset, tagLeadType type,
                         const Point2D& corner, const CornerSize& size, const char* warning)
{
    if (offset == LOOP_CUT_OFFSET_NONE)
        DebugWarner::Warn(warning);
    if (!loop)
        return boost::make_shared<LeadInOutNone>(type);
    // The loop is only read: the processor's queries take shared pointers.
    IPatternLoopPtr const view(IPatternLoopPtr(), const_cast<IPatternLoop*>(loop));
    double a = PatternLoopProcessor::GetAngAtLoopCorner(view, corner);
    // The angle is turned to the kerf side: a corner of pi/2 with the kerf outside becomes 3 pi/2
    // and counts as reflex.
    if (offset == LOOP_CUT_OFFSET_OUTSIDE)
        a = MathEx::TWO_PI - a;
    // Exactly pi counts as convex here, but CalcLineLeadGeom draws nothing for a corner within
    // 0.0001 of pi.
    if (a <= MathEx::PI)
        return CornerLine(type, size.lineLength);

    boost::shared_ptr<const PolygonPatternLoop> const polygon = PatternLoopBuilder::PolygonPatternLoopToRead(view);
    // -1 covers both a loop that gives no polygon and a corner that is no control point of it.
    int const index = polygon ? polygon->GetCtrlPtIndex(corner) : -1;
    if (index < 0)
        return boost::make_shared<LeadInOutNone>(type);
    int64_t first = -1, second = -1;
    polygon->GetTwoPatAtConPt(index, first, second);
    // Cutting along the loop leaves the corner on the second pattern; cutting against it swaps the
    // two roles.
    int64_t const leaving = follow ? second : first, arriving = follow ? first : second;
    // A lead-in runs into the pattern that is cut first, a lead-out carries on from the one cut
    // last, so that the lead can continue that pattern's own line or arc.
    IPatternPtr const pattern = polygon->GetPatByPatID(type == LEAD_TYPE_IN ? leaving : arriving);
    if (!pattern)
        return boost::make_shared<LeadInOutNone>(type);
    if (pattern->GetPatternType() == PATTERN_LINE)
        return CornerLine(type, size.lineLength);
    auto const arcPattern = boost::dynamic_pointer_cast<ArcPattern>(pattern);
    if (pattern->GetPatternType() != PATTERN_ARC || !arcPattern)
        return boost::make_shared<LeadInOutNone>(type);
    double const radius = arcPattern->GetRadius();
    // An arc of no radius has no sweep to follow.
    if (!(radius > kTol))
        return boost::make_shared<LeadInOutNone>(type);
    // Arc length is sweep times radius: a given length of 2 on a radius of 4 makes a sweep of 0.5
    // radians.
    double sweep = size.givenLength ? size.lineLength / radius : size.arcAngle;
    // With the rule's values the line length also caps the arc. An angle of pi/2 on a radius of 10
    // would be 15.7 long; with a line length of 5 the sweep drops to 0.5.
    if (!size.givenLength && size.lineLength < sweep * radius)
        sweep = size.lineLength / radius;
    auto lead = boost::make_shared<LeadInOutArc>();
    lead->SetLeadType(type);
    lead->IsAtCorner(1);
    // The radius is left unset, since CalcArcLeadGeom takes the circle of a corner lead from the
    // loop's own arc.
    lead->SetSweepAngle(sweep);
    return lead;
}

} // namespace

ILeadInOutPtr LeadManager::BuildGeomLead(const IPatternLoop* loop, tagLeadType type, const LeadAssignmentRule* rule)
{
    if (!loop || !rule)
        return boost::make_shared<LeadInOutNone>(type);
    LeadInOutDataPtr const data = RuleData(*rule, loop->IsBoundaryLoop() != 0, type);
    // The data also names the kind here, unlike in BuildLead, where the caller picks it.
    return LeadOfRule(type, data ? data->GetType() : LEAD_NONE, data);
}

ILeadInOutPtr LeadManager::BuildLead(tagLeadType type, tagLeadInOutType kind, int outer,
                                     const LeadAssignmentRule* rule)
{
    if (!rule)
        return boost::make_shared<LeadInOutNone>(type);
    return LeadOfRule(type, kind, RuleData(*rule, outer != 0, type));
}

ILeadInOutPtr LeadManager::BuildCornerLead_byLeadConfig(const IPatternLoop* loop, int follow,
                                                        LOOP_CUT_OFFSET_TYPE offset, tagLeadType type,
                                                        const Point2D& corner, const LeadAssignmentRule* rule)
{
    // Without a rule the sizes stay 0. A line or arc lead is still built then, but it is too short
    // for AddLine or AddArc to add anything.
    CornerSize size;
    if (rule) {
        bool const in = type == LEAD_TYPE_IN;
        size.lineLength = in ? rule->GetCornerLineLen_leadIn() : rule->GetCornerLineLen_leadOut();
        size.arcAngle = (in ? rule->GetCornerArcAngle_leadIn() : rule->GetCornerArcAngle_leadOut()) * kDegree;
    }
    return CornerLead(loop, follow, offset, type, corner, size, kCornerByConfigWarning);
}

ILeadInOutPtr LeadManager::BuildCornerLead_byLeadLength(const IPatternLoop* loop, int follow,
                                                        LOOP_CUT_OFFSET_TYPE offset, tagLeadType type,
                                                        const Point2D& corner, double length)
{
    CornerSize size;
    size.lineLength = length;
    // Makes CornerLead turn the length straight into a sweep and ignore the arc angle, which stays
    // 0.
    size.givenLength = true;
    return CornerLead(loop, follow, offset, type, corner, size, kCornerByLengthWarning);
}

ILeadInOutPtr LeadManager::BuildLead(const ILeadInOut* lead, int property, double value)
{
    if (!lead || lead->GetLeadInOutType() == LEAD_NONE)
        return ILeadInOutPtr();
    // The change is made on a copy of the values, so the lead passed in, which others may share,
    // stays as it was.
    LeadValues values = ValuesOf(*lead);
    if (double* slot = PropertySlot(values, lead->GetLeadInOutType(), property))
        *slot = value;
    return MakeLead(lead->GetLeadInOutType(), lead->GetLeadType(), values);
}

// Angles come back in radians, as the lead stores them, and not in the degrees of the rule.
double LeadManager::GetLeadPropertyValue(const ILeadInOut* lead, int property)
{
    if (!lead)
        return 0.0;
    LeadValues values = ValuesOf(*lead);
    double const* slot = PropertySlot(values, lead->GetLeadInOutType(), property);
    return slot ? *slot : 0.0;
}

int LeadManager::HaveSameValue(const LeadInOutList* leads, int property, double value)
{
    if (!leads)
        return 1;
    // An empty entry, or a lead whose kind lacks the property, reads as 0 and so matches a value
    // of 0. The negated comparison makes a NaN count as different.
    for (ILeadInOutPtr const& lead : *leads)
        if (!(std::fabs(GetLeadPropertyValue(lead.get(), property) - value) <= kTol))
            return 0;
    return 1;
}

boost::shared_ptr<Polygon2D> LeadManager::GetLeadHull(const PatternLoopStartCut* startCut, tagLeadType type)
{
    boost::shared_ptr<LineArc2DList> list = boost::make_shared<LineArc2DList>();
    PatternLoopStartCutCachePtr const cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
    if (cache) {
        boost::shared_ptr<LineArc2DList> const cached = type == LEAD_TYPE_IN    ? cache->GetLeadInGeom()
                                                        : type == LEAD_TYPE_OUT ? cache->GetLeadOutGeom()
                                                                                : boost::shared_ptr<LineArc2DList>();
        // The rectangle below is made in this list, so a copy is taken rather than handing over
        // the cached one.
        if (cached)
            list = cached->Clone();
    }
    if (list->size() == 1)
        LineArcProcessor::ExpandLineArcToRect(list);
    return PolygonBuilder::BuildHullFromLineArc(list, 0.0052, POLY_FROM_ARC_TANGENT);
}

namespace {

// The lead in the slot and the factor that takes its cached geometry to the length wanted;
// false when nothing is to change.
bool LengthFactor(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length, ILeadInOutPtr& lead,
                  double& factor)
{
    // A NaN or infinite length would otherwise pass through the factor into the lead's sizes.
    if (!startCut || !startCut->GetPatternLoop() || !std::isfinite(length))
        return false;
    lead = startCut->GetLeadByType(type);
    if (!lead || lead->GetLeadInOutType() == LEAD_NONE || startCut->GetPatternLoop()->IsOpenPath(kTol))
        return false;
    PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
    boost::shared_ptr<LineArc2DList> const geometry =
        !cache ? boost::shared_ptr<LineArc2DList>() : type == LEAD_TYPE_IN ? cache->GetLeadInGeom() : cache->GetLeadOutGeom();
    // The factor rests on the cached geometry, so the cache has to match the lead's present
    // values. With 5 cached and 10 wanted the factor is 2; a second call without a refresh in
    // between would double the sizes again.
    double const total = geometry ? geometry->GetTotalLength() : 0.0;
    // Written as a negation so that a NaN total is refused too; it also keeps the division below
    // away from 0.
    if (!(total >= kTol))
        return false;
    factor = length / total;
    return true;
}

} // namespace

void LeadManager::ChangeLeadLength(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length)
{
    ILeadInOutPtr lead;
    double factor = 1.0;
    // Serves as the check of the input here. The steps below work out the factor again for
    // themselves, because they can also be called directly.
    if (!LengthFactor(startCut, type, length, lead, factor))
        return;
    switch (lead->GetLeadInOutType()) {
    case LEAD_LINE:
        // A line lead's geometry is as long as its stored length, so the length is set without the
        // factor.
        if (auto const line = boost::dynamic_pointer_cast<LeadInOutLine>(lead))
            line->SetLength(length);
        return;
    case LEAD_TWO_LINES: ChangeTwoLineLeadLen(startCut, type, length); return;
    case LEAD_ARC: ChangeArcLeadLen(startCut, type, length); return;
    case LEAD_LINE_ARC: ChangeLineArcLeadLen(startCut, type, length); return;
    case LEAD_HOOK: ChangeHookLeadLen(startCut, type, length); return;
    default: return;
    }
}

void LeadManager::ChangeTwoLineLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length)
{
    ILeadInOutPtr lead;
    double factor = 1.0;
    // CalcTwoLineLeadGeom draws two lines for a lead-in and nothing for a lead-out, so there is no
    // lead-out length to change.
    if (type != LEAD_TYPE_IN || !LengthFactor(startCut, type, length, lead, factor))
        return;
    if (auto const two = boost::dynamic_pointer_cast<LeadInOutTwoLine>(lead))
        two->SetLength(two->GetLength() * factor);
}

void LeadManager::ChangeArcLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length)
{
    ILeadInOutPtr lead;
    double factor = 1.0;
    if (!LengthFactor(startCut, type, length, lead, factor))
        return;
    auto const arc = boost::dynamic_pointer_cast<LeadInOutArc>(lead);
    IPatternLoopStartCutPtPtr const point = startCut->GetLoopStartCutPt();
    if (!arc || !point)
        return;
    // At a corner the radius belongs to the loop's arc, so the sweep has to take up the change. On
    // a pattern the sweep is kept and the radius scales. Other kinds of start point change
    // nothing.
    if (point->GetStartCutPtType() == START_CUT_PT_CORNER)
        arc->SetSweepAngle(arc->GetSweepAngle() * factor);
    else if (point->GetStartCutPtType() == START_CUT_PT_GEOMETRY)
        arc->SetRadius(arc->GetRadius() * factor);
}

void LeadManager::ChangeLineArcLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length)
{
    ILeadInOutPtr lead;
    double factor = 1.0;
    if (!LengthFactor(startCut, type, length, lead, factor))
        return;
    if (auto const lineArc = boost::dynamic_pointer_cast<LeadInOutLineArc>(lead))
        lineArc->SetLength(lineArc->GetLength() * factor);
}

void LeadManager::ChangeHookLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length)
{
    ILeadInOutPtr lead;
    double factor = 1.0;
    if (type != LEAD_TYPE_IN || !LengthFactor(startCut, type, length, lead, factor))
        return;
    if (auto const hook = boost::dynamic_pointer_cast<LeadInOutHook>(lead)) {
        // Both sizes must scale together, as the path is the length less the radius plus a quarter
        // circle. Length 10 and radius 4 give 6 + 6.28 = 12.28; doubling both gives 24.57, whereas
        // doubling the length alone would give 22.28.
        hook->SetLength(hook->GetLength() * factor);
        hook->SetRadius(hook->GetRadius() * factor);
    }
}

} // namespace Quorvant
