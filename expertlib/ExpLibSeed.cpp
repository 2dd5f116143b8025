/*
 * Fills an empty expert library with one item per machine, each holding one configuration and its
 * eight rules, and makes the configuration of the first machine that is not reserved the default.
 * Seed gathers the machines first and then writes them all in one piece of work. SeedMachine
 * writes one machine's rows, with rules built by the helpers here or by RuleDefaults. A failure is
 * raised as an exception, which ends the whole seeding and not just one machine.
 */
#include "expertlib/ExpLibSeed.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/RuleDefaults.h"
#include "machinelib/MacItemLoader.h"
#include "utility/DataHelper.h"
#include "utility/RandomGen.h"

#include <stdexcept>
#include <vector>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// The generator yields 63-bit values from 0 to 2^63 - 1, so the cast never gives a negative id and
// cannot hit the -1 that stands for "none".
int64_t NewID()
{
    return static_cast<int64_t>(RandomGen::genrand64_int63());
}

ToolAssignmentRulePtr SeedToolRule(int64_t configID, const MachineItem& machine)
{
    ToolAssignmentRulePtr rule = RuleDefaults::ToolRule(configID);
    // This is the list held by the rule's default outer-loop tool, so the values pushed below
    // become part of the rule. Each condition type of the machine gets one entry, set to that
    // type's default.
    const ConditionValueInfoListPtr values = rule->GetDefaultTool_4_outerLoop()->GetCondValList();
    if (const ConditionTypeListPtr types = machine.GetCondTypeList())
        for (const ConditionTypePtr& type : *types) {
            if (!type)
                continue;
            ConditionValueInfoPtr value(new ConditionValueInfo);
            value->SetCondType(type);
            value->SetCondVal(type->GetDefaultVal());
            values->push_back(value);
        }
    return rule;
}

// Edits the rule's lead in place and touches only type, length and arc angle; its other values
// stay as RuleDefaults set them.
void SetLineArcLead(const LeadInOutDataPtr& lead, double length)
{
    lead->SetType(LEAD_LINE_ARC);
    lead->SetLength(length);
    lead->SetArcAngle(ExpLibSeed::LeadArcAngle);
}

NcGenerationRulePtr SeedNcRule(int64_t configID, const MachineItem& machine)
{
    NcGenerationRulePtr rule(new NcGenerationRule);
    rule->SetParentID(configID);
    if (const NCConfigTypeListPtr types = machine.GetNCConfigTypeList())
        for (const NCConfigTypePtr& type : *types) {
            if (!type)
                continue;
            NCConfigValPtr value(new NCConfigVal);
            value->SetNCConfigType(type);
            // A type without a sample still gets an entry, whose value is left as the new object
            // and its type made it.
            const std::string sample = ExpLibSeed::SampleNCValue(type->GetUniqueID());
            if (!sample.empty())
                value->SetNCConfigVal(sample, 0);
            rule->GetNCConfigVal()->push_back(value);
        }
    return rule;
}

// Returns the same pointer, so a new rule can be created and given its parent within a call's
// argument.
template <class Rule>
boost::shared_ptr<Rule> WithParent(boost::shared_ptr<Rule> rule, int64_t configID)
{
    rule->SetParentID(configID);
    return rule;
}

// Turns a writer's false into an exception, which is how a failed rule stops the work that Seed
// hands to Run.
void Check(bool written, const char* what)
{
    if (!written)
        throw std::runtime_error(std::string("the ") + what + " rule could not be written");
}

// The item, its configuration "Default" and the eight rules; the configuration's id.
int64_t SeedMachine(const DBConnectPtr& conn, const MachineItem& machine)
{
    // Both ids are made up front because the configuration row names the item and the rules name
    // the configuration.
    const int64_t itemID = NewID();
    const int64_t configID = NewID();
    // The item takes its times from the machine and not from the clock.
    conn->ExecuteModify(Insert(ItemTable, {SqlText::Id(itemID), SqlText::Id(machine.GetID()),
                                           SqlText::Text(machine.GetName()), SqlText::Text(machine.GetComment()),
                                           SqlText::Id(machine.GetCreateTime()), SqlText::Id(machine.GetModifyTime())}),
                        0);
    conn->ExecuteModify(
        Insert(ConfigTable, {SqlText::Id(configID), SqlText::Id(itemID), SqlText::Text(ExpLibSeed::ConfigName)}), 0);
    // The 0 passed to each rule writer keeps it inside the transaction that Seed asks for.
    Check(ConfigItemWriter::SaveToolAssignConfigItem(conn, SeedToolRule(configID, machine), 0), "tool");
    Check(ConfigItemWriter::SaveLeadSetting(conn, ExpLibSeed::LeadRule(configID), 0), "lead");
    Check(ConfigItemWriter::SavePierceConfigItem(conn, RuleDefaults::PierceRule(configID), 0), "pierce");
    Check(ConfigItemWriter::SaveMicroJointConfigItem(conn, RuleDefaults::MicroJointRule(configID), 0), "micro-joint");
    Check(ConfigItemWriter::SaveCornerConfigItem(conn, RuleDefaults::CornerRule(configID), 0), "corner");
    Check(ConfigItemWriter::SaveSeqConfigItem(
              conn, WithParent(CutSequenceGenerationRulePtr(new CutSequenceGenerationRule), configID), 0),
          "cut sequence");
    Check(ConfigItemWriter::SaveNCConfigItem(conn, SeedNcRule(configID, machine), 0), "NC generation");
    Check(ConfigItemWriter::SaveNestConfigItem(conn, WithParent(NestingRulePtr(new NestingRule), configID), 0), "nesting");
    return configID;
}

} // namespace

LeadAssignmentRulePtr ExpLibSeed::LeadRule(int64_t configID)
{
    LeadAssignmentRulePtr rule = RuleDefaults::LeadRule(configID);
    SetLineArcLead(rule->GetOuterLeadInData(), OuterLeadIn);
    SetLineArcLead(rule->GetOuterLeadOutData(), OuterLeadOut);
    SetLineArcLead(rule->GetInnerLeadInData(), InnerLeadIn);
    SetLineArcLead(rule->GetInnerLeadOutData(), InnerLeadOut);
    // The corner lines share the inner lead lengths, not the outer ones.
    rule->SetCornerLineLen_leadIn(InnerLeadIn);
    rule->SetCornerLineLen_leadOut(InnerLeadOut);
    // A corner lead along an arc that leaves the corner sweeps this angle, at most the line
    // length long: with none it has no length, and the corner is pierced on the contour.
    rule->SetCornerArcAngle_leadIn(LeadArcAngle);
    rule->SetCornerArcAngle_leadOut(LeadArcAngle);
    // The two loops reach all four leads, inner and outer, in and out. Clearing comes after the
    // last setter so that the finished rule does not count as changed.
    for (bool inner : {true, false})
        for (bool leadIn : {true, false})
            rule->GetLead(inner, leadIn)->SetModified(0);
    rule->SetModified(0);
    return rule;
}

std::string ExpLibSeed::SampleNCValue(int uniqueID)
{
    // Ids outside 1800 to 1805 give an empty string, which SeedNcRule takes as "no sample": 1802
    // gives "0.5", 1806 gives nothing.
    switch (uniqueID) {
    case 1800: return "6000";
    case 1801: return "30000";
    case 1802: return "0.5";
    case 1803: return "0.01";
    case 1804: return "0.001";
    case 1805: return "0.05";
    default: return std::string();
    }
}

bool ExpLibSeed::Seed(const DBConnectPtr& expLib, const DBConnectPtr& macLib)
{
    if (!expLib || !macLib)
        return false;
    // A single stored item counts as seeded, so calling this again writes nothing and still
    // returns true.
    if (!ReadRows(expLib, std::string("select id from ") + ItemTable + " order by rowid;").empty())
        return true;
    std::vector<MachineItemPtr> machines;
    // The reserved machine goes first and is skipped among the visible ones, so it is seeded once.
    // With reserved 5 and visible {5, 7} the list is 5, 7.
    const int64_t reservedID = MacItemLoader::GetReserverdMacItem(macLib);
    if (reservedID != -1)
        machines.push_back(MacItemLoader::LoadMacItem(macLib, reservedID));
    if (const IntegerListPtr visible = MacItemLoader::GetVisibleMacList(macLib))
        for (int64_t id : *visible)
            if (id != reservedID)
                machines.push_back(MacItemLoader::LoadMacItem(macLib, id));
    if (machines.empty()) {
        Warn("The expert library was not seeded: the machine library holds no machine.");
        return false;
    }
    return Run(expLib, 1, "seeded library", [&] {
        int64_t sampleItem = -1;
        int64_t sampleConfig = -1;
        for (const MachineItemPtr& machine : machines) {
            // Machines are collected without a null test, so one that could not be loaded stops
            // the seeding here instead of being silently left out.
            if (!machine)
                throw std::runtime_error("a machine could not be read");
            const int64_t configID = SeedMachine(expLib, *machine);
            // Only the first machine that is not reserved passes, since sampleConfig is no longer
            // -1 afterwards: with 5 reserved and then 7 and 9, the default is the configuration of
            // 7.
            if (sampleConfig == -1 && !machine->IsReserved()) {
                sampleConfig = configID;
                // SeedMachine returns only the configuration's id, so the item id is read back
                // from column 1 of the row just written, over the same connection.
                sampleItem = LastIntBy(expLib, ConfigTable, "id", configID, 1, -1);
            }
        }
        // With only the reserved machine seeded there is no sample, and the default table is left
        // alone.
        if (sampleConfig != -1) {
            // Emptied first so that the table ends with a single row.
            expLib->ExecuteModify(std::string("delete from ") + DflConfigTable + ";", 0);
            expLib->ExecuteModify(Insert(DflConfigTable, {SqlText::Id(sampleItem), SqlText::Id(sampleConfig)}), 0);
        }
    });
}

} // namespace Quorvant
