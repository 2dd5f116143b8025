/*
 * Holds the two values of a line-and-arc lead and reports, scales and copies them.
 */
#include "cutfeature/LeadInOutLineArc.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

LeadInOutLineArc::LeadInOutLineArc(tagLeadType type, double length, double arcAngle)
    : LeadInOutBase(type), m_length(length), m_arcAngle(arcAngle)
{
}

LineArc2DType LeadInOutLineArc::GetFirstGeomInfo(double& value) const
{
    value = m_length;
    return GetLeadType() == LEAD_TYPE_OUT ? ARC_2D : LINE_2D;
}

void LeadInOutLineArc::ScaleSize(double factor)
{
    // CalcLineArcLeadGeom derives the radius from the length, so this one factor scales the whole
    // shape.
    m_length *= factor;
}

IDataPtr LeadInOutLineArc::Clone() const
{
    return boost::make_shared<LeadInOutLineArc>(GetLeadType(), m_length, m_arcAngle);
}

} // namespace Quorvant
