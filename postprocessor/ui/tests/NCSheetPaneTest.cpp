// The NC code of a real sheet in the NC pane: the sample driver's program for an
// automatically sequenced sheet fills the grid, a row of a cut drives the simulation on the
// view, and the save writes the program in the sample machine's NC encoding (UTF-8) with CR LF
// line ends.
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/tests/support/SequenceLibTest.h"
#include "options/QVOptionInfo.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "postprocessor/MacRouterEditor.h"
#include "postprocessor/NCGenerator.h"
#include "postprocessor/NCSimulateAction.h"
#include "postprocessor/tests/support/SheetNCInput.h"
#include "postprocessor/ui/CGridListCtrlEx_CopyNC.h"
#include "postprocessor/ui/NCViewBar.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/ui/tests/AssertsFail.h"

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <fstream>
#include <iterator>

namespace Quorvant {
namespace {

using namespace Testing;

// Each test gets its own frame, docking manager and pane, on top of the library databases of the
// base fixture. The pane is a process-wide singleton that lives as a child of the frame, so set-up
// and tear-down must pair up exactly for the next test to get a fresh one.
class NCSheetPaneTest : public SequenceLibTest {
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, so the base's must be called
        // explicitly.
        SequenceLibTest::SetUpTestSuite();
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        SequenceLibTest::SetUp();
        // The machine's area reaches 10 beyond the sheet on every side. It is set here because the
        // test body loads the machine through this configuration.
        SetMachineArea(DefaultConfig(), SeqSheetFixture::Width, SeqSheetFixture::Height,
                       Rect2D(-10, SeqSheetFixture::Width + 10, -10, SeqSheetFixture::Height + 10));
        sink->SetEchoToStderr(false);
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(20, 20), wxSize(800, 600));
        // The manager must exist before the pane is created: the pane looks it up through the
        // frame to set its share of the dock.
        manager = std::make_unique<wxAuiManager>(frame);
        bar = NCViewBar::GetInstance(frame);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        // The manager has to let go of the frame before the frame is destroyed. Destroying a
        // top-level window is deferred, so the event loop runs for a moment; deleting the pane
        // with its frame clears the singleton pointer, and the next GetInstance builds a new pane.
        manager->UnInit();
        frame->Destroy();
        Settle(50);
        SequenceLibTest::TearDown();
    }
    // Null while the editor has no action or one of another kind, so callers test it before use.
    NCSimulateAction* Action() { return dynamic_cast<NCSimulateAction*>(editor->GetActionObject().get()); }

    // Each scope object below takes the shared object declared just above it. Members are
    // initialised in declaration order, so the pairs must keep theirs.
    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scopedSink{sink};
    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo optionScope{options};
    std::shared_ptr<RecordingSheetMessenger> messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped messengerScope{messenger};
    MacRouterEditorPtr editor = boost::make_shared<MacRouterEditor>(nullptr);
    SeqSheetFixture layout;
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    NCViewBar* bar = nullptr;
};

TEST_F(NCSheetPaneTest, TheSheetsProgramFillsThePaneDrivesTheSimulationAndSavesInTheMachinesEncodingWithCrLf)
{
    layout.PlaceGrid(SeqPart::Plate, Point2D(100, 100), 3, 2, 130, 80);
    layout.Place(SeqPart::Ring, Point2D(700, 100));
    const SheetNCInput input = SheetNCInput::Make(layout, DefaultConfig());
    ASSERT_TRUE(input.fault.empty()) << input.fault;
    std::shared_ptr<NCCodeData> code;
    {
        // The block ends the generator's life before the pane uses the program, which the shared
        // pointer keeps alive.
        NCGenerator generator(input.parts, input.sheet, input.config, input.machine);
        code = generator.GenerateNC(input.path);
    }
    ASSERT_TRUE(code->IsComplete());
    EXPECT_EQ(code->GetNCCodePage(), NCEncoding::Utf8) << "the seeded sample machine";
    const size_t rows = code->GetNCRowList()->size();
    ASSERT_GT(rows, 20u);

    // Filling the pane selects row 0, and its simulation is only queued; the wait lets it run
    // before the rows are checked.
    bar->InitBar("sheet1", CutNodeManager::CutNode2SimShape(input.path), code, editor, "nc");
    Settle(50);
    CGridListCtrlEx_CopyNC& grid = *bar->GetNCGrid();
    ASSERT_EQ(grid.GetItemCount(), static_cast<int>(rows));
    EXPECT_EQ(grid.GetItemText(0, 2), "%");

    // The first row whose selection simulates a cut node: the driver's rows of the path.
    int simulated = -1;
    // Selecting a row posts the simulation to the event loop, and further selections join a
    // pending one. Without a wait per row, the action would still show the state of an earlier
    // row. The loop stops at the first row with cut nodes.
    for (int row = 0; row < grid.GetItemCount() && simulated < 0; ++row) {
        grid.ClearSelection();
        grid.SelectRow(row, true);
        Settle(20);
        if (Action() && !Action()->GetCutNodes()->empty())
            simulated = row;
    }
    ASSERT_GE(simulated, 0) << "no row of the program belongs to a cut node";
    EXPECT_GE(messenger->Invalidates(), 1) << "the simulation repaints the view";

    TempDir dir;
    // Replaces the save dialog installed when the pane was created, which would block the test.
    // The path has no extension: "sheet1" is read back as "sheet1.nc", with the "nc" handed to
    // InitBar.
    bar->GetPresenter().SetSavePathChooser(
        [&](const std::string&, const std::string&) { return std::optional<std::string>((dir / "sheet1").string()); });
    bar->OnSaveNCCode();
    // Binary mode keeps the CR bytes from being translated away on reading.
    std::ifstream in(dir / "sheet1.nc", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Comparing the very first bytes also shows that no byte order mark precedes the program.
    EXPECT_EQ(bytes.substr(0, 3), "%\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "%\r\n");
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lines;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line end without CR at byte " << i;
        }
    // The last row is ended too, so the counts are equal: three rows "%", "G0", "%" would give
    // three line feeds.
    EXPECT_EQ(lines, rows);
}

} // namespace
} // namespace Quorvant
