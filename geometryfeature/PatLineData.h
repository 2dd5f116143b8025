#pragma once
// One column found by the grid search: the column as a line array (used for its counts and
// spacing only) and the nodes of its instances, bottom first.
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PatProcessNode.h"

#include <vector>

namespace Quorvant {

struct PatLineData {
    LineArrayPatternPtr lineArray;
    std::vector<PatProcessNodePtr> nodes;

    // Marks every node of the column taken.
    void MarkProcessed()
    {
        for (PatProcessNodePtr const& node : nodes)
            node->processed = 1;
    }
};

using PatLineDataPtr = boost::shared_ptr<PatLineData>;

} // namespace Quorvant
