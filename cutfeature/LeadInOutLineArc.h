#pragma once
// A lead of a line and an arc (kind 4): it starts at the length from the contour and joins
// it on an arc of the arc angle. A lead-in starts with its line, a lead-out with its arc.
#include "cutfeature/LeadInOutBase.h"

#include <cmath>

namespace Quorvant {

class LeadInOutLineArc : public LeadInOutBase {
public:
    // Lead-in and every value 0.
    LeadInOutLineArc() = default;
    LeadInOutLineArc(tagLeadType type, double length, double arcAngle);
    LeadInOutLineArc(const LeadInOutLineArc& other) = default;
    LeadInOutLineArc& operator=(const LeadInOutLineArc& other) = default;
    ~LeadInOutLineArc() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_LINE_ARC; }
    // An arc for a lead-out, a line for a lead-in; the length either way.
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    // The length; the arc angle stays.
    void ScaleSize(double factor) override;
    IDataPtr Clone() const override;

    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    double GetArcAngle() const { return m_arcAngle; }
    // Whether the lead has a shape at all: the arc's radius L sin(a) / (1 + sin(a)) is unbounded
    // where 1 + sin(a) vanishes.
    bool HasGeometry() const { return !(1 + std::sin(m_arcAngle) < 1e-9); }
    void SetArcAngle(double arcAngle) { m_arcAngle = arcAngle; }

private:
    double m_length = 0.0;
    double m_arcAngle = 0.0;
};

} // namespace Quorvant
