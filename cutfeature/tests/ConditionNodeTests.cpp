// Machine conditions of a loop tool: nodes made from a tool's values, from shown text, shown
// again, picked by category; and the loop tool itself.
#include "cutfeature/ConditionNodeList.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutfeature/PatternLoopToolManager.h"

#include "basedata/testing/FakeTranslator.h"
#include "testsupport/GermanLocale.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// One condition type of each basic data type: string, integer and boolean cut conditions,
// a do-pierce float.
struct MachineTypes {
    // Must stay the first member: the initialisers below call Add, which pushes into this list.
    ConditionTypeListPtr list = boost::make_shared<ConditionTypeList>();
    ConditionTypePtr gas = Add("Gas", COND_CATEGORY_CUT, BDT_STRING);
    ConditionTypePtr power = Add("Power", COND_CATEGORY_CUT, BDT_INT);
    ConditionTypePtr pulse = Add("Pulse", COND_CATEGORY_CUT, BDT_BOOL);
    ConditionTypePtr delay = Add("Delay", COND_CATEGORY_DO_PIERCE, BDT_DOUBLE);

    // Registers the type in the list and returns the same object, so a test can compare ids with
    // what a lookup in the list finds.
    ConditionTypePtr Add(const char* name, tagCondCategoryType category, tagBasicDataType type)
    {
        ConditionTypePtr t = boost::make_shared<ConditionType>(name, category, type, "");
        list->push_back(t);
        return t;
    }
};

ConditionValueInfoPtr ValueOf(ConditionTypePtr const& type, Variant const& value)
{
    ConditionValueInfoPtr v = boost::make_shared<ConditionValueInfo>();
    v->SetCondType(type);
    v->SetCondVal(value);
    return v;
}

using ConditionNodesInGermanLocale = GermanLocale;

TEST_F(ConditionNodesInGermanLocale, OneNodePerValueInStoredForm)
{
    MachineTypes m;
    ConditionValueInfoListPtr values = boost::make_shared<ConditionValueInfoList>();
    // The commas belong to the text, and a string value must come through unchanged.
    values->push_back(ValueOf(m.gas, Variant("O2, 0,8 bar")));
    values->push_back(ValueOf(m.power, Variant(int32_t(1200))));
    // Made from -1 rather than 1, to show that a true value is stored as 1 and not as the number
    // it came from.
    values->push_back(ValueOf(m.pulse, Variant::FromBool(-1)));
    values->push_back(ValueOf(m.delay, Variant(2.5)));

    ConditionNodeListPtr const nodes = ConditionNodeList::CreateCondNodeList(values);
    ASSERT_EQ(nodes->size(), 4u);
    // Listed in the order the values were pushed, since the nodes are compared index by index.
    std::vector<std::pair<ConditionTypePtr, std::string>> const expected{
        {m.gas, "O2, 0,8 bar"}, {m.power, "1200"}, {m.pulse, "1"}, {m.delay, "2.500"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes->at(i)->GetCondTypeID(), expected[i].first->GetID());
        EXPECT_EQ(nodes->at(i)->GetCondVal(), expected[i].second);
    }
    // A float keeps three decimals, so 2.0004 is stored as 2.000.
    values->at(3)->SetCondVal(Variant(2.0004));
    // The list is built again from the changed value; the nodes made earlier are not looked at
    // here.
    EXPECT_EQ(ConditionNodeList::CreateCondNodeList(values)->at(3)->GetCondVal(), "2.000");
    // Node type id is the type's data id, never its unique number.
    EXPECT_NE(nodes->at(0)->GetCondTypeID(), m.gas->GetUniqueID());

    // No values give an empty list, not a null pointer, and a lookup in it finds nothing.
    ConditionNodeListPtr const none = ConditionNodeList::CreateCondNodeList(boost::make_shared<ConditionValueInfoList>());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(none->GetByCondTypeID(m.gas->GetID()));
}

TEST_F(ConditionNodesInGermanLocale, BuildFromShownTextAndShowAgain)
{
    MachineTypes m;
    // Supplies the shown words for true and false, so the test does not depend on a real
    // translation table.
    FakeTranslator translator({{10550, "Ja"}, {10551, "Nein"}});
    struct Case {
        ConditionTypePtr type;
        const char* shown;
        const char* stored;
    };
    // A boolean becomes 1 only on an exact match with the translated word: Ja gives 1, while ja in
    // lower case and the English Yes both give 0. The float 2.5 is read with a point even in this
    // locale and is stored with three decimals.
    std::vector<Case> const cases{
        {m.pulse, "Ja", "1"},    {m.pulse, "ja", "0"},     {m.pulse, "Yes", "0"},
        {m.delay, "2.5", "2.500"}, {m.power, "12", "12"}, {m.gas, "N2", "N2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shown);
        ConditionNodePtr const node = PatternLoopToolManager::BuildCondNode(m.list, c.type->GetID(), c.shown);
        EXPECT_EQ(node->GetCondTypeID(), c.type->GetID());
        EXPECT_EQ(node->GetCondVal(), c.stored);
    }

    struct Shown {
        ConditionTypePtr type;
        const char* stored;
        const char* shown;
    };
    // The way back is just as strict: 1 shows as Ja, whereas true and 01 show as Nein. The gas row
    // shows that the type decides and not the text, as a string condition holding 1 stays 1.
    std::vector<Shown> const shown{
        {m.pulse, "1", "Ja"}, {m.pulse, "0", "Nein"}, {m.pulse, "true", "Nein"}, {m.pulse, "01", "Nein"},
        {m.delay, "2.500", "2.500"}, {m.gas, "1", "1"},
    };
    for (Shown const& s : shown) {
        SCOPED_TRACE(s.stored);
        auto const node = boost::make_shared<ConditionNode>(s.type->GetID(), s.stored);
        EXPECT_EQ(PatternLoopToolManager::GetConditionValue_4_display(node, m.list), s.shown);
    }

    // A type the list does not hold: the text is kept both ways.
    ConditionNodePtr const stray = PatternLoopToolManager::BuildCondNode(m.list, 424242, "Ja");
    EXPECT_EQ(stray->GetCondVal(), "Ja");
    EXPECT_EQ(PatternLoopToolManager::GetConditionValue_4_display(stray, m.list), "Ja");
    // A null type list is accepted and gives the same result as a list without the type.
    EXPECT_EQ(PatternLoopToolManager::GetConditionValue_4_display(stray, ConditionTypeListPtr()), "Ja");
}

TEST(ConditionNodeList, CategoryLookupsAndRemoval)
{
    MachineTypes m;
    ConditionNodeList nodes;
    auto const a = boost::make_shared<ConditionNode>(m.gas->GetID(), "O2");
    auto const b = boost::make_shared<ConditionNode>(m.delay->GetID(), "1.000");
    auto const stray = boost::make_shared<ConditionNode>(777, "x");
    auto const c = boost::make_shared<ConditionNode>(m.power->GetID(), "900");
    // The order matters for the checks below: the two cut conditions stand first and last, with
    // the pierce node and the stray one between them.
    for (auto const& n : {a, b, stray, c})
        nodes.push_back(n);

    // The result keeps the source order, a before c, and holds the same node objects in a list
    // with its own id. The stray node is passed over because its type is not in the type list.
    ConditionNodeListPtr const cut = nodes.GetByCategoryType(m.list, COND_CATEGORY_CUT);
    ASSERT_EQ(cut->size(), 2u);
    EXPECT_EQ(cut->at(0), a);
    EXPECT_EQ(cut->at(1), c);
    EXPECT_NE(cut->GetID(), nodes.GetID());
    ConditionNodeListPtr const pierce = nodes.GetByCategoryType(m.list, COND_CATEGORY_DO_PIERCE);
    ASSERT_EQ(pierce->size(), 1u);
    EXPECT_EQ(pierce->at(0), b);
    // A category without nodes gives an empty list that can still be dereferenced, not a null
    // pointer.
    EXPECT_TRUE(nodes.GetByCategoryType(m.list, COND_CATEGORY_UN_PIERCE)->empty());

    EXPECT_EQ(nodes.GetByCondTypeID(m.power->GetID()), c);
    EXPECT_EQ(nodes.GetItemByID(b->GetID()), b);

    // The argument is a copy and not the object in the list, so the removal cannot depend on the
    // pointer.
    nodes.RemoveCondNode(boost::make_shared<ConditionNode>(*b));
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_FALSE(nodes.GetItemByID(b->GetID()));
    // A node that matches nothing in the list is ignored and the size stays at 3.
    nodes.RemoveCondNode(boost::make_shared<ConditionNode>());
    EXPECT_EQ(nodes.size(), 3u);
}

TEST(ConditionNodeList, ModifiedStampAndClone)
{
    ConditionNodeList nodes;
    auto const a = boost::make_shared<ConditionNode>(1, "x");
    nodes.push_back(a);
    // Both levels are cleared, since the list also reports the flags of its nodes and would still
    // count as modified if only its own were reset.
    nodes.SetModified(0);
    a->SetModified(0);
    EXPECT_EQ(nodes.IsModified(), 0);
    // Only the node is flagged, yet the list must report it and have a stamp at least as new as
    // the node's.
    a->SetModified(1);
    EXPECT_EQ(nodes.IsModified(), 1);
    EXPECT_GE(nodes.GetLatestModifyTimeStamp(), a->GetLatestModifyTimeStamp());

    auto const clone = boost::dynamic_pointer_cast<ConditionNodeList>(nodes.Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 1u);
    // The cloned node has a new id, while its condition type id and value are carried over.
    EXPECT_NE(clone->at(0)->GetID(), a->GetID());
    EXPECT_EQ(clone->at(0)->GetCondTypeID(), 1);
    EXPECT_EQ(clone->at(0)->GetCondVal(), "x");
    EXPECT_EQ(ConditionNode().GetCondTypeID(), -1);
}

TEST(PatternLoopTool, SameToolSize)
{
    struct Case {
        const char* a;
        double wa;
        const char* b;
        double wb;
        bool same;
    };
    // Names must match exactly, so a different case or a trailing space makes two tools differ.
    // Widths have a small tolerance: a gap of 0.00009 still counts as the same size and 0.00011
    // does not.
    std::vector<Case> const cases{
        {"T1", 2.0, "t1", 2.0, false},
        {"T1", 2.00000, "T1", 2.00009, true},
        {"T1", 2.0, "T1", 2.00011, false},
        {"T1", 2.0, "T1 ", 2.0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // Made without a loop, which the size comparison does not need.
        PatternLoopTool a{IPatternLoopPtr()};
        a.SetToolName(c.a);
        a.SetToolWidth(c.wa);
        auto b = boost::make_shared<PatternLoopTool>(IPatternLoopPtr());
        b->SetToolName(c.b);
        b->SetToolWidth(c.wb);
        EXPECT_EQ(a.IsSameToolSize(b), c.same);
    }
}

TEST(PatternLoopTool, NewCopyAndClone)
{
    PatternLoopTool tool{IPatternLoopPtr()};
    EXPECT_EQ(tool.GetToolName(), "");
    EXPECT_EQ(tool.GetToolWidth(), 0.0);
    EXPECT_EQ(tool.GetToolColor(), 0u);
    EXPECT_FALSE(tool.GetIsToolDiabled());
    // A new tool already has a condition list, empty but not null, so callers can push into it
    // directly.
    ASSERT_TRUE(tool.GetCondNodeList());
    EXPECT_TRUE(tool.GetCondNodeList()->empty());

    tool.SetToolName("T2");
    tool.SetToolWidth(0.3);
    tool.SetToolColor(0x00FF0000);
    tool.SetIsToolDiabled(true);
    tool.GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(5, "1"));
    // Tool, list and node are cleared one by one, because a flag left on any of them would make
    // the tool report a change. Flagging just the innermost node afterwards then shows that the
    // tool looks down through both levels.
    tool.SetModified(0);
    tool.GetCondNodeList()->SetModified(0);
    tool.GetCondNodeList()->at(0)->SetModified(0);
    EXPECT_EQ(tool.IsModified(), 0);
    tool.GetCondNodeList()->at(0)->SetModified(1);
    EXPECT_EQ(tool.IsModified(), 1);

    PatternLoopTool const copy(tool);
    // A copy is the same tool by id and shares the condition list, so a condition added through
    // one would show in the other.
    EXPECT_EQ(copy.GetID(), tool.GetID());
    EXPECT_EQ(copy.GetCondNodeList(), tool.GetCondNodeList());

    auto const clone = boost::dynamic_pointer_cast<PatternLoopTool>(tool.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), tool.GetID());
    EXPECT_EQ(clone->GetToolName(), "T2");
    EXPECT_EQ(clone->GetToolWidth(), 0.3);
    EXPECT_EQ(clone->GetToolColor(), 0x00FF0000u);
    EXPECT_TRUE(clone->GetIsToolDiabled());
    ASSERT_EQ(clone->GetCondNodeList()->size(), 1u);
    // Unlike the copy, the clone has its own list with its own nodes under new ids, and only their
    // contents are the same.
    EXPECT_NE(clone->GetCondNodeList(), tool.GetCondNodeList());
    EXPECT_NE(clone->GetCondNodeList()->at(0)->GetID(), tool.GetCondNodeList()->at(0)->GetID());
    EXPECT_EQ(clone->GetCondNodeList()->at(0)->GetCondTypeID(), 5);
    EXPECT_EQ(clone->GetCondNodeList()->at(0)->GetCondVal(), "1");
}

} // namespace
