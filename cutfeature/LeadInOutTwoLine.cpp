/*
 * Holds the three values of a two-line lead and reports, scales and copies them.
 */
#include "cutfeature/LeadInOutTwoLine.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LeadInOutTwoLine::LeadInOutTwoLine(tagLeadType type, double length, double angle, double split)
    : LeadInOutBase(type), m_length(length), m_angle(angle), m_split(split)
{
}

LineArc2DType LeadInOutTwoLine::GetFirstGeomInfo(double& value) const
{
    value = m_length;
    return LINE_2D;
}

void LeadInOutTwoLine::ScaleSize(double factor)
{
    // The joint's place is a share of the length, so both lines grow by the same factor.
    m_length *= factor;
}

IDataPtr LeadInOutTwoLine::Clone() const
{
    return boost::make_shared<LeadInOutTwoLine>(GetLeadType(), m_length, m_angle, m_split);
}

} // namespace Quorvant
