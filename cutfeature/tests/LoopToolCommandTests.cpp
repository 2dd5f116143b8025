// The tool and condition commands of the cut-feature editor on the factory part's tools and
// start cuts: conditions added, deleted and modified where the tools have or lack them, a tool
// change between cutting on the contour and with an offset and its undo and redo, a width
// change that recomputes nothing, and lists of unequal length.
#include "support/CamFactory.h"
#include "support/CutRules.h"

#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/StartCutPtType.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/editor/AddConditionNodeCommand.h"
#include "cutfeature/editor/ChangeStartCutPtOfPatternLoopAction.h"
#include "cutfeature/editor/ChangeToolOfPatternLoopCommand.h"
#include "cutfeature/editor/DeleteConditionNodeCommand.h"
#include "cutfeature/editor/DisableToolOnLoopCommand.h"
#include "cutfeature/editor/ModifyConditionNodeCommand.h"
#include "cutfeature/editor/ModifyToolColorCommand.h"
#include "cutfeature/editor/ModifyToolSizeCommand.h"
#include "expertlib/ParamConfigItemType.h"
#include "expertlib/ToolAssignmentRule.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "geometrybase/LineArc2DList.h"
#include "testsupport/EventLogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs each editor command through Do, UnDo and in one case a second Do, and reads the outcome
// from the tools and start cuts themselves. The helper lists hold pointers to the factory part's
// own objects, so a command's changes show through pointers taken earlier. Many checks compare
// such pointers rather than values, because an undo has to bring back the same lead and condition
// objects. Commands that take two lists pair them by index, so Tools and StartCuts must be called
// with the same loop order.
class LoopToolCommands : public ::testing::Test {
protected:
    PatternLoopToolListPtr Tools(std::vector<int> const& loops)
    {
        auto tools = boost::make_shared<PatternLoopToolList>();
        for (int i : loops)
            tools->push_back(cam.ToolOf(cam.Loop(i)));
        return tools;
    }
    PatternLoopStartCutListPtr StartCuts(std::vector<int> const& loops)
    {
        auto cuts = boost::make_shared<PatternLoopStartCutList>();
        for (int i : loops)
            cuts->push_back(cam.StartCutOf(cam.Loop(i)));
        return cuts;
    }
    // Searches the tool rule of the part's configuration by name and gives an empty pointer when
    // no name matches, so a misspelt name would reach the command as a null tool.
    ToolInstancePtr Instance(std::string const& name)
    {
        auto rule = boost::dynamic_pointer_cast<ToolAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL));
        for (ToolInstancePtr const& tool : *rule->GetToolInstanceList())
            if (tool->GetToolName() == name)
                return tool;
        return ToolInstancePtr();
    }
    LeadAssignmentRulePtr LeadRule()
    {
        return boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    }
    // Keeps the order of the condition list, so comparisons with it check the position of a node
    // as well as its presence.
    static std::vector<int64_t> Types(PatternLoopToolPtr const& tool)
    {
        std::vector<int64_t> types;
        for (ConditionNodePtr const& node : *tool->GetCondNodeList())
            types.push_back(node->GetCondTypeID());
        return types;
    }

    // Googletest builds a new fixture for each TEST_F, so tools and cuts changed in one test do
    // not reach the next.
    CamFactory cam;
};

TEST_F(LoopToolCommands, ConditionsAreAddedDeletedAndModifiedOnlyWhereTheToolsHoldThem)
{
    PatternLoopToolListPtr const tools = Tools({CamFactory::Boundary, CamFactory::Rect});
    PatternLoopToolPtr const boundary = (*tools)[0];
    PatternLoopToolPtr const rect = (*tools)[1];
    // Both tools get lists of their own with known content: the boundary none, the rectangle types
    // 4, 5 and 6. The later checks rely on exactly this difference.
    boundary->SetCondNodeList(boost::make_shared<ConditionNodeList>());
    rect->SetCondNodeList(boost::make_shared<ConditionNodeList>());
    for (int64_t type : {4, 5, 6})
        rect->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(type, "own"));
    // Held to tell the original node from a replacement of the same type, and to read its value
    // after an in-place change.
    ConditionNodePtr const ownFive = rect->GetCondNodeList()->GetByCondTypeID(5);

    // Add: only the boundary lacks type 5.
    AddConditionNodeCommand add(EditorData(), tools,
                                {boost::make_shared<ConditionNode>(5, "a"), boost::make_shared<ConditionNode>(5, "b")});
    // Nodes pair with tools by index: "a" is meant for the boundary and "b" for the rectangle. The
    // rectangle already has type 5, so "b" is dropped and its own node stays.
    add.Do();
    EXPECT_EQ(Types(boundary), (std::vector<int64_t>{5}));
    EXPECT_EQ(boundary->GetCondNodeList()->GetByCondTypeID(5)->GetCondVal(), "a");
    EXPECT_EQ(rect->GetCondNodeList()->GetByCondTypeID(5), ownFive);
    EXPECT_TRUE(boundary->GetCondNodeList()->IsModified());
    // Undo takes out only what Do added. Removing type 5 from both tools would also lose the
    // rectangle's own node.
    add.UnDo();
    EXPECT_TRUE(Types(boundary).empty());
    EXPECT_EQ(Types(rect), (std::vector<int64_t>{4, 5, 6}));

    // Modify: a tool without the type is left alone both ways.
    ModifyConditionNodeCommand modify(EditorData(), tools, 5, "7.000");
    modify.Do();
    EXPECT_TRUE(Types(boundary).empty());
    // Read through the pointer saved before the command, so the value was changed inside the
    // existing node.
    EXPECT_EQ(ownFive->GetCondVal(), "7.000");
    modify.UnDo();
    EXPECT_TRUE(Types(boundary).empty());
    EXPECT_EQ(ownFive->GetCondVal(), "own");

    // Delete, then undo: the node comes back at the end of the list.
    DeleteConditionNodeCommand remove(EditorData(), tools, 5);
    remove.Do();
    EXPECT_EQ(Types(rect), (std::vector<int64_t>{4, 6}));
    remove.UnDo();
    // Type 5 was in the middle and is now last, so after an undo a condition has to be found by
    // its type and not by its old position.
    EXPECT_EQ(Types(rect), (std::vector<int64_t>{4, 6, 5}));
    EXPECT_EQ(rect->GetCondNodeList()->back(), ownFive);
    EXPECT_TRUE(Types(boundary).empty());
}

TEST_F(LoopToolCommands, ChangingToAToolOnTheContourCutsTheLoopOnItWithoutLeadsAndUndoGivesTheOldObjects)
{
    PatternLoopToolListPtr const tools = Tools({CamFactory::Rect});
    PatternLoopStartCutListPtr const cuts = StartCuts({CamFactory::Rect});
    PatternLoopStartCutPtr const cut = (*cuts)[0];
    // Without an offset side at the start, the later check for ON could pass although the command
    // had changed nothing.
    ASSERT_NE(cut->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    tagLoopCutSide const side = cut->GetLoopCutSide();
    // The leads and the condition list are kept as pointers so that the undo can be checked for
    // returning these very objects, not equal copies.
    ILeadInOutPtr const leadIn = cut->GetLeadIn();
    ILeadInOutPtr const leadOut = cut->GetLeadOut();
    ConditionNodeListPtr const conditions = (*tools)[0]->GetCondNodeList();
    ToolInstancePtr const onContour = Instance(CutRules::OnContourTool);
    (*tools)[0]->SetIsToolDiabled(true);

    ChangeToolOfPatternLoopCommand change(EditorData(), tools, onContour, cuts, LeadRule());
    change.Do();
    EXPECT_EQ((*tools)[0]->GetToolName(), CutRules::OnContourTool);
    EXPECT_DOUBLE_EQ((*tools)[0]->GetToolWidth(), 0.1);
    // The tool gets another condition list instead of new content in the old one, which leaves the
    // old list intact for the undo.
    EXPECT_NE((*tools)[0]->GetCondNodeList(), conditions);
    EXPECT_TRUE((*tools)[0]->GetIsToolDiabled()) << "the disabled flag is not the tool's";
    EXPECT_EQ(cut->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    // Cutting without leads is expressed by LeadInOutNone objects, not by empty lead pointers.
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutNone>(cut->GetLeadIn()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutNone>(cut->GetLeadOut()));

    // One undo has to cover both sides of the change: name and conditions on the tool, side and
    // leads on the start cut.
    change.UnDo();
    EXPECT_EQ((*tools)[0]->GetToolName(), CutRules::AutoTool);
    EXPECT_EQ((*tools)[0]->GetCondNodeList(), conditions);
    EXPECT_EQ(cut->GetLoopCutSide(), side);
    EXPECT_EQ(cut->GetLeadIn(), leadIn);
    EXPECT_EQ(cut->GetLeadOut(), leadOut);
}

TEST_F(LoopToolCommands, AnOffsetToolGivesAClosedLoopASideAndRuleLeadsAndAnOpenLoopKeepsItsOwn)
{
    std::vector<int> const loops{CamFactory::Rect, CamFactory::Open};
    PatternLoopToolListPtr const tools = Tools(loops);
    PatternLoopStartCutListPtr const cuts = StartCuts(loops);
    // Only prepares the state. The command object ends with this statement, but its effect on the
    // tools and cuts remains.
    ChangeToolOfPatternLoopCommand(EditorData(), tools, Instance(CutRules::OnContourTool), cuts, LeadRule()).Do();
    PatternLoopStartCutPtr const rect = (*cuts)[0];
    PatternLoopStartCutPtr const open = (*cuts)[1];
    ASSERT_EQ(rect->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    ASSERT_EQ(open->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    // Taken after the change to the contour, so these are the leads that the next command finds
    // and that its undo must give back.
    ILeadInOutPtr const openIn = open->GetLeadIn();
    ILeadInOutPtr const rectIn = rect->GetLeadIn();

    ChangeToolOfPatternLoopCommand toOffset(EditorData(), tools, Instance(CutRules::AutoTool), cuts, LeadRule());
    toOffset.Do();
    // The closed rectangle has an inside and an outside, from which a side can be chosen. The open
    // loop has neither, so below it stays ON and keeps its lead object.
    EXPECT_NE(rect->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutLine>(rect->GetLeadIn()));
    // The lead geometry in the cache must be filled as well; a new lead object alone would not
    // show that the start cut was recomputed.
    EXPECT_TRUE(rect->GetCacheData()->GetLeadInGeom());
    EXPECT_EQ(open->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_EQ(open->GetLeadIn(), openIn);

    toOffset.UnDo();
    EXPECT_EQ(rect->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    // The undo returns the lead object from before Do, although Do had put a line lead in its
    // place.
    EXPECT_EQ(rect->GetLeadIn(), rectIn);

    // A redo builds the leads from the rule again: new objects.
    toOffset.Do();
    EXPECT_TRUE(boost::dynamic_pointer_cast<LeadInOutLine>(rect->GetLeadIn()));
    EXPECT_NE(rect->GetLeadIn(), rectIn);
}

// Uses its own part with a single rectangle instead of the fixture, and moves the start point with
// the real editing action so that the start cut holds a true corner point.
TEST(LoopToolCommandsAtACorner, AnOffsetToolGivesACornerStartTheRuleCornerLeads)
{
    CutFeatureBed bed;
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(CutLoopFactory().RectPolygon());
    CamFactory cam(loops);
    auto leadRule = boost::dynamic_pointer_cast<LeadAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    auto toolRule = boost::dynamic_pointer_cast<ToolAssignmentRule>(cam.Config()->GetItemByType(PARAMCONFIG_ITEM_TOOL));
    PatternLoopStartCutPtr const cut = cam.StartCutOf(cam.Loop(0));
    // The start point onto the corner (20, 0).
    auto move = boost::make_shared<ChangeStartCutPtOfPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                        bed.ViewPort(), leadRule);
    // The first click, near the right edge at x = 20, takes the start point; the second sets it
    // down. The point (20.05, -0.05) is only 0.05 from the corner in each axis, close enough to
    // land on it.
    Drive(*move, {Move(20.2, 5), Down(20.2, 5), Move(20.05, -0.05), Down(20.05, -0.05)});
    // If the start were not a corner, the length check at the end would measure an ordinary lead
    // and not the corner one.
    ASSERT_EQ(cut->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);

    auto tools = boost::make_shared<PatternLoopToolList>();
    tools->push_back(cam.ToolOf(cam.Loop(0)));
    auto cuts = boost::make_shared<PatternLoopStartCutList>();
    cuts->push_back(cut);
    // The tools are taken by position, 1 for on the contour and 0 for automatic, so this depends
    // on the order of the rule's list. The assertion on the side after the first change confirms
    // the choice.
    ToolInstancePtr const onContour = (*toolRule->GetToolInstanceList())[1];
    ToolInstancePtr const automatic = (*toolRule->GetToolInstanceList())[0];
    ChangeToolOfPatternLoopCommand(EditorData(), tools, onContour, cuts, leadRule).Do();
    ASSERT_EQ(cut->GetLoopCutSide(), LOOP_CUT_SIDE_ON);

    // Set after the first change and before the second command is built, so a lead of length 4 can
    // only come from the rule as it stands now.
    leadRule->SetCornerLineLen_leadIn(4);
    ChangeToolOfPatternLoopCommand(EditorData(), tools, automatic, cuts, leadRule).Do();
    EXPECT_NE(cut->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    ASSERT_TRUE(cut->GetCacheData()->GetLeadInGeom());
    EXPECT_NEAR(cut->GetCacheData()->GetLeadInGeom()->GetTotalLength(), 4, 1e-6) << "the rule's corner lead";
    // The new leads must not move the start: it stays on the corner within 1e-9.
    EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(Point2D(20, 0), 1e-9));
}

TEST_F(LoopToolCommands, AnOffsetToOffsetChangeAndAWidthChangeLeaveTheStartCutAlone)
{
    PatternLoopToolListPtr const tools = Tools({CamFactory::Boundary});
    PatternLoopStartCutListPtr const cuts = StartCuts({CamFactory::Boundary});
    PatternLoopStartCutPtr const cut = (*cuts)[0];
    // The lead, the cache object and the geometry inside it are held separately, because each
    // could be replaced while the others stay the same.
    ILeadInOutPtr const leadIn = cut->GetLeadIn();
    auto const cache = cut->GetCacheData();
    auto const leadGeom = cache->GetLeadInGeom();
    tagLoopCutSide const side = cut->GetLoopCutSide();

    // Differs from the present tool in name, width and colour but also cuts with an offset, so the
    // start cut needs neither another side nor other leads.
    auto other = boost::make_shared<ToolInstance>("Wide", TOOL_TYPE_DEFAULT, 0.5, RGB(1, 2, 3),
                                                  boost::make_shared<ConditionValueInfoList>(), CUT_OFFSET_AUTO);
    ChangeToolOfPatternLoopCommand change(EditorData(), tools, other, cuts, LeadRule());
    change.Do();
    EXPECT_EQ((*tools)[0]->GetToolColor(), RGB(1, 2, 3));
    change.UnDo();
    ModifyToolSizeCommand size(EditorData(), tools, 0.7);
    size.Do();
    EXPECT_DOUBLE_EQ((*tools)[0]->GetToolWidth(), 0.7);
    // With the width now 0.7 instead of 0.2, the start cut still holds the same lead, cache and
    // geometry objects and the same side.
    EXPECT_EQ(cut->GetLeadIn(), leadIn);
    EXPECT_EQ(cut->GetCacheData(), cache);
    EXPECT_EQ(cache->GetLeadInGeom(), leadGeom);
    EXPECT_EQ(cut->GetLoopCutSide(), side);
    size.UnDo();
    EXPECT_DOUBLE_EQ((*tools)[0]->GetToolWidth(), 0.2);

    // Colour and the disabled flag set and put back per tool.
    PatternLoopToolListPtr const two = Tools({CamFactory::Boundary, CamFactory::Circle});
    (*two)[1]->SetIsToolDiabled(true);
    // The two tools start with different flags, boundary enabled and circle disabled. Do enables
    // both, and the undo has to restore each from its own saved value; one shared value could not
    // give true and false again.
    DisableToolOnLoopCommand off(EditorData(), two, false);
    off.Do();
    EXPECT_FALSE((*two)[1]->GetIsToolDiabled());
    off.UnDo();
    EXPECT_TRUE((*two)[1]->GetIsToolDiabled());
    EXPECT_FALSE((*two)[0]->GetIsToolDiabled());
    ModifyToolColorCommand colour(EditorData(), two, RGB(9, 9, 9));
    colour.Do();
    EXPECT_EQ((*two)[1]->GetToolColor(), RGB(9, 9, 9));
    // The colour expected after the undo is the one the circle's tool had from the factory.
    colour.UnDo();
    EXPECT_EQ((*two)[1]->GetToolColor(), RGB(0, 128, 255));
    EXPECT_EQ(colour.GetCommandName(), "Modify Tool Color");
}

TEST_F(LoopToolCommands, ListsOfUnequalLengthActOnTheCommonIndexesAndWarn)
{
    PatternLoopToolListPtr const tools = Tools({CamFactory::Rect, CamFactory::Circle});
    PatternLoopStartCutListPtr const cuts = StartCuts({CamFactory::Rect});
    // Created before the commands so that it catches their warnings.
    EventLogCapture log;
    ChangeToolOfPatternLoopCommand change(EditorData(), tools, Instance(CutRules::OnContourTool), cuts, LeadRule());
    change.Do();
    EXPECT_EQ((*tools)[0]->GetToolName(), CutRules::OnContourTool);
    // Two tools and one start cut share only index 0, so the circle's tool keeps its name although
    // it is in the tool list.
    EXPECT_EQ((*tools)[1]->GetToolName(), CutRules::AutoTool);
    change.UnDo();
    EXPECT_EQ((*tools)[0]->GetToolName(), CutRules::AutoTool);

    (*tools)[0]->SetCondNodeList(boost::make_shared<ConditionNodeList>());
    (*tools)[1]->SetCondNodeList(boost::make_shared<ConditionNodeList>());
    // The same rule with another pair of lists: one node for two tools, so only the rectangle's
    // tool gets type 3.
    AddConditionNodeCommand add(EditorData(), tools, {boost::make_shared<ConditionNode>(3, "x")});
    add.Do();
    EXPECT_EQ(Types((*tools)[0]), (std::vector<int64_t>{3}));
    EXPECT_TRUE(Types((*tools)[1]).empty());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("first 1"), std::string::npos) << log.lines[0];
}

} // namespace
} // namespace Quorvant
