#pragma once
// Draws arcs through three clicked points (action type 6): the first click is the arc's
// start, the second a point it passes, the third its end. Each arc is one undoable command;
// the action stays current and the next click starts the next arc. A third point in line
// with the first two makes nothing (the click answers 0). Esc ends the action.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

namespace Quorvant {

class DrawArcPatternBy3PtsAction : public GeometryFeatureActionBase {
public:
    DrawArcPatternBy3PtsAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawArcPatternBy3PtsAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // 0 no point yet, 1 first point given, 2 second point given, 3 an arc was just made.
    int GetDrawStep() const { return m_iDrawStep; }

private:
    struct Arc {
        double cx = 0, cy = 0, radius = 0, start = 0, sweep = 0;
    };
    // The arc through the three points; radius 0 when they are in line.
    Arc Compute() const;

    int m_iDrawStep = 0;
    Point2D m_first;
    Point2D m_second;
    Point2D m_third;
};

} // namespace Quorvant
