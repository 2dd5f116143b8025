#pragma once
// Draws a single-D hole by its centre, its radius and a point that sets the flat's
// distance and the angle (action type 11; a point farther than the radius is refused:
// LButtonDown answers 0 and the step stays), and reshapes one by its grips: the arc points (5,
// the radius), the flat's middle (2, the flat's distance) and the centre (1). The release
// applies the click as a drag does.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditSingleDPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditSingleDPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditSingleDPatternAction() override;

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

    // acos of the flat's distance over the radius, the ratio clamped to [0, 1].
    double HalfFlatAngle() const;

    Point2D m_centre;
    double m_radius = 0;
    double m_width = 0;
    double m_angle = 0;
};

} // namespace Quorvant
