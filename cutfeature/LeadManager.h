#pragma once
// Leads of a loop and their geometry. Stateless.
//
// Building: leads from the lead rule (angles in the rule are degrees, converted with
// 0.01745329251994), corner leads at a corner start from the rule's corner values or from a
// given length. The builders always hand out a lead: what cannot be built is a no-lead lead
// of the requested type.
//
// Geometry: the lines and arcs of a start cut's lead-in (ending at the cached start-cut
// point) or lead-out (starting at the end-cut point), every element in cutting direction, on
// the kerf side (left of the cutting direction for cut side 0, right for any other). Open
// loops and no-lead leads have none; neither has a shape whose sizes would put a point at
// infinity. Nothing here touches the start cut's cache: the caller refreshes it after
// setting a built lead or changing a length.
#include "cutfeature/LeadInOutList.h"
#include "cutfeature/LoopCutOffsetType.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Polygon2D.h"

namespace Quorvant {

class LeadManager {
public:
    LeadManager() = delete;

    // The editor's names of lead values (string ids of their labels).
    enum LeadProperty : int {
        LEAD_PROP_LENGTH = 13152,
        LEAD_PROP_ANGLE = 13153,
        LEAD_PROP_ARC_RADIUS = 13154,
        LEAD_PROP_ARC_ANGLE = 13155,
        LEAD_PROP_SPLIT = 13156,
    };

    // The rule's lead of that type for a start point on a pattern: the outer setting for the
    // part's boundary, the inner one otherwise.
    static ILeadInOutPtr BuildGeomLead(const IPatternLoop* loop, tagLeadType type, const LeadAssignmentRule* rule);
    // A lead of the kind with the rule's values of the outer (outer non-zero) or inner setting.
    static ILeadInOutPtr BuildLead(tagLeadType type, tagLeadInOutType kind, int outer, const LeadAssignmentRule* rule);

    // The lead at a corner start: follow is whether cutting runs in the loop's direction, the
    // offset where the kerf lies. On the kerf side's convex corner a line along the bisector;
    // on its reflex corner a line, or an arc along the loop's own arc there, as the pattern
    // that the lead meets is a line or an arc. Offset type 2 is reported as an internal
    // warning, and the lead is still built as for a kerf inside.
    static ILeadInOutPtr BuildCornerLead_byLeadConfig(const IPatternLoop* loop, int follow, LOOP_CUT_OFFSET_TYPE offset,
                                                      tagLeadType type, const Point2D& corner,
                                                      const LeadAssignmentRule* rule);
    static ILeadInOutPtr BuildCornerLead_byLeadLength(const IPatternLoop* loop, int follow, LOOP_CUT_OFFSET_TYPE offset,
                                                      tagLeadType type, const Point2D& corner, double length);

    // A new lead equal to lead (its type, values and corner flag) with the value named by
    // property replaced; a property the kind lacks changes nothing. Empty for a no-lead lead.
    static ILeadInOutPtr BuildLead(const ILeadInOut* lead, int property, double value);
    // The value named by property, 0 when the kind lacks it.
    static double GetLeadPropertyValue(const ILeadInOut* lead, int property);
    // 1 when every lead's value is within 0.0001 of value (also for an empty list), else 0.
    static int HaveSameValue(const LeadInOutList* leads, int property, double value);

    // The convex hull of the cached lead-in (0) or lead-out (1) geometry, arcs within 0.0052;
    // a single element is first widened into a thin rectangle so that it has an area. Empty
    // when fewer than three points make the hull.
    static boost::shared_ptr<Polygon2D> GetLeadHull(const PatternLoopStartCut* startCut, tagLeadType type);

    // Changes the lead so that its geometry, once rebuilt, has the total length wanted.
    // Nothing for a no-lead lead, an open loop, cached geometry shorter than 0.0001 or a
    // length that is not finite.
    static void ChangeLeadLength(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length);

    // --- Steps of the above, also called by the start-cut cache update.
    // The geometry of the lead in that slot of the start cut.
    static boost::shared_ptr<LineArc2DList> CalcLeadBaseGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static boost::shared_ptr<LineArc2DList> CalcLineLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static boost::shared_ptr<LineArc2DList> CalcTwoLineLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static boost::shared_ptr<LineArc2DList> CalcArcLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static boost::shared_ptr<LineArc2DList> CalcLineArcLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static boost::shared_ptr<LineArc2DList> CalcHookLeadGeom(const PatternLoopStartCut* startCut, tagLeadType type);
    static void ChangeTwoLineLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length);
    static void ChangeArcLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length);
    static void ChangeLineArcLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length);
    static void ChangeHookLeadLen(const PatternLoopStartCutPtr& startCut, tagLeadType type, double length);

    // The corner warning texts.
    static const char* const kCornerByConfigWarning;
    static const char* const kCornerByLengthWarning;
};

} // namespace Quorvant
