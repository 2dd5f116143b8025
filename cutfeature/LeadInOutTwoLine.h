#pragma once
// A lead of two lines (kind 2): it starts at the length from the contour, its second line
// meets the contour at the angle, and the split (percent) places the joint of the two.
#include "cutfeature/LeadInOutBase.h"

#include <cmath>

namespace Quorvant {

class LeadInOutTwoLine : public LeadInOutBase {
public:
    // Lead-in and every value 0.
    LeadInOutTwoLine() = default;
    LeadInOutTwoLine(tagLeadType type, double length, double angle, double split);
    LeadInOutTwoLine(const LeadInOutTwoLine& other) = default;
    LeadInOutTwoLine& operator=(const LeadInOutTwoLine& other) = default;
    ~LeadInOutTwoLine() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_TWO_LINES; }
    // A line; the length.
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    // The length; the angle and the split stay.
    void ScaleSize(double factor) override;
    IDataPtr Clone() const override;

    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    double GetAngle() const { return m_angle; }
    // Whether the lead has a shape at all: a bend on the tangent itself would lie at infinity.
    bool HasGeometry() const { return !(std::fabs(std::sin(m_angle)) < 1e-9); }
    void SetAngle(double angle) { m_angle = angle; }
    double GetSplit() const { return m_split; }
    void SetSplit(double split) { m_split = split; }

private:
    double m_length = 0.0;
    double m_angle = 0.0;
    double m_split = 0.0;
};

} // namespace Quorvant
