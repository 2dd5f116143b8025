#pragma once
// Makes and reshapes arc arrays (action type 31; grips of PATTERN_ARCARRAY): after the pick
// the radius click (radius and start angle about the control pattern's base point), the
// repeat-angle click, then the count click; while the cursor travels round the centre the
// swept angle grows continuously past half a turn. Grips are the array's snap points: the
// centre moves it, the first copy sets radius and start, the second the repeat angle, the
// last the count.
#include "geometryfeature/editor/EditArrayPatternActionBase.h"

namespace Quorvant {

class EditArcArrayPatternAction : public EditArrayPatternActionBase {
public:
    EditArcArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~EditArcArrayPatternAction() override;

    int GetActionType() const override;
    void SetEditPattern(IPatternPtr pattern) override;
    void SetGripPoint(Point2D point) override;

    Point2D GetCentre() const { return m_centre; }
    double GetStartAngle() const { return m_startAngle; }
    double GetRadius() const { return m_radius; }
    double GetMoveAngle() const { return m_moveAngle; }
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
    void RepeatRule(Point2D const& p);
    bool CountRule(Point2D const& p);

    Point2D m_centre;
    double m_startAngle = 0;
    double m_radius = 0;
    double m_moveAngle = 0;
    double m_repeatAngle = 0;
    double m_count = 0;
};

} // namespace Quorvant
