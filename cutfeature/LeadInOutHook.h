#pragma once
// A hook lead (kind 5): it starts at the length from the contour and turns onto it on an arc
// of the radius. Scaling scales both.
#include "cutfeature/LeadInOutBase.h"

namespace Quorvant {

class LeadInOutHook : public LeadInOutBase {
public:
    // Lead-in and every value 0.
    LeadInOutHook() = default;
    LeadInOutHook(tagLeadType type, double length, double radius);
    LeadInOutHook(const LeadInOutHook& other) = default;
    LeadInOutHook& operator=(const LeadInOutHook& other) = default;
    ~LeadInOutHook() override = default;

    tagLeadInOutType GetLeadInOutType() const override { return LEAD_HOOK; }
    // A line; the length.
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    // The length and the radius.
    void ScaleSize(double factor) override;
    IDataPtr Clone() const override;

    double GetLength() const { return m_length; }
    void SetLength(double length) { m_length = length; }
    double GetRadius() const { return m_radius; }
    void SetRadius(double radius) { m_radius = radius; }

private:
    double m_length = 0.0;
    double m_radius = 0.0;
};

} // namespace Quorvant
