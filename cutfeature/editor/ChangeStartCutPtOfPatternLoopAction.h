#pragma once
// Action 99 (internal to the library): the user picks a closed loop (state 0, prompt 13286),
// then a new start-cut position on it (state 1, prompt 13287), shown by a position ring at the
// loop's point nearest to the cursor. The press in state 1 builds:
//  - nothing when there is no candidate, or the candidate is the present start-cut point, or a
//    straight joint (the state then stays 1);
//  - on a corner a CornerStartCutPt with the rule's over-cut at corner and corner leads of the
//    old leads' lengths (None leads at cut offset 2), through ModifyStartCutPtOfPatternLoopCommand_2;
//  - from a corner point onto a pattern a GeometryStartCutPt with the rule's leads (None leads
//    at offset 2), through the same command;
//  - otherwise a ModifyStartCutPtOfPatternLoopCommand (the point moves, the leads stay).
// Open loops are refused (13288); the cancel key returns to state 0. A loop without a start
// cut is ignored; without a lead rule nothing is built and an event-log warning is written.
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "expertlib/LeadAssignmentRule.h"
#include "geometrybase/Point2D.h"

namespace Quorvant {

class ChangeStartCutPtOfPatternLoopAction : public CutFeatureEditBase {
public:
    ChangeStartCutPtOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                        PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort,
                                        LeadAssignmentRulePtr leadRule);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // Tests: the pick state, the candidate and its node index.
    int GetPickState() const { return m_iPickState; }
    Point2D GetCandidate() const { return m_candidatePt; }
    int GetCandidateNode() const { return m_iCandidateNode; }

private:
    void UpdateCandidate(Point2D const& point);
    // Builds and runs the command for the candidate; false when the press is refused.
    bool MoveStartPoint();
    void BackToLoopPick();

    int m_iPickState = 0;
    IPatternLoopPtr m_pPickedLoop;
    Point2D m_candidatePt;
    int m_iCandidateNode = -1;
    LeadAssignmentRulePtr m_pLeadRule;
};

} // namespace Quorvant
