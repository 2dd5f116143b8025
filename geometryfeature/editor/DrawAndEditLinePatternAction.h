#pragma once
// Draws a line by its two ends (action type 1) and reshapes a line by its grips: the start
// (grip 2), the middle (grip 1, the line moves) and the end (grip 3). The first click is
// also the action's first input point, so that the draw assistor lines the cursor up with
// it; the input points are cleared after the line.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditLinePatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditLinePatternAction(PatternListPtr patterns, PatternLoopListPtr loops,
        boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditLinePatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    // The same as a drag, at the click.
    void ReleaseGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;
    bool RestoresColourAfterCursor() const override { return true; }

    Point2D m_startPt;
    Point2D m_endPt;
};

} // namespace Quorvant
