/*
 * Creates configurations and items by cloning the template item and storing the clone. Both
 * creators load the template, clone what they need, bind the clone to its target, save it and only
 * then hand it out. The out parameter is reset on entry, so it is filled only together with
 * RESULT_DONE. Tools must be retyped before the save, since the save stores the values they hold
 * at that moment.
 */
#include "expertlib/ExpLibItemManager.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "expertlib/ToolAssignmentRule.h"
#include "machinelib/ClonePart.h"
#include "machinelib/MacItemLoader.h"

namespace Quorvant {

namespace {

// The front entry is tested as well because NewParamConfig clones exactly that one.
bool HasConfigurations(const ExpertLibItemPtr& item)
{
    return item && item->GetParamConfigList() && !item->GetParamConfigList()->empty() &&
           item->GetParamConfigList()->front();
}

// The template's tools carry values of the reserved machine's condition types, which the
// loader of another machine's item drops: each tool gets the machine's own types, with the
// template's value where a type matches.
void BindToolsToMachine(ParamConfig& config, const MachineItemPtr& machine)
{
    const ConditionTypeListPtr types = machine ? machine->GetCondTypeList() : ConditionTypeListPtr();
    const auto rule = boost::dynamic_pointer_cast<ToolAssignmentRule>(config.GetItemByType(PARAMCONFIG_ITEM_TOOL));
    // Without condition types, a tool rule or a tool list the configuration stays as cloned, and
    // the callers still save it.
    if (!types || !rule || !rule->GetToolInstanceList())
        return;
    // Changes the values in place, so the configuration passed in has to be a clone and not the
    // template's own.
    for (const ToolInstancePtr& tool : *rule->GetToolInstanceList())
        if (tool && tool->GetCondValList())
            tool->GetCondValList()->RetypeFor(*types);
}

} // namespace

ExpertLibItemPtr ExpLibItemManager::LoadTemplateItem(const DBConnectPtr& conn)
{
    const DBConnectPtr macConn = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    if (!conn || !macConn)
        return ExpertLibItemPtr();
    const int64_t reserved = MacItemLoader::GetReserverdMacItem(macConn);
    if (reserved == -1)
        return ExpertLibItemPtr();
    const int64_t itemID = ExpLibItemLoader::GetExpLibItemID(conn, reserved);
    if (itemID == -1)
        return ExpertLibItemPtr();
    ExpertLibItemPtr item = ExpLibItemLoader::LoadExpLibItem(conn, itemID, EXPLIB_ITEM_LOAD_CONFIGS);
    // LoadExpLibItem returns an item even when it read nothing; a bound machine is the sign that
    // the row and its machine were found.
    return item->GetMacItem() ? item : ExpertLibItemPtr();
}

ExpLibItemManager::Result ExpLibItemManager::NewParamConfig(const DBConnectPtr& conn, int64_t expLibItemID,
                                                            const std::string& name, ParamConfigPtr& made)
{
    made.reset();
    // The name has to be new within this item only; other items may use it. The test runs before
    // the template is loaded.
    if (ParamConfigLoader::GetConfigIDByName(conn, expLibItemID, name) != -1)
        return RESULT_EXISTS;
    const ExpertLibItemPtr templateItem = LoadTemplateItem(conn);
    if (!HasConfigurations(templateItem))
        return RESULT_NO_TEMPLATE;
    ParamConfigPtr config = ClonePart(templateItem->GetParamConfigList()->front());
    if (!config)
        return RESULT_NO_TEMPLATE;
    config->SetParentID(expLibItemID);
    config->SetName(name);
    // The basic load is enough, as only the machine is wanted. If none is found, the tools keep
    // the template's types.
    BindToolsToMachine(*config, ExpLibItemLoader::LoadExpLibItem(conn, expLibItemID, EXPLIB_ITEM_LOAD_BASIC)->GetMacItem());
    if (!ParamConfigWriter::SaveParamConfig(conn, config, 1))
        return RESULT_NOT_WRITTEN;
    made = config;
    return RESULT_DONE;
}

ExpLibItemManager::Result ExpLibItemManager::NewExpLibItem(const DBConnectPtr& conn, const MachineItemPtr& machine,
                                                           ExpertLibItemPtr& made)
{
    made.reset();
    if (!machine)
        return RESULT_NO_MACHINE;
    const ExpertLibItemPtr templateItem = LoadTemplateItem(conn);
    if (!HasConfigurations(templateItem))
        return RESULT_NO_TEMPLATE;
    ExpertLibItemPtr item = ClonePart(templateItem);
    if (!item)
        return RESULT_NO_TEMPLATE;
    // Must precede the save, which writes the id of whatever machine the item holds.
    item->SetMacItem(machine);
    item->SetName(machine->GetName());
    for (const ParamConfigPtr& config : *item->GetParamConfigList())
        if (config)
            BindToolsToMachine(*config, machine);
    if (!ExpLibItemWriter::SaveExpLibItem(conn, item, 1))
        return RESULT_NOT_WRITTEN;
    made = item;
    return RESULT_DONE;
}

} // namespace Quorvant
