// Tool choice for the factory loops: drawing map, size rules and defaults in their order, the
// fall-backs of a rule without defaults, and the colour in which a loop is drawn.
#include "support/CutLoopFactory.h"

#include "cutfeature/PatternLoopToolList.h"
#include "cutfeature/PatternLoopToolManager.h"
#include "basedata/LogMgr.h"
#include "options/QVOptionInfo.h"
#include "utility/MessageSink.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Takes the event-log texts for the life of the object; the log is connected again after.
class CapturedEventLog {
public:
    // The hook keeps a pointer to this object, so it has to be replaced before the object goes
    // away. The destructor does that.
    CapturedEventLog()
    {
        MessageSink::SetEventLogHook([this](const std::string& text) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_texts.push_back(text);
        });
    }
    // Connecting the log again replaces the hook that refers to this object; without it a later
    // message would write into a destroyed vector.
    ~CapturedEventLog() { LogMgr::ConnectMessageSink(); }
    // Returns a copy made under the lock, so a test can go through the texts while further
    // messages arrive.
    std::vector<std::string> Texts() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;
};

// Builds a tool whose cutting conditions have the values 100, 200 and so on, each with its own
// integer condition type. With the default of one condition the value is 100, which the assignment
// test looks for as text.
ToolInstancePtr MakeTool(const std::string& name, double width, COLORREF colour, int conditions = 1)
{
    ConditionValueInfoListPtr values = boost::make_shared<ConditionValueInfoList>();
    for (int i = 0; i < conditions; ++i) {
        ConditionValueInfoPtr v = boost::make_shared<ConditionValueInfo>();
        v->SetCondType(boost::make_shared<ConditionType>("Power", COND_CATEGORY_CUT, BDT_INT, ""));
        v->SetCondVal(Variant(int32_t(100 * (i + 1))));
        values->push_back(v);
    }
    return boost::make_shared<ToolInstance>(name, TOOL_TYPE_DEFAULT, width, colour, values, CUT_OFFSET_AUTO);
}

// The rule of the precedence table: tools by name; inner size rules 10 x 10 and 25 x 15;
// an outer size rule 150 x 150; layer entries "CUT2" and "EMPTY" (without tool); colour 3.
struct Rule {
    // Gives the tests the instances by name, so they can compare an assigned tool with its source.
    std::map<std::string, ToolInstancePtr> tools;
    ToolAssignmentRulePtr rule;

    // The contents are the same for every map type, so different results for one loop come from
    // the map type alone.
    explicit Rule(DxfLayerToolMapType mapType)
    {
        ToolInstanceListPtr list = boost::make_shared<ToolInstanceList>();
        for (auto const& [name, width] : std::vector<std::pair<std::string, double>>{
                 {"Outer", 1.0}, {"Inner", 0.5}, {"Layer", 0.2}, {"Colour", 0.3}, {"Small", 0.1}, {"Mid", 0.15},
                 {"Big", 2.0}}) {
            // The green part is derived from the width, 0.5 giving 50 and 2.0 giving 200, so the
            // seven tools have different colours. A width of 2.56 or more would no longer fit into
            // the byte.
            tools[name] = MakeTool(name, width, RGB(10, static_cast<uint8_t>(width * 100), 30));
            list->push_back(tools[name]);
        }
        auto inner = boost::make_shared<MapsOfPatternLoopAndTool>();
        // The larger rule goes in first on purpose: taking the first fit in this order would give
        // a 10 mm circle "Mid", whereas the smallest fitting rule gives "Small".
        inner->push_back(boost::make_shared<MapOfPatternLoopAndTool>(true, 25, 15, tools["Mid"]));
        inner->push_back(boost::make_shared<MapOfPatternLoopAndTool>(true, 10, 10, tools["Small"]));
        auto outer = boost::make_shared<MapsOfPatternLoopAndTool>();
        outer->push_back(boost::make_shared<MapOfPatternLoopAndTool>(false, 150, 150, tools["Big"]));
        auto map = boost::make_shared<DxfLayerToolMap>();
        map->AddLayerMapInfo({"CUT2", tools["Layer"]});
        map->AddLayerMapInfo({"EMPTY", ToolInstancePtr()});
        map->AddColorMapInfo({3, tools["Colour"]});
        // The outer default and its size rules come before the inner pair. Both pairs have the
        // same types, so swapping them would still compile.
        rule = boost::make_shared<ToolAssignmentRule>(list, tools["Outer"], outer, tools["Inner"], inner, mapType, map);
    }
};

// Changes the loop that is passed in and returns it, so it can be used inside a table. Only the
// pattern of node 0 is marked, which is enough for the map to find the loop.
IPatternLoopPtr OnLayer(IPatternLoopPtr loop, const std::string& layer, int colour = 0)
{
    loop->GetPatByNodeIdx(0)->SetLayerName(layer);
    loop->GetPatByNodeIdx(0)->SetColorIndex(colour);
    return loop;
}

// Starts from a new tool at each call, so no name is left over from an earlier assignment.
std::string AssignedName(IPatternLoopPtr const& loop, ToolAssignmentRulePtr const& rule)
{
    PatternLoopToolPtr tool = boost::make_shared<PatternLoopTool>(loop);
    PatternLoopToolManager::AssignLoopTool(tool, rule);
    return tool->GetToolName();
}

TEST(AssignLoopTool, PrecedenceOverTheFactoryLoops)
{
    CutLoopFactory f;
    Rule const byLayer(DXF_MAP_BY_LAYER), byColour(DXF_MAP_BY_COLOR), noMap(DXF_MAP_NONE);
    struct Case {
        const char* name;
        IPatternLoopPtr loop;
        ToolAssignmentRulePtr rule;
        const char* tool;
    };
    // The order is drawing map, then the smallest fitting size rule, then the default. The 20 x 10
    // rectangle misses 10 x 10 but fits 25 x 15 and gets "Mid"; the circle fits 10 x 10 exactly,
    // so the limits are inclusive; 30 x 20 fits neither and gets "Inner". An array is measured by
    // one instance, so a wide grid of small holes still gets "Small".
    std::vector<Case> const cases{
        {"layer hit", OnLayer(f.RectPolygon(), "CUT2"), byLayer.rule, "Layer"},
        {"layer miss: size rule", OnLayer(f.RectPolygon(), "OTHER"), byLayer.rule, "Mid"},
        {"layer miss, no size fits: inner default", OnLayer(f.ObroundPolygon(), "OTHER"), byLayer.rule, "Inner"},
        {"layer letter case counts", OnLayer(f.RectStd(), "cut2"), byLayer.rule, "Mid"},
        {"entry without tool falls through", OnLayer(f.RectPolygon(false), "EMPTY"), byLayer.rule, "Mid"},
        {"colour hit", OnLayer(f.RectStd(false), "CUT2", 3), byColour.rule, "Colour"},
        {"colour miss", OnLayer(f.Circle(), "CUT2", 4), byColour.rule, "Small"},
        {"map kind 0 ignores a matching entry", OnLayer(f.RectPolygon(), "CUT2", 3), noMap.rule, "Mid"},
        {"smallest fitting rule", f.Circle(), noMap.rule, "Small"},
        {"rounded rectangle 30 x 20", f.RoundedRect(), noMap.rule, "Inner"},
        {"open loop", f.OpenPolyline(), noMap.rule, "Mid"},
        {"boundary: outer size rule", f.LBoundary(), noMap.rule, "Big"},
        {"array: one instance decides", f.CircleGrid(), noMap.rule, "Small"},
        {"10 mm holes of a 500 mm grid", f.CircleGrid(5, 25, 25, 20), noMap.rule, "Small"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssignedName(c.loop, c.rule), c.tool);
    }

    // A boundary that no outer rule holds gets the outer default, never an inner tool.
    Rule tight(DXF_MAP_NONE);
    // Lowers the width limit from 150 to 50 and leaves the height at 150: exceeding one of the two
    // is enough to rule a size rule out.
    tight.rule->GetToolAssignRules_4_outerLoop()->at(0)->SetWidthRange_of_loop(50);
    EXPECT_EQ(AssignedName(f.LBoundary(), tight.rule), "Outer");
}

TEST(AssignLoopTool, WritesTheInstanceAndKeepsFlagLoopAndId)
{
    CutLoopFactory f;
    Rule const r(DXF_MAP_NONE);
    IPatternLoopPtr const loop = f.Circle();
    PatternLoopToolPtr tool = boost::make_shared<PatternLoopTool>(loop);
    // Set before the assignment, to show that taking over a tool does not switch a disabled loop
    // on again.
    tool->SetIsToolDiabled(true);
    int64_t const id = tool->GetID();
    // Holding the old list also keeps it alive, so the new list cannot get the same address and
    // make the comparison below meaningless.
    ConditionNodeListPtr const before = tool->GetCondNodeList();
    PatternLoopToolManager::AssignLoopTool(tool, r.rule);

    ToolInstancePtr const small = r.tools.at("Small");
    EXPECT_EQ(tool->GetToolName(), "Small");
    EXPECT_EQ(tool->GetToolWidth(), small->GetToolWidth());
    EXPECT_EQ(tool->GetToolColor(), small->GetToolColor());
    EXPECT_TRUE(tool->GetIsToolDiabled());
    EXPECT_EQ(tool->GetID(), id);
    EXPECT_EQ(tool->GetPatternLoop(), loop);
    EXPECT_NE(tool->GetCondNodeList(), before);
    ASSERT_EQ(tool->GetCondNodeList()->size(), 1u);
    // The integer 100 of the tool arrives as text in the node, which refers to its condition type
    // by id.
    EXPECT_EQ(tool->GetCondNodeList()->at(0)->GetCondVal(), "100");
    EXPECT_EQ(tool->GetCondNodeList()->at(0)->GetCondTypeID(), small->GetCondValList()->at(0)->GetCondType()->GetID());
}

TEST(AssignLoopTool, RuleWithoutDefaultsFallsBackToItsFirstTool)
{
    CutLoopFactory f;
    CapturedEventLog log;
    ToolInstancePtr const only = MakeTool("Only", 0.4, RGB(1, 2, 3));
    ToolInstanceListPtr list = boost::make_shared<ToolInstanceList>();
    list->push_back(only);
    // The map type is "by layer" but the map is empty, there are no size rules and both defaults
    // are null. Each step is passed without a result until the rule's first tool is left.
    auto const rule = boost::make_shared<ToolAssignmentRule>(list, ToolInstancePtr(), boost::make_shared<MapsOfPatternLoopAndTool>(),
                                                             ToolInstancePtr(), boost::make_shared<MapsOfPatternLoopAndTool>(),
                                                             DXF_MAP_BY_LAYER, boost::make_shared<DxfLayerToolMap>());
    std::vector<IPatternLoopPtr> const loops = f.All();
    for (IPatternLoopPtr const& loop : loops) {
        SCOPED_TRACE(loop->GetLoopType());
        EXPECT_EQ(AssignedName(loop, rule), "Only");
    }
    std::vector<std::string> const texts = log.Texts();
    // One warning is written per assignment, not one per rule. The assertion also keeps front()
    // and back() away from an empty vector.
    ASSERT_EQ(texts.size(), loops.size());
    EXPECT_NE(texts.front().find("no default tool for boundary loops"), std::string::npos);
    EXPECT_NE(texts.back().find("\"Only\""), std::string::npos);

    // Every factory loop gets a named tool from a complete rule too, without warnings.
    Rule const full(DXF_MAP_BY_LAYER);
    for (IPatternLoopPtr const& loop : f.All())
        EXPECT_FALSE(AssignedName(loop, full.rule).empty());
    // The count is still that of the first round, so the complete rule added no message.
    EXPECT_EQ(log.Texts().size(), loops.size());
}

TEST(AssignLoopTool, RuleWithoutToolsLeavesTheToolAndWarns)
{
    CutLoopFactory f;
    CapturedEventLog log;
    auto const rule = boost::make_shared<ToolAssignmentRule>(
        boost::make_shared<ToolInstanceList>(), ToolInstancePtr(), boost::make_shared<MapsOfPatternLoopAndTool>(), ToolInstancePtr(),
        boost::make_shared<MapsOfPatternLoopAndTool>(), DXF_MAP_NONE, boost::make_shared<DxfLayerToolMap>());
    PatternLoopToolPtr tool = boost::make_shared<PatternLoopTool>(f.Circle());
    // The name and width are set to recognisable values, so an assignment that reset them would be
    // noticed.
    tool->SetToolName("Kept");
    tool->SetToolWidth(0.7);
    ConditionNodeListPtr const conditions = tool->GetCondNodeList();
    PatternLoopToolManager::AssignLoopTool(tool, rule);
    EXPECT_EQ(tool->GetToolName(), "Kept");
    EXPECT_EQ(tool->GetToolWidth(), 0.7);
    // The same list object is still in place, so the conditions were not even rebuilt.
    EXPECT_EQ(tool->GetCondNodeList(), conditions);
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_NE(log.Texts()[0].find("has no tool"), std::string::npos);
}

TEST(LoopDisplayColor, DisabledLoopsTakeTheOptionsColourAtEveryCall)
{
    CutLoopFactory f;
    // The test keeps its own pointer to the options, because it changes the colour through it
    // further down.
    auto options = boost::make_shared<QVOptionInfo>();
    EXPECT_EQ(options->GetDisplayParam()->GetDisabledToolColor(), RGB(128, 128, 128));
    ScopedOptionInfo scoped(options);

    Rule const r(DXF_MAP_NONE);
    PatternLoopToolPtr tool = boost::make_shared<PatternLoopTool>(f.Circle());
    PatternLoopToolManager::AssignLoopTool(tool, r.rule);
    EXPECT_EQ(PatternLoopToolManager::GetLoopDisplayColor(tool.get()), r.tools.at("Small")->GetToolColor());

    tool->SetIsToolDiabled(true);
    // Assigning again while disabled writes the tool's own colour, but the drawn colour still has
    // to be the grey of the options.
    PatternLoopToolManager::AssignLoopTool(tool, r.rule);
    EXPECT_TRUE(tool->GetIsToolDiabled());
    EXPECT_EQ(PatternLoopToolManager::GetLoopDisplayColor(tool.get()), RGB(128, 128, 128));
    options->GetDisplayParam()->SetDisabledToolColor(RGB(200, 0, 0));
    // The new colour shows without another assignment, so it is read from the options at each call
    // and not stored in the tool.
    EXPECT_EQ(PatternLoopToolManager::GetLoopDisplayColor(tool.get()), RGB(200, 0, 0));
    // A null tool is accepted and gives 0, which is black.
    EXPECT_EQ(PatternLoopToolManager::GetLoopDisplayColor(nullptr), 0u);
}

TEST(PatternLoopToolList, ByLoopId)
{
    CutLoopFactory f;
    PatternLoopToolList list;
    IPatternLoopPtr const a = f.Circle(), b = f.RectStd();
    list.push_back(boost::make_shared<PatternLoopTool>(a));
    list.push_back(boost::make_shared<PatternLoopTool>(b));
    EXPECT_EQ(list.GetLoopTool_by_loopID(b->GetID()), list[1]);
    // An id that belongs to no loop in the list gives an empty pointer.
    EXPECT_FALSE(list.GetLoopTool_by_loopID(-1));
}

} // namespace
