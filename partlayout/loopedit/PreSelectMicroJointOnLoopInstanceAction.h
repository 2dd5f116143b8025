#pragma once
// The picking base of the micro-joint edit and delete actions on loop instances: joints picked
// by click or window at their points on the sheet. Prompts 13261 at first, 12481 while a
// window is dragged, then 13265 (selected) or 13264 (none). A derived action gives the type.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "partlayout/loopedit/LoopInstanceFeaturePickBase.h"

namespace Quorvant {

class PreSelectMicroJointOnLoopInstanceAction : public LoopInstanceFeaturePickBase<MicroJointPtr> {
public:
    // A new list of the selected joints, each once, in selection order.
    MicroJointListPtr GetSelectedMicroJoints() const;

protected:
    PreSelectMicroJointOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                            PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort);

    ObjectPairs SheetPairs() const override;
    // The selected joints, or with spread the joints at their places on every copy.
    MicroJointListPtr ReachedJoints(bool spread) const;
    // Builds, runs and files the deletion of the joints over every loop's joint set of the
    // sheet; nothing for an empty list.
    void DeleteJoints(MicroJointListPtr const& joints);
};

} // namespace Quorvant
