#pragma once
// Action 102: the user picks a loop (step 0), then places micro-joints on it (step 1, prompt
// 13263 throughout), each click where a gap of the micro-joint rule's manual width fits adding
// one joint with the rule's leads (both off on an open loop); a place too short is refused
// (13262). The action stays in step 1 on the loop until the cancel key. A loop without a
// feature or joint set is passed over; without a micro-joint rule nothing is built and an
// event-log warning is written.
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "expertlib/ParamConfig.h"
#include "geometrybase/Point2D.h"

#include <optional>

namespace Quorvant {

class AddMicroJointOnPatternLoopAction : public CutFeatureEditBase {
public:
    AddMicroJointOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                     PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort,
                                     ParamConfigPtr paramConfig);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // Tests: the step, the chosen loop, the new position and its node index.
    int GetStep() const { return m_iStep; }
    IPatternLoopPtr GetChosenLoop() const { return m_pChosenLoop; }
    std::optional<Point2D> const& GetNewPosition() const { return m_newPosition; }
    int GetNodeIndex() const { return m_iNodeIndex; }

private:
    void UpdateNewPosition(Point2D const& point);
    void AddJoint();

    int m_iStep = 0;
    IPatternLoopPtr m_pChosenLoop;
    std::optional<Point2D> m_newPosition;
    int m_iNodeIndex = -1;
    ParamConfigPtr m_pParamConfig;
};

} // namespace Quorvant
