// Renaming and moving in the data center of a temporary installation: which rows change, what
// is refused and why, and a failure on the way that leaves every row, the tree in memory and
// every file as they were.
#include "datamanager/DataCenterChange.h"
#include "datamanager/tests/StoredDataCenter.h"
#include "testsupport/FailingConnect.h"
#include "utility/DateHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

using ChangeOutcome = DataCenterChange::Outcome;

// Every stored folder and data row by id: its name and the id of the folder that holds it.
std::map<int64_t, std::pair<std::string, int64_t>> Rows(const boost::shared_ptr<DBConnect>& main)
{
    std::map<int64_t, std::pair<std::string, int64_t>> rows;
    ForEachRow(main, "select id, name, parentID from productStruct_folder;", [&](const DBFieldList& row, int) {
        rows[row[0]->AsInt64()] = {row[1]->AsText(), row[2]->AsInt64()};
    });
    ForEachRow(main, "select id, name, folderID from productStruct_data;", [&](const DBFieldList& row, int) {
        rows[row[0]->AsInt64()] = {row[1]->AsText(), row[2]->AsInt64()};
    });
    return rows;
}

// The same of the tree in memory, read through its folders' lists.
std::map<int64_t, std::pair<std::string, int64_t>> Rows(const FolderNodePtr& root)
{
    std::map<int64_t, std::pair<std::string, int64_t>> rows{{root->GetID(), {root->GetName(), -1}}};
    std::vector<FolderNodePtr> folders{root};
    while (!folders.empty()) {
        const FolderNodePtr folder = folders.back();
        folders.pop_back();
        for (const IDataCenterItemPtr& item : *folder->GetSubItemList()) {
            EXPECT_EQ(item->GetParentID(), folder->GetID()) << item->GetName();
            rows[item->GetID()] = {item->GetName(), folder->GetID()};
            if (item->IsFolder())
                folders.push_back(boost::dynamic_pointer_cast<FolderNode>(item));
        }
    }
    return rows;
}

// What a refusal gives back: the item, or the folder and the item of a name taken.
std::string Reason(const DataCenterChange::Result& result)
{
    return result.outcome == ChangeOutcome::NameTaken ? result.folder + " " + result.name : result.name;
}

// The rows, the tree in memory and the tree loaded again are as expected; no file changed.
void ExpectStored(const Testing::StoredTree& tree, const FolderNodePtr& root,
                  const std::map<int64_t, std::pair<std::string, int64_t>>& expected)
{
    EXPECT_EQ(Rows(tree.Main()), expected);
    EXPECT_EQ(Rows(root), expected) << "the tree in memory follows the rows";
    EXPECT_EQ(Rows(DataCenterItemLoader::LoadProductTree(tree.Main())), expected) << "the tree loads again";
    EXPECT_EQ(tree.Files(), Testing::AllFiles) << "files are named by id";
}

// Parts 1002 and task 2002 are open in the program.
bool OpenOnes(const DataItem& item)
{
    return item.GetDataID() == 1002 || item.GetDataID() == 2002;
}

// Ids of the stored tree: 123 My Workspace, 234 Parts Library, 300 A, 301 B (in A), 401 P1 (in
// A, part 1001), 402 P2 (in B), 403 T1 (in B), 404 P1 copy (part 1001 again), 405 P3, 406 T2,
// 407 P4.
TEST(DataCenterChange, ARenameWritesEveryRowOfThePartOrTheFolderOrIsRefusedWithTheReason)
{
    struct Case {
        const char* what;
        int64_t id;
        std::string name;
        ChangeOutcome outcome;
        std::map<int64_t, std::string> renamed; // Done: the rows' new names
        std::string reason;                     // the name, or the folder and the name, given back
    } const cases[] = {
        {"a folder, trimmed", 300, "  Sheets \t", ChangeOutcome::Done, {{300, "Sheets"}}, ""},
        {"a part in two folders", 401, "Flange", ChangeOutcome::Done, {{401, "Flange"}, {404, "Flange"}}, ""},
        {"a task, the name of one in another folder", 406, "T1", ChangeOutcome::Done, {{406, "T1"}}, ""},
        {"quotes", 401, "O'Brien's", ChangeOutcome::Done, {{401, "O'Brien's"}, {404, "O'Brien's"}}, ""},
        {"letter case counts", 405, "p4", ChangeOutcome::Done, {{405, "p4"}}, ""},
        {"the name unchanged", 301, "B", ChangeOutcome::Nothing, {}, ""},
        {"taken in its folder", 405, "P4", ChangeOutcome::NameTaken, {}, "My Workspace P4"},
        {"taken by a folder", 407, "A", ChangeOutcome::NameTaken, {}, "My Workspace A"},
        // P1 is alone in A, but its other row lies beside P3.
        {"taken where its other row is", 401, "P3", ChangeOutcome::NameTaken, {}, "My Workspace P3"},
        {"empty", 402, " \t ", ChangeOutcome::EmptyName, {}, "P2"},
        {"the root", 123, "Root", ChangeOutcome::FixedFolder, {}, "My Workspace"},
        {"the parts library", 234, "Library", ChangeOutcome::FixedFolder, {}, "Parts Library"},
        {"an open task", 406, "T3", ChangeOutcome::Open, {}, "T2"},
        {"a folder holding an open part", 300, "C", ChangeOutcome::Open, {}, "P2"},
        {"the part's rows cannot be written", 401, "Flange", ChangeOutcome::Failed, {}, "P1"},
        {"the folder's row cannot be written", 300, "Sheets", ChangeOutcome::Failed, {}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::StoredTree tree;
        const auto before = Rows(tree.Main());
        const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(tree.Main());
        boost::shared_ptr<DBConnect> connection = tree.Main();
        if (c.outcome == ChangeOutcome::Failed)
            connection = Testing::FailingConnect::OnSqlPrefix(
                tree.Main(), c.id == 300 ? "update productStruct_folder" : "update productStruct_data");
        const DataCenterChange::OpenCheck isOpen = c.outcome == ChangeOutcome::Open ? OpenOnes : nullptr;
        const DataCenterChange::Result result = DataCenterChange::Rename(connection, root, c.id, c.name, isOpen);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(Reason(result), c.reason);
        auto expected = before;
        for (const auto& [id, name] : c.renamed)
            expected[id].first = name;
        ExpectStored(tree, root, expected);
    }
}

TEST(DataCenterChange, ARenamedFolderTakesTheTimeOfTheRename)
{
    Testing::StoredTree tree;
    const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(tree.Main());
    const int64_t before = DateHelper::GetTickCount();
    ASSERT_EQ(DataCenterChange::Rename(tree.Main(), root, 300, "Sheets", nullptr).outcome, ChangeOutcome::Done);
    int64_t modified = 0;
    ForEachRow(tree.Main(), "select modifyDate from productStruct_folder where id = 300;",
               [&](const DBFieldList& row, int) { modified = row[0]->AsInt64(); });
    EXPECT_GE(modified, before);
    EXPECT_EQ(root->SearchDataCenterItem(300)->GetModifyTime(), modified);
}

TEST(DataCenterChange, AMoveWritesTheNewParentsInOneTransactionOrIsRefusedWithTheReason)
{
    struct Case {
        const char* what;
        std::vector<int64_t> ids;
        int64_t folder;
        ChangeOutcome outcome;
        std::map<int64_t, int64_t> moved; // Done: the rows' new folders
        std::string reason;
        bool clash = false; // a folder named P3 stands in A
    } const cases[] = {
        {"a part into a sub-folder", {405}, 301, ChangeOutcome::Done, {{405, 301}}, ""},
        {"a folder with its content", {300}, 234, ChangeOutcome::Done, {{300, 234}}, ""},
        {"a part and the folder that holds it: the folder", {401, 300}, 234, ChangeOutcome::Done, {{300, 234}}, ""},
        {"several into the root", {402, 403, 301}, 123, ChangeOutcome::Done, {{301, 123}}, ""},
        {"parts out of a folder", {402, 403}, 123, ChangeOutcome::Done, {{402, 123}, {403, 123}}, ""},
        {"already there", {405, 406}, 123, ChangeOutcome::Nothing, {}, ""},
        {"into a part", {405}, 401, ChangeOutcome::Nothing, {}, ""},
        {"a folder into itself", {300}, 300, ChangeOutcome::IntoItself, {}, "A"},
        {"a folder below itself", {405, 300}, 301, ChangeOutcome::IntoItself, {}, "A"},
        {"a name the folder holds", {405}, 300, ChangeOutcome::NameTaken, {}, "A P3", true},
        {"the parts library", {234}, 300, ChangeOutcome::FixedFolder, {}, "Parts Library"},
        {"the root", {123}, 234, ChangeOutcome::FixedFolder, {}, "My Workspace"},
        {"an open task", {405, 406}, 300, ChangeOutcome::Open, {}, "T2"},
        {"a folder holding an open part", {301}, 123, ChangeOutcome::Open, {}, "P2"},
        // The first row is written, the second fails: the first is undone with it.
        {"the second row cannot be written", {405, 407}, 301, ChangeOutcome::Failed, {}, "P3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::StoredTree tree;
        if (c.clash)
            tree.Folder(302, "P3", 300);
        const auto before = Rows(tree.Main());
        const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(tree.Main());
        boost::shared_ptr<DBConnect> connection = tree.Main();
        if (c.outcome == ChangeOutcome::Failed)
            connection = Testing::FailingConnect::OnSqlPrefix(
                tree.Main(), "update productStruct_data set folderID = 301 where id = 407");
        const DataCenterChange::OpenCheck isOpen = c.outcome == ChangeOutcome::Open ? OpenOnes : nullptr;
        const DataCenterChange::Result result = DataCenterChange::Move(connection, root, c.ids, c.folder, isOpen);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(Reason(result), c.reason);
        auto expected = before;
        for (const auto& [id, folder] : c.moved)
            expected[id].second = folder;
        ExpectStored(tree, root, expected);
    }
}

// What may change at all is what may be deleted: the deletion refuses the same items.
TEST(DataCenterChange, ARefusalNamesTheFixedFolderFirstThenWhatIsOpen)
{
    Testing::StoredTree tree;
    const FolderNodePtr root = DataCenterItemLoader::LoadProductTree(tree.Main());
    struct Case {
        std::vector<int64_t> ids;
        ChangeOutcome outcome;
        std::string name;
    } const cases[] = {
        {{406, 234}, ChangeOutcome::FixedFolder, "Parts Library"},
        {{300, 406}, ChangeOutcome::Open, "P2"},
        {{401, 405, 407}, ChangeOutcome::Nothing, ""},
        {{999}, ChangeOutcome::Nothing, ""},
    };
    for (const Case& c : cases) {
        const DataCenterChange::Result result = DataCenterChange::Refusal(root, c.ids, OpenOnes);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.name, c.name);
    }
}

} // namespace
} // namespace Quorvant
