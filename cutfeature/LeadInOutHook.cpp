/*
 * Stores, scales and clones the two sizes of a hook lead.
 */
#include "cutfeature/LeadInOutHook.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LeadInOutHook::LeadInOutHook(tagLeadType type, double length, double radius)
    : LeadInOutBase(type), m_length(length), m_radius(radius)
{
}

LineArc2DType LeadInOutHook::GetFirstGeomInfo(double& value) const
{
    value = m_length;
    return LINE_2D;
}

void LeadInOutHook::ScaleSize(double factor)
{
    // One factor for both keeps the hook's proportions: 0.5 turns length 10 and radius 4 into 5
    // and 2.
    m_length *= factor;
    m_radius *= factor;
}

IDataPtr LeadInOutHook::Clone() const
{
    return boost::make_shared<LeadInOutHook>(GetLeadType(), m_length, m_radius);
}

} // namespace Quorvant
