/*
 * Tests a loop against the chain rules one after another and returns at the first that fails, so a
 * loop breaking several yields only the earliest text id.
 */
#include "cutsequence/editor/ChainLoopCheck.h"

namespace Quorvant {

namespace {

PatternLoopToolPtr ChainToolOf(const LoopInstance& loop)
{
    // Without cached data the tool is null, and both tool tests then let the loop pass.
    return loop.GetCacheData() ? loop.GetCacheData()->GetLoopTool() : PatternLoopToolPtr();
}

} // namespace

int ChainLoopCheck::Refusal(const CutSequenceList& list, const LoopInstance& loop, const ChainCutSequence* chain)
{
    PatternLoopToolPtr const tool = ChainToolOf(loop);
    if (tool && tool->GetIsToolDiabled())
        return NoCuttingText;
    if (ICutPartSequencePtr const current = list.GetCutSequenceByLoopInstance(&loop)) {
        switch (current->GetCutSequenceType()) {
        case CUTSEQ_COM_CUT_SEQUENCE:
            return InCommonCutText;
        case CUTSEQ_BRIDGE_SEQUENCE:
            return InBridgeText;
        case CUTSEQ_CHAIN_CUT_SEQUENCE:
            return InChainText;
        // Other sequence types are no refusal yet; the tool size test below still applies.
        default:
            break;
        }
    }
    if (LoopInstancePtr const first = chain ? chain->GetFstLoopInst() : LoopInstancePtr()) {
        PatternLoopToolPtr const firstTool = ChainToolOf(*first);
        if (tool && firstTool && !tool->IsSameToolSize(firstTool))
            return ToolSizeText;
    }
    return 0;
}

} // namespace Quorvant
