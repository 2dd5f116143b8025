#pragma once
// The rules in force for a sheet's sequences: the lead rule, the sequencing rule and the
// material size. A plain holder without id; copies share the three objects.
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "materiallib/IMaterialSize.h"

namespace Quorvant {

class ConfigData {
public:
    ConfigData() = default;
    ConfigData(LeadAssignmentRulePtr leadRule, CutSequenceGenerationRulePtr sequenceRule, IMaterialSizePtr matSize)
        : m_leadRule(std::move(leadRule)), m_sequenceRule(std::move(sequenceRule)), m_matSize(std::move(matSize))
    {
    }

    const LeadAssignmentRule* GetLeadConfigItem() const { return m_leadRule.get(); }
    LeadAssignmentRulePtr GetLeadConfigItem_FW() const { return m_leadRule; }
    const CutSequenceGenerationRule* GetSeqConfigItem() const { return m_sequenceRule.get(); }
    const IMaterialSize* GetMatSize() const { return m_matSize.get(); }

    void SetLeadConfigItem(LeadAssignmentRulePtr leadRule) { m_leadRule = std::move(leadRule); }
    void SetSeqConfigItem(CutSequenceGenerationRulePtr sequenceRule) { m_sequenceRule = std::move(sequenceRule); }
    void SetMatSize(IMaterialSizePtr matSize) { m_matSize = std::move(matSize); }

private:
    LeadAssignmentRulePtr m_leadRule;
    CutSequenceGenerationRulePtr m_sequenceRule;
    IMaterialSizePtr m_matSize;
};

using ConfigDataPtr = boost::shared_ptr<ConfigData>;

} // namespace Quorvant
