// Expert library items, tree nodes, the default configuration, the tree loader with its
// machine filters and the item and configuration lookups; the schema of a fresh library.
#include "ExpLibFixture.h"

#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ExpertLibNode.h"
#include "expertlib/ExpertLibNodeList.h"
#include "expertlib/ParamConfigLoader.h"
#include "machinelib/MacItemLoader.h"
#include "utility/DateHelper.h"

#include <algorithm>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Clone and the copy constructor differ on purpose here. A clone is a new item with its own ID,
// fresh times and cloned configurations that name it as parent; a copy keeps the ID and shares the
// configuration list. The machine is shared by both.
TEST(ExpertLibItemModel, CloneReparentsConfigurationsAndSharesTheMachine)
{
    ExpertLibItem item;
    EXPECT_EQ(item.GetBusinessDataType(), 204);
    EXPECT_FALSE(item.GetMacItem());
    EXPECT_FALSE(item.GetParamConfigList());
    item.SetName("Laser");
    item.SetComment("it's fast");
    item.SetCreateTime(5);
    MachineItemPtr machine(new MachineItem("M1", ""));
    item.SetMacItem(machine);
    ParamConfigListPtr configs(new ParamConfigList);
    configs->push_back(ParamConfigPtr(new ParamConfig("Mild steel")));
    configs->push_back(ParamConfigPtr(new ParamConfig("Aluminium")));
    // Gives the configurations in the list this item as parent. The loop below relies on it to
    // show that cloning moved only the clones to the new parent and left the originals where they
    // were.
    configs->SetExpLibItemID(item.GetID());
    item.SetParamConfigList(configs);

    const int64_t before = DateHelper::GetTickCount();
    auto clone = boost::dynamic_pointer_cast<ExpertLibItem>(item.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), item.GetID());
    EXPECT_EQ(clone->GetMacItem(), machine);
    EXPECT_EQ(clone->GetName(), "Laser");
    EXPECT_EQ(clone->GetComment(), "it's fast");
    // The source was created at 5, so a creation time copied from it would fail this bound.
    // Cloning stamps the current time and uses it for the modification time too.
    EXPECT_GE(clone->GetCreateTime(), before);
    EXPECT_EQ(clone->GetModifyTime(), clone->GetCreateTime());
    ASSERT_EQ(clone->GetParamConfigList()->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& copy = (*clone->GetParamConfigList())[i];
        EXPECT_EQ(copy->GetParentID(), clone->GetID());
        EXPECT_NE(copy->GetID(), (*configs)[i]->GetID());
        EXPECT_EQ(copy->GetName(), (*configs)[i]->GetName());
        EXPECT_EQ((*configs)[i]->GetParentID(), item.GetID());
    }
    // A copy shares both.
    ExpertLibItem copy(item);
    EXPECT_EQ(copy.GetParamConfigList(), configs);
    EXPECT_EQ(copy.GetID(), item.GetID());
}

TEST(ExpertLibNodes, ConstructorsAndLookupByType)
{
    // None of the three constructors creates a sub-node list. It stays null until SetSubNodeList
    // is called, so a node built by hand can't be walked before that.
    for (const ExpertLibNode& node : {ExpertLibNode(), ExpertLibNode(EXPLIB_NODE_ITEM), ExpertLibNode("n", EXPLIB_NODE_CONFIG, 7)})
        EXPECT_FALSE(node.GetSubNodeList());
    ExpertLibNode plain;
    EXPECT_EQ(plain.GetNodeType(), EXPLIB_NODE_NONE);
    EXPECT_EQ(plain.GetDataID(), -1);
    EXPECT_EQ(plain.GetNodeName(), "");

    ExpertLibNodeList list;
    IExpertLibNodePtr first(new ExpertLibNode("a", EXPLIB_NODE_ITEM, 1));
    IExpertLibNodePtr second(new ExpertLibNode("b", EXPLIB_NODE_ITEM, 2));
    list.push_back(first);
    list.push_back(IExpertLibNodePtr(new ExpertLibNode("c", EXPLIB_NODE_CONFIG, 3)));
    list.push_back(second);
    // The list holds a, c, b, and both a and b are item nodes. The result is b, so the last match
    // wins and not the first. When no node has the type, the result is null.
    EXPECT_EQ(list.GetExpLibNodeByType(EXPLIB_NODE_ITEM), second);
    EXPECT_FALSE(list.GetExpLibNodeByType(EXPLIB_NODE_ROOT));

    // A copy shares the sub-node list.
    ExpertLibNode parent("p", EXPLIB_NODE_ITEM, 9);
    parent.SetSubNodeList(ExpertLibNodeListPtr(new ExpertLibNodeList(list)));
    ExpertLibNode copy(parent);
    // The pointers are equal, so a sub-node added through one of the two nodes appears under the
    // other as well.
    EXPECT_EQ(copy.GetSubNodeList(), parent.GetSubNodeList());
}

TEST(DefaultParamConfigModel, IdsAndClone)
{
    DefaultParamConfig none;
    // Both IDs are -1 until they are set, the same value the ID lookups give when they find
    // nothing.
    EXPECT_EQ(none.GetExpLibItemID(), -1);
    EXPECT_EQ(none.GetParamConfigID(), -1);
    DefaultParamConfig set(3, 4);
    EXPECT_EQ(set.GetExpLibItemID(), 3);
    EXPECT_EQ(set.GetParamConfigID(), 4);
    // Clone gives a null pointer for this type even when both IDs are set, so generic code that
    // clones a business object must be ready for that.
    EXPECT_FALSE(set.Clone());
}

// Seeds one item for each case of the machine filters: one of the reserved machine, one of a
// visible machine and one whose machine ID has no row. The tests refer to them by the IDs 100, 200
// and 300.
class ExpLibItems : public ExpLibTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since the lines after it query the machine library and
        // fill the expert library.
        ExpLibTest::SetUp();
        m_reserved = MacItemLoader::GetReserverdMacItem(Mac());
        ASSERT_NE(m_reserved, -1);
        auto visible = MacItemLoader::GetVisibleMacList(Mac());
        ASSERT_GT(visible->size(), 0u);
        m_sample = visible->at(0);
        // If both were the same machine, the reserved filter would drop items 100 and 200 together
        // and the expected lists would be wrong. A fatal failure in SetUp also keeps the test body
        // from running.
        ASSERT_NE(m_sample, m_reserved);
        AddItem(100, m_reserved, "Template");
        AddItem(200, m_sample, "Sample's item");
        AddItem(300, 987654, "Item of an unknown machine");
        AddConfig(101, 100, "Default");
        // Steel goes in before Aluminium, which is not alphabetical. Finding Aluminium at index 1
        // of the tree therefore shows that the nodes are not sorted by name.
        AddConfig(201, 200, "Steel");
        AddConfig(202, 200, "Aluminium");
    }

    static std::vector<int64_t> ItemIds(const IExpertLibNodePtr& root)
    {
        std::vector<int64_t> ids;
        for (const auto& node : *root->GetSubNodeList())
            ids.push_back(node->GetDataID());
        return ids;
    }

    int64_t m_reserved = -1;
    int64_t m_sample = -1;
};

TEST_F(ExpLibItems, FreshLibraryHoldsEveryTableKeyed)
{
    auto names = Exp()->GetTableNameList();
    // Names are compared exactly, including the lower-case "expLib_bmjrangeinfo". The table name
    // is added to the message because the loop would otherwise not tell which one failed.
    for (const char* table : {"expLib_expLibItem", "expLib_paramConfig", "expLib_dflParamConfig", "expLib_sequenceInfo",
                              "expLib_comcutParam", "expLib_collisionAvoidParam", "expLib_bdgeCutParam",
                              "expLib_gridCutParam", "expLib_flyCutParam", "expLib_chainCutParam",
                              "expLib_ncConfigInfo", "expLib_nestParamInfo", "expLib_toolAssignInfo",
                              "expLib_toolAssignRule", "expLib_dxfLayerToolMap", "expLib_dxfColorToolMap",
                              "expLib_toolInstance", "expLib_toolInstance_condVal", "expLib_geomLeadInOut",
                              "expLib_cornerLeadInOut", "expLib_pierceLocInfo", "expLib_bmjInfo",
                              "expLib_bmjrangeinfo", "expLib_cornerAssignInfo", "expLib_rangeCornerInfo"})
        EXPECT_NE(std::find(names->begin(), names->end(), table), names->end()) << table;
    // The installation's template is keyed too: the default key does not open it.
    SQLiteConnect plain;
    // The connection is opened outside the check because SQLite doesn't read the file on opening.
    // A wrong key shows up only with the first query, here the one for the table names.
    plain.ConnectDB(QvFileHelper::GetExpLibTplDBPath().string());
    EXPECT_ANY_THROW(plain.GetTableNameList());
}

TEST_F(ExpLibItems, TreeWithAndWithoutTheFilters)
{
    IExpertLibNodePtr all = ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 0);
    EXPECT_EQ(all->GetNodeType(), EXPLIB_NODE_ROOT);
    EXPECT_EQ(all->GetNodeName(), "Expert Library");
    EXPECT_EQ(all->GetDataID(), -1);
    // With both flags off, even the item of the unknown machine is listed; the tree doesn't need
    // the machine to exist.
    EXPECT_EQ(ItemIds(all), (std::vector<int64_t>{100, 200, 300}));
    const auto& sample = (*all->GetSubNodeList())[1];
    EXPECT_EQ(sample->GetNodeType(), EXPLIB_NODE_ITEM);
    EXPECT_EQ(sample->GetNodeName(), "Sample's item");
    ASSERT_EQ(sample->GetSubNodeList()->size(), 2u);
    EXPECT_EQ((*sample->GetSubNodeList())[1]->GetNodeName(), "Aluminium");
    EXPECT_EQ((*sample->GetSubNodeList())[1]->GetNodeType(), EXPLIB_NODE_CONFIG);
    EXPECT_EQ((*sample->GetSubNodeList())[1]->GetDataID(), 202);
    EXPECT_TRUE((*all->GetSubNodeList())[2]->GetSubNodeList()->empty());

    // The first flag compares with the reserved machine only, so item 300 stays although its
    // machine is unknown. The visibility flag needs a machine that is found and visible, and so
    // drops it.
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 1, 0)), (std::vector<int64_t>{200, 300}));
    // The reserved machine is not visible; nor is a machine that does not exist.
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 0, 1)), (std::vector<int64_t>{200}));
    EXPECT_EQ(ItemIds(ExpLibItemLoader::LoadExpLibTree(Exp(), 1, 1)), (std::vector<int64_t>{200}));
}

// Lookups that find no row don't throw: names come back empty and IDs as -1.
TEST_F(ExpLibItems, LookupsOfItemsAndConfigurations)
{
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemName(Exp(), 200), "Sample's item");
    EXPECT_EQ(ExpLibItemLoader::GetExpLibItemName(Exp(), 5), "");
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), 200), m_sample);
    EXPECT_EQ(ExpLibItemLoader::GetMacIDByExpLibItem(Exp(), 5), -1);
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), 202), "Aluminium");
    EXPECT_EQ(ParamConfigLoader::GetConfigName(Exp(), 5), "");
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemID(Exp(), 202), 200);
    EXPECT_EQ(ParamConfigLoader::GetExpLibItemID(Exp(), 5), -1);

    DataProperty info;
    // Callers read the four fields by position: configuration ID, item ID, configuration name,
    // item name. The last one comes from the item's row, not the configuration's. For an unknown
    // ID the result is 0 and the property stays empty.
    ASSERT_EQ(ParamConfigLoader::GetParamConfigInfo(Exp(), 202, info), 1);
    ASSERT_EQ(info.Count(), 4);
    EXPECT_EQ(info.GetItem(0).GetValue().ToInt64(), 202);
    EXPECT_EQ(info.GetItem(1).GetValue().ToInt64(), 200);
    EXPECT_EQ(info.GetItem(2).GetValue().ToText(), "Aluminium");
    EXPECT_EQ(info.GetItem(3).GetValue().ToText(), "Sample's item");
    DataProperty none;
    EXPECT_EQ(ParamConfigLoader::GetParamConfigInfo(Exp(), 5, none), 0);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(ExpLibItems, ModifyDateStampAndCascade)
{
    ASSERT_TRUE(ExpLibItemWriter::UpdateModifyDate(Exp(), 200, 1234567, 1));
    EXPECT_EQ(Count("select modifyDate from expLib_expLibItem where id = 200;"), 1234567);
    // Here 200 is the modification date that the item was seeded with, not an ID. Its staying the
    // same shows that the stamp is limited to the given item.
    EXPECT_EQ(Count("select modifyDate from expLib_expLibItem where id = 100;"), 200);
    // An item's configurations go with it.
    Exec("delete from expLib_expLibItem where id = 200;");
    // The delete is plain SQL, so the database itself removes the dependent rows and not the item
    // writer. Of the three seeded configurations 201 and 202 go, and 101 of item 100 remains.
    EXPECT_EQ(Rows("expLib_paramConfig"), 1);
}

} // namespace
