// The data-center dialogs on a private installation's Main.db: the folder tree (initial
// folder, has-children marks), New Folder and what it stores, the OK rules of the folder
// dialogs, and the part search.
#include "DataUiSupport.h"

#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/tests/InstallationFixture.h"
#include "basedata/ui/DataCenterFolderTree.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/FolderInfoDlg.h"
#include "basedata/ui/SearchPartDlg.h"
#include "basedata/ui/SelectDataCenterFolderDlg.h"
#include "dbwrapper/DBRecord.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "uilib/ui/tests/ControlTestSupport.h"

#include <boost/pointer_cast.hpp>

namespace Quorvant {
namespace {

using namespace Testing;

// Gives each test a database with a small known tree of folders and items. Folders go in through
// the same writer the dialogs use, while FolderRows reads the table directly, so a check of what
// was stored need not pass through the loader.
class DataCenterDialogs : public InstallationTest {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        // The resources stay loaded between suites, so they are loaded only when no earlier suite
        // has done it.
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }

    void SetUp() override
    {
        // InitDB reports success with an empty result.
        ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        db = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // The two standard folders are checked first, because Plain and A are stored under 123.
        ASSERT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(db));
        ASSERT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(db));
        // 123 My Workspace / 234 Parts Library, Plain(500) / Sub(501), A(700) / B(701) / C(702)
        Store(Folder(500, 123, "Plain"));
        Store(Folder(501, 500, "Sub"));
        Store(Folder(700, 123, "A"));
        Store(Folder(701, 700, "B"));
        Store(Folder(702, 701, "C"));
        // The parts lie at different depths and in both branches, so a search shows which folder
        // it started from. Job sits beside Bracket but is a task, which a part search has to leave
        // out.
        StoreData(800, 500, "Bracket");
        StoreData(801, 501, "Flange");
        StoreData(802, 702, "Deep");
        StoreData(803, 500, "Job", DATANODE_TASK);
    }
    // The test of a failed write has closed the database already, so CloseDB runs a second time
    // there.
    void TearDown() override { DataBaseMgr::GetInstance()->CloseDB(); }

    void Store(const FolderNodePtr& folder) { ASSERT_TRUE(DataCenterItemWriter::CreateDataCenterItem(db, folder, 1)); }
    void StoreData(int64_t id, int64_t folder, const std::string& name, DATANODE_TYPE type = DATANODE_PART)
    {
        // The constructor's first argument differs from the item's ID, which is set separately:
        // item 800 gets 1800 there.
        auto item = boost::make_shared<DataItem>(id + 1000, folder, type, name, 30, 40);
        item->SetID(id);
        ASSERT_TRUE(DataCenterItemWriter::CreateDataCenterItem(db, item, 1));
    }
    // Returns each row as "name|comment|parentID". The condition is pasted into the query as it
    // stands, so callers have to write valid SQL.
    std::vector<std::string> FolderRows(const std::string& where)
    {
        std::vector<std::string> rows;
        const int handle = db->ExecuteQuery("select name, comment, parentID from productStruct_folder where " + where + ";");
        while (auto record = db->GetNextRecord(handle)) {
            auto fields = record->GetDBFieldList();
            rows.push_back(fields->at(0)->AsText() + "|" + fields->at(1)->AsText() + "|" +
                           std::to_string(fields->at(2)->AsInt64()));
        }
        return rows;
    }
    // Searches depth first from the given item, or from the first root item when none is given.
    // The result is invalid when the tree control holds no item for that folder.
    static wxTreeItemId Find(const QvTreeCtrl& tree, int64_t id, wxTreeItemId from = wxTreeItemId())
    {
        if (!from.IsOk())
            from = tree.GetFirstRootItem();
        if (DataCenterFolderTree::FolderIdOf(tree, from) == id)
            return from;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree.GetFirstChild(from, cookie); c.IsOk(); c = tree.GetNextChild(from, cookie))
            if (wxTreeItemId hit = Find(tree, id, c); hit.IsOk())
                return hit;
        return wxTreeItemId();
    }

    WarningCapture warnings;
    ProgramCore core;
    boost::shared_ptr<DBConnect> db;
};

TEST_F(DataCenterDialogs, TheFolderTreeOpensOnTheInitialFolderAndShowsFoldersOnly)
{
    SelectDataCenterFolderDlg dialog(nullptr);
    // Folder 702 lies at the end of 123, 700, 701, so the dialog has to open three levels to reach
    // it.
    dialog.SetInitialFolderNode(702);
    RunModal(dialog, [&] {
        QvTreeCtrl& tree = *dialog.GetTree();
        const wxTreeItemId c = Find(tree, 702);
        ASSERT_TRUE(c.IsOk());
        EXPECT_EQ(tree.GetSelectedList(), std::vector<wxTreeItemId>{c});
        // The qualified call asks wxTreeCtrl itself whether the item is expanded.
        for (int64_t ancestor : {123, 700, 701})
            EXPECT_TRUE(tree.wxTreeCtrl::IsExpanded(Find(tree, ancestor))) << ancestor;
        // Searched in vain on the way: collapsed again, with its mark still on.
        EXPECT_FALSE(tree.wxTreeCtrl::IsExpanded(Find(tree, 500)));
        EXPECT_TRUE(tree.ItemHasChildren(Find(tree, 500)));
        // Sub holds the part Flange but no folder, so it must not be marked as having children.
        EXPECT_FALSE(tree.ItemHasChildren(Find(tree, 501)));
        EXPECT_FALSE(tree.ItemHasChildren(Find(tree, 234)));
        EXPECT_EQ(tree.GetItemImage(tree.GetFirstRootItem()), DataCenterFolderTree::RootImage);
        EXPECT_EQ(tree.GetItemImage(Find(tree, 234)), DataCenterFolderTree::FolderImage);
        EXPECT_EQ(tree.GetCount(), 7u); // the hidden root and six folders, no data item
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
    });
}

TEST_F(DataCenterDialogs, AnUnknownInitialFolderSelectsNothingAndNoInitialFolderTheRoot)
{
    {
        SelectDataCenterFolderDlg dialog(nullptr);
        // No stored folder has this ID. The root is not taken as a substitute, unlike when no
        // initial folder is set.
        dialog.SetInitialFolderNode(4242);
        RunModal(dialog, [&] { EXPECT_EQ(dialog.GetTree()->GetSelectedCount(), 0); });
    }
    SelectDataCenterFolderDlg dialog(nullptr);
    RunModal(dialog, [&] {
        QvTreeCtrl& tree = *dialog.GetTree();
        // Without a call of SetInitialFolderNode the ID stays -1, which stands for the root.
        EXPECT_EQ(tree.GetSelectedList(), std::vector<wxTreeItemId>{tree.GetFirstRootItem()});
    });
}

TEST_F(DataCenterDialogs, NewFolderIsStoredUnderTheFocusedFolderAndStaysAfterCancel)
{
    SelectDataCenterFolderDlg dialog(nullptr);
    dialog.SetInitialFolderNode(500);
    const int result = RunModal(dialog, [&] {
        QvTreeCtrl& tree = *dialog.GetTree();
        // The click opens FolderInfoDlg modally, so it returns only after the second function has
        // filled in and closed that dialog.
        EXPECT_TRUE(AnswerModal<FolderInfoDlg>([&] { Click(&dialog, 3); },
            [](FolderInfoDlg& info) {
                EXPECT_EQ(Control<wxTextCtrl>(&info, FolderInfoDlg::NameEdit)->GetValue(), "New Folder");
                // The apostrophes in name and comment would break a statement that did not quote
                // them properly.
                SetText(&info, FolderInfoDlg::NameEdit, "Bob's 'parts'");
                SetText(&info, FolderInfoDlg::CommentEdit, "it's new");
                Click(&info, 1);
            }));
        // Plain was the initial folder and so has the focus, which makes it the parent of the new
        // folder.
        const wxTreeItemId plain = Find(tree, 500);
        const wxTreeItemId added = tree.GetLastChild(plain);
        EXPECT_EQ(tree.GetItemText(added), "Bob's 'parts'");
        EXPECT_EQ(tree.GetItemImage(added), DataCenterFolderTree::RootImage);
        EXPECT_TRUE(tree.wxTreeCtrl::IsExpanded(plain));
        EXPECT_EQ(tree.GetSelectedList(), std::vector<wxTreeItemId>{added});
        // In memory: the last sub-item of the parent, with the parent's full path.
        auto parent = boost::dynamic_pointer_cast<FolderNode>(dialog.GetRootFolder()->SearchDataCenterItem(500));
        // The sub-item list of Plain also holds its data items, and the new folder comes after
        // them.
        auto folder = boost::dynamic_pointer_cast<FolderNode>(parent->GetSubItemList()->back());
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->GetItemPath(), parent->GetFullPath());
        EXPECT_EQ(folder->GetCreateTime(), folder->GetModifyTime());
        // Equal times alone would also hold for two zeros, so a lower bound is needed.
        EXPECT_GT(folder->GetCreateTime(), 1600000000);
        // The dialog is cancelled on purpose: the checks after it show that the folder was stored
        // before and stays.
        Click(&dialog, 2);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The pattern finds the row by the start of its name, which avoids quoting the apostrophes in
    // the query.
    EXPECT_EQ(FolderRows("parentID = 500 and name like 'Bob%'"), std::vector<std::string>{"Bob's 'parts'|it's new|500"});
    // The name reads back as written.
    auto tree = DataCenterItemLoader::LoadProductTree(db);
    // This tree is loaded anew from the database, so it cannot hold the folder object the dialog
    // made.
    auto plain = boost::dynamic_pointer_cast<FolderNode>(tree->SearchDataCenterItem(500));
    EXPECT_EQ(plain->GetSubItemList()->GetFolderNodeList()->back()->GetName(), "Bob's 'parts'");
}

TEST_F(DataCenterDialogs, AFolderThatCannotBeStoredIsNeitherKeptNorShown)
{
    SelectDataCenterFolderDlg dialog(nullptr);
    dialog.SetInitialFolderNode(500);
    RunModal(dialog, [&] {
        // The dialog loaded its folders when it was constructed, so it still works with the
        // database closed; only the write of the new folder fails.
        DataBaseMgr::GetInstance()->CloseDB();
        QvTreeCtrl& tree = *dialog.GetTree();
        const size_t before = tree.GetCount();
        // The name is left as proposed, since only the failing write matters here.
        EXPECT_TRUE(AnswerModal<FolderInfoDlg>([&] { Click(&dialog, 3); }, [](FolderInfoDlg& info) { Click(&info, 1); }));
        EXPECT_EQ(tree.GetCount(), before);
        auto parent = boost::dynamic_pointer_cast<FolderNode>(dialog.GetRootFolder()->SearchDataCenterItem(500));
        EXPECT_EQ(parent->GetSubItemList()->GetFolderNodeList()->size(), 1u); // Sub only
        Click(&dialog, 2);
    });
}

TEST_F(DataCenterDialogs, OkTakesOneSelectedFolderAndWarnsOtherwise)
{
    SelectDataCenterFolderDlg dialog(nullptr);
    dialog.SetInitialFolderNode(702);
    EXPECT_EQ(RunModal(dialog, [&] {
        QvTreeCtrl& tree = *dialog.GetTree();
        // Folder 702 is already selected as the initial folder, and adding 500 through the item
        // state makes two.
        tree.SetItemState(Find(tree, 500), QvTreeCtrl::TVIS_SELECTED, QvTreeCtrl::TVIS_SELECTED);
        ASSERT_EQ(tree.GetSelectedCount(), 2);
        Click(&dialog, 1);
        // The first OK must leave the dialog open with one warning. Once 500 is deselected only
        // 702 remains, and the second OK is accepted.
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(DebugWarnings(warnings), std::vector<std::string>{ErrorText(20130)});
        tree.SetItemState(Find(tree, 500), 0, QvTreeCtrl::TVIS_SELECTED);
        Click(&dialog, 1);
    }),
        wxID_OK);
    ASSERT_TRUE(dialog.GetSelectFolder());
    EXPECT_EQ(dialog.GetSelectFolder()->GetID(), 702);
    // Compares the objects, not the IDs: the result has to be the very folder of the dialog's own
    // tree.
    EXPECT_EQ(dialog.GetSelectFolder(), dialog.GetRootFolder()->SearchDataCenterItem(702));
}

TEST_F(DataCenterDialogs, SaveDataTakesTheFocusedFolderAndAnyName)
{
    auto root = DataCenterItemLoader::LoadProductTree(db);
    DataSaveInfoDlg dialog(nullptr);
    dialog.Init("kept", root, "Part 1");
    EXPECT_EQ(RunModal(dialog, [&] {
        QvTreeCtrl& tree = *dialog.GetTree();
        EXPECT_EQ(tree.GetSelectedList(), std::vector<wxTreeItemId>{tree.GetFirstRootItem()});
        EXPECT_EQ(Control<wxTextCtrl>(&dialog, DataSaveInfoDlg::NameEdit)->GetValue(), "Part 1");
        // Moves the choice from the root, where the dialog starts, to the Parts Library.
        tree.SelectItem(Find(tree, 234));
        // An empty name is accepted with OK and comes back empty.
        SetText(&dialog, DataSaveInfoDlg::NameEdit, "");
        Click(&dialog, 1);
    }),
        wxID_OK);
    ASSERT_TRUE(dialog.GetSelectFolder());
    EXPECT_EQ(dialog.GetSelectFolder()->GetID(), 234);
    EXPECT_EQ(dialog.GetItemName(), "");
    EXPECT_EQ(dialog.GetText(), "kept");
}

// Lists the names in the order of the result, so the comparisons below check the order as well.
std::vector<std::string> Names(const DataCenterItemListPtr& list)
{
    std::vector<std::string> names;
    for (const auto& item : *list)
        names.push_back(item->GetName());
    return names;
}

TEST_F(DataCenterDialogs, PartSearchTrimsTheNameAndAlwaysSearchesTheSearchFolder)
{
    auto root = DataCenterItemLoader::LoadProductTree(db);
    auto plain = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(500));
    {
        SearchPartDlg dialog(nullptr);
        dialog.Init(plain);
        EXPECT_EQ(RunModal(dialog, [&] {
            // Neither box is ticked at first, so both the folder button and the name field are
            // disabled, though the button already shows the folder given to Init.
            EXPECT_FALSE(Control<wxWindow>(&dialog, SearchPartDlg::FolderButton)->IsEnabled());
            EXPECT_FALSE(Control<wxWindow>(&dialog, SearchPartDlg::NameEdit)->IsEnabled());
            EXPECT_EQ(Control<wxWindow>(&dialog, SearchPartDlg::FolderButton)->GetLabel(),
                      wxString::FromUTF8(plain->GetFullPath()));
            Tick(&dialog, SearchPartDlg::NameCheck, true);
            EXPECT_TRUE(Control<wxWindow>(&dialog, SearchPartDlg::NameEdit)->IsEnabled());
            // Spaces alone are trimmed to an empty name, which filters nothing. The search then
            // finds Bracket in Plain and Flange in its subfolder Sub, but neither the task Job nor
            // Deep, which lies in the other branch.
            SetText(&dialog, SearchPartDlg::NameEdit, "   ");
            Click(&dialog, 1);
        }),
            wxID_OK);
        EXPECT_EQ(Names(dialog.GetResult()), (std::vector<std::string>{"Bracket", "Flange"}));
    }
    SearchPartDlg dialog(nullptr);
    dialog.Init(plain);
    auto deepFolder = boost::dynamic_pointer_cast<FolderNode>(root->SearchDataCenterItem(702));
    // The picker takes the place of the folder dialog. It is given the current search folder, and
    // what it returns becomes the new one.
    dialog.SetFolderPicker([&](wxWindow*, const FolderNodePtr& current) {
        EXPECT_EQ(current, plain);
        return deepFolder;
    });
    EXPECT_EQ(RunModal(dialog, [&] {
        Tick(&dialog, SearchPartDlg::FolderCheck, true);
        EXPECT_TRUE(Control<wxWindow>(&dialog, SearchPartDlg::FolderButton)->IsEnabled());
        Click(&dialog, SearchPartDlg::FolderButton);
        // The item path ends with the parent folder, so the folder's own name is added to get the
        // full path on the button.
        EXPECT_EQ(Control<wxWindow>(&dialog, SearchPartDlg::FolderButton)->GetLabel(),
                  wxString::FromUTF8(deepFolder->GetItemPath() + "\\C"));
        // Unticking the box does not bring Plain back. Deep lies only under the picked folder 702,
        // so finding it proves that 702 is still searched.
        Tick(&dialog, SearchPartDlg::FolderCheck, false);
        Tick(&dialog, SearchPartDlg::NameCheck, true);
        // Trimmed to "De", which matches the start of "Deep"; with the spaces kept, nothing would
        // match.
        SetText(&dialog, SearchPartDlg::NameEdit, "  De ");
        Click(&dialog, 1);
    }),
        wxID_OK);
    EXPECT_EQ(Names(dialog.GetResult()), std::vector<std::string>{"Deep"});
}

} // namespace
} // namespace Quorvant
