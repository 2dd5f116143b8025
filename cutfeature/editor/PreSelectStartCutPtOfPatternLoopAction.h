#pragma once
// The picking base of the start-cut actions (internal to the library): start-cut points
// picked by click or window through the feature picker, over the pairs (start cut, start-cut
// point) of every loop. Prompts 13280 at first, 12481 while a window is dragged, then 13285
// (selected) or 13284 (none). Ctrl+A selects every start cut. A derived action gives the type.
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/editor/FeaturePickAction.h"

namespace Quorvant {

class PreSelectStartCutPtOfPatternLoopAction : public FeaturePickAction<PatternLoopStartCutPtr> {
public:
    PreSelectStartCutPtOfPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                           PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

protected:
    // Every loop's (start cut, start-cut point), in list order.
    Picker::Pairs AllPairs() const override;
};

} // namespace Quorvant
