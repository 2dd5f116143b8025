#pragma once
// Draws an ellipse by its centre, the end of its length axis (which sets the angle) and a
// point whose distance from the centre is the full width (action type 10), and reshapes one by
// its grips: the centre (1), the ends of the length axis (5, 3) and of the width axis (2, 4),
// whose grabbed end stays under the cursor. The action holds half axes. The preview is drawn
// at line width 1.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditEllipsePatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditEllipsePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditEllipsePatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripRow> SnapGrips() const override;

    Point2D m_centre;
    double m_halfLength = 0;
    double m_halfWidth = 0;
    double m_angle = 0;
};

} // namespace Quorvant
