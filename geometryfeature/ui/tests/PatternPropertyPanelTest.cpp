// The pattern property pane in a frame's wxAuiManager: how it is created, a changed value
// filed as one command, and a refused count answered by the box after the grid's event.
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ui/tests/AssertsFail.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/editor/ui/PatternPropertyPanel.h"
#include "geometryfeature/tests/support/PartFactory.h"
#include "geometryfeature/tests/support/PatternLists.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/QvMessageBox.h"

#include <boost/make_shared.hpp>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/headerctrl.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

class PatternPropertyPane : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        // The command manager is shared by the tests of the process, and commands left by another
        // test would spoil the undo counts; TearDown clears it again.
        CommandManager::GetInstance()->ClearAll();
        frame = new wxFrame(nullptr, wxID_ANY, "Part", wxPoint(20, 20), wxSize(800, 600));
        // The manager takes the frame first; the panel fetched next is expected to be one of its
        // panes.
        manager = std::make_unique<wxAuiManager>(frame);
        panel = PatternPropertyPanel::GetInstance(frame);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        // The manager hooks itself into the frame's event handling, so it has to let go before the
        // frame is destroyed. The Settle then gives the deferred deletion time to run before the
        // next test.
        manager->UnInit();
        frame->Destroy();
        Settle(50);
        CommandManager::GetInstance()->ClearAll();
    }

    wxPGProperty* Row(const char* group, const char* name) const
    {
        return panel->GetGrid()->FindProperty(group, name);
    }

    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    PatternPropertyPanel* panel = nullptr;
    // Made anew with each test's fixture, so a radius changed in one test is not seen by another.
    FactoryPart part = MakeFactoryPart();
};

TEST_F(PatternPropertyPane, IsAPaneOfTheFrameWithCaptionAndSize)
{
    wxAuiPaneInfo& pane = manager->GetPane(panel);
    // For a window it does not know, GetPane returns an invalid pane info rather than null, which
    // IsOk tells apart.
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "Geometry Property");
    EXPECT_EQ(pane.best_size, wxSize(230, 200));
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(pane.IsFloatable());
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_EQ(panel->GetId(), 12750);
    EXPECT_EQ(panel->GetGrid()->GetId(), 2);
    EXPECT_EQ(panel->GetPanelCaption(), "Geometry Property");
    // Later calls give the same panel, whatever they pass.
    EXPECT_EQ(PatternPropertyPanel::GetInstance(nullptr), panel);
    EXPECT_EQ(PatternPropertyPanel::GetInstance(frame), panel);
    EXPECT_EQ(panel->GetEditorData().GetEditorName(), "Geometry");

    // Hidden, the pane comes back with the next display.
    panel->ShowBar(false, false);
    // The hole is listed twice beside a pattern of another type, so the grid shows a table of
    // types with counts, here "Round Hole" with 2, instead of one pattern's values.
    panel->DisplayPatProp(part.loops, ListOf({part.hole, part.hole, part.square[0]}));
    EXPECT_TRUE(manager->GetPane(panel).IsShown());
    EXPECT_TRUE(panel->GetHeader()->IsShown());
    EXPECT_EQ(panel->GetColumnTitle(0), "Type");
    EXPECT_EQ(panel->GetColumnTitle(1), "Count");
    wxPGProperty* const holes = panel->GetGrid()->GetProperty("Round Hole");
    ASSERT_NE(holes, nullptr);
    EXPECT_EQ(holes->GetValueAsString(), "2");
    EXPECT_TRUE(holes->HasFlag(wxPG_PROP_READONLY));
}

TEST_F(PatternPropertyPane, AChangedValueFilesOneCommand)
{
    panel->DisplayPatProp(part.loops, ListOf({part.hole}));
    EXPECT_FALSE(panel->GetHeader()->IsShown());
    wxPGProperty* const radius = Row("Geometry", "Radius");
    ASSERT_NE(radius, nullptr);
    // ChangePropertyValue validates and sends the grid's events as a user's edit does, which is
    // what makes the panel act on the new value.
    EXPECT_TRUE(panel->GetGrid()->ChangePropertyValue(radius, wxVariant(7.5)));
    auto const undo = CommandManager::GetInstance()->GetUndoCommands();
    // The undo list is fetched once and polled here, because the command may be filed after the
    // change event has returned.
    ASSERT_TRUE(YieldUntil([&] { return undo->size() == 1; }));
    EXPECT_EQ(undo->back()->GetCommandName(), "Edit Pattern Property");
    EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<CirclePattern>(part.hole)->GetRadius(), 7.5);
    // The extra time lets a second command, should the refill cause one, show up in the count.
    Settle(50);
    EXPECT_EQ(undo->size(), 1u);
    // The refilled grid shows the pattern as it is now.
    wxPGProperty* const again = Row("Geometry", "Radius");
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->GetValue().GetDouble(), 7.5);
}

TEST_F(PatternPropertyPane, ARepeatNumOfOneIsRefusedAfterTheEvent)
{
    // One IDOK is queued, so Pending falls from 1 to 0 when the box takes it.
    ScopedMessageBoxAnswers answers{IDOK};
    panel->DisplayPatProp(part.loops, ListOf({part.array}));
    wxPGProperty* const repeat = Row("Geometry", "Repeat Num");
    ASSERT_NE(repeat, nullptr);
    panel->GetGrid()->ChangePropertyValue(repeat, wxVariant(1L));
    // The box is shown only after the grid's event has returned.
    EXPECT_EQ(answers.Pending(), 1u);
    ASSERT_TRUE(YieldUntil([&] { return answers.Pending() == 0; }));
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"This value cannot be less than 2."});
    Settle(50);
    wxPGProperty* const shown = Row("Geometry", "Repeat Num");
    ASSERT_NE(shown, nullptr);
    // The refused 1 is kept nowhere: the row and the pattern both read 3, and no undo step is
    // filed.
    EXPECT_EQ(shown->GetValue().GetLong(), 3);
    EXPECT_EQ(boost::dynamic_pointer_cast<LineArrayPattern>(part.array)->GetRepeatNum(), 3);
    EXPECT_TRUE(CommandManager::GetInstance()->GetUndoCommands()->empty());
}

} // namespace
} // namespace Quorvant
