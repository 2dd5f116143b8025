#pragma once
// Cuts an array-pattern loop instance by instance: the first instance is cut once (its own
// select tool, loop information, pierce, lead-in, contour with its micro-joints, lead-out,
// un-pierce), and every further instance is a copy of those nodes moved by the instance's
// transform, reached by a rapid move from the exit of the one before. With avoidance on, the
// move goes round the loops already cut and the instances already cut; the head stays down
// over a move that is free or has a detour, and is raised over a plain straight move or one
// for which no path was found. Corner features are never cut on array instances.
#include "cutsequence/AvoidData.h"
#include "cutsequence/PatternCutter.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class ArrayPatternCutter : public PatternCutter {
public:
    explicit ArrayPatternCutter(PatternInstancePtr patInst) : PatternCutter(std::move(patInst)) {}

    // The whole array. The first pierce drops the head as given, the last un-pierce raises it as
    // given; avoid may be empty (no avoidance).
    CutNodeListPtr CutArrayPatInst(const AvoidDataPtr& avoid, const LoopInstanceList* cutLoops, int leadOutOff,
                                   int dropHead, int raiseHead) const;

private:
    // The first instance with drop and raise 0: the contour walked from the element holding
    // the start-cut point over every element and then that element again up to the end-cut
    // point (a lone circle one full turn); with lastToEnd the last element ends at the end-cut
    // point and nothing is closed. No piece is dropped for being short.
    CutNodeListPtr CutFirstInst(int leadOutOff, bool lastToEnd) const;
    LineArc2DListPtr BuildSortLineArc() const;
    // Rapid moves from start through the points to end; one move without points, of any length.
    static CutNodeListPtr GenTraceNodeList(Point2D start, Point2D end, const boost::shared_ptr<Point2DList>& points);
};

} // namespace Quorvant
