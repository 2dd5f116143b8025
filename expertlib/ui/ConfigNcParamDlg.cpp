/*
 * Supplies the NC generation rule's page, loading and writing to the shared configuration dialog.
 * The base decides when to load and save; the overrides here turn a configuration ID into a rule
 * and pass the rule to the item writer.
 */
#include "expertlib/ui/ConfigNcParamDlg.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibText.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ui/NcGenerationRulePage.h"
#include "machinelib/MacItemLoader.h"

namespace Quorvant {

namespace {

IRulePage<NcGenerationRule>* CreateNcPage(wxWindow* parent)
{
    // The page is created as a child of the given parent, which destroys it as wxWidgets parents
    // do, so nothing here deletes it.
    auto* page = new NcGenerationRulePage(parent);
    page->InitDialog();
    return page;
}

} // namespace

ConfigNcParamDlg::ConfigNcParamDlg(wxWindow* parent, RulePageFactory<NcGenerationRule> factory)
    : ConfigRuleParamDlg(TemplateID, ExpLibText::SaveNCChanges, parent,
                         factory ? std::move(factory) : RulePageFactory<NcGenerationRule>(CreateNcPage))
{
}

NcGenerationRulePtr ConfigNcParamDlg::LoadRule(const DBConnectPtr& conn, int64_t configID)
{
    // The IDs are resolved in a chain: configuration to item, item to machine, machine to its NC
    // types. The first two steps use the passed connection, the types come from the machine
    // library database.
    const int64_t itemID = ParamConfigLoader::GetExpLibItemID(conn, configID);
    const int64_t macID = ExpLibItemLoader::GetMacIDByExpLibItem(conn, itemID);
    const NCConfigTypeListPtr types =
        MacItemLoader::LoadMacNCConfigType(DataBaseMgr::GetInstance()->GetMacLibDBConnect(), macID);
    return ConfigItemLoader::LoadNcGenerationRule(conn, configID, types);
}

bool ConfigNcParamDlg::WriteRule(const DBConnectPtr& conn, const NcGenerationRulePtr& rule)
{
    return ConfigItemWriter::SaveNCConfigItem(conn, rule, 0);
}

} // namespace Quorvant
