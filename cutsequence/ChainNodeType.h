#pragma once
// The kinds of chain node; the numbers are stored with the sheet's sequences.
#include <cstdint>

namespace Quorvant {

enum ChainNodeType : int32_t {
    CHAIN_PT_NODE = 0,   // ChainPtNode
    CHAIN_LOOP_NODE = 1, // ChainLoopNode
    CHAIN_ARC_NODE = 2   // ChainArcNode
};

} // namespace Quorvant
