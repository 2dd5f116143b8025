// The machine model and the type lists: copies that share, clones that do not, the clamp and
// rectangle rules, default values and the choice of values by their display texts.
#include "basedata/testing/FakeTranslator.h"
#include "machinelib/MachineItem.h"
#include "machinelib/MachineLibNode.h"

#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;

namespace {

// Builds machines, type lists and driver data in memory and checks which of their parts a copy
// shares and a clone duplicates, along with defaults, rectangles and text matching. FullMachine
// sets each part that AllIds later dereferences, so the two have to change together. The clone
// tests take their source from it and rely on its literals, such as the 1500 table height or the
// second condition being "Delay". The remaining tests build their own small objects, and no state
// passes from one test to another.
MachineItemPtr FullMachine()
{
    auto item = MachineItemPtr(new MachineItem("M1", "first"));
    auto param = MachineParamPtr(new MachineParam);
    param->SetMacTable(MachineTablePtr(new MachineTable(3000, 1500)));
    param->SetOverTravel(OverTravelPtr(new OverTravel(-10, -20, 3010, 1520)));
    param->SetClampParam(ClampParamPtr(new ClampParam(true, 100, 50, 20, 10)));
    auto driver = DriverDataPtr(new DriverData);
    driver->SetDriName("Drv");
    driver->SetDriData({1, 2, 3});
    param->SetDriverData(driver);
    param->SetNCPostfix("nc");
    item->SetMacParam(param);
    auto conds = ConditionTypeListPtr(new ConditionTypeList);
    conds->push_back(ConditionTypePtr(new ConditionType("Power", COND_CATEGORY_CUT, BDT_DOUBLE, "")));
    conds->push_back(ConditionTypePtr(new ConditionType("Delay", COND_CATEGORY_UN_PIERCE, BDT_INT, "")));
    item->SetCondTypeList(conds);
    auto ncs = NCConfigTypeListPtr(new NCConfigTypeList);
    ncs->push_back(NCConfigTypePtr(new NCConfigType("Speed", BDT_INT, "")));
    item->SetNCConfigTypeList(ncs);
    return item;
}

// Every id of a machine and its parts.
std::set<int64_t> AllIds(const MachineItem& m)
{
    // Dereferences each part without a null check, so the machine has to be complete. For a
    // FullMachine that is 8 ids here, plus two conditions and one NC setting, 11 if all differ.
    std::set<int64_t> ids{m.GetID(), m.GetMacParam()->GetID(), m.GetMacParam()->GetMacTable()->GetID(),
                          m.GetMacParam()->GetOverTravel()->GetID(), m.GetMacParam()->GetClampParam()->GetID(),
                          m.GetMacParam()->GetDriverData()->GetID(), m.GetCondTypeList()->GetID(),
                          m.GetNCConfigTypeList()->GetID()};
    for (const auto& c : *m.GetCondTypeList())
        ids.insert(c->GetID());
    for (const auto& n : *m.GetNCConfigTypeList())
        ids.insert(n->GetID());
    return ids;
}

TEST(MachineItem, DefaultsAndNodeDefaults)
{
    MachineItem m;
    EXPECT_EQ(m.IsVisible(), 1);
    EXPECT_EQ(m.IsReserved(), 0);
    EXPECT_EQ(m.GetBusinessDataType(), 203);
    EXPECT_FALSE(m.GetMacParam());
    // An id given to the constructor is taken as it is.
    EXPECT_EQ(MachineItem(42, "n", "c").GetID(), 42);

    MachineLibNode node(MACLIB_NODE_MAC_COND);
    EXPECT_EQ(node.GetNodeName(), "");
    EXPECT_EQ(node.GetDataID(), -1);
    EXPECT_FALSE(node.GetSubNodeList());
    // The node starts with a null sub-node list, so one is set first; otherwise the comparison
    // below would only match null with null.
    node.SetSubNodeList(MachineLibNodeListPtr(new MachineLibNodeList));
    MachineLibNode copy(node);
    EXPECT_EQ(copy.GetSubNodeList(), node.GetSubNodeList());
}

// Writes through the copy or the clone and reads the source back, which shows sharing directly
// instead of comparing pointers.
TEST(MachineItem, CopySharesTheParametersAndCloneDoesNot)
{
    MachineItemPtr source = FullMachine();
    MachineItem copy(*source);
    EXPECT_EQ(copy.GetID(), source->GetID());
    // The copy holds the same parameter object, so 1234 written here is also what the source
    // returns.
    copy.GetMacParam()->GetMacTable()->SetTableSizeX(1234);
    EXPECT_EQ(source->GetMacParam()->GetMacTable()->GetTableSizeX(), 1234);

    auto clone = boost::dynamic_pointer_cast<MachineItem>(source->Clone());
    ASSERT_TRUE(clone);
    // The clone has a table of its own: 99 goes there and the source stays at 1234.
    clone->GetMacParam()->GetMacTable()->SetTableSizeX(99);
    EXPECT_EQ(source->GetMacParam()->GetMacTable()->GetTableSizeX(), 1234);
}

TEST(MachineItem, CloneOfTheReservedMachineHasNewIdsAndEqualValues)
{
    MachineItemPtr source = FullMachine();
    // Both flags are set to the opposite of their defaults (reserved 0, visible 1), so a clone
    // that merely started fresh would fail the checks below.
    source->IsReserved(1);
    source->IsVisible(0);
    auto clone = boost::dynamic_pointer_cast<MachineItem>(source->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->IsReserved(), 1);
    EXPECT_EQ(clone->IsVisible(), 0);
    EXPECT_EQ(clone->GetName(), "M1");
    EXPECT_LE(clone->GetCreateTime(), clone->GetModifyTime());
    EXPECT_GT(clone->GetCreateTime(), 0);

    // No id of the source may turn up again in the clone, neither on the machine nor on a nested
    // part or list entry. One part shared by mistake would show up as a common id.
    const std::set<int64_t> before = AllIds(*source);
    for (int64_t id : AllIds(*clone))
        EXPECT_EQ(before.count(id), 0u) << id;

    const auto& p = *clone->GetMacParam();
    EXPECT_EQ(p.GetMacTable()->GetTableSizeY(), 1500);
    EXPECT_EQ(p.GetOverTravel()->GetMinOTY(), -20);
    EXPECT_TRUE(p.GetClampParam()->GetIsHaveClamp());
    EXPECT_EQ(p.GetClampParam()->GetClampWidth(), 20);
    EXPECT_EQ(p.GetDriverData()->GetDriName(), "Drv");
    EXPECT_EQ(p.GetNCPostfix(), "nc");
    ASSERT_EQ(clone->GetCondTypeList()->size(), 2u);
    EXPECT_EQ(clone->GetCondTypeList()->at(1)->GetCondName(), "Delay");
    EXPECT_EQ(clone->GetNCConfigTypeList()->at(0)->GetNCConfigName(), "Speed");
    // A fresh clone counts as modified.
    EXPECT_EQ(clone->IsModified(), 1);
}

// Parts that were not set are null, and cloning has to pass them over: the clone gets null as
// well, not an empty object.
TEST(MachineItem, CloneOfAMachineWithoutPartsLeavesThemEmpty)
{
    MachineItem bare;
    auto clone = boost::dynamic_pointer_cast<MachineItem>(bare.Clone());
    EXPECT_FALSE(clone->GetMacParam());
    EXPECT_FALSE(clone->GetCondTypeList());
    MachineParam param;
    auto paramClone = boost::dynamic_pointer_cast<MachineParam>(param.Clone());
    EXPECT_FALSE(paramClone->GetDriverData());
}

TEST(DriverData, ACloneKeepsItsBytesWhenTheSourceGoes)
{
    DriverDataPtr clone;
    // Declared outside the block, as is the clone, so that both outlive the source, whose last
    // owner goes at the closing brace. Bytes merely borrowed from it would be dangling by the time
    // of the checks.
    DriverData assigned;
    {
        auto source = DriverDataPtr(new DriverData);
        source->SetDriData({9, 8, 7, 6});
        clone = boost::dynamic_pointer_cast<DriverData>(source->Clone());
        assigned = *source;
    }
    EXPECT_EQ(clone->GetDriData(), (DriverData::Bytes{9, 8, 7, 6}));
    EXPECT_EQ(clone->GetDriSize(), 4);
    EXPECT_EQ(assigned.GetDriSize(), 4);
    EXPECT_STREQ(DriverData::GetDriModuleName(), "DriFacade");
    EXPECT_STREQ(DriverData::GetVersionFile(), "version.txt");
}

TEST(ClampParam, ValidityAndRectangles)
{
    // A clamp is valid only with the flag set and both sides large enough. The limit includes
    // 0.0001 and excludes 0.00009, and a negative width fails even with the flag on.
    struct Case {
        bool flag;
        double width, height;
        bool valid;
    } cases[] = {{true, 0.0001, 10, true}, {true, 0.00009, 10, false}, {true, 10, 0.00009, false},
                 {false, 10, 10, false}, {true, -5, 10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampParam(c.flag, 0, 0, c.width, c.height).WhetherHaveValidClamp(), c.valid)
            << c.flag << " " << c.width << " " << c.height;

    // The clamp position is the centre of its rectangle: 100 with width 20 gives 90 to 110, and 50
    // with height 10 gives 45 to 55. With width -4 around 0 the minimum becomes 2 and the maximum
    // -2. The second case also shows that the rectangle does not depend on the clamp flag. Table
    // rectangles start at the origin, while over-travel limits are taken over unchanged.
    struct RectCase {
        Rect2D rect;
        double xMin, yMin, xMax, yMax;
    } rects[] = {
        {ClampParam(true, 100, 50, 20, 10).GetClampRect(), 90, 45, 110, 55},
        {ClampParam(false, 0, 0, -4, 2).GetClampRect(), 2, -1, -2, 1}, // not reordered
        {MachineTable(3000, 1500).GetRect(), 0, 0, 3000, 1500},
        {OverTravel(-10, -20, 3010, 1520).GetRect(), -10, -20, 3010, 1520},
    };
    for (const RectCase& r : rects) {
        EXPECT_EQ(r.rect.GetXMin(), r.xMin);
        EXPECT_EQ(r.rect.GetYMin(), r.yMin);
        EXPECT_EQ(r.rect.GetXMax(), r.xMax);
        EXPECT_EQ(r.rect.GetYMax(), r.yMax);
    }
}

TEST(ConditionType, DefaultValuesByDataType)
{
    // One object serves all cases, so the default value has to follow the current data type and
    // not the one at construction.
    ConditionType t;
    EXPECT_EQ(t.GetUniqueID(), 1000);
    EXPECT_EQ(t.GetCondCategoryType(), COND_CATEGORY_CUT);
    struct Case {
        tagBasicDataType type;
        Variant value;
    } cases[] = {{BDT_STRING, Variant(std::string())}, {BDT_INT, Variant(int32_t(0))},
                 {BDT_BOOL, Variant::FromBool(1)}, {BDT_DOUBLE, Variant(0.0)}};
    for (const Case& c : cases) {
        t.SetCondDataType(c.type);
        EXPECT_EQ(t.GetDefaultVal(), c.value) << c.type;
        // The variant type is checked apart from the value, so that an integer 0 could not stand
        // in for a double 0.0.
        EXPECT_EQ(t.GetDefaultVal().vt(), c.value.vt()) << c.type;
    }
    EXPECT_EQ(Variant::FromBool(1).ToBoolValue(), 1);
}

TEST(ConditionType, TextsAndTheChoiceOfValuesByText)
{
    // Has to stay alive for the whole test, since its texts are changed further down.
    Testing::FakeTranslator translator;
    ConditionType t("n", COND_CATEGORY_UN_PIERCE, BDT_INT, "c");
    EXPECT_EQ(t.GetCateName(), "Un-Pierce Condition");
    EXPECT_EQ(t.GetDataTypeName(), "Integer");

    // "Boolean" is the text of a data type, not of a category. A text that matches nothing leaves
    // the current choice as it was.
    t.SetCondCategory("Boolean");
    EXPECT_EQ(t.GetCondCategoryType(), COND_CATEGORY_UN_PIERCE);
    t.SetCondDataType("Boolean");
    EXPECT_EQ(t.GetCondDataType(), BDT_BOOL);
    t.SetCondCategory("do-pierce condition"); // letter case counts
    EXPECT_EQ(t.GetCondCategoryType(), COND_CATEGORY_UN_PIERCE);
    t.SetCondCategory("Do-Pierce Condition");
    EXPECT_EQ(t.GetCondCategoryType(), COND_CATEGORY_DO_PIERCE);

    // Values outside the known ones give an empty name instead of failing.
    t.SetCondCategoryType(static_cast<tagCondCategoryType>(3));
    t.SetCondDataType(static_cast<tagBasicDataType>(4));
    EXPECT_EQ(t.GetCateName(), "");
    EXPECT_EQ(t.GetDataTypeName(), "");

    // The order of the texts is part of the check, not only their presence.
    EXPECT_EQ(*ConditionType::GetAllCategoryType(),
              (std::vector<std::string>{"Cut Condition", "Do-Pierce Condition", "Un-Pierce Condition"}));
    EXPECT_EQ(*NCConfigType::GetAllDataType(), (std::vector<std::string>{"String", "Integer", "Boolean", "Float"}));

    // A translated text is what is matched.
    translator.Set(10512, "Wahrheitswert");
    NCConfigType nc("k", BDT_DOUBLE, "");
    EXPECT_EQ(nc.GetDataTypeName(), "Float");
    // After the change of text the former "Boolean" no longer matches and the type stays double;
    // only the new text selects the boolean type.
    nc.SetDataType("Boolean");
    EXPECT_EQ(nc.GetNCConfigDataType(), BDT_DOUBLE);
    nc.SetDataType("Wahrheitswert");
    EXPECT_EQ(nc.GetNCConfigDataType(), BDT_BOOL);
}

TEST(ConditionType, CopyKeepsTheIdentityAndCloneGivesANewOne)
{
    ConditionType t("n", COND_CATEGORY_UN_PIERCE, BDT_INT, "c");
    // The unique id is a value separate from the object id: a clone gets a new object id but keeps
    // 1801.
    t.SetUniqueID(1801);
    ConditionType copy(t);
    EXPECT_EQ(copy.GetID(), t.GetID());
    auto clone = boost::dynamic_pointer_cast<ConditionType>(t.Clone());
    EXPECT_NE(clone->GetID(), t.GetID());
    EXPECT_EQ(clone->GetUniqueID(), 1801);
    EXPECT_EQ(clone->GetCondCategoryType(), COND_CATEGORY_UN_PIERCE);
    EXPECT_EQ(clone->GetCondComment(), "c");
}

TEST(ConditionTypeList, LookupsDeletionAndCategoryLists)
{
    ConditionTypeList list;
    // Stays out of the list throughout and serves as the unknown entry for each lookup and for the
    // deletion.
    auto stranger = ConditionTypePtr(new ConditionType);
    EXPECT_EQ(list.GetCondTypeIndex(stranger), -1);

    auto a = ConditionTypePtr(new ConditionType("a", COND_CATEGORY_CUT, BDT_INT, ""));
    auto b = ConditionTypePtr(new ConditionType("b", COND_CATEGORY_UN_PIERCE, BDT_INT, ""));
    auto c = ConditionTypePtr(new ConditionType("c", COND_CATEGORY_CUT, BDT_INT, ""));
    // A copy keeps the id of b, so the list holds two different objects with one id, at positions
    // 1 and 3.
    auto bCopy = ConditionTypePtr(new ConditionType(*b));
    for (auto t : {a, b, c, bCopy})
        list.push_back(t);
    // Clears the flag after filling, so that the later check reflects the deletions alone.
    list.SetModified(0);

    EXPECT_EQ(list.GetCondTypeIndex(c), 2);
    EXPECT_EQ(list.GetCondTypeIndex(stranger), -1);
    // With a duplicate id the lookup returns the first entry, b and not bCopy.
    EXPECT_EQ(list.GetItemByID(b->GetID()), b);
    EXPECT_FALSE(list.GetItemByID(stranger->GetID()));

    // Deleting an unknown id changes nothing.
    list.DeleteItemByID(stranger->GetID());
    EXPECT_EQ(list.size(), 4u);
    list.DeleteItemByID(b->GetID()); // the first of the two
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], c);
    EXPECT_EQ(list[2], bCopy);
    // Deleting by id does not mark the list as modified.
    EXPECT_EQ(list.IsModified(), 0);

    // The filtered list is a new object with its own id, but its entries are those of the source
    // list. A category without entries gives an empty list, not null.
    auto cuts = list.GetCondTypeList(COND_CATEGORY_CUT);
    EXPECT_NE(cuts->GetID(), list.GetID());
    ASSERT_EQ(cuts->size(), 2u);
    EXPECT_EQ(cuts->at(1), c); // shared, in order
    EXPECT_TRUE(list.GetCondTypeList(COND_CATEGORY_DO_PIERCE)->empty());

    ConditionTypeList copy(list);
    EXPECT_EQ(copy.GetID(), list.GetID());
    EXPECT_EQ(copy[0], a);
    auto clone = boost::dynamic_pointer_cast<ConditionTypeList>(list.Clone());
    EXPECT_NE(clone->GetID(), list.GetID());
    ASSERT_EQ(clone->size(), 3u);
    // The clone duplicates the entries too, whereas the copy above still points to a itself.
    EXPECT_NE(clone->at(0), a);
    EXPECT_EQ(clone->at(0)->GetCondName(), "a");

    NCConfigTypeList ncs;
    EXPECT_EQ(ncs.GetIndex(NCConfigTypePtr(new NCConfigType)), -1);
}

} // namespace
