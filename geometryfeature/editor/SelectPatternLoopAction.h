#pragma once
// Shows one loop of the part, chosen by the host (action type 51): the loop drawn thick in
// the selected colour and the cross-hair cursor. Clicks and moves do nothing; Esc leaves the
// idle action.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/editor/GeometryFeatureActionBase.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"

namespace Quorvant {

class SelectPatternLoopAction : public GeometryFeatureActionBase {
public:
    static constexpr int kActionType = 51;

    SelectPatternLoopAction(PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    // The copy shows the same loop and shares the drawer.
    SelectPatternLoopAction(const SelectPatternLoopAction&) = default;
    SelectPatternLoopAction& operator=(const SelectPatternLoopAction&) = default;
    ~SelectPatternLoopAction() override;

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Esc names a new DummyAction over the viewport; 1 for every key.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    void SelectLoop(IPatternLoopPtr loop);
    IPatternLoopPtr GetLoop() const { return m_pPatLoop; }

private:
    IPatternLoopPtr m_pPatLoop;
    boost::shared_ptr<PatternLoopDrawer> m_pLoopDrawer;
};

} // namespace Quorvant
