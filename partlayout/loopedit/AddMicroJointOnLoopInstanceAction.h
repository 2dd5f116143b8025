#pragma once
// Adding micro-joints on a loop instance (224). State 0: the loop instance nearest to the
// pointer (no limit) is active and a click chooses it, adding nothing. State 1, for the rest
// of the action: every move puts the joint position at the nearest point of the chosen loop
// (on an array loop, of its first instance), kept in part coordinates, and every click adds a
// joint there of the micro-joint rule's manual width, or warns 13262 where it does not fit.
// With spread, each joint set that a loop instance with the loop id reaches gets one joint,
// all in one command. Without a micro-joint rule in the configuration nothing is added.
#include "expertlib/ParamConfig.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"

#include <optional>

namespace Quorvant {

class ISpreadSamePartBar;

class AddMicroJointOnLoopInstanceAction : public PartLayoutActionBase {
public:
    // "Please specify a location where the MicroJoint will be placed."
    static constexpr int Prompt = 13263;
    // A configuration without a micro-joint rule.
    static constexpr int NoMicroJointRuleCode = 624071;

    AddMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                      PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                      ParamConfigPtr ruleItems, ISpreadSamePartBar* spreadBar);

    int GetActionType() const override;
    int MovePoint(double& x, double& y) override;
    int LButtonDown(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // Chooses the loop instance at once (state 1).
    void SetLoopInstance(LoopInstancePtr loopInst);
    int GetState() const { return m_iState; }
    LoopInstancePtr GetChosenLoopInst() const { return m_pChosenLoopInst; }
    // The joint position in part coordinates, and the node index of its pattern.
    std::optional<Point2D> const& GetJointPosition() const { return m_jointPos; }

private:
    void UpdateNewPosition(Point2D const& point);
    void AddJoint();

    int m_iState = 0;
    LoopInstanceListPtr m_pAllLoopInsts;
    LoopInstancePtr m_pActiveLoopInst;
    LoopInstancePtr m_pChosenLoopInst;
    std::optional<Point2D> m_jointPos;
    int m_iNodeIndex = -1;
    ParamConfigPtr m_pRuleItems;
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
