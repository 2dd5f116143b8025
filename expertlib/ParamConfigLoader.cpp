/*
 * Turns rows of the expert library tables into configurations and answers small lookups on the
 * same tables. Loading runs in a fixed order: a joined row gives the configuration its name, id
 * and parent id, LoadParamConfigItemList then reads the rule items by that id, and the modified
 * flag is cleared last. LoadParamConfigList takes the machine's condition and NC types from its
 * caller, while LoadParamConfig finds the machine through the item and reads them itself. No state
 * is kept between calls.
 */
#include "expertlib/ParamConfigLoader.h"

#include "basedata/DataBaseMgr.h"
#include "dbwrapper/SqlText.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibStore.h"
#include "machinelib/MacItemLoader.h"

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// The configurations joined with their items, under the condition: columns 0 id, 1 item
// id, 2 configuration name, 3 item name, in stored order of the configurations.
std::string SelectJoined(const std::string& where)
{
    // The inner join drops a configuration whose item row is gone, so callers see it as not found.
    // Both tables have an id column, so conditions must use the t1 or t2 prefix.
    return std::string("select t1.id, t2.id, t1.configName, t2.name from ") + ConfigTable + " t1 inner join " +
           ItemTable + " t2 on t1.expLibItemID = t2.id where " + where + " order by t1.rowid;";
}

std::string ById(int64_t configID)
{
    return "t1.id = " + SqlText::Id(configID);
}

Row LastRow(const DBConnectPtr& conn, const std::string& sql)
{
    // Stays empty when nothing was read; callers must test it before taking columns.
    Row last;
    for (const Row& row : ReadRows(conn, sql))
        last = row;
    return last;
}

// A configuration of a joined row, not yet holding its items.
ParamConfigPtr ConfigOf(const DBFieldList& row)
{
    ParamConfigPtr config(new ParamConfig(TextAt(row, 2)));
    config->SetID(IntAt(row, 0));
    config->SetParentID(IntAt(row, 1));
    return config;
}

} // namespace

int ParamConfigLoader::GetParamConfigInfo(const DBConnectPtr& conn, int64_t configID, DataProperty& info)
{
    const Row found = LastRow(conn, SelectJoined(ById(configID)));
    if (!found)
        return 0;
    info.AddProperty(DataPropItem(Variant(IntAt(*found, 0))));
    info.AddProperty(DataPropItem(Variant(IntAt(*found, 1))));
    info.AddProperty(DataPropItem(Variant(TextAt(*found, 2))));
    info.AddProperty(DataPropItem(Variant(TextAt(*found, 3))));
    return 1;
}

std::vector<DataProperty> ParamConfigLoader::GetParamConfigList(const DBConnectPtr& conn, int64_t expLibItemID)
{
    std::vector<DataProperty> rows;
    // Reads the configuration table without the join, so a configuration is listed even if its
    // item row is missing, unlike in LoadParamConfigList.
    for (const Row& row : ReadRows(conn, SelectBy(ConfigTable, "expLibItemID", expLibItemID))) {
        DataProperty prop;
        prop.AddProperty(DataPropItem(Variant(IntAt(*row, 0))));
        prop.AddProperty(DataPropItem(Variant(IntAt(*row, 1))));
        prop.AddProperty(DataPropItem(Variant(TextAt(*row, 2))));
        rows.push_back(prop);
    }
    return rows;
}

ParamConfigListPtr ParamConfigLoader::LoadParamConfigList(const DBConnectPtr& conn, int64_t expLibItemID,
                                                          const ConditionTypeListPtr& condTypes,
                                                          const NCConfigTypeListPtr& ncTypes)
{
    ParamConfigListPtr list(new ParamConfigList);
    for (const Row& row : ReadRows(conn, SelectJoined("t1.expLibItemID = " + SqlText::Id(expLibItemID)))) {
        ParamConfigPtr config = ConfigOf(*row);
        LoadParamConfigItemList(conn, config, condTypes, ncTypes);
        // Cleared after the ids and items are in place, so that loading does not count as an edit.
        config->SetModified(0);
        list->push_back(config);
    }
    list->SetModified(0);
    return list;
}

ParamConfigPtr ParamConfigLoader::LoadParamConfig(const DBConnectPtr& conn, int64_t configID)
{
    const Row found = LastRow(conn, SelectJoined(ById(configID)));
    if (!found)
        return ParamConfigPtr();
    ParamConfigPtr config = ConfigOf(*found);
    // The parent id set by ConfigOf is the item's id, which leads to the machine whose types the
    // rules need.
    const int64_t macID = ExpLibItemLoader::GetMacIDByExpLibItem(conn, config->GetParentID());
    ConditionTypeListPtr condTypes;
    NCConfigTypeListPtr ncTypes;
    // The types come from the machine library, a separate connection from conn. Without it both
    // lists stay unset and are replaced by empty ones below, so the rule loaders still get a list.
    if (const DBConnectPtr macConn = DataBaseMgr::GetInstance()->GetMacLibDBConnect()) {
        condTypes = MacItemLoader::LoadMacConds(macConn, macID);
        ncTypes = MacItemLoader::LoadMacNCConfigType(macConn, macID);
    }
    if (!condTypes)
        condTypes.reset(new ConditionTypeList);
    if (!ncTypes)
        ncTypes.reset(new NCConfigTypeList);
    LoadParamConfigItemList(conn, config, condTypes, ncTypes);
    config->SetModified(0);
    return config;
}

void ParamConfigLoader::LoadParamConfigItemList(const DBConnectPtr& conn, const ParamConfigPtr& config,
                                                const ConditionTypeListPtr& condTypes,
                                                const NCConfigTypeListPtr& ncTypes)
{
    // The id must be set before this call, as it keys every read below. Items are appended, so the
    // configuration should come in empty: a second call would add another item of each kind, and
    // GetItemByType would still return the first.
    const int64_t id = config->GetID();
    config->push_back(ConfigItemLoader::LoadToolAssignConfigItem(conn, id, condTypes));
    config->push_back(ConfigItemLoader::LoadLeadAssignmentRule(conn, id));
    config->push_back(ConfigItemLoader::LoadPierceSetting(conn, id));
    config->push_back(ConfigItemLoader::LoadBMJSetting(conn, id));
    config->push_back(ConfigItemLoader::LoadCornerConfigItem(conn, id));
    config->push_back(ConfigItemLoader::LoadCutSequenceGenerationRule(conn, id));
    config->push_back(ConfigItemLoader::LoadNcGenerationRule(conn, id, ncTypes));
    config->push_back(ConfigItemLoader::LoadNestingRule(conn, id));
    // Uses each item directly, so every loader has to return one, even for a configuration without
    // a stored row.
    for (const ParamConfigItemPtr& item : *config)
        item->SetParentID(id);
}

std::string ParamConfigLoader::GetConfigName(const DBConnectPtr& conn, int64_t configID)
{
    return LastTextBy(conn, ConfigTable, "id", configID, 2);
}

int64_t ParamConfigLoader::GetConfigIDByName(const DBConnectPtr& conn, int64_t expLibItemID, const std::string& name)
{
    // Stays -1 without a match; with matching rows 5 and then 9, the result is 9.
    int64_t id = -1;
    for (const Row& row : ReadRows(conn, std::string("select * from ") + ConfigTable + " where expLibItemID = " +
                                             SqlText::Id(expLibItemID) + " and configName = " + SqlText::Text(name) +
                                             " order by rowid;"))
        id = IntAt(*row, 0);
    return id;
}

int64_t ParamConfigLoader::GetExpLibItemID(const DBConnectPtr& conn, int64_t configID)
{
    return LastIntBy(conn, ConfigTable, "id", configID, 1, -1);
}

std::string ParamConfigLoader::GetExpLibItemName(const DBConnectPtr& conn, int64_t configID)
{
    // The joined read fetches the item's name in one statement, without first looking up the item
    // id.
    const Row found = LastRow(conn, SelectJoined(ById(configID)));
    return found ? TextAt(*found, 3) : std::string();
}

DefaultParamConfigPtr ParamConfigLoader::LoadDflParamConfig(const DBConnectPtr& conn)
{
    DefaultParamConfigPtr dfl(new DefaultParamConfig);
    // Each row overwrites both ids, so they come from the same row: (3, 7) followed by (4, 9)
    // leaves item 4 and configuration 9.
    for (const Row& row : ReadRows(conn, std::string("select * from ") + DflConfigTable + " order by rowid;")) {
        dfl->SetExpLibItemID(IntAt(*row, 0));
        dfl->SetParamConfigID(IntAt(*row, 1));
    }
    dfl->SetModified(0);
    return dfl;
}

} // namespace Quorvant
