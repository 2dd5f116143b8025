#pragma once
// The micro-joint rule of a parameter configuration (rule kind 10): size ranges (three once
// loaded) with a hole and a perimeter setting each, the width of a joint placed by hand and
// the lead-in and lead-out given to each joint. A new rule has no ranges and every value 0.
// IsModified is the rule's own flag. Copies keep the identity and share the ranges; Clone
// gives a new id (parent id -1) with clones of the ranges.
#include "basedata/QvData.h"
#include "expertlib/MicroJointRange.h"
#include "expertlib/ParamConfigItem.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class MicroJointAssignmentRule : public QvData, public ParamConfigItem {
public:
    using RangeList = std::vector<MicroJointRangePtr>;

    MicroJointAssignmentRule() = default;
    MicroJointAssignmentRule(const MicroJointAssignmentRule& other) = default;
    MicroJointAssignmentRule& operator=(const MicroJointAssignmentRule& other) = default;
    ~MicroJointAssignmentRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_MICROJOINT; }

    // The rule's own vector.
    RangeList* GetRangeList() { return &m_ranges; }
    const RangeList* GetRangeList() const { return &m_ranges; }
    void SetRangeList(const RangeList& ranges) { m_ranges = ranges; }

    // The hole (isHole not 0) or perimeter setting of the range at that position; a position
    // outside the list throws std::out_of_range.
    MicroJointRangeInfoPtr GetRangeInfo(int index, int isHole) const;
    // The setting of the first range with x < range X, y < range Y and a quantity above 0;
    // empty when none qualifies.
    MicroJointRangeInfoPtr GetRangeInfo(double x, double y, int isHole) const;

    double GetManualWidth() const { return m_manualWidth; }
    void SetManualWidth(double width) { m_manualWidth = width; }
    int IsLeadIn() const { return m_leadIn; }
    void IsLeadIn(int flag) { m_leadIn = flag; }
    double GetLeadInLen() const { return m_leadInLen; }
    void SetLeadInLen(double value) { m_leadInLen = value; }
    double GetLeadInAng() const { return m_leadInAng; }
    void SetLeadInAng(double value) { m_leadInAng = value; }
    int IsLeadOut() const { return m_leadOut; }
    void IsLeadOut(int flag) { m_leadOut = flag; }
    double GetLeadOutLen() const { return m_leadOutLen; }
    void SetLeadOutLen(double value) { m_leadOutLen = value; }
    double GetLeadOutAng() const { return m_leadOutAng; }
    void SetLeadOutAng(double value) { m_leadOutAng = value; }

    IDataPtr Clone() const override;

private:
    RangeList m_ranges;
    double m_manualWidth = 0.0;
    int m_leadIn = 0;
    double m_leadInLen = 0.0;
    double m_leadInAng = 0.0;
    int m_leadOut = 0;
    double m_leadOutLen = 0.0;
    double m_leadOutAng = 0.0;
};

using MicroJointAssignmentRulePtr = boost::shared_ptr<MicroJointAssignmentRule>;

} // namespace Quorvant
