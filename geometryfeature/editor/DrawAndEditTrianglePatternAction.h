#pragma once
// Draws an isosceles triangle by the middle of its base, one end of the base (which sets
// the angle) and a point whose distance from the base point is the height, on its side of the
// base line (action type 18), and reshapes one by its grips: the base point (1; the whole
// triangle moves), the base ends (4, 3; the base stays centred) and the apex (2).
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditTrianglePatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditTrianglePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditTrianglePatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;

    // p turned by -angle about the base point.
    Point2D InFrame(Point2D const& p) const;
    // The apex at p's distance from the base point, on p's side of the base line.
    Point2D ApexAt(Point2D const& p) const;

    Point2D m_basePt;
    Point2D m_widthPt;
    Point2D m_apex;
    double m_angle = 0;
};

} // namespace Quorvant
