#pragma once
// The tools of several loops, gathered for drawing and editing them together. A plain
// vector, no data object.
#include "cutfeature/PatternLoopTool.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class PatternLoopToolList : public std::vector<PatternLoopToolPtr> {
public:
    // The first tool whose loop has that id; empty when none.
    PatternLoopToolPtr GetLoopTool_by_loopID(int64_t loopID) const;
};

using PatternLoopToolListPtr = boost::shared_ptr<PatternLoopToolList>;

} // namespace Quorvant
