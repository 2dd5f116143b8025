#pragma once
// One row of geometry_loopnodeData as the loop loader keeps it: the node, its pattern and its
// loop by id, and the follow flag. The node index only orders the rows and is not kept.
#include <cstdint>

namespace Quorvant {

struct LoopNodeData {
    int64_t nodeID = 0;
    int64_t patternID = 0;
    int64_t loopID = 0;
    int follow = 1;
};

} // namespace Quorvant
