#pragma once
// An arc lead (kind 3) of the radius and sweep. On a lead built for a corner start (corner
// flag 1) only the sweep is used: the radius stays 0 and the arc follows the loop's own arc
// at the corner, so scaling such a lead scales its sweep. Copies and Clone keep the corner
// flag; Clone gives a new id.
#include "cutfeature/LeadInOutBase.h"

namespace Quorvant {

class LeadInOutArc : public LeadInOutBase {
public:
    // Lead-in, radius, sweep and corner flag 0.
    LeadInOutArc() = default;
    // Corner flag 0.
    LeadInOutArc(tagLeadType type, double radius, double sweepAngle);
    LeadInOutArc(const LeadInOutArc& other) = default;
    LeadInOutArc& operator=(const LeadInOutArc& other) = default;
    ~LeadInOutArc() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_ARC; }
    // An arc; the radius.
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    // The sweep of a corner lead, the radius of any other.
    void ScaleSize(double factor) override;
    IDataPtr Clone() const override;

    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }
    double GetSweepAngle() const { return m_sweepAngle; }
    void SetSweepAngle(double sweepAngle) { m_sweepAngle = sweepAngle; }
    int IsAtCorner() const { return m_atCorner; }
    void IsAtCorner(int atCorner) { m_atCorner = atCorner; }

private:
    double m_radius = 0.0;
    double m_sweepAngle = 0.0;
    int m_atCorner = 0;
};

} // namespace Quorvant
