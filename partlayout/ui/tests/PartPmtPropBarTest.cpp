// The placement property pane in a frame's wxAuiManager: how it is created and installed, the
// summary with its column titles, a value changed through the grid filed as one command, a 0
// typed into Row Count refused by the box after the grid's event, and the spacing button.
#include "basedata/ui/tests/DataUiSupport.h"

#include "partlayout/editor/IPartPmtPropPane.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "partlayout/ui/panes/PartPmtPropBar.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/propgrid.h>

#include <gtest/gtest.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

// Each test gets a fresh frame with its own wxAuiManager, the installed pane and two placements: a
// single part and a grid. Show displays a list of placements as the editor would, Row looks up a
// property by group and name, and ButtonEnabled asks for the spacing button's current state.
class PartPmtPropBarTest : public DataUiTest {
protected:
    void SetUp() override
    {
        // The command manager is shared by the process, so commands left by an earlier test would
        // spoil the undo counts.
        CommandManager::GetInstance()->ClearAll();
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(20, 20), wxSize(800, 600));
        manager = std::make_unique<wxAuiManager>(frame);
        PartPmtPropBar::Install(frame);
        // Asked without a frame, so the bar is expected to exist already from Install.
        bar = PartPmtPropBar::GetInstance(nullptr);
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
        single = sheet.Place(SheetPart::R, Point2D(100, 100));
        // The 2 is the row count that the last test expects to find unchanged.
        grid = sheet.PlaceGrid(SheetPart::S, Point2D(500, 200), 2, 1, 20, 20);
    }
    void TearDown() override
    {
        // Takes the pane out of the process-wide slot before its window goes away with the frame.
        PartPmtPropPane::Install(nullptr);
        // wxAuiManager must be detached from its frame before the frame is destroyed.
        manager->UnInit();
        frame->Destroy();
        // Destroy only schedules a top-level window for deletion, so events get time to run here.
        Settle(50);
        CommandManager::GetInstance()->ClearAll();
    }

    void Show(std::vector<PartPlacementPtr> const& partPmts)
    {
        auto list = boost::make_shared<PartPlacementList>();
        list->insert(list->end(), partPmts.begin(), partPmts.end());
        PartPmtPropPane::Current()->DisplayPartPmt(list, sheet.Instances(), nullptr);
    }
    wxPGProperty* Row(const char* group, const char* name) const { return bar->GetGrid()->FindProperty(group, name); }
    bool ButtonEnabled()
    {
        // wx normally refreshes enabled states in idle time; forcing it here makes the answer
        // current.
        bar->GetSpacingButton()->UpdateWindowUI();
        return bar->GetSpacingButton()->IsEnabled();
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    PartPmtPropBar* bar = nullptr;
    SheetFixture sheet;
    PartPlacementPtr single, grid;
};

// Checks the identity and docking data of the pane while hidden, then that a display shows it and
// HidePane hides it again.
TEST_F(PartPmtPropBarTest, IsAHiddenPaneOfTheFrameUntilTheFirstDisplay)
{
    wxAuiPaneInfo& pane = manager->GetPane(bar);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "Edit Part Layout");
    EXPECT_EQ(pane.best_size, wxSize(230, 200));
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(pane.IsFloatable());
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_EQ(bar->GetId(), 14920);
    EXPECT_EQ(bar->GetSpacingButton()->GetId(), 14921);
    EXPECT_EQ(bar->GetSpacingButton()->GetLabel(), "Set Part Spacing");
    EXPECT_EQ(PartPmtPropBar::GetInstance(frame), bar);
    EXPECT_EQ(bar->GetEditorData().GetEditorName(), "Part Layout");
    EXPECT_FALSE(PartPmtPropPane::Current()->IsPaneVisible());

    // The same placement goes in twice: the summary must count entries, so "Single Part" reads 2
    // although only one such placement exists.
    Show({single, single, grid});
    EXPECT_TRUE(PartPmtPropPane::Current()->IsPaneVisible());
    EXPECT_TRUE(bar->GetHeader()->IsShown());
    EXPECT_EQ(bar->GetColumnTitle(0), "Part Type");
    EXPECT_EQ(bar->GetColumnTitle(1), "Count");
    wxPGProperty* const singles = bar->GetGrid()->GetProperty("Single Part");
    ASSERT_NE(singles, nullptr);
    EXPECT_EQ(singles->GetValueAsString(), "2");
    EXPECT_TRUE(singles->HasFlag(wxPG_PROP_READONLY));
    // The spacing button is off for the mixed list and on once the grid is displayed alone.
    EXPECT_FALSE(ButtonEnabled());
    Show({grid});
    EXPECT_TRUE(ButtonEnabled());

    PartPmtPropPane::Current()->HidePane();
    // Asks the manager itself, not the pane interface, so that the hiding is confirmed from the
    // docking side.
    EXPECT_FALSE(manager->GetPane(bar).IsShown());
}

// Follows a value both ways: from the grid into the placement as a command, and from the placement
// back into the grid.
TEST_F(PartPmtPropBarTest, AChangedValueFilesOneCommandAndTheRefreshFollowsTheData)
{
    Show({single});
    EXPECT_FALSE(bar->GetHeader()->IsShown());
    wxPGProperty* const width = Row("Part Layout Data", "Width");
    ASSERT_NE(width, nullptr);
    EXPECT_TRUE(width->HasFlag(wxPG_PROP_READONLY));
    wxPGProperty* const x = Row("Part Layout Data", "Location X");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(bar->GetGrid()->ChangePropertyValue(x, wxVariant(15.0)));
    auto const undo = CommandManager::GetInstance()->GetUndoCommands();
    // The command may be filed after the grid's change event has ended, so the test yields until
    // it shows up.
    ASSERT_TRUE(YieldUntil([&] { return undo->size() == 1; }));
    EXPECT_EQ(undo->back()->GetCommandName(), "Edit Part Property");
    EXPECT_NEAR(single->GetBasePt().X(), 15, 1e-9);

    // Changes the placement behind the grid's back, so 70 can only appear in the row through
    // UpdatePmtProp.
    single->SetBasePt(Point2D(70, 100));
    PartPmtPropPane::Current()->UpdatePmtProp();
    EXPECT_NEAR(Row("Part Layout Data", "Location X")->GetValue().GetDouble(), 70, 1e-9);
}

TEST_F(PartPmtPropBarTest, ARowCountOfZeroIsRefusedAfterTheEventAndTheGridShowsTheOldCount)
{
    // Supplies the one answer for the coming box, so no real window waits for a person.
    ScopedMessageBoxAnswers answers{IDOK};
    Show({grid});
    wxPGProperty* const rows = Row("Grid Data", "Row Count");
    ASSERT_NE(rows, nullptr);
    // The result is not checked, because the refusal comes later, from the box.
    bar->GetGrid()->ChangePropertyValue(rows, wxVariant(0L));
    EXPECT_EQ(answers.Pending(), 1u) << "the box comes only after the grid's event";
    ASSERT_TRUE(YieldUntil([&] { return answers.Pending() == 0; }));
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"This value cannot be less than 1."});
    Settle(50);
    // Looked up again, since the refresh after the refusal may have replaced the row held above.
    wxPGProperty* const shown = Row("Grid Data", "Row Count");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue().GetLong(), 2);
    EXPECT_EQ(grid->GetRowCount(), 2);
    // The refused 0 must leave neither a changed row count nor an entry to undo.
    EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
}

} // namespace
} // namespace Quorvant
