#pragma once
// Draws an arc by its centre, its radius with the start angle, and the sweep the cursor
// has swept (action type 5; the third click reads nothing: the sweep is the last move's), and
// reshapes one by its grips: the centre (1), the start (2; the end point stays), the middle
// (3; the arc through the start, the cursor and the end) and the end (4).
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditArcPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditArcPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditArcPatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;

    // The sweep grows by the cursor's polar angle minus the current end point's.
    void FollowSweep(Point2D const& p);
    // The arc through the start point, p and the end point; unchanged when they are collinear.
    void ThroughPoint(Point2D const& p);

    Point2D m_centre;
    double m_radius = 0;
    double m_startAngle = 0;
    double m_sweep = 0;
};

} // namespace Quorvant
