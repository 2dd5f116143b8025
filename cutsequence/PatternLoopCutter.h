#pragma once
// Turns one loop instance into the cut nodes that cut it: select tool, loop information,
// pierce (and lead-in), the contour from the start-cut point to the end-cut point with its
// micro-joints and corners, lead-out (or a bare un-pierce). Polygon loops are walked pattern
// by pattern, standard-pattern loops by the standard-pattern cutter, array loops instance by
// instance by the array cutter.
//
// The three flags: lead-out off (not 0: the loop ends without its lead-out, at the end-cut
// point), drop head (the first pierce's), raise head (the last un-pierce's).
#include "cutsequence/AvoidData.h"
#include "cutsequence/CutNodeList.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PatternInstance.h"

namespace Quorvant {

class PatternLoopCutter {
public:
    static CutNodeListPtr LoopInst2CutNodes(int leadOutOff, int dropHead, int raiseHead, const LoopInstancePtr& loopInst);
    static CutNodeListPtr StdLoopInst2CutNodes(int leadOutOff, int dropHead, int raiseHead,
                                               const LoopInstancePtr& loopInst);
    // Every instance of an array-pattern loop; avoid may be empty (plain straight moves).
    static CutNodeListPtr ArrayLoopInst2CutNodes(const LoopInstanceList* cutLoops, int leadOutOff, int dropHead,
                                                 int raiseHead, const LoopInstancePtr& loopInst,
                                                 const AvoidDataPtr& avoid);
    // The contour of a whole polygon loop from an end of its first pattern in cutting order,
    // every pattern whole: no tool, information, pierce or lead nodes.
    static CutNodeListPtr GenWholeLoopCutNodes(const LoopInstancePtr& loopInst);
    // The polygon loop's contour from the start-cut point to the end-cut point: a closed loop
    // ends with the piece of its first pattern up to the end-cut point unless the walk already
    // stands there.
    static void GenLoopGeomCutNodes(const LoopInstancePtr& loopInst, const CutNodeListPtr& target);
    // The same for a corner start with negative over-cut: the last pattern is cut only up to
    // the end-cut point; no closing piece.
    static void GenLoopGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut(const LoopInstancePtr& loopInst,
                                                                     const CutNodeListPtr& target);

private:
    // The pattern instance of the loop's single node, its cache refreshed.
    static PatternInstancePtr SingleNode(const LoopInstancePtr& loopInst);
    // A line or arc pattern from the point to its end (whole) or to the end point (a stretch);
    // any other pattern gives nothing. Returns where the cut stopped.
    // The patterns in cutting order from the start-cut point; the closing piece, or the last
    // pattern only up to the end-cut point.
    static void Walk(const LoopInstancePtr& loopInst, const CutNodeListPtr& target, bool lastToEnd);
    static Point2D CutPattern(const PatternInstancePtr& inst, const Point2D& from, const Point2D* to,
                              const CutNodeListPtr& target);
};

} // namespace Quorvant
