#pragma once
// The lead rule of a parameter configuration (rule kind 13): the lead-in and lead-out of
// inner loops and of outer loops, and the lead values of a loop started at a corner (angles
// in degrees). A new rule holds four new leads of kind none and corner values 0. IsModified
// is the rule's own flag: an editor of a lead marks the rule too. Copies keep the identity
// and share the leads; Clone gives a new id (parent id -1) with clones of the four leads.
#include "basedata/QvData.h"
#include "expertlib/LeadInOutData.h"
#include "expertlib/ParamConfigItem.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class LeadAssignmentRule : public QvData, public ParamConfigItem {
public:
    LeadAssignmentRule();
    LeadAssignmentRule(const LeadAssignmentRule& other) = default;
    LeadAssignmentRule& operator=(const LeadAssignmentRule& other) = default;
    ~LeadAssignmentRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_LEAD; }

    LeadInOutDataPtr GetInnerLeadInData() const { return m_innerIn; }
    void SetInnerLeadInData(LeadInOutDataPtr lead) { m_innerIn = std::move(lead); }
    LeadInOutDataPtr GetInnerLeadOutData() const { return m_innerOut; }
    void SetInnerLeadOutData(LeadInOutDataPtr lead) { m_innerOut = std::move(lead); }
    LeadInOutDataPtr GetOuterLeadInData() const { return m_outerIn; }
    void SetOuterLeadInData(LeadInOutDataPtr lead) { m_outerIn = std::move(lead); }
    LeadInOutDataPtr GetOuterLeadOutData() const { return m_outerOut; }
    void SetOuterLeadOutData(LeadInOutDataPtr lead) { m_outerOut = std::move(lead); }
    // The lead of a loop kind and direction.
    LeadInOutDataPtr GetLead(bool inner, bool leadIn) const;

    double GetCornerLineLen_leadIn() const { return m_cornerLineIn; }
    void SetCornerLineLen_leadIn(double value) { m_cornerLineIn = value; }
    double GetCornerArcAngle_leadIn() const { return m_cornerArcIn; }
    void SetCornerArcAngle_leadIn(double value) { m_cornerArcIn = value; }
    double GetCornerLineLen_leadOut() const { return m_cornerLineOut; }
    void SetCornerLineLen_leadOut(double value) { m_cornerLineOut = value; }
    double GetCornerArcAngle_leadOut() const { return m_cornerArcOut; }
    void SetCornerArcAngle_leadOut(double value) { m_cornerArcOut = value; }
    double GetOverCutAtCorner() const { return m_overCutAtCorner; }
    void SetOverCutAtCorner(double value) { m_overCutAtCorner = value; }

    IDataPtr Clone() const override;

private:
    LeadInOutDataPtr m_innerIn;
    LeadInOutDataPtr m_innerOut;
    LeadInOutDataPtr m_outerIn;
    LeadInOutDataPtr m_outerOut;
    double m_cornerLineIn = 0.0;
    double m_cornerArcIn = 0.0;
    double m_cornerLineOut = 0.0;
    double m_cornerArcOut = 0.0;
    double m_overCutAtCorner = 0.0;
};

using LeadAssignmentRulePtr = boost::shared_ptr<LeadAssignmentRule>;

} // namespace Quorvant
