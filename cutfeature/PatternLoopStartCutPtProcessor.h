#pragma once
// Where the cut of a loop starts, and the cutting directions that follow from it. Stateless.
//
// From the pierce rule the placement puts a new start-cut point into a start cut, and
// changes nothing else of it (leads, cut side and cache are the caller's):
//  - standard holes at the pierce position the rule sets for their shape, on the ray from
//    the shape's centre (triangles and radius slots at computed points); positions at the
//    joint of two elements (rectangle, triangle and D-shape corners) give corner starts;
//  - grids on their first instance, naming the array pattern;
//  - polygon loops where the ray from the side the rule names first meets the loop (the
//    nearest loop point when it meets nothing), at a corner when the point is one or when
//    the rule asks for a corner;
//  - open loops at their first end.
// A position a shape does not offer computes no point: the coordinate origin stands in its
// place. A standard or grid shape of a kind without pierce positions gets no new point.
//
// The cutting-direction queries read the start cut's cached start-cut point and end-cut
// point; they never change the start cut or its loop.
#include "cutfeature/PatternLoopStartCut.h"
#include "expertlib/PierceConfigItem.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Triangle2D.h"
#include "geometrybase/Vector2D.h"

namespace Quorvant {

class PatternLoopStartCutPtProcessor {
public:
    PatternLoopStartCutPtProcessor() = delete;

    // Places the start-cut point of a closed loop; the transform is the part's placement,
    // used only by polygon loops with the rule's based-on-sheet flag. No rule: nothing.
    static void SetLoopStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule,
                               const Matrix2D& placement);
    // Node 0's pattern, at its end where the loop enters it.
    static void SetOpenLoopStartPt(const PatternLoopStartCutPtr& startCut);

    // The unit cutting direction at the start-cut point: at a corner, that of the pattern
    // the cut enters.
    static Vector2D CalcStartCutVect(const PatternLoopStartCut* startCut);
    // The unit cutting direction with which the cut arrives at the end-cut point.
    static Vector2D CalcEndCutVect(const PatternLoopStartCut* startCut);
    // The pattern and position on which the cut starts: at a corner, the side the cut enters.
    // A start cut without a start-cut point leaves both outputs unchanged.
    static void GetStartPtInfo(const PatternLoopStartCut* startCut, int64_t& patternID, PatternPosition& position);

    // --- Steps of the above, also called by the start-cut cache update.
    // The point of the start position on the start pattern; (0, 0) when it is not there.
    static Point2D CalcStartCutPt(const PatternLoopStartCut* startCut);
    // The start marker: a triangle of size 1.5 with its base middle at the cached start-cut
    // point and its apex to the right of the cutting direction.
    static boost::shared_ptr<Triangle2D> CalcStartPtGeom(const PatternLoopStartCut* startCut);

    static void SetPolygonStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule,
                                  const Matrix2D& placement);
    static void SetRoundHoleStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetTrHoleStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetOBroundStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetDoubleDStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetSingleDStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetRadSlotStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetRcHoleStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    static void SetRectHoleStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);
    // A grid of holes: the placer of its control pattern's shape, on the first instance.
    static void SetGridStartPt(const PatternLoopStartCutPtr& startCut, const PierceConfigItem* rule);

    // 1 when the loop runs in the direction the rule cuts it (outer or inner), else 0.
    static int FollowFlag(const IPatternLoop& loop, const PierceConfigItem& rule);
    // The loop the cut runs along: the start cut's loop, or a reversed clone of it when the
    // cut runs against the loop's direction.
    static IPatternLoopPtr LoopInCutDirection(const PatternLoopStartCut& startCut);
};

} // namespace Quorvant
