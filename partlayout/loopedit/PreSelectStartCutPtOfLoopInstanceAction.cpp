/*
 * Binds the picking base to start-cut points by giving it the three prompts and the pairs to pick
 * from. It holds no state of its own and reads the loop instances from the base's m_pAllLoopInsts.
 */
#include "partlayout/loopedit/PreSelectStartCutPtOfLoopInstanceAction.h"

namespace Quorvant {

PreSelectStartCutPtOfLoopInstanceAction::PreSelectStartCutPtOfLoopInstanceAction(IMaterialSizePtr matSize,
                                                                                 PartPlacementListPtr partPmts,
                                                                                 PartInstanceListPtr partInsts,
                                                                                 boost::shared_ptr<GlViewPort> viewPort)
    : LoopInstanceFeaturePickBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort),
                                  Prompt, SelectedPrompt, NonePrompt)
{
}

PreSelectStartCutPtOfLoopInstanceAction::ObjectPairs PreSelectStartCutPtOfLoopInstanceAction::SheetPairs() const
{
    // The list is dereferenced unchecked, so it must be set before pairs are requested.
    return m_pAllLoopInsts->GetAllStaEndPtPair();
}

} // namespace Quorvant
