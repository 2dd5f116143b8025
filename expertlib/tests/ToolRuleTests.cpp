// The tool rule: tools and their condition values, size rules and their choice, the drawing
// map, Clone and IsModified, and the storage with the repair of configurations without a rule.
#include "ExpLibFixture.h"

#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ConfigItemWriter.h"
#include "expertlib/RuleDefaults.h"
#include "utility/DebugWarner.h"

#include <functional>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The configuration id that SampleRule sets as parent and ToolRuleStore::Load reads back; the two
// have to agree for a saved sample to be found again.
constexpr int64_t kToolConfig = 7001;

// Builds a new type object on each call, even for the same name, so a test that expects a value to
// match a type has to pass on the same pointer.
ConditionTypePtr CondType(const char* name, tagBasicDataType dataType,
                          tagCondCategoryType category = COND_CATEGORY_CUT)
{
    return ConditionTypePtr(new ConditionType(name, category, dataType, ""));
}

// The type goes in before the text, because SetCondValue reads the text by the type's data type.
// The 0 marks the text as the stored form, not the translated one.
ConditionValueInfoPtr Value(const ConditionTypePtr& type, const char* text)
{
    ConditionValueInfoPtr value(new ConditionValueInfo);
    value->SetCondType(type);
    value->SetCondValue(text, 0);
    return value;
}

// Gives each tool its own empty value list, so a value pushed into one tool does not turn up in
// another.
ToolInstancePtr Tool(const std::string& name, double width = 0.2)
{
    return ToolInstancePtr(new ToolInstance(name, TOOL_TYPE_DEFAULT, width, RGB(1, 2, 3),
                                            ConditionValueInfoListPtr(new ConditionValueInfoList), CUT_OFFSET_CUT_ON));
}

// Without the last two arguments the rule has no tool and counts as an outer rule, which is enough
// for tests that only compare sizes.
MapOfPatternLoopAndToolPtr SizeRule(double w, double h, ToolInstancePtr tool = ToolInstancePtr(), bool inner = false)
{
    return MapOfPatternLoopAndToolPtr(new MapOfPatternLoopAndTool(inner, w, h, std::move(tool)));
}

TEST(ConditionValue, TextFormsByDataType)
{
    // With translated 0 the text is read in its stored form, with 1 as the text shown to the user.
    // For a boolean the two differ: "1" is true when stored, but as shown text only the exact
    // "Yes" is, so "yes" and "1" both end up as "0".
    struct Case {
        tagBasicDataType type;
        const char* text;
        int translated;
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {BDT_STRING, "O'Brien", 0, "O'Brien", "O'Brien"}, {BDT_INT, "12abc", 0, "12", "12"},
        {BDT_DOUBLE, "1.23456", 0, "1.235", "1.235"},     {BDT_BOOL, "1", 0, "1", "Yes"},
        {BDT_BOOL, "0", 0, "0", "No"},                   {BDT_BOOL, "Yes", 1, "1", "Yes"},
        {BDT_BOOL, "yes", 1, "0", "No"},                  {BDT_BOOL, "1", 1, "0", "No"},
    };
    for (const Case& c : cases) {
        ConditionValueInfo value;
        value.SetCondType(CondType("c", c.type));
        value.SetCondValue(c.text, c.translated);
        // Argument 0 asks for the stored form, 1 for the shown one. They differ only for booleans;
        // a double has three decimals in both, so 1.23456 gives 1.235 either way.
        EXPECT_EQ(value.GetStrValue(0), c.stored) << c.text;
        EXPECT_EQ(value.GetStrValue(1), c.shown) << c.text;
    }
    ConditionValueInfo boolean;
    boolean.SetCondType(CondType("b", BDT_BOOL));
    boolean.SetCondValue("Yes", 1);
    EXPECT_EQ(boolean.GetCondVal().vt(), VT_BOOL);
    EXPECT_EQ(boolean.GetCondVal().ToBoolValue(), 1);

    // A data type outside the four: empty text, and the value stays.
    ConditionValueInfo odd;
    // The value needs a valid type first, so that 42 is in place. The data type is then changed
    // through the type the value holds, and the later "5" must not replace the 42.
    odd.SetCondType(CondType("x", BDT_INT));
    odd.SetCondValue("42", 0);
    odd.GetCondType()->SetCondDataType(static_cast<tagBasicDataType>(7));
    odd.SetCondValue("5", 0);
    EXPECT_EQ(odd.GetStrValue(0), "");
    EXPECT_EQ(odd.GetCondVal().ToInt32(), 42);
}

TEST(ConditionValueList, LookupsCategoriesAndRelinking)
{
    // Collects the warnings that ReplaceCondType raises, so that the test can check both their
    // absence and their text.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scoped(sink);

    ConditionTypeListPtr oldTypes(new ConditionTypeList), newTypes(new ConditionTypeList);
    oldTypes->push_back(CondType("a", BDT_INT, COND_CATEGORY_CUT));
    oldTypes->push_back(CondType("b", BDT_DOUBLE, COND_CATEGORY_DO_PIERCE));
    // The clones stand in the same order as the originals, which matters because ReplaceCondType
    // pairs old and new types by their position.
    for (const auto& t : *oldTypes)
        newTypes->push_back(boost::dynamic_pointer_cast<ConditionType>(t->Clone()));
    ConditionValueInfoList list;
    list.push_back(Value((*oldTypes)[0], "1"));
    list.push_back(Value((*oldTypes)[1], "2.5"));
    list.push_back(Value((*oldTypes)[0], "3"));
    // The values "1" and "3" both have the first type, so the lookup by type could return either;
    // it returns the later one, list[2].
    EXPECT_EQ(list.GetItemByCondType((*oldTypes)[0]->GetID()), list[2]); // the last match
    EXPECT_FALSE(list.GetItemByCondType(12345));
    EXPECT_EQ(list.GetItemByID(list[1]->GetID()), list[1]);
    const auto cut = list.GetByCategoryType(COND_CATEGORY_CUT);
    ASSERT_EQ(cut->size(), 2u);
    EXPECT_EQ((*cut)[0], list[0]); // shared, not copied
    // The selection is a list of its own with a new id, although its entries are the same objects.
    EXPECT_NE(cut->GetID(), list.GetID());

    list.ReplaceCondType(oldTypes, newTypes);
    EXPECT_EQ(list[1]->GetCondType(), (*newTypes)[1]);
    // Only the type link changes: the number stays 2.5 and is written with three decimals.
    EXPECT_EQ(list[1]->GetStrValue(0), "2.500");
    EXPECT_TRUE(sink->Messages().empty());
    // Past the end of a shorter new list: the value keeps its type, with the warning.
    const ConditionTypeListPtr before(new ConditionTypeList(*newTypes));
    // The copy taken above keeps both types while this list shrinks to one. The type at position 1
    // then has no partner, while position 0 still maps to itself.
    newTypes->pop_back();
    const ConditionTypePtr kept = list[1]->GetCondType();
    list.ReplaceCondType(before, newTypes);
    EXPECT_EQ(list[1]->GetCondType(), kept);
    EXPECT_EQ(list[0]->GetCondType(), (*newTypes)[0]);
    ASSERT_FALSE(sink->Messages().empty());
    EXPECT_EQ(sink->LastText(), DebugWarner::Text(ConditionValueInfoList::UnmatchedTypeWarning));

    // This pointer keeps the value alive after the list drops it, so its id can still be used to
    // show that the lookup finds nothing.
    const ConditionValueInfoPtr second = list[1];
    list.DeleteCondVal(second);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(list.GetItemByID(second->GetID()));
}

TEST(ToolList, LookupsDeleteCloneAndModified)
{
    ToolInstanceList tools;
    tools.push_back(Tool("Laser"));
    tools.push_back(Tool("Plasma"));
    tools.push_back(Tool("Laser"));
    tools[0]->GetCondValList()->push_back(Value(CondType("p", BDT_DOUBLE), "3"));
    // Of two tools with the same name the first is returned, unlike the lookup of values by type,
    // where the last one wins. Names are compared with case.
    EXPECT_EQ(tools.GetToolByName("Laser"), tools[0]);
    EXPECT_FALSE(tools.GetToolByName("laser"));
    EXPECT_EQ(tools.GetToolByID(tools[1]->GetID()), tools[1]);

    // Copies share the value list; Clone clones it.
    ToolInstance copy(*tools[0]);
    EXPECT_EQ(copy.GetCondValList(), tools[0]->GetCondValList());
    // A copy also keeps the id, so an id alone cannot tell it from its original; a clone gets a
    // new one.
    EXPECT_EQ(copy.GetID(), tools[0]->GetID());
    auto clone = boost::dynamic_pointer_cast<ToolInstanceList>(tools.Clone());
    ASSERT_EQ(clone->size(), 3u);
    EXPECT_NE((*clone)[0]->GetID(), tools[0]->GetID());
    EXPECT_NE((*clone)[0]->GetCondValList(), tools[0]->GetCondValList());
    EXPECT_EQ((*clone)[0]->GetCondValList()->size(), 1u);
    EXPECT_EQ((*clone)[0]->GetToolName(), "Laser");

    // The flags of the tools and of the list are cleared separately, since the list also reports a
    // modified tool. Without both steps the check after SetToolWidth could not show that the
    // setter left the flags alone.
    for (const auto& tool : tools)
        tool->SetModified(0);
    tools.SetModified(0);
    tools[1]->SetToolWidth(9.0);
    EXPECT_FALSE(tools.IsModified()); // a setter alone marks nothing
    tools[1]->SetModified(1);
    EXPECT_TRUE(tools.IsModified());

    // The id is read before the deletion so that it can be used again: the second call finds no
    // such tool and must leave the other two in place.
    const int64_t plasma = tools[1]->GetID();
    tools.DeleteToolByID(plasma);
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[1]->GetToolName(), "Laser");
    tools.DeleteToolByID(plasma);
    EXPECT_EQ(tools.size(), 2u);
}

// A rule fits when the loop exceeds neither its width nor its height by 0.0001 or more. Among the
// fitting rules the first one stays chosen until a later one is smaller in both width and height.
TEST(SizeRules, ChoiceByLoopSize)
{
    struct Case {
        std::vector<std::pair<double, double>> rules;
        double w, h;
        int expected; // index of the chosen rule, -1 for none
    };
    // In the fourth case a 40 x 40 loop fits all three rules. 50 x 200 is narrower than 100 x 100
    // but higher, so it does not take over; 60 x 60 is smaller in both and wins, index 2.
    const Case cases[] = {
        {{{100, 50}, {80, 80}}, 60, 40, 0},           // the later is not lower: the first stays
        {{{100, 100}, {80, 80}}, 60, 40, 1},          // strictly smaller in both
        {{{80, 80}, {100, 100}}, 60, 40, 0},          // ... wherever it stands
        {{{100, 100}, {50, 200}, {60, 60}}, 40, 40, 2},
        {{{100, 100}, {100, 50}}, 10, 10, 0},         // equal widths: the first stays
        {{{100, 100}}, 100, 100, 0},                  // exactly at the limit
        {{{100, 100}}, 100.00009, 50, 0},             // less than 0.0001 beyond it
        {{{100, 100}}, 100.0001, 50, -1},
        {{{100, 100}}, 100.0002, 50, -1},
        {{}, 1, 1, -1},
    };
    for (const Case& c : cases) {
        MapsOfPatternLoopAndTool rules;
        // The rules are added in the order of the table, so the expected index also names the
        // object that the choice has to return.
        for (const auto& [w, h] : c.rules)
            rules.push_back(SizeRule(w, h));
        const auto chosen = rules.GetToolAssignRule_byLoopSize(c.w, c.h);
        if (c.expected < 0)
            EXPECT_FALSE(chosen) << c.w;
        else
            EXPECT_EQ(chosen, rules[static_cast<size_t>(c.expected)]) << c.w << " x " << c.h;
    }
}

// The selection by tool is a new list that holds the same rule objects, so an edit made through it
// reaches the full list.
TEST(SizeRules, ByToolSharesTheRules)
{
    const ToolInstancePtr a = Tool("A"), b = Tool("B");
    MapsOfPatternLoopAndTool rules;
    rules.push_back(SizeRule(1, 1, a));
    rules.push_back(SizeRule(2, 2, b));
    rules.push_back(SizeRule(3, 3, a));
    // Tool a has the rules at positions 0 and 2, so the second entry of the selection is rules[2].
    const auto byA = rules.GetRules_byTool(a);
    ASSERT_EQ(byA->size(), 2u);
    EXPECT_EQ((*byA)[1], rules[2]);
    (*byA)[0]->SetWidthRange_of_loop(7);
    EXPECT_EQ(rules[0]->GetWidthRange_of_loop(), 7);
    EXPECT_EQ(rules.GetToolAssignRule_byID(rules[1]->GetID()), rules[1]);
    // This removes the only rule of tool b. The selection for b is then an empty list, not a null
    // pointer, so callers can go through it without a check.
    rules.DeleteToolAssignRule_byID(rules[1]->GetID());
    EXPECT_EQ(rules.size(), 2u);
    EXPECT_TRUE(rules.GetRules_byTool(b)->empty());
}

// A name may occur more than once in the map: the lookup then returns the first entry, and a
// deletion removes just that one. A lookup without a match gives a null pointer.
TEST(DxfMap, EntriesByNameColourAndTool)
{
    const ToolInstancePtr a = Tool("A"), b = Tool("B");
    DxfLayerToolMap map;
    map.AddLayerMapInfo({"CUT", a});
    map.AddLayerMapInfo({"CUT", b});
    map.AddColorMapInfo({7, b});
    ASSERT_NE(map.GetLayerMapInfo("CUT"), nullptr);
    EXPECT_EQ(map.GetLayerMapInfo("CUT")->tool, a);
    EXPECT_EQ(map.GetLayerMapInfo("cut"), nullptr);
    map.GetColorMapInfo(7)->tool = a; // edits through the pointer change the map
    EXPECT_EQ(map.GetColorMapInfoList()[0].tool, a);
    EXPECT_EQ(map.GetColorMapInfo(8), nullptr);
    // The search by tool also finds the second "CUT" entry, which the lookup by name cannot reach
    // while the first one stands before it.
    EXPECT_EQ(map.GetLayerMapInfos_byTool(b).size(), 1u);
    map.DeleteLayerMapInfo("CUT");
    ASSERT_EQ(map.GetLayerMapInfoList().size(), 1u);
    // Tool a's entry stood first and is gone; the second "CUT" entry remains.
    EXPECT_EQ(map.GetLayerMapInfoList()[0].tool, b);
    map.DeleteColorMapInfo(7);
    EXPECT_TRUE(map.GetColorMapInfoList().empty());
}

// A rule of two tools, inner and outer size rules and both kinds of map entries.
ToolAssignmentRulePtr SampleRule(const ConditionTypeList& types)
{
    ToolInstanceListPtr tools(new ToolInstanceList);
    tools->push_back(Tool("Fine", 0.1));
    tools->push_back(Tool("O'Coarse", 0.3));
    // The types take the texts in turn, and the values go to the two tools alternately. With the
    // four types of ToolRuleStore, "Fine" gets "it's" and "1", and "O'Coarse" gets "12" and
    // "1.23456". With no types both value lists stay empty. The apostrophes test the quoting in
    // the SQL text.
    const char* texts[] = {"it's", "12", "1", "1.23456"};
    for (size_t i = 0; i < types.size(); ++i)
        (*tools)[i % 2]->GetCondValList()->push_back(Value(types[i], texts[i % 4]));
    // Inner and outer rules are kept in separate lists, and each rule also carries the flag
    // itself, so the true below has to go with the inner list.
    MapsOfPatternLoopAndToolPtr outer(new MapsOfPatternLoopAndTool), inner(new MapsOfPatternLoopAndTool);
    outer->push_back(SizeRule(500, 400, (*tools)[1]));
    inner->push_back(SizeRule(10, 10, (*tools)[0], true));
    inner->push_back(SizeRule(20, 5, (*tools)[1], true));
    DxfLayerToolMapPtr map(new DxfLayerToolMap);
    map->AddLayerMapInfo({"O'Brien", (*tools)[1]});
    map->AddLayerMapInfo({"INNER", (*tools)[0]});
    map->AddColorMapInfo({3, (*tools)[0]});
    // The outer default and its rules come before the inner ones. The defaults are different
    // tools, "O'Coarse" outside and "Fine" inside, so a mix-up of the two would show in the tests.
    ToolAssignmentRulePtr rule(
        new ToolAssignmentRule(tools, (*tools)[1], outer, (*tools)[0], inner, DXF_MAP_BY_LAYER, map));
    // The writer refuses a rule whose parent is -1, so the sample needs a configuration before it
    // can be saved.
    rule->SetParentID(kToolConfig);
    return rule;
}

// The clone has tools of its own, so each reference has to move from an old tool to the new one.
// The match goes by name, and the checks compare pointers with the clone's own list.
TEST(ToolRule, CloneRelinksByNameAndKeepsTheParent)
{
    ConditionTypeList types;
    types.push_back(CondType("s", BDT_STRING));
    const ToolAssignmentRulePtr rule = SampleRule(types);
    // The new outer rule points to the third tool, but as that one is also called "Fine", its
    // clone points to tools[0].
    rule->GetToolInstanceList()->push_back(Tool("Fine")); // a repeated name links to the first
    rule->GetToolAssignRules_4_outerLoop()->push_back(SizeRule(1, 1, rule->GetToolInstanceList()->back()));
    auto clone = boost::dynamic_pointer_cast<ToolAssignmentRule>(rule->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), rule->GetID());
    EXPECT_EQ(clone->GetParentID(), kToolConfig);
    EXPECT_EQ(clone->GetDxfLayerToolMapType(), DXF_MAP_BY_LAYER);
    const ToolInstanceList& tools = *clone->GetToolInstanceList();
    ASSERT_EQ(tools.size(), 3u);
    EXPECT_EQ(clone->GetDefaultTool_4_outerLoop(), tools[1]);
    EXPECT_EQ(clone->GetDefaultTool_4_innerLoop(), tools[0]);
    EXPECT_EQ((*clone->GetToolAssignRules_4_innerLoop())[1]->GetToolInstance(), tools[1]);
    EXPECT_TRUE((*clone->GetToolAssignRules_4_innerLoop())[1]->IsForInnerLoop());
    EXPECT_EQ((*clone->GetToolAssignRules_4_outerLoop())[1]->GetToolInstance(), tools[0]);
    EXPECT_EQ(clone->GetDxfLayerToolMap()->GetLayerMapInfo("O'Brien")->tool, tools[1]);
    EXPECT_EQ(clone->GetDxfLayerToolMap()->GetColorMapInfo(3)->tool, tools[0]);
    EXPECT_NE(clone->GetDxfLayerToolMap(), rule->GetDxfLayerToolMap());
    EXPECT_TRUE(clone->IsModified());
}

// IsModified of the rule also covers its tools and its size rules. A new map kind, tool width or
// default tool does not mark anything by itself; whoever makes the edit has to set the flag.
TEST(ToolRule, ModifiedByToolListAndSizeRulesOnly)
{
    ConditionTypeList types;
    const ToolAssignmentRulePtr rule = SampleRule(types);
    // Each tool, each size rule, each list and the rule itself has a flag, and all of them are
    // cleared here so that a later true can come only from the flag set just before it.
    for (const auto& tool : *rule->GetToolInstanceList())
        tool->SetModified(0);
    for (const auto& rules : {rule->GetToolAssignRules_4_innerLoop(), rule->GetToolAssignRules_4_outerLoop()}) {
        for (const auto& entry : *rules)
            entry->SetModified(0);
        rules->SetModified(0);
    }
    rule->GetToolInstanceList()->SetModified(0);
    rule->SetModified(0);
    rule->SetDxfLayerToolMapType(DXF_MAP_BY_COLOR);
    rule->GetToolInstanceList()->front()->SetToolWidth(5);
    rule->SetDefaultTool_4_outerLoop(rule->GetToolInstanceList()->front());
    EXPECT_FALSE(rule->IsModified());
    rule->GetToolInstanceList()->front()->SetModified(1);
    EXPECT_TRUE(rule->IsModified());
    // The tool's flag is cleared again, so the next true can come only from the size rule.
    rule->GetToolInstanceList()->front()->SetModified(0);
    (*rule->GetToolAssignRules_4_outerLoop())[0]->SetModified(1);
    EXPECT_TRUE(rule->IsModified());
}

// Runs the save and load tests against a database and counts the rows that each test adds to the
// tables of the tool rule.
class ToolRuleStore : public ExpLibTest {
protected:
    ToolRuleStore()
    {
        // The order fits the texts in SampleRule: "it's" for the string, "12" for the integer, "1"
        // for the boolean and "1.23456" for the double.
        for (auto [name, type] : {std::pair{"Gas", BDT_STRING}, {"Passes", BDT_INT}, {"Assist", BDT_BOOL},
                                  {"Power", BDT_DOUBLE}})
            m_types->push_back(CondType(name, type));
    }

    void SetUp() override
    {
        // The base set-up runs before the counting, so rows it may create belong to the starting
        // count and not to what the test added.
        ExpLibTest::SetUp();
        for (const char* table : kTables)
            m_before[table] = Rows(table);
    }

    // Loaded values are linked to the types in m_types, so tests can compare the type pointers
    // directly.
    ToolAssignmentRulePtr Load() { return ConfigItemLoader::LoadToolAssignConfigItem(Exp(), kToolConfig, m_types); }
    // The rows added since the test began.
    int64_t Added(const char* table) { return Rows(table) - m_before[table]; }

    // Only tables named here have a starting count. For another name, m_before would supply 0 and
    // Added would return all the rows of the table.
    static constexpr const char* kTables[] = {"expLib_toolAssignInfo", "expLib_toolInstance",
                                              "expLib_toolInstance_condVal", "expLib_toolAssignRule",
                                              "expLib_dxfLayerToolMap", "expLib_dxfColorToolMap"};
    std::map<std::string, int64_t> m_before;

    ConditionTypeListPtr m_types{new ConditionTypeList};
};

TEST_F(ToolRuleStore, RoundTripLinksEveryReferenceToTheToolList)
{
    const ToolAssignmentRulePtr saved = SampleRule(*m_types);
    // A value of a type the machine lacks is dropped on load.
    saved->GetToolInstanceList()->front()->GetCondValList()->push_back(Value(CondType("Gone", BDT_INT), "5"));
    (*saved->GetToolInstanceList())[1]->SetToolType(static_cast<TOOL_TYPE>(4));
    // The tool type was set to a bare 4 above, and the number has to come back unchanged. A
    // successful save also clears the modified flag of the rule.
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), saved, 1));
    EXPECT_FALSE(saved->IsModified());

    const ToolAssignmentRulePtr rule = Load();
    EXPECT_EQ(rule->GetID(), saved->GetID());
    EXPECT_EQ(rule->GetParentID(), kToolConfig);
    // A rule read from storage starts unmodified, unlike the default that is built when no rule is
    // stored.
    EXPECT_FALSE(rule->IsModified());
    EXPECT_EQ(rule->GetDxfLayerToolMapType(), DXF_MAP_BY_LAYER);
    const ToolInstanceList& tools = *rule->GetToolInstanceList();
    ASSERT_EQ(tools.size(), 2u);
    EXPECT_EQ(tools[0]->GetID(), (*saved->GetToolInstanceList())[0]->GetID());
    EXPECT_EQ(tools[1]->GetToolName(), "O'Coarse");
    EXPECT_EQ(tools[1]->GetToolType(), 4);
    EXPECT_DOUBLE_EQ(tools[1]->GetToolWidth(), 0.3);
    EXPECT_EQ(tools[1]->GetToolColor(), RGB(1, 2, 3));
    EXPECT_EQ(tools[1]->GetCutOffsetType(), CUT_OFFSET_CUT_ON);
    // The very objects of the tool list.
    EXPECT_EQ(rule->GetDefaultTool_4_outerLoop(), tools[1]);
    // Pointers are compared, not names or ids, because an edit to a tool in the list has to be
    // seen through each reference to it.
    EXPECT_EQ(rule->GetDefaultTool_4_innerLoop(), tools[0]);
    ASSERT_EQ(rule->GetToolAssignRules_4_innerLoop()->size(), 2u);
    EXPECT_EQ((*rule->GetToolAssignRules_4_innerLoop())[1]->GetToolInstance(), tools[1]);
    EXPECT_TRUE((*rule->GetToolAssignRules_4_innerLoop())[0]->IsForInnerLoop());
    EXPECT_DOUBLE_EQ((*rule->GetToolAssignRules_4_innerLoop())[1]->GetHeightRange_of_loop(), 5);
    ASSERT_EQ(rule->GetToolAssignRules_4_outerLoop()->size(), 1u);
    EXPECT_FALSE((*rule->GetToolAssignRules_4_outerLoop())[0]->IsForInnerLoop());
    const DxfLayerToolMapPtr map = rule->GetDxfLayerToolMap();
    ASSERT_EQ(map->GetLayerMapInfoList().size(), 2u);
    EXPECT_EQ(map->GetLayerMapInfoList()[0].layerName, "O'Brien");
    EXPECT_EQ(map->GetLayerMapInfo("O'Brien")->tool, tools[1]);
    EXPECT_EQ(map->GetColorMapInfo(3)->tool, tools[0]);

    // Values of all four data types, in stored order; the float keeps three decimals.
    const ConditionValueInfoList& fine = *tools[0]->GetCondValList();
    // Three values were saved with this tool, but the one of type "Gone" has no match in m_types,
    // which leaves two.
    ASSERT_EQ(fine.size(), 2u);
    EXPECT_EQ(fine[0]->GetStrValue(0), "it's");
    EXPECT_EQ(fine[0]->GetCondType(), (*m_types)[0]);
    EXPECT_EQ(fine[1]->GetStrValue(1), "Yes");
    const ConditionValueInfoList& coarse = *tools[1]->GetCondValList();
    ASSERT_EQ(coarse.size(), 2u);
    EXPECT_EQ(coarse[0]->GetStrValue(0), "12");
    EXPECT_EQ(coarse[1]->GetStrValue(0), "1.235");
    // The rounding affects the number itself and not only its text: 1.23456 went in and 1.235
    // comes out.
    EXPECT_DOUBLE_EQ(coarse[1]->GetCondVal().ToDouble(), 1.235);
}

// A loaded rule keeps its id, and saving it again replaces the earlier rows instead of adding to
// them.
TEST_F(ToolRuleStore, SavingTwiceLeavesOneSetOfRows)
{
    const ToolAssignmentRulePtr rule = SampleRule(*m_types);
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), rule, 1));
    const ToolAssignmentRulePtr loaded = Load();
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), loaded, 1));
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), loaded, 1));
    // The counts are those of a single sample after three saves: two tools, one value for each of
    // the four types, one outer and two inner size rules, two layers and one colour.
    EXPECT_EQ(Added("expLib_toolAssignInfo"), 1);
    EXPECT_EQ(Added("expLib_toolInstance"), 2);
    EXPECT_EQ(Added("expLib_toolInstance_condVal"), 4);
    EXPECT_EQ(Added("expLib_toolAssignRule"), 3);
    EXPECT_EQ(Added("expLib_dxfLayerToolMap"), 2);
    EXPECT_EQ(Added("expLib_dxfColorToolMap"), 1);
}

TEST_F(ToolRuleStore, LastRuleRowWinsAndMissingToolsLinkNone)
{
    const ToolAssignmentRulePtr rule = SampleRule(*m_types);
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), rule, 1));
    // A second rule row of the configuration, naming no stored tool and map kind 2.
    Exec("insert into expLib_toolAssignInfo values (99, " + SqlText::Id(kToolConfig) + ", 1, 2, 2);");
    // The later of the two rows is taken. Its tool list is empty since the stored tools belong to
    // the first rule, and no default tool is built in their place.
    const ToolAssignmentRulePtr last = Load();
    EXPECT_EQ(last->GetID(), 99);
    EXPECT_EQ(last->GetDxfLayerToolMapType(), DXF_MAP_BY_COLOR);
    EXPECT_TRUE(last->GetToolInstanceList()->empty());
    EXPECT_FALSE(last->GetDefaultTool_4_outerLoop());
    // The writer requires every tool its rows name.
    EXPECT_FALSE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), last, 1));
    // Both rows are still there, so the refused save has neither removed nor added one.
    EXPECT_EQ(Added("expLib_toolAssignInfo"), 2);
}

// With no row for the configuration, the loader builds a rule with one tool that serves as the
// default for both outer and inner loops.
TEST_F(ToolRuleStore, MissingRuleGivesTheDefaultAndRefusals)
{
    const ToolAssignmentRulePtr rule = Load();
    EXPECT_EQ(rule->GetParentID(), kToolConfig);
    ASSERT_EQ(rule->GetToolInstanceList()->size(), 1u);
    const ToolInstancePtr tool = rule->GetToolInstanceList()->front();
    EXPECT_EQ(tool->GetToolName(), "Default Tool");
    // 65280 is 255 * 256, the same number as RGB(0, 255, 0).
    EXPECT_EQ(tool->GetToolColor(), 65280u);
    EXPECT_DOUBLE_EQ(tool->GetToolWidth(), 0.1);
    EXPECT_EQ(rule->GetDefaultTool_4_outerLoop(), tool);
    EXPECT_EQ(rule->GetDefaultTool_4_innerLoop(), tool);
    EXPECT_TRUE(rule->IsModified()); // so that the next save writes it
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), rule, 1));
    // An equal id shows that the saved rule was read, not a second default built by the load.
    EXPECT_EQ(Load()->GetID(), rule->GetID());

    // No configuration, or an empty default: refused, nothing written.
    const ToolAssignmentRulePtr orphan = SampleRule(*m_types);
    orphan->SetParentID(-1);
    EXPECT_FALSE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), orphan, 1));
    const ToolAssignmentRulePtr noDefault = SampleRule(*m_types);
    noDefault->SetDefaultTool_4_innerLoop(ToolInstancePtr());
    EXPECT_FALSE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), noDefault, 1));
    // The rule without an inner default had the same configuration, so had it been written,
    // another id would be loaded here.
    EXPECT_EQ(Load()->GetID(), rule->GetID());
}

// A size rule or map entry without a tool makes the writer refuse the whole rule, and what was
// stored before stays as it was.
TEST_F(ToolRuleStore, AnEntryNamingNoToolIsRefused)
{
    const ToolAssignmentRulePtr stored = SampleRule(*m_types);
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), stored, 1));
    // Each function removes or omits one tool reference: in an inner size rule, an outer size
    // rule, a layer entry and a colour entry.
    const std::function<void(ToolAssignmentRule&)> breaks[] = {
        [](ToolAssignmentRule& r) { (*r.GetToolAssignRules_4_innerLoop())[1]->SetToolInstance(ToolInstancePtr()); },
        [](ToolAssignmentRule& r) { (*r.GetToolAssignRules_4_outerLoop())[0]->SetToolInstance(ToolInstancePtr()); },
        [](ToolAssignmentRule& r) { r.GetDxfLayerToolMap()->AddLayerMapInfo({"Loose", ToolInstancePtr()}); },
        [](ToolAssignmentRule& r) { r.GetDxfLayerToolMap()->AddColorMapInfo({7, ToolInstancePtr()}); },
    };
    for (size_t i = 0; i < std::size(breaks); ++i) {
        // Every round starts from a new sample, so each refusal has exactly one cause.
        const ToolAssignmentRulePtr broken = SampleRule(*m_types);
        breaks[i](*broken);
        EXPECT_FALSE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), broken, 1)) << i;
        EXPECT_EQ(Load()->GetID(), stored->GetID()) << i;
    }
    // Three size rules and two layer entries are those of the stored rule; the refused saves have
    // left no partial rows.
    EXPECT_EQ(Added("expLib_toolAssignRule"), 3);
    EXPECT_EQ(Added("expLib_dxfLayerToolMap"), 2);
}

// The repair goes through the configurations and gives a default rule to those that have none,
// leaving existing rules alone.
TEST_F(ToolRuleStore, RepairAddsRulesOnlyWhereMissing)
{
    AddItem(1, 2, "item");
    AddConfig(11, 1, "with");
    AddConfig(12, 1, "without");
    // Configuration 11 gets its rule here, while 12 stays without one for the repair to find.
    ASSERT_TRUE(ConfigItemWriter::SaveToolAssignConfigItem(Exp(), RuleDefaults::ToolRule(11), 1));
    ASSERT_TRUE(ConfigItemWriter::CheckData_of_toolAssignInfo(Exp()));
    EXPECT_EQ(Count("select count(*) from expLib_toolAssignInfo where paramConfigID = 11;"), 1);
    EXPECT_EQ(Count("select count(*) from expLib_toolAssignInfo where paramConfigID = 12;"), 1);
    EXPECT_EQ(Added("expLib_toolAssignInfo"), 2);
    // Calls the loader directly, because Load reads only kToolConfig.
    const ToolAssignmentRulePtr repaired = ConfigItemLoader::LoadToolAssignConfigItem(Exp(), 12, m_types);
    // This shows that the rule was really stored: a default built by the loader for a missing row
    // would count as modified.
    EXPECT_FALSE(repaired->IsModified());
    ASSERT_EQ(repaired->GetToolInstanceList()->size(), 1u);
    EXPECT_EQ(repaired->GetDefaultTool_4_outerLoop()->GetToolName(), "Default Tool");
    EXPECT_EQ(repaired->GetDefaultTool_4_innerLoop(), repaired->GetDefaultTool_4_outerLoop());
    EXPECT_EQ(repaired->GetDefaultTool_4_outerLoop()->GetCutOffsetType(), CUT_OFFSET_AUTO);
    // Run again: nothing more.
    ASSERT_TRUE(ConfigItemWriter::CheckData_of_toolAssignInfo(Exp()));
    // Both configurations now have a rule with one tool each, so the second run finds nothing to
    // add.
    EXPECT_EQ(Added("expLib_toolAssignInfo"), 2);
    EXPECT_EQ(Added("expLib_toolInstance"), 2);
}

} // namespace
