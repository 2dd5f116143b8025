#pragma once
// Makes and reshapes circle arrays (action type 32; grips of PATTERN_CIRCLEARRAY): after the
// pick the radius click (radius and start angle about the control pattern's base point), then
// the count click: the angle from the start direction to the cursor, fitted whole into a
// turn, gives the number of copies and their direction. Grips: the centre moves the array,
// the second copy sets the count, the first copy radius and start.
#include "geometryfeature/editor/EditArrayPatternActionBase.h"

namespace Quorvant {

class EditCircleArrayPatternAction : public EditArrayPatternActionBase {
public:
    EditCircleArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~EditCircleArrayPatternAction() override;

    int GetActionType() const override;
    void SetEditPattern(IPatternPtr pattern) override;
    void SetGripPoint(Point2D point) override;

    Point2D GetCentre() const { return m_centre; }
    double GetStartAngle() const { return m_startAngle; }
    double GetRadius() const { return m_radius; }
    double GetRepeatAngle() const { return m_repeatAngle; }
    double GetCount() const { return m_count; }

protected:
    int InitialPrompt() const override;
    int StartParameters(Point2D const& base) override;
    Click TakeClick(int step, Point2D const& p) override;
    void FollowCursor(int step, Point2D const& p) override;
    void DragGrip(Point2D const& p) override;
    IArrayPatternPtr MakeArray(PatternRelationListPtr relations) const override;
    bool IsBuildable() const override;
    std::vector<Point2D> CopyPositions() const override;

private:
    void RadiusRule(Point2D const& p);
    bool CountRule(Point2D const& p);

    Point2D m_centre;
    double m_startAngle = 0;
    double m_radius = 0;
    double m_repeatAngle = 0;
    double m_count = 0;
};

} // namespace Quorvant
