// ConfigItemLoader: the tool rule.
#include "expertlib/ConfigItemLoader.h"

#include "dbwrapper/SqlText.h"
#include "expertlib/ExpLibStore.h"
#include "expertlib/RuleDefaults.h"

namespace Quorvant {

using namespace ExpLibStore;

namespace {

// Takes a column past the end of the row, an absent field and an empty text all as null. The tool
// query relies on it to recognise a tool that has no condition values.
bool IsNull(const DBFieldList& row, size_t column)
{
    return column >= row.size() || !row[column] || row[column]->GetFieldVal().IsEmpty();
}

// The tools of the rule with their values: one query joining every tool to its values, in
// the tools' stored order and each tool's values in theirs.
ToolInstanceListPtr LoadToolInstanceList(const DBConnectPtr& conn, int64_t ruleID, const ConditionTypeListPtr& condTypes)
{
    // The left join keeps a tool without values as one row whose value columns are null; an inner
    // join would lose it. The value columns are read at 7, 8 and 9, directly after the seven
    // columns of the tool table, so a column added to that table shifts them. Ordering by the
    // tool's rowid first keeps the rows of one tool together, which the grouping below depends on.
    const std::string sql = std::string("select t.*, v.id, v.condTypeID, v.value from ") + ToolTable + " t left join " +
                            CondValTable + " v on v.toolInstanceID = t.id where t.toolAssignInfoID = " +
                            SqlText::Id(ruleID) + " order by t.rowid, v.rowid;";
    ToolInstanceListPtr tools(new ToolInstanceList);
    ToolInstancePtr tool;
    for (const Row& row : ReadRows(conn, sql)) {
        const DBFieldList& r = *row;
        const int64_t toolID = IntAt(r, 0);
        // A change of id starts a new tool. Rows with tool ids 4, 4, 9 give two tools, the first
        // collecting the values of two rows. The tool's own columns are taken from its first row.
        if (!tool || tool->GetID() != toolID) {
            tool.reset(new ToolInstance(TextAt(r, 2), static_cast<TOOL_TYPE>(Int32At(r, 3)), RealAt(r, 5),
                                        static_cast<COLORREF>(IntAt(r, 4)),
                                        ConditionValueInfoListPtr(new ConditionValueInfoList),
                                        static_cast<CutOffsetType>(Int32At(r, 6))));
            tool->SetID(toolID);
            tool->SetModified(0);
            tool->GetCondValList()->SetModified(0);
            tools->push_back(tool);
        }
        // Tested after the tool has been added, so that a tool without values still ends up in the
        // list.
        if (IsNull(r, 7))
            continue;
        // A value of a type the machine no longer has is dropped (and gone after the next save).
        const ConditionTypePtr type = condTypes ? condTypes->GetItemByID(IntAt(r, 8)) : ConditionTypePtr();
        if (!type)
            continue;
        ConditionValueInfoPtr value(new ConditionValueInfo);
        value->SetID(IntAt(r, 7));
        value->SetCondType(type);
        value->SetCondValue(TextAt(r, 9), 0);
        value->SetModified(0);
        tool->GetCondValList()->push_back(value);
    }
    tools->SetModified(0);
    return tools;
}

MapsOfPatternLoopAndToolPtr LoadMapsOfPatternLoopAndTool(const DBConnectPtr& conn, int64_t ruleID,
                                                         const ToolInstanceList& tools, bool forInnerLoop)
{
    const std::string sql = std::string("select * from ") + SizeRuleTable + " where toolAssignInfoID = " +
                            SqlText::Id(ruleID) + " and forInnerLoop = " + Flag(forInnerLoop) + " order by rowid;";
    MapsOfPatternLoopAndToolPtr rules(new MapsOfPatternLoopAndTool);
    for (const Row& row : ReadRows(conn, sql)) {
        const DBFieldList& r = *row;
        // The constructor takes the columns out of stored order: 5, then 2, 3 and 4. The tool is
        // looked up in the list passed in, so the size rule refers to a tool of the same
        // assignment rule.
        MapOfPatternLoopAndToolPtr rule(
            new MapOfPatternLoopAndTool(NonZero(r, 5), RealAt(r, 2), RealAt(r, 3), tools.GetToolByID(IntAt(r, 4))));
        rule->SetID(IntAt(r, 0));
        rule->SetModified(0);
        rules->push_back(rule);
    }
    rules->SetModified(0);
    return rules;
}

// Fills the layer and the colour list from two tables of the same shape: the key, a layer name or
// a colour number, in column 0 and the tool id in column 1. Entries keep their stored order, and
// repeated keys are not merged here.
DxfLayerToolMapPtr LoadDxfLayerToolMap(const DBConnectPtr& conn, int64_t ruleID, const ToolInstanceList& tools)
{
    DxfLayerToolMapPtr map(new DxfLayerToolMap);
    std::vector<LayerMapInfo> layers;
    for (const Row& row : ReadRows(conn, SelectBy(LayerMapTable, "toolAssignInfoID", ruleID)))
        layers.push_back({TextAt(*row, 0), tools.GetToolByID(IntAt(*row, 1))});
    map->SetLayerMapInfoList(std::move(layers));
    std::vector<ColorMapInfo> colours;
    for (const Row& row : ReadRows(conn, SelectBy(ColorMapTable, "toolAssignInfoID", ruleID)))
        colours.push_back({Int32At(*row, 0), tools.GetToolByID(IntAt(*row, 1))});
    map->SetColorMapInfoList(std::move(colours));
    return map;
}

} // namespace

ToolAssignmentRulePtr ConfigItemLoader::LoadToolAssignConfigItem(const DBConnectPtr& conn, int64_t configID,
                                                                 const ConditionTypeListPtr& condTypes)
{
    const Rows rows = ReadRows(conn, SelectBy(ToolInfoTable, "paramConfigID", configID));
    if (rows.empty())
        return RuleDefaults::ToolRule(configID);
    const DBFieldList& info = *rows.back();
    // From here on everything is selected by the id of this last row. If a configuration has rule
    // rows 3 and 8, the tools and maps stored under 3 are not read.
    const int64_t ruleID = IntAt(info, 0);
    // The tools have to be loaded first, because the default tools, size rules and layer and
    // colour entries below are stored as tool ids and resolved against this list.
    const ToolInstanceListPtr tools = LoadToolInstanceList(conn, ruleID, condTypes);
    const ToolInstancePtr outer = tools->GetToolByID(IntAt(info, 2));
    const ToolInstancePtr inner = tools->GetToolByID(IntAt(info, 3));
    const MapsOfPatternLoopAndToolPtr innerRules = LoadMapsOfPatternLoopAndTool(conn, ruleID, *tools, true);
    const MapsOfPatternLoopAndToolPtr outerRules = LoadMapsOfPatternLoopAndTool(conn, ruleID, *tools, false);
    // The constructor takes each default tool followed by its size rules, the outer pair before
    // the inner pair.
    ToolAssignmentRulePtr rule(new ToolAssignmentRule(tools, outer, outerRules, inner, innerRules,
                                                      static_cast<DxfLayerToolMapType>(Int32At(info, 4)),
                                                      LoadDxfLayerToolMap(conn, ruleID, *tools)));
    rule->SetID(ruleID);
    rule->SetParentID(configID);
    rule->SetModified(0);
    return rule;
}

} // namespace Quorvant
