#pragma once
// What every lead kind shares: the data-object part and the lead-in/lead-out mark. By
// default a lead reports a first element of kind line without writing a value and does not
// scale. A default-constructed lead is a lead-in. Copies keep the identity.
#include "basedata/QvData.h"
#include "cutfeature/ILeadInOut.h"

namespace Quorvant {

class LeadInOutBase : public QvData, public ILeadInOut {
public:
    LeadInOutBase() = default;
    explicit LeadInOutBase(tagLeadType type) : m_leadType(type) {}
    LeadInOutBase(const LeadInOutBase& other) = default;
    LeadInOutBase& operator=(const LeadInOutBase& other) = default;
    ~LeadInOutBase() override = default;

    void SetLeadType(tagLeadType type) override { m_leadType = type; }
    tagLeadType GetLeadType() const override { return m_leadType; }
    LineArc2DType GetFirstGeomInfo(double& value) const override;
    void ScaleSize(double factor) override;

private:
    tagLeadType m_leadType = LEAD_TYPE_IN;
};

} // namespace Quorvant
