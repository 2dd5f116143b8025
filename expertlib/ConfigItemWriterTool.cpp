// ConfigItemWriter: the tool rule and the repair of configurations without one.
#include "expertlib/ConfigItemWriter.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/RuleDefaults.h"
#include "utility/RandomGen.h"

#include <vector>

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Builds the insert for one tool, both for the tools of a saved rule and for the default tool of a
// repaired configuration, so the two paths cannot differ in column order. The colour is widened to
// 64 bits and written with the id formatter.
std::string ToolRow(const ToolInstance& tool, int64_t ruleID)
{
    return Insert(ToolTable, {SqlText::Id(tool.GetID()), SqlText::Id(ruleID), SqlText::Text(tool.GetToolName()),
                              Int(tool.GetToolType()), SqlText::Id(static_cast<int64_t>(tool.GetToolColor())),
                              SqlText::Real(tool.GetToolWidth()), Int(tool.GetCutOffsetType())});
}

// Every tool the rule's rows name must be there.
bool NamesAllTools(const ToolAssignmentRule& rule)
{
    // The writers dereference these tools without tests of their own, so this function has to
    // cover each place where a row takes a tool's id. A new row that names a tool needs its check
    // here too.
    if (!rule.GetDefaultTool_4_outerLoop() || !rule.GetDefaultTool_4_innerLoop())
        return false;
    // A missing list passes, since WriteSizeRules writes nothing for it, while a null entry inside
    // a list makes the whole rule fail.
    for (const MapsOfPatternLoopAndToolPtr& rules : {rule.GetToolAssignRules_4_innerLoop(), rule.GetToolAssignRules_4_outerLoop()})
        if (rules)
            for (const MapOfPatternLoopAndToolPtr& entry : *rules)
                if (!entry || !entry->GetToolInstance())
                    return false;
    if (const DxfLayerToolMapPtr map = rule.GetDxfLayerToolMap()) {
        for (const LayerMapInfo& entry : map->GetLayerMapInfoList())
            if (!entry.tool)
                return false;
        for (const ColorMapInfo& entry : map->GetColorMapInfoList())
            if (!entry.tool)
                return false;
    }
    return true;
}

// Relies on NamesAllTools having returned true: entries and their tools are used untested. The
// inner argument must match the list passed in, because the flag column alone records which loop
// kind a row belongs to.
void WriteSizeRules(DBConnect& conn, const MapsOfPatternLoopAndToolPtr& rules, int64_t ruleID, bool inner)
{
    if (!rules)
        return;
    for (const MapOfPatternLoopAndToolPtr& entry : *rules)
        conn.ExecuteModify(Insert(SizeRuleTable, {SqlText::Id(entry->GetID()), SqlText::Id(ruleID),
                                                  SqlText::Real(entry->GetWidthRange_of_loop()),
                                                  SqlText::Real(entry->GetHeightRange_of_loop()),
                                                  SqlText::Id(entry->GetToolInstance()->GetID()), Flag(inner)}),
                           0);
}

// Clears the entries and then the list's own flag. The entries need no null test, as a rule that
// gets this far has passed NamesAllTools.
void ClearFlags(const MapsOfPatternLoopAndToolPtr& rules)
{
    if (!rules)
        return;
    for (const MapOfPatternLoopAndToolPtr& entry : *rules)
        entry->SetModified(0);
    rules->SetModified(0);
}

} // namespace

bool ConfigItemWriter::SaveToolAssignConfigItem(const DBConnectPtr& conn, const ToolAssignmentRulePtr& rule, int transaction)
{
    if (!HasConfiguration(rule.get(), "tool"))
        return false;
    // Tested before Run, whose first statement deletes the earlier rule, so a refused rule leaves
    // the stored one in place.
    if (!NamesAllTools(*rule)) {
        Warn("The expert library refused a tool rule whose default tools or size rules or drawing map name no tool.");
        return false;
    }
    const int64_t configID = rule->GetParentID();
    const std::string ruleID = SqlText::Id(rule->GetID());
    // Kept in one pointer so that the rows written below and the flags cleared after the save
    // belong to the same list.
    const ToolInstanceListPtr tools = rule->GetToolInstanceList();
    const bool done = Run(conn, transaction, "tool rule", [&] {
        // The rows of the earlier rule (size rules, map entries, tools and their values)
        // cascade from its row.
        conn->ExecuteModify(DeleteBy(ToolInfoTable, "paramConfigID", configID), 0);
        // The rule row comes before the rows that carry its id, since they depend on it. It names
        // the default tools by id although the tool rows are written last.
        conn->ExecuteModify(Insert(ToolInfoTable, {ruleID, SqlText::Id(configID),
                                                   SqlText::Id(rule->GetDefaultTool_4_outerLoop()->GetID()),
                                                   SqlText::Id(rule->GetDefaultTool_4_innerLoop()->GetID()),
                                                   Int(rule->GetDxfLayerToolMapType())}),
                            0);
        WriteSizeRules(*conn, rule->GetToolAssignRules_4_innerLoop(), rule->GetID(), true);
        WriteSizeRules(*conn, rule->GetToolAssignRules_4_outerLoop(), rule->GetID(), false);
        if (const DxfLayerToolMapPtr map = rule->GetDxfLayerToolMap()) {
            for (const LayerMapInfo& entry : map->GetLayerMapInfoList())
                conn->ExecuteModify(Insert(LayerMapTable, {SqlText::Text(entry.layerName),
                                                           SqlText::Id(entry.tool->GetID()), ruleID}),
                                    0);
            for (const ColorMapInfo& entry : map->GetColorMapInfoList())
                conn->ExecuteModify(
                    Insert(ColorMapTable, {Int(entry.colorIndex), SqlText::Id(entry.tool->GetID()), ruleID}), 0);
        }
        // This return leaves the lambda only. The rows written so far remain part of the save, and
        // the code after Run goes on as usual.
        if (!tools)
            return;
        for (const ToolInstancePtr& tool : *tools) {
            if (!tool)
                continue;
            // The tool row precedes its value rows, which carry the tool's id. A tool without a
            // value list still gets its own row.
            conn->ExecuteModify(ToolRow(*tool, rule->GetID()), 0);
            const ConditionValueInfoListPtr values = tool->GetCondValList();
            if (!values)
                continue;
            // A value without a condition type is stored with type id -1 instead of being dropped;
            // a null value gets no row.
            for (const ConditionValueInfoPtr& value : *values)
                if (value)
                    conn->ExecuteModify(
                        Insert(CondValTable, {SqlText::Id(value->GetID()), SqlText::Id(tool->GetID()),
                                              SqlText::Id(value->GetCondType() ? value->GetCondType()->GetID() : -1),
                                              SqlText::Text(value->GetStrValue(0))}),
                        0);
        }
    });
    if (!done)
        return false;
    // Flags are cleared only after Run has succeeded, so a failed save leaves the rule marked as
    // it was.
    ClearFlags(rule->GetToolAssignRules_4_innerLoop());
    ClearFlags(rule->GetToolAssignRules_4_outerLoop());
    if (tools) {
        for (const ToolInstancePtr& tool : *tools)
            if (tool)
                tool->SetModified(0);
        tools->SetModified(0);
    }
    rule->SetModified(0);
    return true;
}

bool ConfigItemWriter::CheckData_of_toolAssignInfo(const DBConnectPtr& conn)
{
    // The configurations to repair are collected first and filled in afterwards within one Run, so
    // one failure undoes the whole repair. If only 2 of the configurations 1, 2 and 3 has a rule
    // row, the list becomes 1 and 3 and two rules are added; a second call then finds nothing to
    // do.
    std::vector<int64_t> missing;
    for (const Row& config : ReadRows(conn, std::string("select id from ") + ConfigTable + " order by rowid;")) {
        const int64_t configID = IntAt(*config, 0);
        if (ReadRows(conn, SelectBy(ToolInfoTable, "paramConfigID", configID)).empty())
            missing.push_back(configID);
    }
    if (missing.empty())
        return true;
    return Run(conn, 1, "tool rule repair", [&] {
        for (int64_t configID : missing) {
            const int64_t ruleID = static_cast<int64_t>(RandomGen::genrand64_int63());
            const ToolInstancePtr tool = RuleDefaults::DefaultTool();
            // Each repaired configuration gets a tool with an id of its own. The generator yields
            // 63-bit values, so the cast to a signed id cannot turn negative or hit -1.
            tool->SetID(static_cast<int64_t>(RandomGen::genrand64_int63()));
            const std::string toolID = SqlText::Id(tool->GetID());
            // The same tool id fills both the outer and the inner default column.
            conn->ExecuteModify(
                Insert(ToolInfoTable, {SqlText::Id(ruleID), SqlText::Id(configID), toolID, toolID, Int(DXF_MAP_NONE)}), 0);
            conn->ExecuteModify(ToolRow(*tool, ruleID), 0);
        }
    });
}

} // namespace Quorvant
