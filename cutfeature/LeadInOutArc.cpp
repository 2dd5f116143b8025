#include "cutfeature/LeadInOutArc.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LeadInOutArc::LeadInOutArc(tagLeadType type, double radius, double sweepAngle)
    : LeadInOutBase(type), m_radius(radius), m_sweepAngle(sweepAngle)
{
}

LineArc2DType LeadInOutArc::GetFirstGeomInfo(double& value) const
{
    value = m_radius;
    return ARC_2D;
}

void LeadInOutArc::ScaleSize(double factor)
{
    if (m_atCorner)
        m_sweepAngle *= factor;
    else
        m_radius *= factor;
}

IDataPtr LeadInOutArc::Clone() const
{
    boost::shared_ptr<LeadInOutArc> clone = boost::make_shared<LeadInOutArc>(GetLeadType(), m_radius, m_sweepAngle);
    // Without the flag a corner arc (radius 0) would scale its radius, and shrinking it in the
    // interference checks would change nothing.
    clone->IsAtCorner(m_atCorner);
    return clone;
}

} // namespace Quorvant
