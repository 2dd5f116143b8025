#pragma once
// Switching the cut side of the loop instance clicked on (222): an open contour is refused
// with a warning; else the contour (and with spread the same loop of every other part
// instance, each shared start cut once) moves to the next side, each from the record the
// action made at its first switch of that contour.
#include "expertlib/LeadAssignmentRule.h"
#include "partlayout/loopedit/AimLoopInstanceActionBase.h"
#include "partlayout/loopedit/CutSideOriginals.h"

namespace Quorvant {

class AdjustCutSideOfLoopInstanceAction : public AimLoopInstanceActionBase {
public:
    // "Please select a loop to change the cut side."
    static constexpr int Prompt = 13281;
    // "Cannot change the cut side for open loop."
    static constexpr int OpenLoopWarning = 13282;

    AdjustCutSideOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                      PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                      ISpreadSamePartBar* spreadBar, LeadAssignmentRulePtr leadRule);

    int GetActionType() const override;
    void Apply(const LoopInstancePtr& loopInst) override;

    const CutSideOriginals& GetOriginals() const { return m_originals; }

private:
    LeadAssignmentRulePtr m_pLeadRule;
    CutSideOriginals m_originals;
};

} // namespace Quorvant
