// Searching the data items below a folder by kind, name and day.
#include "DataCenterIds.h"
#include "InstallationFixture.h"

#include "basedata/DataCenterManager.h"
#include "basedata/DataItem.h"
#include "utility/DateHelper.h"

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks SearchDataItem on trees built in memory. Its filters for kind, name, creation day and
// modification day each have a flag passed just before the value, and an item must meet all those
// switched on. Local turns clock text into time stamps, Item and FolderOf build the trees, and the
// results are compared as ids in the order found.
int64_t Local(const char* text) { return DateHelper::GetTimeStampFromStr(text); }

DataItemPtr Item(int64_t id, DATANODE_TYPE type, const std::string& name, int64_t created = 0, int64_t modified = 0)
{
    auto item = boost::make_shared<DataItem>(id + 1000, -1, type, name, created, modified);
    item->SetID(id);
    return item;
}

FolderNodePtr FolderOf(std::initializer_list<IDataCenterItemPtr> items)
{
    return boost::make_shared<FolderNode>(-1, "f", boost::make_shared<DataCenterItemList>(items), 0, 0);
}

class DataCenterSearch : public InstallationTest {};

TEST_F(DataCenterSearch, ByKindAndName)
{
    // Read folder by folder with own items first, the ids come out as 1 to 6: 1 and 2 in top, 3
    // and 4 in sub on either side of deeper, 5 and 6 in deeper.
    auto deeper = FolderOf({Item(5, DATANODE_PART, "bracket"), Item(6, DATANODE_TASK, "br task")});
    auto sub = FolderOf({Item(3, DATANODE_PART, "Bracket"), deeper, Item(4, DATANODE_PART, "abracket")});
    auto top = FolderOf({Item(1, DATANODE_TASK, "job"), sub, Item(2, DATANODE_PART, "plate")});

    // For the text br, item 4 matches in the middle of abracket, while item 3 does not, because
    // Bracket has a capital B.
    const struct {
        const char* name;
        int checkType;
        DATANODE_TYPE type;
        int checkName;
        std::string text;
        std::vector<int64_t> ids;
    } cases[] = {
        {"everything, folder's own items first", 0, DATANODE_PART, 0, "", {1, 2, 3, 4, 5, 6}},
        {"parts only", 1, DATANODE_PART, 0, "", {2, 3, 4, 5}},
        {"tasks only", 1, DATANODE_TASK, 0, "", {1, 6}},
        {"name, letter case counting", 0, DATANODE_PART, 1, "br", {4, 5, 6}},
        {"name and kind", 1, DATANODE_PART, 1, "br", {4, 5}},
        {"an empty text matches all", 1, DATANODE_TASK, 1, "", {1, 6}},
        {"a text off is ignored", 0, DATANODE_PART, 0, "zzz", {1, 2, 3, 4, 5, 6}},
        {"no match", 0, DATANODE_PART, 1, "zzz", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(DataCenterManager::SearchDataItem(top, c.checkType, c.type, c.checkName, c.text)), c.ids)
            << c.name;

    auto found = DataCenterManager::SearchDataItem(top, 1, DATANODE_PART, 1, "plate");
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->at(0), top->GetSubItemList()->at(2)) << "the tree's own item";
}

TEST_F(DataCenterSearch, ByLocalDay)
{
    // 31 March 2024: the clocks in Berlin go from 02:00 to 03:00; 27 October back again.
    for (const char* day : {"2024-03-31", "2024-10-27", "2024-06-15"}) {
        const std::string d = day;
        // Item 4 is created 86400 + 3600 = 90000 seconds after midnight. On 27 October, a day of
        // 25 hours, that is exactly the next midnight, and item 2 at 23:59:59 is 89999 seconds in,
        // beyond a window of 24 hours. Item 3 is created one second before the day begins.
        auto top = FolderOf({
            Item(1, DATANODE_PART, "a", Local((d + " 00:00:00").c_str()), Local("2020-01-01 12:00:00")),
            Item(2, DATANODE_PART, "b", Local((d + " 23:59:59").c_str()), Local((d + " 23:59:59").c_str())),
            Item(3, DATANODE_PART, "c", Local((d + " 00:00:00").c_str()) - 1, Local((d + " 08:00:00").c_str())),
            Item(4, DATANODE_PART, "d", Local((d + " 00:00:00").c_str()) + 86400 + 3600, 0),
        });
        const int64_t morning = Local((d + " 09:30:00").c_str());
        EXPECT_EQ(Ids(DataCenterManager::SearchDataItem(top, 0, DATANODE_PART, 0, "", 1, morning, 0, 0)),
                  (std::vector<int64_t>{1, 2}))
            << day;
        // By modification day item 1 drops out with its 2020 date, and item 3 comes in although it
        // was created the day before.
        EXPECT_EQ(Ids(DataCenterManager::SearchDataItem(top, 0, DATANODE_PART, 0, "", 0, 0, 1, morning)),
                  (std::vector<int64_t>{2, 3}))
            << day;
        EXPECT_EQ(Ids(DataCenterManager::SearchDataItem(top, 0, DATANODE_PART, 1, "b", 1, morning, 1, morning)),
                  (std::vector<int64_t>{2}))
            << day;
    }
    // A time that cannot be converted counts as day 0/0/0: two such times are the same day.
    EXPECT_TRUE(DataCenterManager::IsSameLocalDay(INT64_MAX, INT64_MAX - 1));
    EXPECT_FALSE(DataCenterManager::IsSameLocalDay(INT64_MAX, 0));
}

TEST_F(DataCenterSearch, AnEmptyFolderGivesAnEmptyList)
{
    // Four ways to have nothing below: no sub-item list, an empty list, a folder holding just an
    // empty folder, and a null folder pointer. The result must be a list even for the last, not
    // null.
    const FolderNodePtr folders[] = {boost::make_shared<FolderNode>(), FolderOf({}), FolderOf({FolderOf({})}),
                                     FolderNodePtr()};
    for (const auto& folder : folders) {
        auto found = DataCenterManager::SearchDataItem(folder, 0, DATANODE_PART, 0, "");
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->empty());
    }
}

} // namespace
