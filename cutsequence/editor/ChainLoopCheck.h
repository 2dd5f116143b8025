#pragma once
// Whether a boundary loop may become a link of a chain, by the rules of the chain actions:
// not when its tool is marked no-cutting (15919), nor when a common-cut, bridge or chain
// sequence cuts it already (15981, 15982, 15983; the chain being built counts), nor, for a
// chain that has a first loop, when its tool has another size than that loop's tool (15989).
// Loop, grid-loop, grid and fly-cut sequences give way to the chain.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

class ChainLoopCheck {
public:
    static constexpr int NoCuttingText = 15919;
    static constexpr int InCommonCutText = 15981;
    static constexpr int InBridgeText = 15982;
    static constexpr int InChainText = 15983;
    static constexpr int ToolSizeText = 15989;

    ChainLoopCheck() = delete;
    // The text id of the first refusal in the order above, 0 when the loop is accepted; chain
    // may be null (a chain still to be made).
    static int Refusal(const CutSequenceList& list, const LoopInstance& loop, const ChainCutSequence* chain);
};

} // namespace Quorvant
