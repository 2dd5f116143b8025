#pragma once
// The picking base of the corner edit and delete actions: corners picked by click or window
// through the feature picker over the (corner, point) pairs of every loop. Prompts 12481 while
// a window is dragged, then 13279 (selected) or 13278 (none). Ctrl+A selects every corner. A
// derived action gives the type and its first prompt.
#include "cutfeature/CornerList.h"
#include "cutfeature/PatternLoopCornerList.h"
#include "cutfeature/editor/FeaturePickAction.h"

namespace Quorvant {

class PreSelectCornerOnPatternLoopAction : public FeaturePickAction<ICornerPtr> {
public:
    // A new list of the selected corners, in selection order.
    CornerListPtr GetSelectCornerList() const;

protected:
    PreSelectCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                       PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort,
                                       int firstPrompt);

    // Every loop's corner sets; empty without features.
    PatternLoopCornerListPtr AllLoopCorners() const;
    Picker::Pairs AllPairs() const override;
    // Builds, runs and files the deletion of the corners; nothing for an empty list.
    void DeleteCorners(CornerListPtr const& corners);
};

} // namespace Quorvant
