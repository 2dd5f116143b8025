#pragma once
// Building micro-joints and placing them on a loop from the micro-joint rule. No state.
//
// The automatic placement takes the rule's ranges in order; the first range whose setting
// for the loop's kind (perimeter for the boundary, hole otherwise) covers the loop's box
// (inclusive) decides: quantity 0 gives no joints, otherwise one joint per direction of the
// position type where a ray entering the box square to the side that direction leaves it
// first meets the loop, when the pattern there can hold the width.
#include "cutfeature/PatternLoopMicroJoint.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "expertlib/MicroJointAssignmentRule.h"

namespace Quorvant {

class MicroJointManager {
public:
    // A new joint (parent: the set) at pt on the pattern of the node, leads from the rule;
    // on an open loop both leads are off.
    static MicroJointPtr BuildMicroJoint(PatternLoopMicroJoint const* set, int nodeIndex, Point2D const& pt,
                                         double width, MicroJointAssignmentRule const* rule);
    // 1 when a gap of the width centred at pt fits on the pattern's element there: a line
    // longer than 2w with more than w/2 on each side; an arc longer than 2w, of radius above w,
    // whose two gap ends can be brought onto it.
    static int PatternCanHoldMicroJoint(IPatternPtr const& pattern, Point2D const& pt, double width);
    static int CanChangeMicroJointWidth(IPatternLoopPtr const& loop, MicroJointPtr const& joint, double width);
    // Every joint on the loop of its set (found by parent id); a joint whose set is missing
    // gives 0; no joints give 1.
    static int CanChangeMicroJointWidth(PatternLoopMicroJointListPtr const& sets, MicroJointListPtr const& joints,
                                        double width);
    // Appends the joints of the first range that decides; nothing without a rule.
    static void AssignMicroJointOnPatternLoop(PatternLoopMicroJointPtr const& set,
                                              MicroJointAssignmentRulePtr const& rule);
    // Removes the joints whose pattern left the loop; 1 when one went (the list's flag is
    // then set), else 0.
    static int DeleteInvalidMicroJoints(PatternLoopMicroJointPtr const& set);
    // A joint whose gap holds the start-cut point (of the geometry kind, its ends included)
    // would be cut through where the cut begins and ends, and one whose gap the leads or the
    // over-cut reach (a tangent lead runs along the contour near where it meets it) would be
    // narrowed by their kerf. The start moves along its element beside the gap, just past it
    // or just before it, whichever is nearer, so that the stretch the lead-in, the over-cut
    // and the lead-out take (measured along the contour, where the leads run within a kerf
    // of it, with a kerf's margin) meets no gap on the element; the joint is then cut as every
    // other joint, at its full width. Of the places beside the gap (nearest first) one is taken
    // only where the moved leads keep half a kerf off every joint's gap of the loop and the
    // pierce lies no nearer the loop's contour than before (or half a kerf off it): in a small
    // loop a lead fitted to a narrow tip, moved along, came onto another side's joint; where no
    // place does, a start beside the gaps stays, one in a gap goes to the gap's end as below.
    // A negative over-cut of a moved start becomes 0 (it
    // would leave a piece uncut at the new start; a start moved to a gap's end was once given
    // one). Where the element has no room for that, a start in a gap goes to the gap's end the
    // cut reaches first and the cut stops at its other end (an over-cut of minus the gap), so
    // the gap stays uncut. Gaps on the start's element that overlap (joints closer than their
    // width) count as one. The cache is refreshed. True when the start cut was changed (and
    // flagged). kerf: the loop's tool width.
    static bool KeepGapsOffStartCut(PatternLoopMicroJoint const& set, PatternLoopStartCutPtr const& startCut,
                                    double kerf);

private:
    static int AssignMicroJointInfo(PatternLoopMicroJointPtr const& set, MicroJointAssignmentRulePtr const& rule,
                                    MicroJointRangePtr const& range, int& stop);
};

} // namespace Quorvant
