// The sequence pane in a frame's wxAuiManager under Xvfb, with a recording editor: the pane
// as the frame host creates it, a real click on a tree node and on a grid row handing the
// sequence to the select action with one repaint of the current view, a select-all of the
// grid handed over once, and the pane off its list when it goes.
#include "cutsequence/tests/support/RecordingSeqPaneEditor.h"
#include "cutsequence/ui/CutSeqGrid.h"
#include "cutsequence/ui/CutSeqPane.h"
#include "cutsequence/ui/CutSeqTree.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The current view of the document manager: its window counts its paints.
class PaintedView : public wxView {
public:
    // wxView declares OnDraw pure virtual, so it needs a body. The paints are counted by the
    // handler on the canvas, not here.
    void OnDraw(wxDC*) override {}
};

// Builds a small document window for each test: a canvas as the centre pane, a view over that
// canvas made current in the document manager, and the sequence pane beside it. The recording
// editor is new for each test, so its lists start out empty.
class CutSeqPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        // A pane left behind by an earlier test would be returned again and tie this test to a
        // dead frame, so that is ruled out first.
        ASSERT_EQ(CutSeqPane::GetInstance(nullptr), nullptr) << "no pane before the frame host makes it";
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(20, 20), wxSize(900, 650));
        manager = std::make_unique<wxAuiManager>(frame);
        canvas = new wxWindow(frame, wxID_ANY);
        // Counts the canvas's paints. Skip passes the event on, so the window's normal paint
        // handling still takes place.
        canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        manager->AddPane(canvas, wxAuiPaneInfo().Name("sheet").CenterPane());
        manager->Update();
        // The view's window is the canvas, so a repaint of the current view shows up in the paint
        // count.
        view.SetFrame(canvas);
        docs.ActivateView(&view, true);
        // Passing a frame creates the pane; the calls with null elsewhere in these tests only look
        // it up.
        pane = CutSeqPane::GetInstance(frame);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        // The view is deactivated while its canvas still exists, so the document manager does not
        // keep a current view whose window has been destroyed.
        docs.ActivateView(&view, false);
        manager->UnInit();
        // The frame is deleted later from the event loop, which is why the check on the pane comes
        // after Settle.
        frame->Destroy();
        Settle(50);
        EXPECT_EQ(CutSeqPane::GetInstance(nullptr), nullptr) << "the pane went with its frame";
    }

    // Shows the list and waits until the pane is on screen.
    void Display(const CutSequenceListPtr& list)
    {
        pane->DisplaySeqUnit(list, editor);
        // The pane starts hidden. Clicks need real screen positions, so the tree has to be on
        // screen before a test goes on.
        ASSERT_TRUE(YieldUntil([this] { return pane->GetTree()->IsShownOnScreen(); }));
        Settle();
    }
    // Clicks the label of a node and waits for the hand-over.
    void ClickNode(const wxTreeItemId& item)
    {
        CutSeqTree& tree = *pane->GetTree();
        wxRect rect;
        // The last argument limits the rectangle to the label, so the click in its middle misses
        // the expand button. The item has to be visible, with its parents expanded, for a
        // rectangle to be available.
        ASSERT_TRUE(tree.GetBoundingRect(item, rect, true));
        // The hand-over arrives through the event loop. Comparing with the earlier count lets the
        // helper be used several times in one test.
        size_t const before = editor->selections.size();
        input.ClickAt(&tree, rect.GetLeftTop() + wxPoint(rect.width / 2, rect.height / 2));
        ASSERT_TRUE(YieldUntil([&] { return editor->selections.size() > before; }));
    }

    // Declared before the view, so that the view is destroyed first.
    wxDocManager docs;
    PaintedView view;
    wxFrame* frame = nullptr;
    wxWindow* canvas = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    CutSeqPane* pane = nullptr;
    int paints = 0;
    boost::shared_ptr<RecordingSeqPaneEditor> editor = boost::make_shared<RecordingSeqPaneEditor>();
    Input input;
};

} // namespace

TEST_F(CutSeqPaneTest, FrameHostCreatesTheHiddenRightPaneWithItsControls)
{
    EXPECT_EQ(CutSeqPane::GetInstance(nullptr), pane);
    EXPECT_EQ(CutSeqPane::GetInstance(frame), pane) << "one pane per process";
    wxAuiPaneInfo const& info = manager->GetPane(pane);
    ASSERT_TRUE(info.IsOk());
    EXPECT_FALSE(info.IsShown());
    EXPECT_EQ(info.caption, "All Sequences");
    EXPECT_EQ(info.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(info.IsFloatable());
    EXPECT_TRUE(info.HasCloseButton());
    EXPECT_EQ(pane->GetId(), CutSeqPane::kPaneId);

    wxChoice& combo = *pane->GetCombo();
    EXPECT_EQ(combo.GetId(), CutSeqPane::kComboId);
    ASSERT_EQ(combo.GetCount(), 2u);
    EXPECT_EQ(combo.GetString(0), "Sort by Sequence Type");
    EXPECT_EQ(combo.GetString(1), "Sort by Sequence Order");
    EXPECT_EQ(combo.GetSelection(), 0);

    CutSeqTree& tree = *pane->GetTree();
    EXPECT_EQ(tree.GetId(), CutSeqPane::kTreeId);
    EXPECT_TRUE(tree.IsMultiSelect());
    ASSERT_NE(tree.GetImageList(), nullptr);
    EXPECT_GE(tree.GetImageList()->GetImageCount(), 8) << "the root's image and the seven kinds'";
    CutSeqGrid& grid = *pane->GetGrid();
    EXPECT_EQ(grid.GetId(), CutSeqPane::kGridId);
    ASSERT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetColumnHeading(0), "Num");
    EXPECT_EQ(grid.GetColumnHeading(1), "Sequence");
    EXPECT_EQ(grid.GetColSize(0), 40);
    EXPECT_EQ(grid.GetColSize(1), 180);
    EXPECT_EQ(grid.GetExtendedStyle(), QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);

    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    EXPECT_TRUE(manager->GetPane(pane).IsShown());
    EXPECT_TRUE(tree.IsShown()) << "the tree is shown first";
    EXPECT_FALSE(grid.IsShown());
    wxRect const comboRect = combo.GetRect();
    EXPECT_EQ(comboRect.GetTop(), 0);
    EXPECT_EQ(comboRect.width, pane->GetClientSize().x);
    // GetBottom is the last row inside a rectangle. A combo 30 pixels high covers rows 0 to 29, so
    // the tree starts at 30; in a client area 500 high it ends at 499.
    EXPECT_EQ(tree.GetRect().GetTop(), comboRect.GetBottom() + 1);
    EXPECT_EQ(tree.GetRect().GetBottom(), pane->GetClientSize().y - 1);
    EXPECT_TRUE(tree.wxTreeCtrl::IsExpanded(tree.GetRootItem()));
}

TEST_F(CutSeqPaneTest, ClickOnATreeNodeSelectsItsSequenceAndRepaintsTheView)
{
    // The kinds are deliberately out of tree order: the fly cut is at index 0 and the two loops
    // are at 1 and 2.
    auto const list = ListOf({CUTSEQ_FLY_CUT_SEQUENCE, CUTSEQ_LOOP_SEQUENCE, CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    // Starts in an action other than 100, so the first click has to cause a switch.
    editor->action = 103;
    CutSeqTree& tree = *pane->GetTree();
    // Expanded first, because the instances below this node cannot be clicked while they are
    // hidden.
    tree.Expand(tree.FindNode("Sequence List\\Loop Sequence"));
    Settle();
    wxTreeItemId const second = tree.FindNode("Sequence List\\Loop Sequence\\Instance 2");
    ASSERT_TRUE(second.IsOk());
    // Showing the pane has already caused paints, so only an increase after the click counts.
    int const paintsBefore = paints;
    ASSERT_NO_FATAL_FAILURE(ClickNode(second));
    EXPECT_EQ(editor->switches, (std::vector<int>{100}));
    EXPECT_EQ(editor->selections.back().action, 100);
    // "Instance 2" counts within its kind: it is the second loop, which is index 2 of the whole
    // list.
    EXPECT_EQ(IdsOf(editor->selections.back().seqs), (std::vector<int64_t>{(*list)[2]->GetID()}));
    EXPECT_TRUE(YieldUntil([&] { return paints > paintsBefore; })) << "the view repaints";

    // The root: every sequence in the kinds' order, the select action kept.
    ASSERT_NO_FATAL_FAILURE(ClickNode(tree.GetRootItem()));
    EXPECT_EQ(editor->switches.size(), 1u);
    // The loops at 1 and 2 come before the fly cut at 0, so the order follows the tree and not the
    // list.
    EXPECT_EQ(IdsOf(editor->selections.back().seqs),
              (std::vector<int64_t>{(*list)[1]->GetID(), (*list)[2]->GetID(), (*list)[0]->GetID()}));
}

TEST_F(CutSeqPaneTest, GridRowsReachAFreshSelectActionOncePerBurst)
{
    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE, CUTSEQ_BRIDGE_SEQUENCE, CUTSEQ_GRID_CUT_SEQUENCE});
    Display(list);
    wxChoice& combo = *pane->GetCombo();
    // SetSelection raises no event, so the change event is built by hand and sent to the combo's
    // handler, with the new index as its integer.
    combo.SetSelection(1);
    wxCommandEvent change(wxEVT_CHOICE, combo.GetId());
    change.SetInt(1);
    change.SetEventObject(&combo);
    combo.GetEventHandler()->ProcessEvent(change);
    CutSeqGrid& grid = *pane->GetGrid();
    ASSERT_TRUE(YieldUntil([&] { return grid.IsShownOnScreen(); }));
    EXPECT_FALSE(pane->GetTree()->IsShown());
    ASSERT_EQ(grid.GetItemCount(), 3);
    EXPECT_EQ(grid.GetItemText(1, 1), "Bridge Sequence");
    Settle();

    // The select action is already active here. The tree would keep it, but the grid is expected
    // to switch all the same.
    editor->action = 100;
    wxRect const cell = grid.CellToRect(1, 1);
    // CellToRect is relative to the inner grid window, while the click is given relative to the
    // whole grid, so the inner window's position is added.
    wxPoint const at = grid.GetGridWindow()->GetPosition() + cell.GetLeftTop() + wxPoint(cell.width / 2, cell.height / 2);
    input.ClickAt(&grid, at);
    ASSERT_TRUE(YieldUntil([&] { return !editor->selections.empty(); }));
    Settle();
    EXPECT_EQ(editor->switches, (std::vector<int>{100})) << "the grid switches on every change";
    EXPECT_EQ(IdsOf(editor->selections.back().seqs), (std::vector<int64_t>{(*list)[1]->GetID()}));

    // Taken after Settle, so a late hand-over from the click is not counted with the burst.
    size_t const before = editor->selections.size();
    // Changes the selection of several rows at once; the pane has to gather these changes into a
    // single hand-over.
    grid.SelectAll();
    Settle();
    ASSERT_EQ(editor->selections.size(), before + 1) << "one hand-over for the whole burst";
    // The grid lists sequences in list order, so selecting everything gives the list's own IDs in
    // sequence.
    EXPECT_EQ(IdsOf(editor->selections.back().seqs), IdsOf(list));
}

TEST_F(CutSeqPaneTest, PaneLeavesItsListWhenItGoes)
{
    auto const list = ListOf({CUTSEQ_LOOP_SEQUENCE});
    Display(list);
    EXPECT_EQ(list->GetObserverList()->Count(), 1);
    // Only the pane is destroyed; the list and the frame live on, so the pane itself has to leave
    // the observer list.
    pane->Destroy();
    Settle(50);
    EXPECT_EQ(CutSeqPane::GetInstance(nullptr), nullptr);
    EXPECT_EQ(list->GetObserverList()->Count(), 0);
    // No check follows: a stale entry would make this call reach the destroyed pane.
    list->NotifyAllObserver(-1);
}
