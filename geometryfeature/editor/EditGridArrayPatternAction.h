#pragma once
// Makes and reshapes grid arrays (action type 33; grips of PATTERN_GRIDARRAY): after the pick
// the spacing click (column and row spacing as the offset from the base point, either may be
// negative), then the count click (columns, then rows, up to the cursor). Grips: the base
// point moves the array; the copies at one spacing set the spacings, the last copies of the
// first row and column and the far corner the counts. In a grid of two columns or two rows
// the spacing grips win over the count grips that share their place.
#include "geometryfeature/editor/EditArrayPatternActionBase.h"

namespace Quorvant {

class EditGridArrayPatternAction : public EditArrayPatternActionBase {
public:
    EditGridArrayPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~EditGridArrayPatternAction() override;

    int GetActionType() const override;
    void SetEditPattern(IPatternPtr pattern) override;
    void SetGripPoint(Point2D point) override;

    Point2D GetBasePoint() const { return m_basePt; }
    double GetColumnSpace() const { return m_columnSpace; }
    double GetRowSpace() const { return m_rowSpace; }
    double GetColumnCount() const { return m_columnCount; }
    double GetRowCount() const { return m_rowCount; }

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
    bool ColumnRule(Point2D const& p);
    bool RowRule(Point2D const& p);
    // floor(offset / spacing) + 1 when at least 2 and the grid stays within the cap with
    // `other` copies the other way.
    static bool AxisCount(double offset, double spacing, double other, double& count);

    Point2D m_basePt;
    double m_columnSpace = 0;
    double m_rowSpace = 0;
    double m_columnCount = 0;
    double m_rowCount = 0;
};

} // namespace Quorvant
