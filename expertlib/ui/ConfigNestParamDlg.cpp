/*
 * Supplies the nesting rule's page, loading and writing to the shared configuration dialog, which
 * decides when each is called.
 */
#include "expertlib/ui/ConfigNestParamDlg.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ui/NestingRulePage.h"

namespace Quorvant {

// An empty factory is replaced by a lambda that makes the standard page, so the base receives a
// callable factory either way.
ConfigNestParamDlg::ConfigNestParamDlg(wxWindow* parent, RulePageFactory<NestingRule> factory)
    : ConfigRuleParamDlg(TemplateID, ExpLibText::SaveNestChanges, parent,
                         factory ? std::move(factory)
                                 : RulePageFactory<NestingRule>([](wxWindow* host) { return new NestingRulePage(host); }))
{
}

NestingRulePtr ConfigNestParamDlg::LoadRule(const DBConnectPtr& conn, int64_t configID)
{
    // The configuration ID alone is enough here; no machine data is looked up.
    return ConfigItemLoader::LoadNestingRule(conn, configID);
}

bool ConfigNestParamDlg::WriteRule(const DBConnectPtr& conn, const NestingRulePtr& rule)
{
    return ConfigItemWriter::SaveNestConfigItem(conn, rule, 0);
}

} // namespace Quorvant
