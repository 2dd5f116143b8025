#pragma once
// Makes and reshapes line arrays (action type 12; grips of PATTERN_LINEARRAY): after the pick
// the spacing click (distance and direction from the base point), then the count click
// (copies up to the cursor along that direction). Grips: the base point moves the array, the
// second copy sets the spacing, the last copy the count.
#include "geometryfeature/editor/EditArrayPatternActionBase.h"

namespace Quorvant {

class EditLineArrayPatternAction : public EditArrayPatternActionBase {
public:
    EditLineArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~EditLineArrayPatternAction() override;

    int GetActionType() const override;
    void SetEditPattern(IPatternPtr pattern) override;
    void SetGripPoint(Point2D point) override;

    Point2D GetBasePoint() const { return m_basePt; }
    double GetSpacing() const { return m_spacing; }
    double GetAngle() const { return m_angle; }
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
    void SpacingRule(Point2D const& p);
    bool CountRule(Point2D const& p);
    Point2D CopyAt(int i) const;

    Point2D m_basePt;
    double m_spacing = 0;
    double m_angle = 0;
    double m_count = 0;
};

} // namespace Quorvant
