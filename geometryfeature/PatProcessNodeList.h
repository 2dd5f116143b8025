#pragma once
// A same-shape set in search order, as array recognition walks it.
#include "geometryfeature/PatProcessNode.h"

#include <vector>

namespace Quorvant {

class PatProcessNodeList : public std::vector<PatProcessNodePtr> {
public:
    using std::vector<PatProcessNodePtr>::vector;
};

using PatProcessNodeListPtr = boost::shared_ptr<PatProcessNodeList>;

} // namespace Quorvant
