#pragma once
// Creating corner features, checking their values against their loops, dropping corners whose
// patterns left the loop, and assigning a loop's corners from the corner rule. No state.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCorner.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "expertlib/CornerAssignmentRule.h"
#include "geometryfeature/PolygonPatternLoop.h"

#include <vector>

namespace Quorvant {

class CornerManager {
public:
    // A new corner of the kind with the value (new id, modified); empty for a kind outside 1-4.
    static ICornerPtr CreateCorner(tagCornerType type, double value);
    // At a control point of the loop (GetCtrlPtList(1)): the ids of the patterns before and
    // after it. Empty for a kind outside 1-4 or a point that is no control point.
    static ICornerPtr BuildCorner(int64_t parentID, PolygonPatternLoopPtr const& loop, Point2D const& pt,
                                  tagCornerType type, double value);
    static ICornerPtr BuildCorner(int64_t parentID, tagCornerType type, double value, int64_t firstPatID,
                                  int64_t secondPatID);
    // A new corner (own new id) of the model's kind, ids and parent with the given value.
    static ICornerPtr BuildCorner(ICornerPtr const& model, double value);

    // Removes the corners with a pattern no longer in the loop; 1 when one went (the list's
    // flag is then set), else 0.
    static int DelInvalidCorner(PatternLoopCornerPtr const& set);
    // Radius and tab corners must give a path on the loop in its own direction; cross and
    // ring corners always fit.
    static int CheckCornerVal(IPatternLoopPtr const& loop, ICornerPtr const& corner);
    // Every corner against the loop of its owner (found by parent id); 1 for no corners, 0 for
    // a corner whose owner is missing.
    static int CheckCornerVal(PatternLoopCornerListPtr const& owners, CornerListPtr const& corners);
    // The value of the corner's kind; 0 for none.
    static double GetCornerVal(ICornerPtr const& corner);
    // Sets the value only (no flag).
    static void SetCornerVal(ICornerPtr const& corner, double value);
    // 1 when all values are exactly equal (and for no corners).
    static int SameCornerVal(CornerListPtr const& corners);
    // Appends a corner at each junction whose angle (the inside angle; 2pi minus it on the
    // outline and on an island) is not within 0.0001 of pi and that the rule gives a kind and a fitting value.
    // Nothing without a rule or on a loop that is no polygon loop.
    static void AssignLoopCorner(PatternLoopCornerPtr const& set, CornerAssignmentRulePtr const& rule);
    // The same for a loop cut by a tool of the given width: no cross corner where its crossing
    // leg would pass the junction closer than the width. The leg runs from the overshoot on
    // the first pattern back to the one on the second, E sin(t / 2) from the junction (t the
    // turn of the cut there, E the overshoot), with the kerf on the junction's side: at a
    // shallow junction (a curve drawn as short lines) it runs back along the cut and the kerf
    // eats into the part. Nor where the figure comes nearer than the width to another element
    // of the loop (a notch or step narrower than the overshoot beside the corner).
    static void AssignLoopCorner(PatternLoopCornerPtr const& set, CornerAssignmentRulePtr const& rule,
                                 double toolWidth);
    // Drops the set's cross corners whose figure crosses, or comes nearer than the tool's width
    // to, another closed loop of the part (every copy of an array loop): an island's overshoot
    // reaching out of its hole into the part around it. The number dropped (the list's flag is
    // then set).
    static int DropCrossCornersNearLoops(PatternLoopCorner& set, std::vector<IPatternLoopPtr> const& others,
                                         double toolWidth);

private:
    // The cross corner's figure (overshoots and crossing leg) stays the tool's width away from
    // every element of the loop but the two it continues: a longer overshoot than a narrow
    // step or notch beside the corner has room for would cut into the part there.
    static bool CrossClearsLoop(PolygonPatternLoopPtr const& loop, int k, ICorner const& corner, double toolWidth);
    // CheckCornerVal of a corner between the patterns of nodes k - 1 and k, without searching
    // the loop for them.
    static int FitsAt(PolygonPatternLoopPtr const& loop, int k, ICorner const& corner);
};

} // namespace Quorvant
