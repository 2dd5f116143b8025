#pragma once
// "Config Nest Param" (template 30223): edits one configuration's nesting rule on its rule
// page (NestingRulePage, template 30097) and saves it itself (ConfigRuleParamDlgBase); the Cancel question is
// "Do you want to save the changes you've made in the Nest Param page?".
#include "expertlib/NestingRule.h"
#include "expertlib/ui/ConfigRuleParamDlg.h"

namespace Quorvant {

class ConfigNestParamDlg : public ConfigRuleParamDlg<NestingRule> {
public:
    static constexpr int TemplateID = 30223;
    static constexpr int PageTemplateID = 30097;

    // Without a factory the dialog embeds the nesting rule page.
    explicit ConfigNestParamDlg(wxWindow* parent = nullptr, RulePageFactory<NestingRule> factory = {});

protected:
    NestingRulePtr LoadRule(const DBConnectPtr& conn, int64_t configID) override;
    bool WriteRule(const DBConnectPtr& conn, const NestingRulePtr& rule) override;
};

} // namespace Quorvant
