// The multi-select tree under Xvfb: clicks against drags by the thresholds, the drag and drop
// rules, copies and moves of item data (each object deleted once), paths and the recording
// of clicks.
#include "uilib/ui/tests/ControlTestSupport.h"

#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvTreeCtrl.h"
#include "uilib/ui/QvTreeItemData.h"

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// Item data that counts its live objects.
struct Counted : QvTreeItemData {
    // Shared by all objects and all tests, so SetUp resets it before building a tree.
    static int live;
    explicit Counted(int v) : value(v) { ++live; }
    // Written out because the implicit copy would not raise `live`. The base is
    // default-constructed, so the copy takes over only `value` and no base state, such as the tie
    // to an item.
    Counted(const Counted& other) : QvTreeItemData(), value(other.value) { ++live; }
    ~Counted() override { --live; }
    // Gives a new object that the receiver must own. Each call raises `live` by one, which is how
    // the tests tell a copy from a move.
    QvTreeItemData* Clone() const override { return new Counted(*this); }
    int value;
};
int Counted::live = 0;

// Items whose text starts with "Folder" take drops; the others are leaves that can be copied.
class FolderTree : public QvTreeCtrl {
public:
    FolderTree(wxWindow* parent) : QvTreeCtrl(CopyCursorId, MoveCursorId, NoDropCursorId)
    {
        // The root is hidden, so "Library" and "Other" form the visible top level. Selection
        // starts as single; tests that need more call SetMultiSelect.
        Create(parent, 1800, wxDefaultPosition, wxDefaultSize, wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
        // This label is the [Tree] in the recorded lines.
        SetLabel("Tree");
    }
    bool CanBeFolderNode(const wxTreeItemId& item) const override
    {
        // The comparison is case-sensitive. "Library" is named apart because it must take drops
        // without the prefix.
        return GetItemText(item).StartsWith("Folder") || GetItemText(item) == "Library";
    }
};

class Tree : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        Counted::live = 0;
        dialog = new HostDialog;
        tree = dialog->Host(new FolderTree(dialog), wxSize(400, 400));
        const wxTreeItemId root = tree->AddRoot("root");
        // Six items get data with values 1 to 6, so `live` is 6 once the tree stands. The tree
        // owns these objects and deletes them with their items.
        library = tree->AppendItem(root, "Library", -1, -1, new Counted(1));
        folderA = tree->AppendItem(library, "Folder A", -1, -1, new Counted(2));
        item1 = tree->AppendItem(folderA, "Item 1", -1, -1, new Counted(3));
        tree->AppendItem(folderA, "Item 2", -1, -1, new Counted(4));
        folderB = tree->AppendItem(library, "Folder B", -1, -1, new Counted(5));
        item3 = tree->AppendItem(library, "Item 3", -1, -1, new Counted(6));
        other = tree->AppendItem(root, "Other");
        // Two siblings with one text, for the lookup by path.
        same1 = tree->AppendItem(other, "Same");
        same2 = tree->AppendItem(other, "Same");
        // Items in closed branches have no rectangle on screen, and At needs one.
        tree->ExpandAll();
        dialog->Bind(
            wxEVT_QV_MESSAGE,
            [this](QvMessageEvent&) {
                // The drag state is read inside the handler because the tree has dropped it by the
                // time DragOnto returns.
                ++moves;
                // What the parent reads of the drop while it is told.
                toldDragged = tree->GetDragItems();
                toldTarget = tree->GetDropTargetItem();
            },
            TreeMessage::MoveDrop);
        dialog->Bind(
            wxEVT_QV_MESSAGE,
            [this](QvMessageEvent& event) {
                // The message carries a pointer to the tree's request, and the handler answers by
                // writing into it before returning. The text matters only when `allowed` is false.
                auto* request = reinterpret_cast<TreeCopyRequest*>(event.GetWParam());
                request->allowed = allowCopy;
                request->text = "No copies here";
            },
            TreeMessage::CopyRequest);
        // The parameter is the new item's id as a pointer. `copied` stays as it was when no copy
        // is made, so a test resets it before expecting none.
        dialog->Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& event) { copied = wxTreeItemId(reinterpret_cast<void*>(event.GetWParam())); },
            TreeMessage::Copied);
        dialog->Bind(wxEVT_TREE_BEGIN_DRAG, [this](wxTreeEvent& event) {
            ++beginDrags;
            // Asked during the event, as the flag describes the notification being sent.
            emulatedBeginDrag = tree->IsEmulatedNotify();
            event.Skip();
        });
        dialog->Bind(wxEVT_QVTREE_CLICK, [this](wxTreeEvent&) { ++clicks; });
        // Fatal, so a test body does not run without a visible dialog; TearDown still does.
        ASSERT_TRUE(ShowAndWait(dialog));
        // Drops what was recorded while showing, so tests count only their own clicks.
        hub.Clear();
    }
    void TearDown() override
    {
        // Null when the test has already destroyed the dialog itself.
        if (dialog)
            dialog->Destroy();
        Settle(50);
    }

    // Centre of the item's text only, in client coordinates. The item must be visible: a closed
    // parent or a scrolled-out item fails the check, though the test goes on.
    wxPoint At(const wxTreeItemId& item) const
    {
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
        return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    void Move(const wxPoint& client)
    {
        // The simulator works in screen coordinates, the helpers in those of the tree.
        input.Sim().MouseMove(tree->ClientToScreen(client));
        Settle(60);
    }
    // Leaves the button down so that a test can look at the tree in the middle of a gesture. Each
    // Press needs a Release before the next.
    void Press(const wxTreeItemId& item)
    {
        Move(At(item));
        Testing::BeforePress();
        input.Sim().MouseDown();
        Settle(60);
    }
    void Release()
    {
        input.Sim().MouseUp();
        Settle();
    }
    // A press on `from`, a move past the drag height, a move onto `to`, a release.
    void DragOnto(const wxTreeItemId& from, const wxTreeItemId& to, bool ctrl = false)
    {
        // Ctrl goes down before the press and comes up only after the drop was handled, so the
        // tree sees it at both ends of the gesture.
        if (ctrl)
            input.Sim().KeyDown(WXK_CONTROL);
        Press(from);
        // One pixel beyond the vertical threshold is the least that starts a drag; the target may
        // then lie anywhere.
        Move(At(from) + wxPoint(0, QvTreeCtrl::DragThreshold().y + 1));
        Move(At(to));
        Move(At(to) + wxPoint(1, 0));
        Release();
        if (ctrl) {
            input.Sim().KeyUp(WXK_CONTROL);
            Settle();
        }
    }
    // Looks at direct children only, so an item deeper in the branch does not count.
    bool Under(const wxString& text, const wxTreeItemId& parent)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
            if (tree->GetItemText(c) == text)
                return true;
        return false;
    }

    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    HostDialog* dialog = nullptr;
    FolderTree* tree = nullptr;
    wxTreeItemId library, folderA, item1, folderB, item3, other, same1, same2, copied;
    int moves = 0;
    std::vector<wxTreeItemId> toldDragged;
    wxTreeItemId toldTarget;
    int beginDrags = 0;
    int clicks = 0;
    bool emulatedBeginDrag = false;
    bool allowCopy = true;
};

TEST_F(Tree, AWideHorizontalMoveIsAClickAndASmallVerticalOneADrag)
{
    tree->SetMultiSelect(true);
    const wxSize drag = QvTreeCtrl::DragThreshold();
    Press(item3);
    // Well past the horizontal threshold, yet no drag: movement along a row still counts as a
    // click, and the item is selected.
    Move(At(item3) + wxPoint(drag.x + 41, 0));
    EXPECT_FALSE(tree->IsDragging());
    EXPECT_TRUE(tree->IsSelected(item3));
    Release();
    EXPECT_EQ(beginDrags, 0);
    EXPECT_EQ(clicks, 1);
    // One click leaves one pair, the Verify first.
    EXPECT_EQ(Kinds(hub), (Lines{"Verify", "SelectTreeItem"}));

    Press(item1);
    Move(At(item1) + wxPoint(0, drag.y + 1));
    EXPECT_TRUE(tree->IsDragging());
    EXPECT_EQ(beginDrags, 1);
    // The begin-drag event comes from the tree's own emulation, not from the native control.
    EXPECT_TRUE(emulatedBeginDrag);
    Release();
    EXPECT_FALSE(tree->IsDragging());
}

TEST_F(Tree, TheFirstRootItemDoesNotDragAndADropIntoADescendantIsRefused)
{
    tree->SetMultiSelect(true);
    Press(library);
    // The same movement starts a drag from "Item 1" in the test above, so the refusal is due to
    // the item and not the distance.
    Move(At(library) + wxPoint(0, QvTreeCtrl::DragThreshold().y + 1));
    EXPECT_FALSE(tree->IsDragging());
    Release();

    // Moving a folder onto its own child would cut the branch off from the tree. The parent gets
    // no message and the folder stays put.
    DragOnto(folderA, item1);
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(Under("Folder A", library));

    // A move: the branch goes under the target with its data; nothing is deleted or copied.
    DragOnto(item3, folderB);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(toldDragged, std::vector<wxTreeItemId>{item3}) << "the parent is told what moves";
    EXPECT_EQ(toldTarget, folderB) << "and where to";
    EXPECT_TRUE(tree->GetDragItems().empty()) << "the drag is over afterwards";
    EXPECT_TRUE(Under("Item 3", folderB));
    EXPECT_FALSE(Under("Item 3", library));
    // Still the six objects from SetUp: a copy would make 7, a lost object 5.
    EXPECT_EQ(Counted::live, 6);
    wxTreeItemIdValue cookie;
    // "Folder B" was empty, so its first child is the moved item. It is looked up again instead of
    // relying on the id from before the move.
    const wxTreeItemId moved = tree->GetFirstChild(folderB, cookie);
    // "Item 3" was given 6. With the unchanged count this shows that its own object moved along,
    // not a clone.
    EXPECT_EQ(dynamic_cast<Counted*>(tree->GetItemData(moved))->value, 6);
}

TEST_F(Tree, ACopyNeedsCtrlOneItemAndANonFolderAndTheParentsConsent)
{
    tree->SetMultiSelect(true);
    DragOnto(item3, folderB, true);
    ASSERT_TRUE(copied.IsOk());
    EXPECT_EQ(tree->GetItemParent(copied), folderB);
    EXPECT_TRUE(Under("Item 3", library)); // the original stays
    // Six objects from SetUp and one clone.
    EXPECT_EQ(Counted::live, 7);
    // Two items sharing one object would delete it twice.
    EXPECT_NE(tree->GetItemData(copied), tree->GetItemData(item3));
    EXPECT_FALSE(tree->IsSelected(copied));

    // A folder is never copied: no request, no box.
    copied = wxTreeItemId();
    DragOnto(folderB, folderA, true);
    // `copied` was cleared just above, so the id of the first copy cannot hide a wrong result.
    EXPECT_FALSE(copied.IsOk());

    // A refusal shows the parent's text in a box.
    allowCopy = false;
    // Has to exist before the drag, or the box would wait for a user. It answers the one box with
    // IDOK and keeps its text.
    ScopedMessageBoxAnswers answers({IDOK});
    Press(item3); // item3 alone selected: a Ctrl press adds to the selection
    Release();
    Settle(600); // no double click
    DragOnto(item3, folderA, true);
    EXPECT_FALSE(copied.IsOk());
    EXPECT_EQ(answers.AnsweredTexts(), Lines{"No copies here"});
    // Neither the folder drag nor the refused one made a clone.
    EXPECT_EQ(Counted::live, 7);

    // Destroying the tree deletes every object once.
    dialog->Destroy();
    // Keeps TearDown from destroying the dialog a second time.
    dialog = nullptr;
    Settle(100);
    // From 7 down to exactly 0: a leak would leave more, a double delete would go below.
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(Tree, PathsFindVisibleItemsOnlyAndTheFirstOfEqualSiblings)
{
    // The hidden root is left out of the path, and a backslash separates the levels.
    EXPECT_EQ(tree->GetTreeItemPath(item1), "Library\\Folder A\\Item 1");
    EXPECT_EQ(tree->GetTreeItemPath(library), "Library");
    EXPECT_EQ(tree->GetTreeItemByPath("Other\\Same"), same1);
    EXPECT_EQ(tree->GetTreeItemByPath("Library\\Folder A\\Item 1"), item1);
    tree->Collapse(folderA);
    // The item still exists, but its closed parent hides it from the lookup.
    EXPECT_FALSE(tree->GetTreeItemByPath("Library\\Folder A\\Item 1").IsOk());
    // Lookup tells upper from lower case.
    EXPECT_FALSE(tree->GetTreeItemByPath("library").IsOk());
}

TEST_F(Tree, OneClickRecordsOnceAndTheRecordedPathFindsTheItemAgain)
{
    tree->SetMultiSelect(true);
    Press(item1);
    Release();
    ASSERT_EQ(ControlLines(hub), (Lines{"Verify 4321 1800 | 验证对话框[Host]上的树控件[Tree]是否可被鼠标点到",
                                     "SelectTreeItem 4321 1800 Library\\Folder A\\Item 1 | 点击对话框[Host]上的树节点[Tree]"}));
    EXPECT_EQ(clicks, 1);
    // The last event is the selection, after the Verify. The cast is checked before use because
    // the hub holds events by their base type.
    const auto* event = dynamic_cast<const SelectTreeItemOnDialogEvent*>(hub.Events().back().get());
    ASSERT_NE(event, nullptr);
    // The path is stored as UTF-8 and must be converted back before the lookup.
    EXPECT_EQ(tree->GetTreeItemByPath(wxString::FromUTF8(event->GetTreeItemPaths().front())), item1);

    // A Ctrl click records the selection after it.
    hub.Clear();
    input.Sim().KeyDown(WXK_CONTROL);
    Press(item3);
    Release();
    input.Sim().KeyUp(WXK_CONTROL);
    Settle();
    // The whole selection goes into one event, its paths joined by a semicolon, with the earlier
    // item first.
    EXPECT_EQ(ControlLines(hub).back(),
        "SelectTreeItem 4321 1800 Library\\Folder A\\Item 1;Library\\Item 3 | 点击对话框[Host]上的树节点[Tree]");
    // One Verify and one SelectTreeItem, although two items are selected.
    EXPECT_EQ(hub.Events().size(), 2u);
    EXPECT_EQ(tree->GetFocusedItem(), item3);

    // A double click records the item.
    hub.Clear();
    input.DoubleClickAt(tree, At(item3));
    // Only the last line is compared, as the first click of the pair may record lines of its own
    // before it.
    EXPECT_EQ(ControlLines(hub).back(), "DoubleClickTreeItem 4321 1800 Library\\Item 3 | 双击对话框[Host]上的树节点[Tree]");
}

TEST_F(Tree, SingleSelectClicksRecordOnceAndEmptySpaceRecordsNothing)
{
    input.ClickAt(tree, At(item3));
    EXPECT_EQ(Kinds(hub), (Lines{"Verify", "SelectTreeItem"}));
    EXPECT_TRUE(tree->IsSelected(item3));
    EXPECT_EQ(tree->GetFocusedItem(), item3);
    // A Ctrl click keeps one item selected.
    input.Sim().KeyDown(WXK_CONTROL);
    input.ClickAt(tree, At(item1));
    input.Sim().KeyUp(WXK_CONTROL);
    Settle();
    // Ctrl moves the selection here instead of adding to it, since SetMultiSelect was not called.
    EXPECT_EQ(tree->GetSelectedCount(), 1);
    EXPECT_TRUE(tree->IsSelected(item1));
    hub.Clear();
    // Five pixels above the bottom edge, below the nine visible rows.
    input.ClickAt(tree, wxPoint(tree->GetClientSize().x / 2, tree->GetClientSize().y - 5));
    // Not even a Verify is recorded when no item was hit.
    EXPECT_TRUE(hub.Lines().empty());
    EXPECT_TRUE(DebugWarnings(warnings).empty());
}

TEST_F(Tree, ABandOnEmptySpaceSelectsTheItemsItMeetsAndEscapeClearsThem)
{
    tree->SetMultiSelect(true);
    // On the row of "Folder A" but near the right edge, clear of its text, so the press starts a
    // band and not an item drag.
    const wxPoint start(tree->GetClientSize().x - 10, At(folderA).y);
    Move(start);
    Testing::BeforePress();
    input.Sim().MouseDown();
    Settle(60);
    // The band now runs from the row of "Folder A" to that of "Item 3" and nearly to the left
    // edge. "Library" lies one row above it and stays unselected.
    Move(wxPoint(5, At(item3).y));
    EXPECT_TRUE(tree->IsSelected(folderA));
    EXPECT_TRUE(tree->IsSelected(item3));
    EXPECT_FALSE(tree->IsSelected(library));
    input.Key(WXK_ESCAPE);
    // Checked with the button still down: Escape clears the selection without waiting for the
    // release.
    EXPECT_EQ(tree->GetSelectedCount(), 0);
    Release();
}

} // namespace
} // namespace Quorvant
