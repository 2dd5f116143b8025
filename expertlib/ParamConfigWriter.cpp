/*
 * Turns parameter configurations into statements on the expert library's tables. The public
 * writers pass their statements to Run as a lambda and take its result as theirs; inside the
 * lambda a failure is raised as an exception, by SaveItem or Fail among others, so that the
 * statements after it do not run. Saving a list goes through SaveParamConfig for each
 * configuration, which passes each rule item to its ConfigItemWriter function. These nested calls
 * pass transaction 0 and so stay inside the outer one.
 */
#include "expertlib/ParamConfigWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibStore.h"

#include <stdexcept>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Saves the configuration's item of the kind through its writer in the caller's transaction;
// a kind the configuration lacks is skipped.
template <class Rule, class Writer>
void SaveItem(const DBConnectPtr& conn, const ParamConfig& config, ParamConfigItemType type, Writer writer)
{
    const ParamConfigItemPtr item = config.GetItemByType(type);
    if (!item)
        return;
    const boost::shared_ptr<Rule> rule = boost::dynamic_pointer_cast<Rule>(item);
    // An item that reports the kind but is not of class Rule counts as a failure, not as a missing
    // kind. The 0 keeps the writer from opening a transaction inside the one already running.
    if (!rule || !writer(conn, rule, 0))
        throw std::runtime_error("a rule item of kind " + std::to_string(static_cast<int>(type)) +
                                 " could not be written");
}

// Turns a false result into an exception, the form in which a failure leaves a lambda given to
// Run.
void Fail(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(what);
}

} // namespace

bool ParamConfigWriter::SaveParamConfig(const DBConnectPtr& conn, const ParamConfigPtr& config, int transaction)
{
    // Checked before Run, so a refused configuration causes no statement at all.
    if (!config || !HasConfiguration(config.get(), "configuration"))
        return false;
    const bool done = Run(conn, transaction, "configuration", [&] {
        // The row is updated in place when it is there, so that saving keeps the order of an
        // item's configurations (the first of the template is the model of new ones).
        if (MacLibStore::Query(*conn, SelectBy(ConfigTable, "id", config->GetID())).empty())
            InsertRow(*conn, ConfigTable,
                      {Variant(config->GetID()), Variant(config->GetParentID()), Variant(config->GetName())});
        else
            conn->ExecuteModify(std::string("update ") + ConfigTable +
                                    " set expLibItemID = " + SqlText::Id(config->GetParentID()) +
                                    ", configName = " + SqlText::Text(config->GetName()) +
                                    " where id = " + SqlText::Id(config->GetID()) + ";",
                                0);
        // The configuration's own row is in place before the first rule item is written. An
        // exception from one item skips the items after it.
        SaveItem<ToolAssignmentRule>(conn, *config, PARAMCONFIG_ITEM_TOOL, &ConfigItemWriter::SaveToolAssignConfigItem);
        SaveItem<MicroJointAssignmentRule>(conn, *config, PARAMCONFIG_ITEM_MICROJOINT,
                                           &ConfigItemWriter::SaveMicroJointConfigItem);
        SaveItem<CornerAssignmentRule>(conn, *config, PARAMCONFIG_ITEM_CORNER, &ConfigItemWriter::SaveCornerConfigItem);
        SaveItem<LeadAssignmentRule>(conn, *config, PARAMCONFIG_ITEM_LEAD, &ConfigItemWriter::SaveLeadSetting);
        SaveItem<PierceConfigItem>(conn, *config, PARAMCONFIG_ITEM_PIERCE, &ConfigItemWriter::SavePierceConfigItem);
        SaveItem<CutSequenceGenerationRule>(conn, *config, PARAMCONFIG_ITEM_SEQUENCE,
                                            &ConfigItemWriter::SaveSeqConfigItem);
        SaveItem<NcGenerationRule>(conn, *config, PARAMCONFIG_ITEM_NC, &ConfigItemWriter::SaveNCConfigItem);
        SaveItem<NestingRule>(conn, *config, PARAMCONFIG_ITEM_NEST, &ConfigItemWriter::SaveNestConfigItem);
    });
    if (done)
        config->SetModified(0);
    return done;
}

bool ParamConfigWriter::SaveParamConfigList(const DBConnectPtr& conn, const ParamConfigListPtr& list, int transaction)
{
    if (!list)
        return false;
    const bool done = Run(conn, transaction, "configurations", [&] {
        // A false result from one configuration must be raised here: ignored, it would let the
        // loop go on and the list count as saved.
        for (const ParamConfigPtr& config : *list)
            Fail(SaveParamConfig(conn, config, 0), "a configuration could not be written");
    });
    if (done)
        list->SetModified(0);
    return done;
}

bool ParamConfigWriter::UpdateConfigName(const DBConnectPtr& conn, int64_t configID, const std::string& name,
                                         int transaction)
{
    // Works from the id alone: a ParamConfig object already in memory keeps its old name.
    return Run(conn, transaction, "configuration name", [&] {
        conn->ExecuteModify(std::string("update ") + ConfigTable + " set configName = " + SqlText::Text(name) +
                                " where id = " + SqlText::Id(configID) + ";",
                            0);
    });
}

void ParamConfigWriter::DeleteConfigRows(DBConnect& conn, int64_t configID)
{
    // Rule rows are found through the configuration's id, so they go first, then the
    // configuration's row.
    for (const char* table : RuleTables)
        conn.ExecuteModify(DeleteBy(table, "paramConfigID", configID), 0);
    conn.ExecuteModify(DeleteBy(ConfigTable, "id", configID), 0);
    // Matched by configuration id, so a default that names another configuration stays. Without
    // this step the default row would go on naming a deleted configuration.
    conn.ExecuteModify(DeleteBy(DflConfigTable, "paramConfigID", configID), 0);
}

bool ParamConfigWriter::DeleteConfig(const DBConnectPtr& conn, int64_t configID, int transaction)
{
    return Run(conn, transaction, "configuration delete", [&] { DeleteConfigRows(*conn, configID); });
}

bool ParamConfigWriter::SaveDflParamConfig(const DBConnectPtr& conn, const DefaultParamConfigPtr& dfl)
{
    if (!dfl)
        return false;
    // The fixed 1 puts the delete and the insert in one transaction: if the insert fails, the
    // rollback brings the former default back.
    const bool done = Run(conn, 1, "default configuration", [&] {
        // There is no where clause: the table is emptied whatever item or configuration it named,
        // which keeps it to the one row inserted next.
        conn->ExecuteModify(std::string("delete from ") + DflConfigTable + ";", 0);
        InsertRow(*conn, DflConfigTable, {Variant(dfl->GetExpLibItemID()), Variant(dfl->GetParamConfigID())});
    });
    if (done)
        dfl->SetModified(0);
    return done;
}

} // namespace Quorvant
