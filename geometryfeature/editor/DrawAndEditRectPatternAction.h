#pragma once
// Draws a rectangle by two opposite corners at angle 0 (action type 4) and reshapes one
// by its grips: the corners c2 (3), c1 (2), K1 (4) and K2 (5), which keep the angle and the
// diagonally opposite corner, and the middle (1), which moves it.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditRectPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditRectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditRectPatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripSpot> ComputedGrips() const override;

    // c2 turned by -angle about c1: the corners in the rectangle's own frame.
    Point2D LocalCorner2() const;
    // The two corners that are not stored, (c2'.x, c1.y) and (c1.x, c2'.y), turned back.
    Point2D CornerK1() const;
    Point2D CornerK2() const;

    Point2D m_corner1;
    Point2D m_corner2;
    double m_angle = 0;
};

} // namespace Quorvant
