#pragma once
// The picking base of the corner edit and delete actions on loop instances: corners picked by
// click or window at their points on the sheet. Prompts 12481 while a window is dragged, then
// 13279 (selected) or 13278 (none); the first prompt is the deriving action's.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "partlayout/loopedit/LoopInstanceFeaturePickBase.h"

namespace Quorvant {

class PreSelectCornerOnLoopInstanceAction : public LoopInstanceFeaturePickBase<ICornerPtr> {
public:
    // A new list of the selected corners, each once, in selection order.
    CornerListPtr GetSelectedCorners() const;

protected:
    PreSelectCornerOnLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                        PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort,
                                        int firstPrompt);

    ObjectPairs SheetPairs() const override;
    // The selected corners, or with spread the corners between the same patterns on every
    // copy of the part.
    CornerListPtr ReachedCorners(bool spread) const;
    // Builds, runs and files the deletion of the corners over every loop's corner set of the
    // sheet; nothing for an empty list.
    void DeleteCorners(CornerListPtr const& corners);
};

} // namespace Quorvant
