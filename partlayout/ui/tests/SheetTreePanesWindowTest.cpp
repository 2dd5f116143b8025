// The placement view pane and the part topology pane under a display, docked in a frame's
// manager over the editor harness: the tree texts, a selection made on the tree, a double
// click on a part node, the context menu's Delete with its undo; a node text that the pane cuts
// shows whole in its tip and the tree scrolls sideways to it.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataItem.h"
#include "basedata/testing/FakeTranslator.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/SelectPartInstanceAction.h"
#include "partlayout/ui/panes/PartPmtViewBar.h"
#include "partlayout/ui/panes/PartTopBar.h"
#include "partlayout/ui/panes/SheetTreeCtrl.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/tooltip.h>

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Lists the direct children only, in tree order; a node without children gives an empty list. The
// cookie carries the position from one call to the next.
std::vector<wxString> Texts(SheetTreeCtrl& tree, wxTreeItemId const& item)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
        texts.push_back(tree.GetItemText(child));
    return texts;
}

// Counts from zero. An index past the last child gives an invalid item, since the loop stops as
// soon as the tree has no further sibling.
wxTreeItemId Child(SheetTreeCtrl& tree, wxTreeItemId const& item, size_t index)
{
    wxTreeItemIdValue cookie;
    wxTreeItemId child = tree.GetFirstChild(item, cookie);
    for (size_t i = 0; i < index && child.IsOk(); ++i)
        child = tree.GetNextChild(item, cookie);
    return child;
}

class SheetTreePaneWindows : public DataUiTest {
protected:
    SheetTreePaneWindows()
    {
        // Part R is placed twice with P in between, so the tree has to group by part: placements
        // one and three belong under the same node.
        m_a = m_h.Sheet().Place(SheetPart::R, Point2D(10, 10));
        m_b = m_h.Sheet().Place(SheetPart::P, Point2D(300, 10));
        m_a2 = m_h.Sheet().Place(SheetPart::R, Point2D(10, 200));
        m_h.ResetSheetData();
        auto const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // Comes before the items, which are created with this folder as their parent.
        EXPECT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        // Two items are enough for three placements, as m_a and m_a2 are placed from the same
        // part. The view pane shows these item names; the topology tests set the name on the part
        // itself.
        for (auto const& [partPmt, name] : {std::pair{m_a, "Part A"}, std::pair{m_b, "Part B"}}) {
            auto item = boost::make_shared<DataItem>(partPmt->GetPart()->GetID(),
                                                     DataCenterItemWriter::PartLibraryFolderID, DATANODE_PART, name, 1, 2);
            EXPECT_TRUE(DataCenterItemWriter::CreateDataCenterItem(main, item, 1));
        }
        // A raw pointer, because a wxWidgets top-level window is released through Destroy and not
        // by delete.
        m_frame = new wxFrame(nullptr, wxID_ANY, "sheet", wxDefaultPosition, wxSize(900, 600));
        m_manager = std::make_unique<wxAuiManager>(m_frame);
        m_frame->Show();
        Settle();
    }
    ~SheetTreePaneWindows() override
    {
        // The manager has hooked itself into the frame's event handling and must let go before the
        // frame is destroyed.
        m_manager->UnInit();
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion; handling the pending events lets it
        // go before the next test.
        Settle();
    }
    // Null when the editor's current action is not a placement selection, so callers check it
    // before use. The pointer is borrowed from the editor and is good only as long as that action
    // stays current.
    IPartPlacementSelection* Selection()
    {
        return dynamic_cast<IPartPlacementSelection*>(m_h.Editor().GetActionObject().get());
    }

    EditorHarness m_h;
    // Fixed texts for the three numbers the panes look up: the root's label, the word before a
    // placement's number, and the pane's caption.
    FakeTranslator m_texts{{{14504, "Part List"}, {14503, "Part Placement"}, {14540, "All parts on the sheet"}}};
    PartPlacementPtr m_a, m_b, m_a2;
    wxFrame* m_frame = nullptr;
    std::unique_ptr<wxAuiManager> m_manager;
};

TEST_F(SheetTreePaneWindows, TheViewPaneListsSelectsAndDeletesThePlacements)
{
    PartPmtViewBar* bar = PartPmtViewBar::GetInstance(m_frame);
    ASSERT_NE(bar, nullptr);
    // A call without a parent returns the pane that the first call made.
    EXPECT_EQ(PartPmtViewBar::GetInstance(nullptr), bar) << "one per process";
    EXPECT_EQ(bar->GetPanelCaption(), "All parts on the sheet");
    bar->DisplayPartPmt(m_h.Editor().GetPartPmts(), m_h.Instances(), m_h.EditorPtr());
    SheetTreeCtrl& tree = *bar->GetTree();
    EXPECT_EQ(tree.GetId(), PartPmtViewBar::TreeID);
    wxTreeItemId const root = tree.GetRootItem();
    EXPECT_EQ(tree.GetItemText(root), "Part List");
    EXPECT_EQ(Texts(tree, root), (std::vector<wxString>{"Part A", "Part B"}));
    // Numbering starts again under each part: the sheet's third placement is number 2 of Part A,
    // and the only one of Part B is number 1.
    EXPECT_EQ(Texts(tree, Child(tree, root, 0)), (std::vector<wxString>{"Part Placement 1", "Part Placement 2"}));
    EXPECT_EQ(Texts(tree, Child(tree, root, 1)), (std::vector<wxString>{"Part Placement 1"}));

    // Selecting the root selects every placement, 110 current.
    tree.SelectItem(root);
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(m_h.Editor().GetActionObject()->GetActionType(), SELECT_PARTPMT);
    EXPECT_EQ(Selection()->GetSelectedPartPmts()->size(), 3u);
    // A double click on a part node leaves the selection as it is.
    tree.FocusItem(Child(tree, root, 0));
    // The action and its list are held by identity. The checks after the double click fail even if
    // an equal selection is built anew.
    IPartPlacementSelection* const held = Selection();
    PartPlacementListPtr const before = held->GetSelectedPartPmts();
    // Built and sent by hand, so the handler has run by the time ProcessEvent returns and no real
    // mouse is involved.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, &tree, Child(tree, root, 0));
    tree.GetEventHandler()->ProcessEvent(activated);
    EXPECT_EQ(Selection(), held);
    EXPECT_EQ(Selection()->GetSelectedPartPmts(), before);

    // Delete on the second placement of A: only its node goes, one command.
    wxTreeItemId const second = Child(tree, Child(tree, root, 0), 1);
    // The root is still selected from above and stands for all three placements; it must not count
    // when Delete asks what is chosen.
    tree.UnselectAll();
    tree.SelectItem(second);
    // Sends the menu's command straight to the pane. Opening the real context menu would wait for
    // a user to choose from it.
    wxCommandEvent remove(wxEVT_MENU, PartPmtViewBar::DeleteCommand);
    bar->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(Texts(tree, Child(tree, root, 0)), (std::vector<wxString>{"Part Placement 1"}));
    EXPECT_EQ(Texts(tree, root).size(), 2u);
    // Three placements less one. Part A keeps its node because its first placement is still on the
    // sheet.
    EXPECT_EQ(m_h.Editor().GetPartPmts()->size(), 2u);
    ASSERT_EQ(m_h.Undos().size(), 1u);
    m_h.Undo();
    // Asks for the root afresh and does not reuse the earlier item, so the check holds even if the
    // undo rebuilds the tree.
    EXPECT_EQ(Texts(tree, Child(tree, tree.GetRootItem(), 0)),
              (std::vector<wxString>{"Part Placement 1", "Part Placement 2"}));
}

TEST_F(SheetTreePaneWindows, TheTopologyPaneNestsTheInstancesAndSelectsTheChosenOne)
{
    // The names are set before the pane is filled, as each label is made of the part's name and
    // the instance's id.
    m_a->GetPart()->SetName("Rect");
    m_b->GetPart()->SetName("Plate");
    PartInstanceListPtr const insts = m_h.Instances();
    PartInstancePtr const plate = insts->GetPartInstanceByPartPlacement(m_b)->front();
    PartInstancePtr const rect = insts->GetPartInstanceByPartPlacement(m_a)->front();
    // The nesting is built by hand. The two parts lie side by side on the sheet, so a child node
    // can only come from this list and not from their positions.
    auto top = boost::make_shared<PartInstTopItemList>();
    top->push_back(boost::make_shared<PartInstTopItem>(plate));
    top->front()->GetSubItemList()->push_back(boost::make_shared<PartInstTopItem>(rect));

    PartTopBar* bar = PartTopBar::GetInstance(m_frame);
    ASSERT_NE(bar, nullptr);
    bar->DisplayPartTop(top, m_h.EditorPtr());
    SheetTreeCtrl& tree = *bar->GetTree();
    wxTreeItemId const first = Child(tree, tree.GetRootItem(), 0);
    // The cast makes the argument match %lld, whatever integer type the id has.
    EXPECT_EQ(tree.GetItemText(first), wxString::Format("Plate[%lld]", static_cast<long long>(plate->GetID())));
    EXPECT_EQ(Texts(tree, first), (std::vector<wxString>{wxString::Format("Rect[%lld]", static_cast<long long>(rect->GetID()))}));

    tree.SelectItem(first);
    // The concrete class is asked for here: a node of this tree selects part instances, whereas
    // the view pane selects placements.
    auto* action = dynamic_cast<SelectPartInstanceAction*>(m_h.Editor().GetActionObject().get());
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->GetSelectedPartInsts()->size(), 1u);
    EXPECT_EQ(action->GetSelectedPartInsts()->front(), plate);
}

TEST_F(SheetTreePaneWindows, ACutNodeShowsItsWholeTextInItsTipAndTheTreeScrollsSidewaysToIt)
{
    // A part name as drawings bring it, with the instance's id: wider than a pane of the usual width.
    m_a->GetPart()->SetName("plate-holes-and-slots-from-the-customer-drawing");
    // Short on purpose: the outer node has to fit into the pane and serve as the counterpart to
    // the cut one.
    m_b->GetPart()->SetName("P");
    PartInstanceListPtr const insts = m_h.Instances();
    PartInstancePtr const plate = insts->GetPartInstanceByPartPlacement(m_b)->front();
    PartInstancePtr const holes = insts->GetPartInstanceByPartPlacement(m_a)->front();
    auto top = boost::make_shared<PartInstTopItemList>();
    top->push_back(boost::make_shared<PartInstTopItem>(plate));
    top->front()->GetSubItemList()->push_back(boost::make_shared<PartInstTopItem>(holes));

    PartTopBar* bar = PartTopBar::GetInstance(m_frame);
    ASSERT_NE(bar, nullptr);
    // At 200 pixels wide the pane is too narrow for the long label one level down, yet wide enough
    // for the short one.
    m_manager->GetPane(bar).Show().BestSize(wxSize(200, 300));
    // Changes to a pane's settings take effect only when the manager updates.
    m_manager->Update();
    bar->DisplayPartTop(top, m_h.EditorPtr());
    Settle();
    SheetTreeCtrl& tree = *bar->GetTree();
    ASSERT_TRUE(tree.IsShownOnScreen());
    wxTreeItemId const outer = Child(tree, tree.GetRootItem(), 0);
    // The child of a collapsed node is not laid out and would have no rectangle to measure.
    tree.Expand(outer);
    Settle();
    wxTreeItemId const cut = Child(tree, outer, 0);
    wxTreeItemId const whole = outer;
    wxString const text = wxString::Format("plate-holes-and-slots-from-the-customer-drawing[%lld]",
                                           static_cast<long long>(holes->GetID()));
    ASSERT_EQ(tree.GetItemText(cut), text);
    wxRect cutRect, wholeRect;
    // The last argument limits the rectangle to the label, so its right edge is where the text
    // itself ends.
    ASSERT_TRUE(tree.GetBoundingRect(cut, cutRect, true));
    ASSERT_TRUE(tree.GetBoundingRect(whole, wholeRect, true));
    // This check and the next make sure the scene is right. If both nodes fitted, or neither did,
    // the tip checks below would prove nothing.
    ASSERT_GT(cutRect.GetRight(), tree.GetClientSize().x) << "the pane cuts the node";
    ASSERT_LT(wholeRect.GetRight(), tree.GetClientSize().x);

    // The tree scrolls sideways as far as the cut text reaches.
    EXPECT_GE(tree.GetVirtualSize().x, cutRect.GetRight()) << "the scroll range takes the whole text";
    EXPECT_TRUE(tree.HasScrollbar(wxHORIZONTAL));

    // The pointer resting on the cut node shows the whole text as its tip; on a node that
    // shows whole, no tip.
    Input input;
    // A tree without a tip object counts as one with an empty tip, so both ways of showing nothing
    // pass.
    auto const tipOf = [&] { return tree.GetToolTip() ? tree.GetToolTip()->GetTip() : wxString(); };
    // Ten pixels in from the label's left edge, at half its height: this point is visible although
    // the end of the label is not.
    input.PointAt(&tree, wxPoint(cutRect.x + 10, cutRect.y + cutRect.height / 2));
    // The tip follows from mouse events that arrive later, so the test keeps handling events until
    // it appears.
    EXPECT_TRUE(YieldUntil([&] { return tipOf() == text; })) << "the tip: " << tipOf();
    // Moving on from the cut node also shows that its tip is taken away and does not linger over
    // the next one.
    input.PointAt(&tree, wxPoint(wholeRect.x + 10, wholeRect.y + wholeRect.height / 2));
    EXPECT_TRUE(YieldUntil([&] { return tipOf().empty(); })) << "the tip: " << tipOf();
}

} // namespace
} // namespace Quorvant
