/*
 * Builds a node's clone from its type id and text alone.
 */
#include "cutfeature/ConditionNode.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr ConditionNode::Clone() const
{
    return boost::make_shared<ConditionNode>(m_condTypeID, m_value);
}

} // namespace Quorvant
