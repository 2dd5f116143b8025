// Deleting from the data center of a temporary installation, with real part, task and sheet
// files: which rows and which files go, what is refused, and a failure on the way that leaves
// every row and every file as it was.
#include "datamanager/DataCenterDeletion.h"
#include "datamanager/tests/StoredDataCenter.h"
#include "testsupport/FailingConnect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using Outcome = DataCenterDeletion::Outcome;
using Testing::AllFiles;
using Testing::AllNames;
using Testing::ExpectNothingAside;

class DeletionTree : public Testing::StoredTree {
public:
    DataCenterDeletion::Result Delete(const std::vector<std::string>& names,
                                      const DataCenterDeletion::OpenCheck& isOpen = {},
                                      boost::shared_ptr<DBConnect> connection = {}) const
    {
        const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(Main());
        return DataCenterDeletion::Delete(connection ? connection : Main(), root, Ids(root, names), isOpen);
    }
};

TEST(DataCenterDeletion, RowsGoAndFilesGoWhereNothingElseNeedsThem)
{
    struct Case {
        std::vector<std::string> named;
        std::set<std::string> rowsGone;
        std::set<std::string> filesGone;
    } const cases[] = {
        // Another folder holds the part: its file stays.
        {{"P1"}, {"P1"}, {}},
        {{"P1", "P1 copy"}, {"P1", "P1 copy"}, {"part 1001"}},
        // A stored task places the part on a sheet: its file stays.
        {{"P3"}, {"P3"}, {}},
        {{"P4"}, {"P4"}, {}},
        // The task goes with its sheets, and then the part it placed is free to go.
        {{"T2", "P4"}, {"T2", "P4"}, {"task 2002", "sheet 3002", "part 1004"}},
        // A folder goes with everything below it, an item named inside it once.
        {{"A"}, {"A", "B", "P1", "P2", "T1"}, {"part 1002", "task 2001", "sheet 3001"}},
        {{"B", "P2"}, {"B", "P2", "T1"}, {"part 1002", "task 2001", "sheet 3001"}},
        {{"A", "P3"}, {"A", "B", "P1", "P2", "T1", "P3"}, {"part 1002", "task 2001", "sheet 3001", "part 1003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named.front() + " and " + std::to_string(c.named.size() - 1) + " more");
        DeletionTree tree;
        ASSERT_EQ(tree.Names(), AllNames);
        ASSERT_EQ(tree.Files(), AllFiles);
        const DataCenterDeletion::Result result = tree.Delete(c.named);
        EXPECT_EQ(result.outcome, Outcome::Deleted);
        std::set<std::string> names = AllNames, files = AllFiles;
        for (const std::string& gone : c.rowsGone)
            names.erase(gone);
        for (const std::string& gone : c.filesGone)
            files.erase(gone);
        EXPECT_EQ(tree.Names(), names);
        EXPECT_EQ(tree.Files(), files);
        ExpectNothingAside();
    }
}

// What is refused, and a failure on the way, leave every row and every file as they were.
TEST(DataCenterDeletion, RefusedOrFailedDeletesChangeNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> named;
        Outcome outcome;
        std::string name;
    } const cases[] = {
        {"the root", {"My Workspace"}, Outcome::FixedFolder, "My Workspace"},
        {"the parts library", {"P3", "Parts Library"}, Outcome::FixedFolder, "Parts Library"},
        {"an open part inside the folder", {"A"}, Outcome::Open, "P2"},
        {"an open task", {"T2"}, Outcome::Open, "T2"},
        {"the folder row cannot be deleted", {"A"}, Outcome::Failed, ""},
        {"a file cannot be moved aside", {"A"}, Outcome::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeletionTree tree;
        DataCenterDeletion::OpenCheck isOpen;
        boost::shared_ptr<DBConnect> connection;
        fs::path blocker;
        if (c.outcome == Outcome::Open)
            isOpen = [](const DataItem& item) { return item.GetDataID() == 1002 || item.GetDataID() == 2002; };
        if (std::string(c.what) == "the folder row cannot be deleted")
            connection = Testing::FailingConnect::OnSqlPrefix(tree.Main(), "delete from productStruct_folder");
        if (std::string(c.what) == "a file cannot be moved aside") {
            // The task and its sheet are moved first; the part's place aside is taken by a
            // folder that is not empty, so they must be put back.
            blocker = QvFileHelper::GetPartDBPath(1002);
            blocker += ".deleted";
            fs::create_directories(blocker);
            std::ofstream(blocker / "keep") << "x";
        }
        const DataCenterDeletion::Result result = tree.Delete(c.named, isOpen, connection);
        EXPECT_EQ(result.outcome, c.outcome);
        if (!std::string(c.name).empty()) {
            EXPECT_EQ(result.name, c.name);
        }
        if (!blocker.empty()) {
            EXPECT_EQ(result.name, QvFileHelper::GetPartDBPath(1002).string());
            fs::remove_all(blocker);
        }
        EXPECT_EQ(tree.Names(), AllNames);
        EXPECT_EQ(tree.Files(), AllFiles);
        ExpectNothingAside();
    }
}

} // namespace
} // namespace Quorvant
