#include "cutfeature/LeadInOutLine.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LeadInOutLine::LeadInOutLine(tagLeadType type, double length, double angle)
    : LeadInOutBase(type), m_length(length), m_angle(angle)
{
}

LineArc2DType LeadInOutLine::GetFirstGeomInfo(double& value) const
{
    value = m_length;
    return LINE_2D;
}

void LeadInOutLine::ScaleSize(double factor)
{
    m_length *= factor;
}

IDataPtr LeadInOutLine::Clone() const
{
    boost::shared_ptr<LeadInOutLine> clone = boost::make_shared<LeadInOutLine>(GetLeadType(), m_length, m_angle);
    // A corner lead stays a corner lead: sheet placements clone their leads, and a lead that
    // lost the flag would be stored and shaped as an ordinary one.
    clone->IsAtCorner(m_atCorner);
    return clone;
}

} // namespace Quorvant
