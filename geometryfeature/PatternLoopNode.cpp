/*
 * Clones a node through the ordinary constructor, not the copy constructor, which would keep the
 * id.
 */
#include "geometryfeature/PatternLoopNode.h"

namespace Quorvant {

PatternLoopNode::PatternLoopNode(IPatternPtr pattern, int follow) : m_pattern(std::move(pattern)), m_follow(follow) {}

PatternLoopNode::~PatternLoopNode() = default;

IDataPtr PatternLoopNode::Clone() const
{
    return IDataPtr(new PatternLoopNode(m_pattern, m_follow));
}

} // namespace Quorvant
