#pragma once
// Draws a rectangle as four separate lines (action type 3) by two opposite corners. The
// sides keep the directions of the corners' order (negative vectors for a second corner left
// of or below the first); each side is one undoable command, and selection follows with the
// four sides selected. A second corner level with the first in x or in y would make lines of
// no length and is refused.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

#include <array>

namespace Quorvant {

class DrawExplodedRectPatternAction : public GeometryFeatureActionBase {
public:
    DrawExplodedRectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawExplodedRectPatternAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // 0 no corner yet, 1 first corner given, 2 rectangle made.
    int GetDrawStep() const { return m_iDrawStep; }

private:
    struct Side {
        Point2D start;
        Vector2D vector;
    };
    // The four sides in the order they are made.
    std::array<Side, 4> Sides() const;

    Point2D m_first;
    Point2D m_second;
    int m_iDrawStep = 0;
};

} // namespace Quorvant
