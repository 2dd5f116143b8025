/*
 * Clones a loop sequence through CloneInto, then gives the copy its own clone of the avoidance
 * data.
 */
#include "cutsequence/GridLoopSequence.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr GridLoopSequence::Clone() const
{
    auto copy = boost::make_shared<GridLoopSequence>();
    CloneInto(*copy);
    if (m_avoidData)
        copy->m_avoidData = boost::dynamic_pointer_cast<AvoidData>(m_avoidData->Clone());
    return copy;
}

} // namespace Quorvant
