#pragma once
// "Config NC Param" (template 30212): edits one configuration's NC generation rule on its rule
// page (NcGenerationRulePage, template 30104) and saves it itself (ConfigRuleParamDlgBase). The rule is loaded with
// the NC configuration types of the machine of the configuration's item; the Cancel question
// is "Do you want to save the changes you've made in the NC Config page?".
#include "expertlib/NcGenerationRule.h"
#include "expertlib/ui/ConfigRuleParamDlg.h"

namespace Quorvant {

class ConfigNcParamDlg : public ConfigRuleParamDlg<NcGenerationRule> {
public:
    static constexpr int TemplateID = 30212;
    static constexpr int PageTemplateID = 30104;

    // Without a factory the dialog embeds the NC generation rule page (template 30104).
    explicit ConfigNcParamDlg(wxWindow* parent = nullptr, RulePageFactory<NcGenerationRule> factory = {});

protected:
    NcGenerationRulePtr LoadRule(const DBConnectPtr& conn, int64_t configID) override;
    bool WriteRule(const DBConnectPtr& conn, const NcGenerationRulePtr& rule) override;
};

} // namespace Quorvant
