#pragma once
// A straight lead (kind 1): a line of the length, at the angle to the contour. On a lead
// built for a corner start (corner flag 1) only the length is used and the angle stays 0.
// Copies and Clone keep the corner flag; Clone gives a new id.
#include "cutfeature/LeadInOutBase.h"

namespace Quorvant {

class LeadInOutLine : public LeadInOutBase {
public:
    // Lead-in, length, angle and corner flag 0.
    LeadInOutLine() = default;
    // Corner flag 0.
    LeadInOutLine(tagLeadType type, double length, double angle);
    LeadInOutLine(const LeadInOutLine& other) = default;
    LeadInOutLine& operator=(const LeadInOutLine& other) = default;
    ~LeadInOutLine() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_LINE; }
    // A line; the length.
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    // The length.
    void ScaleSize(double factor) override;
    IDataPtr Clone() const override;

    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    int IsAtCorner() const { return m_atCorner; }
    void IsAtCorner(int atCorner) { m_atCorner = atCorner; }

private:
    double m_length = 0.0;
    double m_angle = 0.0;
    int m_atCorner = 0;
};

} // namespace Quorvant
