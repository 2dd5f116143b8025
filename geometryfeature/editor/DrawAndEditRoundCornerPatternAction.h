#pragma once
// Draws a rounded-corner rectangle by its centre, a corner (axis-parallel while drawing)
// and a point that sets the corner radius (action type 7), and reshapes one by its grips: the
// centre (1), the ends of the length axis (3, 5) and of the width axis (4, 2), and the centre of
// the upper-left corner arc (6; the corner rule). Length and width stay at least twice the
// corner radius. The release applies the click as a drag does.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditRoundCornerPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditRoundCornerPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditRoundCornerPatternAction() override;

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

    // The corner radius that the corner grip gives at p.
    double CornerRadiusAt(Point2D const& p) const;

    Point2D m_centre;
    double m_length = 0;
    double m_width = 0;
    double m_cornerRadius = 0;
    double m_angle = 0;
};

} // namespace Quorvant
