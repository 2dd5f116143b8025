#pragma once
// The sub-nodes of a tree node, in order. A copy shares the nodes.
#include "expertlib/IExpertLibNode.h"

#include <vector>

namespace Quorvant {

class ExpertLibNodeList : public std::vector<IExpertLibNodePtr> {
public:
    using std::vector<IExpertLibNodePtr>::vector;

    // The last node of the kind; empty when none has it.
    IExpertLibNodePtr GetExpLibNodeByType(ExpertLibNodeType type) const;
};

} // namespace Quorvant
