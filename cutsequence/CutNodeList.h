#pragma once
// The machine path of a sheet in cutting order; it shares its nodes and has no id.
#include "cutsequence/ICutNode.h"

#include <vector>

namespace Quorvant {

class CutNodeList : public std::vector<ICutNodePtr> {
public:
    using std::vector<ICutNodePtr>::vector;
};

using CutNodeListPtr = boost::shared_ptr<CutNodeList>;

} // namespace Quorvant
