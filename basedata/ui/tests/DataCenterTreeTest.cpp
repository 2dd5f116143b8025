// The data-center tree control on a fixture tree: images and node kinds, the selected nodes
// without those under a selected folder, navigation by id, folders only as drop targets, and
// a copy drag that gives the copy a node of its own (the tree is then destroyed cleanly).
#include "DataUiSupport.h"

#include "basedata/ui/DataCenterFolderTree.h"
#include "basedata/ui/DataCenterTree.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "utility/TextById.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/tests/ControlTestSupport.h"

namespace Quorvant {
namespace {

using namespace Testing;

// Each test starts from the same tree: root 123 holds the folders 234, 500 and 700 and the task
// 601; part 600 lies in 500, and part 703 lies under 700, 701 and 702. The ids are what Find looks
// up, so a new fixture node needs an id of its own.
class DataCenterTreeTest : public DataUiTest {
protected:
    void SetUp() override
    {
        root = Folder(123, -1, "My Workspace");
        library = AddFolder(root, 234, "Parts Library");
        plain = AddFolder(root, 500, "Plain");
        part = AddData(plain, 600, "Bracket");
        task = AddData(root, 601, "Job", DATANODE_TASK);
        // Three nested folders put 703 out of sight until 700, 701 and 702 are open, which the
        // navigation test relies on.
        auto a = AddFolder(root, 700, "A");
        auto b = AddFolder(a, 701, "B");
        auto c = AddFolder(b, 702, "C");
        deep = AddData(c, 703, "Deep");

        dialog = new HostDialog;
        tree = new DataCenterTree;
        ASSERT_TRUE(tree->Create(dialog, 1800));
        dialog->Host(tree, wxSize(400, 400));
        tree->Init();
        tree->InitTree(root);
        // The tree asks leave to copy by sending a pointer to its request; the handler answers by
        // writing into that request, so the copy drag test depends on this binding.
        dialog->Bind(
            wxEVT_QV_MESSAGE,
            [](QvMessageEvent& event) { reinterpret_cast<TreeCopyRequest*>(event.GetWParam())->allowed = true; },
            TreeMessage::CopyRequest);
        // The message carries the new item's id as a plain pointer value. Until a copy has been
        // made, copied stays an invalid id, which the drag test checks first.
        dialog->Bind(wxEVT_QV_MESSAGE,
            [this](QvMessageEvent& event) { copied = wxTreeItemId(reinterpret_cast<void*>(event.GetWParam())); },
            TreeMessage::Copied);
        ASSERT_TRUE(ShowAndWait(dialog));
    }
    void TearDown() override
    {
        // A test that destroys the dialog itself must set the pointer to null, or it would be
        // destroyed a second time here. The tree is a child window and goes with the dialog.
        if (dialog)
            dialog->Destroy();
        // Destroying a top-level window only queues it for deletion, so there is a wait before the
        // fixture, which the bound handlers point to, goes away.
        Settle(50);
    }

    // Searches depth first, the item itself before its children, and returns the first match.
    // Without a start item it begins at the root; the recursion passes valid children, so that
    // default serves the outer call alone. An id that is not in the tree gives an invalid item,
    // which callers test with IsOk.
    wxTreeItemId Find(int64_t id, const wxTreeItemId& from = wxTreeItemId()) const
    {
        const wxTreeItemId start = from.IsOk() ? from : tree->GetRootFolderItem();
        if (const DataCenterNode* node = tree->GetNode(start); node && node->GetDataCenterItemID() == id)
            return start;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(start, cookie); c.IsOk(); c = tree->GetNextChild(start, cookie))
            if (wxTreeItemId hit = Find(id, c); hit.IsOk())
                return hit;
        return wxTreeItemId();
    }
    // Gives the centre of the item's label in client coordinates. wx has no rectangle for an item
    // that is not visible, so the folders above it must be expanded first.
    wxPoint At(const wxTreeItemId& item) const
    {
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void Move(const wxPoint& client)
    {
        // The simulator is given screen coordinates, while At and the drag steps work in client
        // coordinates. The wait lets the tree handle one motion before the next is sent.
        input.Sim().MouseMove(tree->ClientToScreen(client));
        Settle(60);
    }

    WarningCapture warnings;
    Input input;
    FolderNodePtr root, library, plain;
    DataItemPtr part, task, deep;
    HostDialog* dialog = nullptr;
    DataCenterTree* tree = nullptr;
    wxTreeItemId copied;
};

TEST_F(DataCenterTreeTest, InitTreeGivesEveryItemItsImageAndKind)
{
    struct Case {
        int64_t id;
        int image;
        DataCenterNodeType type;
    };
    // 234 and 500 are both of folder kind but have different images, so the image cannot be
    // derived from the node kind alone.
    const Case cases[] = {
        {123, DataCenterTree::RootImage, DATACENTER_NODE_FOLDER},
        {234, DataCenterTree::PartsLibraryImage, DATACENTER_NODE_FOLDER},
        {500, DataCenterTree::FolderImage, DATACENTER_NODE_FOLDER},
        {600, DataCenterTree::PartImage, DATACENTER_NODE_PART},
        {601, DataCenterTree::TaskImage, DATACENTER_NODE_TASK},
        {703, DataCenterTree::PartImage, DATACENTER_NODE_PART},
    };
    for (const Case& c : cases) {
        const wxTreeItemId item = Find(c.id);
        ASSERT_TRUE(item.IsOk()) << c.id;
        EXPECT_EQ(tree->GetItemImage(item, wxTreeItemIcon_Normal), c.image) << c.id;
        EXPECT_EQ(tree->GetItemImage(item, wxTreeItemIcon_Selected), c.image) << c.id;
        EXPECT_EQ(tree->GetNode(item)->GetNodeType(), c.type) << c.id;
        EXPECT_EQ(tree->CanBeFolderNode(item), c.type == DATACENTER_NODE_FOLDER) << c.id;
    }
    // The qualified call asks wxTreeCtrl itself, past any function of that name in a derived
    // class.
    EXPECT_TRUE(tree->wxTreeCtrl::IsExpanded(tree->GetRootFolderItem()));
    // As many images as the table names: root, parts library, folder, part and task.
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 5);
    EXPECT_TRUE(tree->IsMultiSelect());
}

TEST_F(DataCenterTreeTest, SelectedNodesAreValuesWithoutItemsUnderASelectedFolder)
{
    tree->ExpandAll();
    // Part 600 is selected before its folder 500, so the order of selection cannot be what drops
    // it. The result holds 500, which covers 600, and 601, whose parent is not selected.
    tree->SetItemState(Find(600), QvTreeCtrl::TVIS_SELECTED, QvTreeCtrl::TVIS_SELECTED);
    tree->SetItemState(Find(500), QvTreeCtrl::TVIS_SELECTED, QvTreeCtrl::TVIS_SELECTED);
    tree->SetItemState(Find(601), QvTreeCtrl::TVIS_SELECTED, QvTreeCtrl::TVIS_SELECTED);
    std::vector<DataCenterNode> nodes = tree->GetSelectedTreeNodes();
    // Kind and id are taken out as pairs so that one comparison checks content, order and count
    // together.
    std::vector<std::pair<int, int64_t>> values;
    for (const DataCenterNode& node : nodes)
        values.emplace_back(node.GetNodeType(), node.GetDataCenterItemID());
    const std::vector<std::pair<int, int64_t>> expected = {{DATACENTER_NODE_FOLDER, 500}, {DATACENTER_NODE_TASK, 601}};
    EXPECT_EQ(values, expected);

    // The values outlive the items they came from.
    tree->DeleteItem(Find(500));
    EXPECT_EQ(nodes.front().GetDataCenterItemID(), 500);
    // Deleting folder 500 took its child 600 along, while the copied value above still reads 500.
    EXPECT_FALSE(Find(600).IsOk());
}

TEST_F(DataCenterTreeTest, NavigationSelectsTheItemAndRestoresTheFoldersSearchedInVain)
{
    // At this point nothing but the root has been expanded by the test, so the open ancestors
    // checked below are the work of the navigation.
    tree->NavigateToNode(703);
    const wxTreeItemId deepItem = Find(703);
    EXPECT_EQ(tree->GetSelectedList(), std::vector<wxTreeItemId>{deepItem});
    EXPECT_EQ(tree->GetFocusedItem(), deepItem);
    for (int64_t ancestor : {700, 701, 702})
        EXPECT_TRUE(tree->wxTreeCtrl::IsExpanded(Find(ancestor))) << ancestor;
    EXPECT_FALSE(tree->wxTreeCtrl::IsExpanded(Find(500))); // searched on the way, collapsed again

    // Closes the chain opened by the first navigation; otherwise the last loop could not tell
    // folders left open by the failed search from those opened before.
    tree->CollapseAllChildren(Find(700));
    // No fixture node has the id -1 (the root's own id is 123 and -1 is its parent id), yet it
    // leads to the root item.
    tree->NavigateToNode(-1);
    EXPECT_EQ(tree->GetSelectedList(), std::vector<wxTreeItemId>{tree->GetRootFolderItem()});
    EXPECT_EQ(tree->GetFocusedItem(), tree->GetRootFolderItem());

    // An unknown id keeps the selection made by the step before, and the folders end up collapsed
    // while the root stays open.
    tree->NavigateToNode(99999);
    EXPECT_EQ(tree->GetSelectedList(), std::vector<wxTreeItemId>{tree->GetRootFolderItem()});
    for (int64_t folder : {500, 700, 701, 702})
        EXPECT_FALSE(tree->wxTreeCtrl::IsExpanded(Find(folder))) << folder;
    EXPECT_TRUE(tree->wxTreeCtrl::IsExpanded(tree->GetRootFolderItem()));
}

TEST_F(DataCenterTreeTest, ACopyDragGivesTheCopyANodeOfItsOwn)
{
    tree->ExpandAll();
    Settle();
    const wxTreeItemId from = Find(600);
    const wxTreeItemId to = Find(234);
    // Control is held from before the press until the drop has been handled, so the drag counts as
    // a copy at whichever moment the tree reads the key.
    input.Sim().KeyDown(WXK_CONTROL);
    Move(At(from));
    Testing::BeforePress();
    input.Sim().MouseDown();
    Settle(60);
    // One pixel beyond the vertical threshold turns the press into a drag before the pointer heads
    // for the target.
    Move(At(from) + wxPoint(0, QvTreeCtrl::DragThreshold().y + 1));
    Move(At(to));
    // A second, slightly different position over the target gives it another motion event before
    // the drop.
    Move(At(to) + wxPoint(1, 0));
    input.Sim().MouseUp();
    Settle();
    input.Sim().KeyUp(WXK_CONTROL);
    Settle();

    ASSERT_TRUE(copied.IsOk());
    EXPECT_EQ(tree->GetItemParent(copied), to);
    const DataCenterNode* copy = tree->GetNode(copied);
    ASSERT_NE(copy, nullptr);
    // Two items sharing one node would free it twice when the tree goes; the copy repeats the id
    // 600 but must have another address.
    EXPECT_NE(copy, tree->GetNode(from));
    EXPECT_EQ(copy->GetDataCenterItemID(), 600);
    EXPECT_EQ(copy->GetNodeType(), DATACENTER_NODE_PART);

    // Destroying the tree frees each node once (the sanitizer sees any second free).
    dialog->Destroy();
    // Tells TearDown that the dialog is already gone.
    dialog = nullptr;
    Settle(100);
}

// The two built-in folders show their names in the language in force, as the data center's tree
// and the folder chooser do; a built-in folder renamed by its user, and a user's folder that is
// called "My Workspace", show what is stored.
TEST_F(DataCenterTreeTest, BuiltInFoldersShowTheirTranslatedNamesAndUsersNamesStayAsStored)
{
    TextById::SetProvider([](int id) -> std::string {
        return id == 11715 ? "Mein Arbeitsbereich" : id == 11716 ? "Teilebibliothek" : std::string();
    });
    // The opposite cases to the fixture: 123 is a built-in id with a changed name, 800 has a
    // built-in name under another id. Both must show the stored text, so neither the id nor the
    // name is enough alone to bring in a translation.
    const FolderNodePtr renamed = Folder(123, -1, "Werkstatt");
    AddFolder(renamed, 234, "Parts Library");
    AddFolder(renamed, 800, "My Workspace");
    struct Shown {
        const FolderNodePtr& root;
        std::vector<std::string> names; // the root, then its folders in order
    };
    const std::vector<Shown> table = {
        {root, {"Mein Arbeitsbereich", "Teilebibliothek", "Plain"}},
        {renamed, {"Werkstatt", "Teilebibliothek", "My Workspace"}},
    };
    for (const Shown& row : table) {
        // SetUp has already filled the tree, and a wxTreeCtrl takes a single root, so the old
        // items go first.
        tree->DeleteAllItems();
        tree->InitTree(row.root);
        QvTreeCtrl* chooser = new QvTreeCtrl;
        ASSERT_TRUE(chooser->Create(dialog, wxID_ANY));
        // Fill returns the item that stands for the root folder, and the comparison below starts
        // from it.
        const wxTreeItemId chosen = DataCenterFolderTree::Fill(*chooser, row.root);
        for (const std::pair<const wxTreeCtrl*, wxTreeItemId>& shown :
             {std::pair<const wxTreeCtrl*, wxTreeItemId>(tree, tree->GetRootFolderItem()), {chooser, chosen}}) {
            ASSERT_TRUE(shown.second.IsOk());
            std::vector<std::string> names = {shown.first->GetItemText(shown.second).utf8_string()};
            wxTreeItemIdValue cookie;
            // Stops at three names, the root and two children. The fixture root has further
            // children, such as 700, which the expected rows leave out.
            for (wxTreeItemId c = shown.first->GetFirstChild(shown.second, cookie); c.IsOk() && names.size() < 3;
                 c = shown.first->GetNextChild(shown.second, cookie))
                names.push_back(shown.first->GetItemText(c).utf8_string());
            EXPECT_EQ(names, row.names) << (shown.first == tree ? "the data center's tree" : "the folder chooser");
        }
        chooser->Destroy();
    }
    // The provider is shared by the whole program, so it must not stay in force for the tests that
    // follow.
    TextById::SetProvider({});
}

} // namespace
} // namespace Quorvant
