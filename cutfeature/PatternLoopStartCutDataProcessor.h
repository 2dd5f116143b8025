#pragma once
// Operations on start cuts that follow from their loop and cutting direction. Stateless.
//
// Cut offset: the cut side (left or right of the cutting direction) puts the kerf inside or
// outside the loop depending on the direction in which the loop is cut. A loop is cut
// counter-clockwise when cutting follows the loop and the loop runs counter-clockwise, or
// cutting runs against a clockwise loop. Neither operation refreshes the start cut's cache.
#include "cutfeature/LoopCutOffsetType.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "geometrybase/Matrix2D.h"

#include <tuple>
#include <vector>

namespace Quorvant {

class LeadAssignmentRule;
class PierceConfigItem;

// How a start-cut point moves to a picked point.
enum MOV_START_CUT_TYPE {
    MOV_START_CUT_TO_CORNER = 0,      // the picked point is a corner: a corner start follows
    MOV_START_CUT_CORNER_TO_GEOM = 1, // from a corner start to a plain point of the loop
    MOV_START_CUT_ALONG_GEOM = 2,     // from a plain point to a plain point
    MOV_START_CUT_NONE = 3,           // the same point, or a flat corner: nothing to do
};

// What the caller captures just before SwitchCutSide: the cut offset, the lead-in, the
// lead-out and the total lengths of the cached lead-in and lead-out geometry.
using CutSideSwitchState = std::tuple<LOOP_CUT_OFFSET_TYPE, ILeadInOutPtr, ILeadInOutPtr, double, double>;

class PatternLoopStartCutDataProcessor {
public:
    PatternLoopStartCutDataProcessor() = delete;

    // Sets the cut side of a closed loop's start cut so that the kerf lies on the scrap side:
    // outside a loop whose material lies inside it (the outline, an island in a hole: an even
    // containment depth), inside a hole (an odd one). A loop direction other than clockwise or
    // counter-clockwise leaves the side as it was.
    static void SetLoopCutOffset_4_closedLoop(const PatternLoopStartCutPtr& startCut);
    // Where the kerf lies relative to the loop; a side other than left and right, or a start
    // cut without loop, gives LOOP_CUT_OFFSET_NONE.
    static LOOP_CUT_OFFSET_TYPE CalculateLoopCutOffset(const PatternLoopStartCut* startCut);

    // Whether the loop of the start cut is cut counter-clockwise (see above).
    static bool IsCutCounterClockwise(int follow, tagDirection direction);

    // Assignment from the rules. An open loop gets its start at an end and side 2 (leads as
    // they were); a closed loop its start from the pierce rule, then side 2 when onContour
    // (leads as they were), else the side of the kerf and leads from the lead rule: corner
    // leads at a corner start (a rule over-cut at corner beyond 0.0001 becomes the point's
    // over-cut and collapses the lead-out to length or sweep 0), geometry leads and the
    // over-cut of the outer (boundary) or inner lead-out data otherwise. The cache is
    // refreshed. Without a lead rule the leads are of kind none with over-cut 0; without a
    // pierce rule a closed loop starts at node 0, element 0, fraction 0, following the loop;
    // either gives an event-log warning.
    static void AssignLoopStaEndCut(const PatternLoopStartCutPtr& startCut, const LeadAssignmentRule* leadRule,
                                    const PierceConfigItem* pierceRule, bool onContour, const Matrix2D& placement);

    // Refreshes the cache: start point, pierce point, marker, both lead geometries, and the
    // repeat data of an array loop (other loops keep theirs). The list form in list order.
    static void UpdateCache(const PatternLoopStartCutPtr& startCut);
    static void UpdateCache(const PatternLoopStartCutListPtr& startCuts);
    // Both leads at half their size, marked modified, the cache refreshed.
    static void HalveLeads(const PatternLoopStartCutPtr& startCut);

    // Where the lead-out ends: the end-cut point for a lead-out of kind none, else the free
    // end of the lead-out. With atLastCopy non-zero an array loop's point is moved onto the
    // array's last copy. Reads the cache.
    static Point2D CalcUnPiercePt(const PatternLoopStartCut* startCut, int atLastCopy);

    // Exchanges cut sides 0 and 1 (2 stays); the cache is refreshed.
    static void ReverseCutSide(const PatternLoopStartCutPtr& startCut);
    // Moves the kerf one step along outside -> on the contour -> inside -> outside, from the
    // state the caller captured just before; leads are put aside, restored or rebuilt on the
    // way. The cache is refreshed.
    static void SwitchCutSide(const PatternLoopStartCutPtr& startCut, const CutSideSwitchState& state,
                              const LeadAssignmentRule* leadRule);
    // Reverses the cutting direction: an open-loop start moves to the other end; a geometry
    // start flips its follow flag and exchanges sides 0 and 1; a corner start does the same
    // and exchanges its lead objects (each keeps its own lead-type mark). Cache refreshed.
    static void ReverseCutDir(const PatternLoopStartCutPtr& startCut);

    // How the start point would move to the picked point.
    static MOV_START_CUT_TYPE StartCutPtMovType(const PatternLoopStartCutPtr& startCut, const Point2D& point);
    // Moves the start point to the picked point on the pattern of the node: to a corner with
    // corner leads of the former lengths; from a corner with geometry leads of the rule given
    // the former lengths; along the geometry with the leads kept. Nothing when the move is
    // MOV_START_CUT_NONE. Cache refreshed.
    static void ChangeStartCutPt(const PatternLoopStartCutPtr& startCut, int nodeIndex, const Point2D& point,
                                 const LeadAssignmentRule* leadRule);

    // Non-zero when the start point still fits its loop.
    static int IsAvailable(const PatternLoopStartCutPtr& startCut);
    // The loop of the start cut whose cached pierce point is nearest; the first of equally
    // near ones. Empty for an empty list.
    static IPatternLoopPtr GetClosestLoop(const PatternLoopStartCutListPtr& startCuts, const Point2D& point);

    // Repairs the start cut after its loop was offset (closed polygon loops only): a start on
    // a pattern that is gone moves to the nearest corner, a corner that was rounded off gives
    // a start in the middle of the rounding. Cache refreshed.
    static void Check4Offset(const PatternLoopStartCutPtr& startCut);

    // --- fitting the leads into their loop
    // Non-zero when a lead element is cut by the loop's own elements (0 when the loop's
    // polygon cannot be built).
    static int IsLoopIntf(const PatternLoopStartCutPtr& startCut);
    // Halves both leads of an outline (or island) until each fits half the loop's box. False when
    // they still do not fit after 64 halvings. The tolerance is not used.
    static bool CheckOuterLoopIntf(const PatternLoopStartCutPtr& startCut, double tolerance);
    // Shrinks the leads of a hole, and moves a start on a pattern, until the leads lie inside
    // the hole; an outline or an island only has its leads fitted into half its box. False when
    // they do not fit or the hole's polygon cannot be built.
    static bool CheckInnerLoopIntf(const PatternLoopStartCutPtr& startCut, double tolerance);
    // The leads of a hole (a closed loop of odd depth) kept inside it: leads whose free ends
    // lie in the hole and that cross none of its elements are left as they are; others are
    // fitted by CheckInnerLoopIntf, and where that fails both become leads of kind none (the
    // loop is pierced on its contour rather than through the part). False when the leads
    // were dropped. Outlines, islands and open loops are left as they are.
    static bool FitLeadsIntoHole(const PatternLoopStartCutPtr& startCut);
    // The leads of a closed loop kept off the part's other closed loops: leads that cross one
    // of them (an outline's lead into a face beside it, a hole's into an island) are halved
    // until they cross none, a few times at most, else both become leads of kind none. False
    // when the leads were dropped. Open loops are left as they are.
    static bool FitLeadsOffLoops(const PatternLoopStartCutPtr& startCut, const std::vector<IPatternLoopPtr>& others);
    // A start with leads pierces at least clearance from every closed contour of the loops
    // (its own loop's too): the leads are halved until the pierce is that far off, a few
    // times at most, else they keep the size whose pierce lies furthest off the contours and
    // false is answered.
    static bool KeepPierceOffContours(const PatternLoopStartCutPtr& startCut, const std::vector<IPatternLoopPtr>& loops,
                                      double clearance);

private:
    friend struct StartCutPierceProbe;
    // Where the lead-in begins; reads the cached start point.
    static Point2D CalcPiercePt(const PatternLoopStartCut* startCut);
    // The free end of the lead of that type (lead-in 0, lead-out 1) for each lead kind.
    static Point2D GetLineLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type);
    static Point2D GetTwoLineLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type);
    static Point2D GetArcLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type);
    static Point2D GetLineArcLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type);
    static Point2D GetHookLeadPiercePt(const PatternLoopStartCut* startCut, tagLeadType type);
    static Point2D LeadFreeEnd(const PatternLoopStartCut* startCut, tagLeadType type);
};

} // namespace Quorvant
