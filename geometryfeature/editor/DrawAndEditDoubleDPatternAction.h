#pragma once
// Draws a double-D hole by its centre, its radius and a point that sets the flats'
// distance and the angle (action type 19), and reshapes one by its grips: the arc points (4,
// the radius), the middles of the two flats (2 and 5, their distance) and the centre (1).
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditDoubleDPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditDoubleDPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditDoubleDPatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    void ReleaseGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripSpot> ComputedGrips() const override;

    // asin of the flats' distance over the radius, the ratio clamped to [0, 1].
    double HalfArcAngle() const;

    Point2D m_centre;
    double m_radius = 0;
    double m_width = 0;
    double m_angle = 0;
};

} // namespace Quorvant
