/*
 * Feeds start cuts to the feature picker and gives the base action the prompts for them. The pairs
 * are fetched from the feature list on each call. Changing or deleting start cuts is not done
 * here.
 */
#include "cutfeature/editor/PreSelectStartCutPtOfPatternLoopAction.h"

#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/editor/CutFeatureEditorText.h"

namespace Quorvant {

PreSelectStartCutPtOfPatternLoopAction::PreSelectStartCutPtOfPatternLoopAction(PatternListPtr patterns,
                                                                               PatternLoopListPtr loops,
                                                                               PatternLoopCutFeatureListPtr features,
                                                                               boost::shared_ptr<GlViewPort> viewPort)
    : FeaturePickAction(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort),
                        CutFeatureEditorText::SelectStartCutPt, CutFeatureEditorText::StartCutsSelected,
                        CutFeatureEditorText::NoStartCutSelected)
{
}

PreSelectStartCutPtOfPatternLoopAction::Picker::Pairs PreSelectStartCutPtOfPatternLoopAction::AllPairs() const
{
    // No features, or features without a start-cut list, give no pairs, so there is simply nothing
    // to pick.
    if (!m_pLoopFeatureList)
        return {};
    PatternLoopStartCutListPtr const startCuts = m_pLoopFeatureList->GetLoopStartCutDataList();
    return startCuts ? startCuts->GetAllStaEndPtPair() : Picker::Pairs();
}

} // namespace Quorvant
