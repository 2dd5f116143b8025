#pragma once
// The picking base of the micro-joint edit and delete actions: micro-joints picked by click
// or window through the feature picker over the (joint, point) pairs of every loop. Prompts
// 13261 at first, 12481 while a window is dragged, then 13265 (selected) or 13264 (none).
// Ctrl+A selects every joint. A derived action gives the type.
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopMicroJointList.h"
#include "cutfeature/editor/FeaturePickAction.h"

namespace Quorvant {

class PreSelectMicroJointOnPatternLoopAction : public FeaturePickAction<MicroJointPtr> {
public:
    PreSelectMicroJointOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                           PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    // A new list of the selected joints, in selection order.
    MicroJointListPtr GetSelectMicroJointList() const;

protected:
    // Every loop's micro-joint sets; empty without features.
    PatternLoopMicroJointListPtr AllLoopJoints() const;
    // Every loop's (joint, point), in list order.
    Picker::Pairs AllPairs() const override;
    // A new list of the selected points, in selection order.
    boost::shared_ptr<Point2DList> GetSelectPoints() const;
    // Builds, runs and files the deletion of the joints; nothing for an empty list.
    void DeleteJoints(MicroJointListPtr const& joints);
};

} // namespace Quorvant
