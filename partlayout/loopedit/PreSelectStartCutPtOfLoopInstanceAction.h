#pragma once
// The picking base of the sheet's start-cut actions (the lead action builds on it): start-cut
// points of loop instances picked by click or window over the pairs (start cut, start-cut
// point in sheet coordinates) of every loop instance of the sheet. Prompts 13280 at first,
// 12481 while a window is dragged, then 13285 (selected) or 13284 (none). A deriving action
// gives the type.
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutList.h"
#include "partlayout/loopedit/LoopInstanceFeaturePickBase.h"

namespace Quorvant {

class PreSelectStartCutPtOfLoopInstanceAction : public LoopInstanceFeaturePickBase<PatternLoopStartCutPtr> {
public:
    // "Please the start cut point."
    static constexpr int Prompt = 13280;
    // "Start Cut Points were selected.", "No Start Cut Points is selected."
    static constexpr int SelectedPrompt = 13285;
    static constexpr int NonePrompt = 13284;

protected:
    PreSelectStartCutPtOfLoopInstanceAction(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                            PartInstanceListPtr partInsts, boost::shared_ptr<GlViewPort> viewPort);

    // GetAllStaEndPtPair of the sheet's loop instances.
    ObjectPairs SheetPairs() const override;
};

} // namespace Quorvant
