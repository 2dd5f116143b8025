#pragma once
// Draws a circle by its centre and radius (action type 9) and reshapes one by its grips:
// the centre (1) and the four points on the circle (2 to 5, the radius). The release applies
// the click as a drag does.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditCirclePatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditCirclePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditCirclePatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    void ReleaseGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;

    Point2D m_centre;
    double m_radius = 0;
};

} // namespace Quorvant
