// The cut-node bar in a frame's wxAuiManager and the cutting simulation on its real wxTimer:
// the pane and its grid, the rows of a path, the highlight of the selected rows, and a run
// to its end in the event loop.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeHighlight.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/SimulationPaths.h"
#include "cutsequence/ui/CutNodeSimulationHost.h"
#include "cutsequence/ui/CutNodeViewBar.h"
#include "geometrybase/Line2D.h"
#include "options/QVOptionInfo.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/QvListCtrl.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Gives each test a fresh frame, AUI manager and bar. The option and messenger scopes are members
// too, so they are in place before SetUp runs and last until after TearDown.
class CutNodeViewBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        // The module is shared by the whole process, so it is loaded only if another suite has not
        // done so already.
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        ASSERT_EQ(CutNodeViewBar::GetInstance(nullptr), nullptr) << "no bar before the frame host makes it";
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(20, 20), wxSize(800, 600));
        // Install receives just the frame, so the manager must already be attached to it for the
        // bar to become one of its panes.
        manager = std::make_unique<wxAuiManager>(frame);
        bar = CutNodeSimulationHost::Install(frame);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        CutNodeSimulationHost::Uninstall();
        // wxAuiManager has to be detached with UnInit before its frame is destroyed.
        manager->UnInit();
        // Destroy only schedules a top-level window for deletion. The event loop has to run before
        // the bar can be expected to be gone.
        frame->Destroy();
        Settle(50);
        EXPECT_EQ(CutNodeViewBar::GetInstance(nullptr), nullptr) << "the bar went with its frame";
    }

    QvListCtrl& Grid() { return *bar->GetCutNodeGrid(); }
    std::vector<std::intptr_t> Posts14997() const { return PostsOf(messenger->Log(), 14997); }

    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    // Declared after options because members are initialised in order and the scope takes the
    // finished pointer.
    ScopedOptionInfo scope{options};
    std::shared_ptr<RecordingSheetMessenger> messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped messengerScope{messenger};
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    CutNodeViewBar* bar = nullptr;
};

} // namespace

TEST_F(CutNodeViewBarTest, PaneIsAHiddenRightDockedFloatableBarWithItsGrid)
{
    EXPECT_EQ(CutNodeViewBar::GetInstance(nullptr), bar);
    wxFrame other(nullptr, wxID_ANY, "Other");
    EXPECT_EQ(CutNodeViewBar::GetInstance(&other), bar) << "later calls return the bar whatever they pass";

    // GetPane returns an invalid placeholder for an unknown window instead of failing, so IsOk is
    // checked before the other properties.
    wxAuiPaneInfo& pane = manager->GetPane(bar);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(bar->GetId(), 16210);
    EXPECT_EQ(pane.caption, "View Cut Nodes");
    EXPECT_FALSE(pane.IsShown());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(pane.IsFloatable());

    EXPECT_EQ(Grid().GetId(), 16211);
    ASSERT_EQ(Grid().GetColumnCount(), 2);
    EXPECT_EQ(Grid().GetColumnHeading(0), "Num");
    EXPECT_EQ(Grid().GetColumnHeading(1), "Cut Node");
    EXPECT_EQ(Grid().GetColSize(0), 40);
    EXPECT_EQ(Grid().GetColSize(1), 180);
    EXPECT_EQ(Grid().GetItemCount(), 0);
}

TEST_F(CutNodeViewBarTest, RowsNameEveryKind)
{
    std::vector<std::pair<int, const char*>> const names = {
        {CUTNODE_DO_PIERCE, "Do-pierce CutNode"},     {CUTNODE_UN_PIERCE, "Un-pierce CutNode"},
        {CUTNODE_TRACE_LINE, "Trace line CutNode"},   {CUTNODE_CUT_LINE, "Line CutNode"},
        {CUTNODE_CUT_ARC, "Arc CutNode"},             {CUTNODE_SELECT_TOOL, "Select-tool CutNode"},
        {CUTNODE_LOOP_INFO, "LoopInfo_of_seq CutNode"}, {CUTNODE_RESET_INSTRUCTION, "Reset-instruction CutNode"},
    };
    for (const auto& [kind, name] : names)
        EXPECT_EQ(CutNodeViewBar::KindName(kind), name) << kind;

    // An empty path is a valid input and gives an empty grid.
    bar->InitBar(boost::make_shared<CutNodeList>(), nullptr);
    EXPECT_EQ(Grid().GetItemCount(), 0);

    auto const path = OneLoopPath();
    // OneLoopPath supplies five nodes; the reset instruction appended here makes the six rows
    // expected below.
    path->push_back(boost::make_shared<ResetInstructionNode>());
    bar->InitBar(path, nullptr);
    ASSERT_EQ(Grid().GetItemCount(), 6);
    std::vector<std::string> const expected = {"Select-tool CutNode", "LoopInfo_of_seq CutNode", "Do-pierce CutNode",
                                               "Line CutNode", "Un-pierce CutNode", "Reset-instruction CutNode"};
    for (int row = 0; row < 6; ++row) {
        // The first column counts from 1, so row 0 reads "1" and row 5 reads "6".
        EXPECT_EQ(Grid().GetItemText(row, 0), wxString::Format("%d", row + 1));
        EXPECT_EQ(Grid().GetItemText(row, 1).utf8_string(), expected[row]);
        // The row's item data holds the node's ID, which links a row back to its node without
        // relying on the displayed text.
        EXPECT_EQ(static_cast<int64_t>(Grid().GetItemData(row)), (*path)[row]->GetID());
    }
}

TEST_F(CutNodeViewBarTest, SelectedRowAloneIsHighlightedWithOneRepaint)
{
    // Three kinds of node, so that the shape highlighted later shows which row it came from: row 0
    // is a line, row 1 a pierce and row 2 an arc.
    auto path = boost::make_shared<CutNodeList>();
    path->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(3, 0))));
    path->push_back(boost::make_shared<DoPierceNode>(Point2D(3, 0), 0));
    path->push_back(boost::make_shared<CutArcNode>(Point2D(5, 4), 2.0, M_PI, -M_PI / 2, ARC_SIDE_INSIDE, 0, 0, 0));
    bar->InitBar(path, nullptr);

    Grid().SelectRow(0, true);
    // The highlight is checked after pending events have been handled, not straight after the
    // selection call.
    Settle(50);
    ASSERT_TRUE(CutNodeHighlight::GetInstance()->GetShapes());
    EXPECT_EQ(CutNodeHighlight::GetInstance()->GetShapes()->size(), 1u);

    // Drops the messages of the first selection, so that the count below covers the second change
    // alone.
    messenger->Clear();
    // Clearing and selecting happen with no event processing between them in the test; together
    // they may cause only one repaint.
    Grid().ClearSelection();
    Grid().SelectRow(2, true);
    Settle(50);
    auto const shapes = CutNodeHighlight::GetInstance()->GetShapes();
    ASSERT_TRUE(shapes);
    ASSERT_EQ(shapes->size(), 1u);
    auto const arc = boost::dynamic_pointer_cast<CutSimulateShape>((*shapes)[0]);
    ASSERT_TRUE(arc);
    // The arc type proves that the shape belongs to row 2. A highlight left over from row 0 would
    // be a line.
    EXPECT_EQ(arc->GetLineArc2D()->GetType(), ARC_2D);
    EXPECT_EQ(messenger->Invalidates(), 1);

    // The same path is passed again, so the highlight has to go even when the nodes have not
    // changed.
    bar->InitBar(path, nullptr);
    EXPECT_FALSE(CutNodeHighlight::GetInstance()->GetShapes()) << "a refill clears the highlight";
}

TEST_F(CutNodeViewBarTest, RunEndsInTheEventLoopAndFillsTheBar)
{
    // The options are set before Init and StartSimulation, so the run has them from its start.
    options->GetDisplayParam()->SetSimulateSpeed(4);
    options->GetConcealConfig()->GetDebugUIInfo()->IsShowCutNodeBar(1);
    auto const path = OneLoopPath();
    // The ten shapes determine the repaint count checked below: one for each piece plus one for
    // the clearing tick, 10 + 1 = 11.
    auto const shapes = UnitShapes(10);
    auto* const simulator = CutNodeSimulator::GetInstance();
    simulator->Init(nullptr, path, shapes);
    simulator->StartSimulation();
    // The ticks come from a real timer, so the loop is run until the simulator reports its end.
    // The 10000 ms limit makes a stalled run fail instead of hanging.
    ASSERT_TRUE(YieldUntil([&] { return simulator->IsFinished() == 1; }, 10000));
    // Leaves time for a surplus tick or message to arrive, which would upset the exact counts that
    // follow.
    Settle(50);
    // Exactly one such message is expected, carrying the value 2.
    EXPECT_EQ(Posts14997(), std::vector<std::intptr_t>{2});
    EXPECT_EQ(messenger->Invalidates(), 11) << "ten pieces and the clearing tick";
    // The test does not call InitBar itself, so the five rows, one for each node of the path, come
    // from the run.
    EXPECT_EQ(Grid().GetItemCount(), 5);
    EXPECT_TRUE(bar->IsBarShown());
}
