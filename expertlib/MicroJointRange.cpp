/*
 * Pairs a hole setting with a perimeter setting; only the hole one is flagged at construction.
 */
#include "expertlib/MicroJointRange.h"

#include "expertlib/FreshCopy.h"
#include "machinelib/ClonePart.h"

namespace Quorvant {

MicroJointRange::MicroJointRange() : m_hole(new MicroJointRangeInfo), m_perimeter(new MicroJointRangeInfo)
{
    m_hole->IsHole(1);
}

IDataPtr MicroJointRange::Clone() const
{
    boost::shared_ptr<MicroJointRange> range = FreshCopy(*this);
    // Until replaced here, both settings are still shared with the original.
    range->m_hole = ClonePart(m_hole);
    range->m_perimeter = ClonePart(m_perimeter);
    return range;
}

} // namespace Quorvant
