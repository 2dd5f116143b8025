#pragma once
// Draws a radius slot by its centre, the start of its centre line (radius and start
// angle), the end of the sweep and a point that sets the width (action type 30), and reshapes
// one by its grips: the centre (1), the start (2; the slot turns), the end (4; the sweep),
// the middle of the inner edge (5; the width) and the middle of the centre line (3; the
// radius). The sweep follows the cursor continuously, also across the direction of angle pi,
// through the tracked angle.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditRadiusSlotPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditRadiusSlotPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditRadiusSlotPatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;

    // The polar angle a of the cursor unwound against the start and the tracked angle.
    double Unwind(double a);
    // 2 radius beyond twice the radius, else twice the distance from the centre line.
    double WidthAt(Point2D const& p) const;

    Point2D m_centre;
    double m_radius = 0;
    double m_width = 0;
    double m_startAngle = 0;
    double m_sweep = 0;
    double m_trackedAngle = 0;
};

} // namespace Quorvant
