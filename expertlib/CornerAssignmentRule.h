#pragma once
// The corner rule of a parameter configuration (rule kind 12): the corner type and value of
// manual assignment and one range setting per range of corner angles. Once loaded the rule
// holds exactly six settings, the one of range type k at position k, which the corner page
// addresses by position. A new rule has no settings, type none and value 0. IsModified is the
// rule's own flag. Copies keep the identity and share the settings; Clone gives a new id
// (parent id -1) with clones of the settings.
#include "basedata/QvData.h"
#include "expertlib/ParamConfigItem.h"
#include "expertlib/RangeCornerInfo.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class CornerAssignmentRule : public QvData, public ParamConfigItem {
public:
    using SettingList = std::vector<RangeCornerInfoPtr>;

    CornerAssignmentRule() = default;
    CornerAssignmentRule(const CornerAssignmentRule& other) = default;
    CornerAssignmentRule& operator=(const CornerAssignmentRule& other) = default;
    ~CornerAssignmentRule() override = default;

    ParamConfigItemType GetParamConfigItemType() const override { return PARAMCONFIG_ITEM_CORNER; }

    tagCornerType GetDflCornerType() const { return m_dflType; }
    void SetDflCornerType(tagCornerType type) { m_dflType = type; }
    double GetDflCornerVal() const { return m_dflValue; }
    void SetDflCornerVal(double value) { m_dflValue = value; }
    // The rule's own vector.
    SettingList* GetRangeCornerInfoList() { return &m_settings; }
    const SettingList* GetRangeCornerInfoList() const { return &m_settings; }
    void SetRangeCornerInfoList(const SettingList& settings) { m_settings = settings; }

    // The first setting whose range holds the angle; empty when none does.
    RangeCornerInfoPtr GetRangeCornerByAngle(double radians) const;

    IDataPtr Clone() const override;

private:
    tagCornerType m_dflType = CORNER_NONE;
    double m_dflValue = 0.0;
    SettingList m_settings;
};

using CornerAssignmentRulePtr = boost::shared_ptr<CornerAssignmentRule>;

} // namespace Quorvant
