#pragma once
// The sub-nodes of a library tree node, in order; a copy shares the nodes.
#include "materiallib/IMaterialLibNode.h"

#include <vector>

namespace Quorvant {

class MaterialLibNodeList : public std::vector<IMaterialLibNodePtr> {
public:
    using std::vector<IMaterialLibNodePtr>::vector;
};

} // namespace Quorvant
