#pragma once
// Where a loop enters and leaves a node's pattern: the pattern's start and end when the node
// follows the loop direction, its end and start otherwise.
#include "geometryfeature/PatternLoopNode.h"

namespace Quorvant {

inline Point2D NodeLoopStart(PatternLoopNode const& node)
{
    IPatternPtr const& p = node.GetPattern();
    return node.GetIsFollowPatternLoopDirection() ? p->GetStartPoint() : p->GetEndPoint();
}

inline Point2D NodeLoopEnd(PatternLoopNode const& node)
{
    IPatternPtr const& p = node.GetPattern();
    return node.GetIsFollowPatternLoopDirection() ? p->GetEndPoint() : p->GetStartPoint();
}

} // namespace Quorvant
