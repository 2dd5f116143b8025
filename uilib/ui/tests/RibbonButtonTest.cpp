// The ribbon button under a display: a click records one event with the unsigned command id
// and the comment, then reaches the program; switched off it records nothing; the tip shows
// when the pointer comes over the button.
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/QvRibbonButton.h"
#include "uilib/ui/RibbonHover.h"

#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

constexpr unsigned kNest = 33001;
constexpr unsigned kQuiet = 33002;

// The two button objects are members of the fixture, so they outlive the frame and bar, which
// TearDown destroys first.
class RibbonButtons : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(30, 30), wxSize(600, 300));
        auto* ribbon = new wxRibbonBar(frame, wxID_ANY);
        auto* page = new wxRibbonPage(ribbon, wxID_ANY, "Home");
        auto* panel = new wxRibbonPanel(page, wxID_ANY, "Tools");
        bar = new wxRibbonButtonBar(panel);
        nest.AddTo(bar);
        quiet.AddTo(bar);
        quiet.DonotRecordEventInThisControl();
        // Realize comes after both AddTo calls because it lays out the buttons the bar holds by
        // then, and Click depends on the rectangles from that layout.
        ribbon->Realize();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(ribbon, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        // The click event travels up from the bar to the frame, so one handler here collects the
        // ids of both buttons in click order.
        frame->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& e) { commands.push_back(e.GetId()); });
        ASSERT_TRUE(ShowAndWait(frame));
        // Drops anything recorded while the window opened, so each test compares only its own
        // lines.
        hub.Clear();
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion; the event processing in Settle
        // lets it happen before the next test.
        frame->Destroy();
        Settle(50);
    }

    // Clicks the middle of the button in the bar's coordinates: a rectangle at x 10 with width 40
    // gives x 30.
    void Click(const QvRibbonButton& button)
    {
        const wxRect rect = bar->GetItemRect(static_cast<int>(button.GetCommandId()));
        input.ClickAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }

    RecordingHub hub;
    Input input;
    QvRibbonButton nest{kNest, "Nest"};
    QvRibbonButton quiet{kQuiet, "Quiet"};
    wxFrame* frame = nullptr;
    wxRibbonButtonBar* bar = nullptr;
    std::vector<int> commands;
};

TEST_F(RibbonButtons, AClickRecordsOnceAndRunsTheCommand)
{
    Click(nest);
    EXPECT_EQ(hub.Lines(), Lines{"ClickButtonOnRibbon 33001 | 点击[Nest]ribbon按钮"});
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kNest)});
}

TEST_F(RibbonButtons, ASwitchedOffButtonRecordsNothingButStillRuns)
{
    Click(quiet);
    EXPECT_TRUE(hub.Lines().empty());
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kQuiet)});
    // The second half uses the button that does record, so here the mode alone must keep the hub
    // empty.
    hub.SetMode(APP_RUNNING_NORMAL);
    Click(nest);
    EXPECT_TRUE(hub.Lines().empty());
}

TEST_F(RibbonButtons, TheTipShowsOverTheButtonOnlyWhileTipsAreOn)
{
    const wxRect rect = bar->GetItemRect(static_cast<int>(kNest));
    // The anchor is centred and 10 pixels above the last row: with y 4 and height 60, GetBottom is
    // 63 and the anchor's y is 53.
    EXPECT_EQ(nest.GetTipAnchor(), wxPoint(rect.x + rect.width / 2, rect.GetBottom() - 10));
    input.PointAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + 5));
    EXPECT_FALSE(nest.IsTipShown());

    // The pointer leaves the button before tips are switched on, so the next move enters it
    // afresh.
    input.PointAt(bar, wxPoint(rect.GetRight() + 40, rect.y + 5));
    nest.EnableTips("Nest the parts");
    EXPECT_TRUE(nest.AreTipsOn());
    input.PointAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + 5));
    EXPECT_TRUE(YieldUntil([&] { return nest.IsTipShown(); }));
    nest.DisableTips();
    EXPECT_FALSE(nest.AreTipsOn());
}

// A ribbon button whose tip shows, clicked, opens a dialog modally: the tip is gone while the
// dialog is up, not left drawn over it.
TEST_F(RibbonButtons, TheTipGoesWhenTheCommandOpensADialog)
{
    // The chain climbs from bar to panel, page and ribbon, matching the nesting built in SetUp.
    ForgetStaleRibbonHover(dynamic_cast<wxRibbonBar*>(bar->GetGrandParent()->GetParent()));
    const wxRect rect = bar->GetItemRect(static_cast<int>(kNest));
    nest.EnableTips("Nest the parts");
    input.PointAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + 5));
    // The tip must be seen first, or its absence in the dialog would prove nothing.
    ASSERT_TRUE(YieldUntil([&] { return bar->GetToolTipText() == "Nest the parts"; })) << "the tip shows";
    // A starting text that differs from the expected empty one, so the test fails if the dialog
    // never opens.
    wxString tipInDialog = "no dialog";
    // Handlers bound later run first, so Skip is needed for the fixture's handler to note the
    // command as well.
    frame->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [&](wxRibbonButtonBarEvent& e) {
        e.Skip();
        wxDialog dialog(frame, wxID_ANY, "Command");
        // Queued before ShowModal blocks, this runs inside the dialog's own event loop: it reads
        // the tip while the dialog is up, then closes it.
        dialog.CallAfter([&] {
            tipInDialog = bar->GetToolTipText();
            dialog.EndModal(wxID_OK);
        });
        dialog.ShowModal();
    });
    Click(nest);
    EXPECT_EQ(commands, std::vector<int>{static_cast<int>(kNest)});
    EXPECT_EQ(tipInDialog, "") << "no tip over the command's dialog";
}

} // namespace
} // namespace Quorvant
