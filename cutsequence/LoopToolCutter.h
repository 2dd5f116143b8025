#pragma once
// The select-tool node that opens the cut of a loop: one for every loop, never compared with
// the tool of the loop before.
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/CutNodeList.h"

namespace Quorvant {

class LoopToolCutter {
public:
    // A list of one SelectToolNode with the tool's name, width and its own condition list;
    // a disabled tool or an empty name give the node too.
    static CutNodeListPtr GenerateCutNodes(const PatternLoopToolPtr& tool);
};

} // namespace Quorvant
