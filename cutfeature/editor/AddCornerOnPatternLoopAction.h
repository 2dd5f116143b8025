#pragma once
// Action 106: the corner point under the cursor is the control point nearest to it of the
// polygon loop of the nearest pattern (none on a standard or array loop); a click there adds a
// corner of the corner panel's add-mode kind and value, unless there is a corner already
// (13274), the loop is open (13276), the corner is smooth (13273), the kind or value is unset
// or the corner does not fit (13277). A loop without a feature or corner set is passed over.
// The action stays for the next corner; the cancel key hides the panel.
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "geometrybase/Point2D.h"

#include <optional>

namespace Quorvant {

class AddCornerOnPatternLoopAction : public CutFeatureEditBase {
public:
    AddCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                 PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // Tests: the corner point under the cursor and its loop.
    std::optional<Point2D> const& GetCornerPoint() const { return m_cornerPt; }
    IPatternLoopPtr GetCurrentLoop() const { return m_pActiveLoop; }

private:
    void AddCorner();

    std::optional<Point2D> m_cornerPt;
};

} // namespace Quorvant
