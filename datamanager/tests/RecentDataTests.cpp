// The recent-data list in the main database of a temporary installation: stored and read back
// in order, an entry removed from the list gone after the next save, a database without the
// table, and a failing save that leaves the stored list as it was.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "datamanager/DataItemTracker.h"
#include "datamanager/RecentDataLoader.h"
#include "datamanager/RecentDataWriter.h"
#include "datamanager/tests/StoredDataCenter.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

class RecentDataTest : public ::testing::Test {
protected:
    RecentDataTest()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        m_main = DataBaseMgr::ConnectDB(m_install.DataDir() / "Main.db");
    }
    ~RecentDataTest() override
    {
        m_main->CloseConnection();
        QvFolderHelper::SetProductPath({});
    }

    static RecentDataListPtr ListOf(std::initializer_list<RecentData> items)
    {
        RecentDataListPtr list(new RecentDataList);
        for (const RecentData& item : items)
            list->push_back(RecentDataPtr(new RecentData(item)));
        return list;
    }
    static std::vector<std::tuple<int64_t, int64_t, std::string>> Rows(const RecentDataListPtr& list)
    {
        std::vector<std::tuple<int64_t, int64_t, std::string>> rows;
        for (const RecentDataPtr& item : *list)
            rows.emplace_back(item->GetID(), item->GetDataID(), item->GetDataPath());
        return rows;
    }

    Testing::TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_main;
};

TEST_F(RecentDataTest, KeepsTheOrderAndTheTextsAndForgetsARemovedEntry)
{
    EXPECT_TRUE(RecentDataLoader::LoadRecentData(m_main)->empty()) << "a fresh installation has none";
    RecentDataListPtr list = ListOf({{30, 300, "My Workspace\\Zeta's part"}, {10, 100, "Parts Library\\α"},
                                     {20, 200, ""}});
    ASSERT_TRUE(RecentDataWriter::SaveRecentData(m_main, list));
    EXPECT_EQ(Rows(RecentDataLoader::LoadRecentData(m_main)), Rows(list));

    EXPECT_TRUE(list->RemoveItemByID(10));
    EXPECT_FALSE(list->RemoveItemByID(10));
    ASSERT_TRUE(RecentDataWriter::SaveRecentData(m_main, list));
    const auto rows = Rows(RecentDataLoader::LoadRecentData(m_main));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::get<0>(rows[0]), 30);
    EXPECT_EQ(std::get<0>(rows[1]), 20);
}

TEST_F(RecentDataTest, AMainDatabaseWithoutTheTableHasNoneAndGetsTheTableOnSave)
{
    m_main->ExecuteModify("drop table dataMgr_recentData;", 1);
    EXPECT_TRUE(RecentDataLoader::LoadRecentData(m_main)->empty());
    ASSERT_TRUE(RecentDataWriter::SaveRecentData(m_main, ListOf({{1, 2, "x"}})));
    EXPECT_EQ(RecentDataLoader::LoadRecentData(m_main)->size(), 1u);
    EXPECT_TRUE(RecentDataLoader::LoadRecentData(nullptr)->empty());
    EXPECT_FALSE(RecentDataWriter::SaveRecentData(nullptr, ListOf({})));
}

TEST_F(RecentDataTest, AFailingSaveKeepsTheStoredList)
{
    const RecentDataListPtr stored = ListOf({{1, 11, "a"}, {2, 22, "b"}});
    ASSERT_TRUE(RecentDataWriter::SaveRecentData(m_main, stored));
    for (int statement : {1, 2, 3, 4}) {
        auto failing = Testing::FailingConnect::AtStatement(m_main, statement);
        EXPECT_FALSE(RecentDataWriter::SaveRecentData(failing, ListOf({{5, 55, "c"}, {6, 66, "d"}})))
            << "statement " << statement;
        EXPECT_EQ(Rows(RecentDataLoader::LoadRecentData(m_main)), Rows(stored)) << "statement " << statement;
    }
}

TEST_F(RecentDataTest, AnEntryStoredTwiceIsReadOnce)
{
    m_main->ExecuteModify("drop table dataMgr_recentData;"
                          "create table dataMgr_recentData (id INTEGER, dataID INTEGER, dataPath TEXT, ord INTEGER);"
                          "insert into dataMgr_recentData values (7, 70, 'a', 0);"
                          "insert into dataMgr_recentData values (7, 71, 'b', 1);",
                          1);
    const auto rows = Rows(RecentDataLoader::LoadRecentData(m_main));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<1>(rows[0]), 70);
}

TEST(DataItemTracker, HoldsOneListUntilDestroyed)
{
    DataItemTracker::DestroyInstance();
    EXPECT_FALSE(DataItemTracker::HasInstance());
    DataItemTracker* tracker = DataItemTracker::GetInstance();
    EXPECT_EQ(tracker, DataItemTracker::GetInstance());
    ASSERT_TRUE(tracker->GetRecentData());
    EXPECT_TRUE(tracker->GetRecentData()->empty());
    RecentDataListPtr list(new RecentDataList);
    list->push_back(RecentDataPtr(new RecentData(1, 2, "p")));
    tracker->SetRecentData(list);
    EXPECT_EQ(tracker->GetRecentData(), list);
    tracker->SetRecentData(nullptr);
    EXPECT_TRUE(tracker->GetRecentData() && tracker->GetRecentData()->empty());
    tracker->SetTrackedDataID(int64_t{1} << 40);
    EXPECT_EQ(tracker->GetTrackedDataID(), int64_t{1} << 40);
    DataItemTracker::DestroyInstance();
    EXPECT_FALSE(DataItemTracker::HasInstance());
}

// The entries follow the stored data center: those whose part or task has no row any more, or
// whose file is gone, leave; those whose path names none of their rows take the path of the
// first; a row whose folder is gone still keeps its entry, as it still opens by its data id.
TEST(DataItemTracker, TheRecentDataFollowTheDataCenter)
{
    Testing::StoredTree tree;
    // A folder that hangs from no folder of the tree, and a row of part 1004 in it.
    tree.Folder(310, "Loose", 999);
    tree.Data(408, 1004, DATANODE_PART, "lost", 310);
    std::filesystem::remove(QvFileHelper::GetPartDBPath(1003));
    DataItemTracker* tracker = DataItemTracker::GetInstance();
    const auto entries = [tracker] {
        std::vector<std::pair<int64_t, std::string>> paths;
        for (const RecentDataPtr& entry : *tracker->GetRecentData())
            paths.emplace_back(entry->GetID(), entry->GetDataPath());
        return paths;
    };
    RecentDataListPtr list(new RecentDataList);
    for (const RecentData& entry : {
             RecentData(1, 1001, "My Workspace\\P1 copy"), // its second row
             RecentData(2, 1002, "My Workspace\\P2"),      // moved below A\B
             RecentData(3, 9999, "My Workspace\\gone"),    // no row
             RecentData(4, 1003, "My Workspace\\P3"),      // its file is gone
             RecentData(5, 2001, "My Workspace\\A\\B\\T1"),
             RecentData(6, 1004, "Elsewhere\\P4"), // its first row in the tree is another
         })
        list->push_back(RecentDataPtr(new RecentData(entry)));
    tracker->SetRecentData(list);
    EXPECT_TRUE(tracker->FollowDataCenter(tree.Main()));
    EXPECT_EQ(entries(), (std::vector<std::pair<int64_t, std::string>>{{1, "My Workspace\\P1 copy"},
                                                                        {2, "My Workspace\\A\\B\\P2"},
                                                                        {5, "My Workspace\\A\\B\\T1"},
                                                                        {6, "My Workspace\\P4"}}));
    EXPECT_FALSE(tracker->FollowDataCenter(tree.Main())) << "nothing more to follow";

    // A part whose only row lies outside the tree keeps its entry as it stands, until that row
    // goes too.
    tree.Main()->ExecuteModify("delete from productStruct_data where id = 407;", 1);
    EXPECT_FALSE(tracker->FollowDataCenter(tree.Main()));
    EXPECT_EQ(entries().back(), (std::pair<int64_t, std::string>{6, "My Workspace\\P4"}));
    tree.Main()->ExecuteModify("delete from productStruct_data where id = 408;", 1);
    EXPECT_TRUE(tracker->FollowDataCenter(tree.Main()));
    EXPECT_EQ(entries().size(), 3u);
    DataItemTracker::DestroyInstance();
}

} // namespace
} // namespace Quorvant
