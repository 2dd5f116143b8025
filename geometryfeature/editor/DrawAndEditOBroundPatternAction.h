#pragma once
// Draws an obround slot by its centre, the end of its axis (twice the distance is the
// length between the arc centres, and the angle) and a point whose distance is the width
// (action type 22), and reshapes one by its grips: the sides' middles (4, 2: the width), the
// arc centres (3, 5: the length) and the centre (1). A grabbed grip stays under the cursor.
#include "geometryfeature/editor/DrawAndEditPatternActionBase.h"

namespace Quorvant {

class DrawAndEditOBroundPatternAction : public DrawAndEditPatternActionBase {
public:
    DrawAndEditOBroundPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~DrawAndEditOBroundPatternAction() override;

protected:
    bool TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IPatternPtr MakePattern() const override;
    void LoadPattern(IPatternPtr const& pattern) override;
    bool IsOwnKind(IPatternPtr const& pattern) const override;
    void DrawShape() override;
    std::vector<GripSpot> ComputedGrips() const override;

    Point2D m_centre;
    double m_length = 0;
    double m_width = 0;
    double m_angle = 0;
};

} // namespace Quorvant
