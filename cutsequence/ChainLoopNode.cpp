/*
 * Copies a loop link of a chain and measures how far a point lies from it.
 */
#include "cutsequence/ChainLoopNode.h"

#include <boost/make_shared.hpp>

#include <limits>

namespace Quorvant {

IDataPtr ChainLoopNode::Clone() const
{
    return boost::make_shared<ChainLoopNode>(m_loopInst ? boost::dynamic_pointer_cast<LoopInstance>(m_loopInst->Clone())
                                                        : LoopInstancePtr());
}

double ChainLoopNode::DistanceTo(const Point2D& pt) const
{
    // The largest double fails the strict comparison in GetClosestNode, so a node without a loop
    // instance is not picked.
    return m_loopInst ? m_loopInst->DistanceTo(pt) : std::numeric_limits<double>::max();
}

} // namespace Quorvant
