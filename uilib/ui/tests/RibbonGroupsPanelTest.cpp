// A ribbon panel of several button bars under a real X server, its window narrowed and widened
// step by step: it gives way one group at a time before it collapses to its button, grows back,
// and, collapsed, opens with every group whole on a click; a box opened from a button leaves no
// panel lit once the pointer has gone elsewhere.
#include "uilib/ui/tests/UiTestSupport.h"
#include "uilib/ui/tests/RibbonSteps.h"

#include "uilib/ui/RibbonGroupsPanel.h"
#include "uilib/ui/RibbonHover.h"
#include "uilib/ui/RibbonPopupClose.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <map>

namespace Quorvant {
namespace {

using namespace Testing;

class RibbonGroups : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Groups", wxPoint(0, 0), wxSize(1200, 300));
        ribbon = new wxRibbonBar(frame, wxID_ANY);
        auto* page = new wxRibbonPage(ribbon, wxID_ANY, "Home");
        const wxBitmap icon = wxArtProvider::GetBitmap(wxART_NEW, wxART_OTHER, wxSize(32, 32));
        // Groups of two, three and one button, and a second panel beside it.
        int id = 100;
        for (const std::vector<int>& groups : {std::vector<int>{2, 3, 1}, std::vector<int>{3, 3}}) {
            auto* panel = new RibbonGroupsPanel(page, id == 100 ? "General" : "Draw", icon);
            for (int count : groups) {
                wxRibbonButtonBar* bar = panel->AddGroup();
                CloseOpenedPanelOnClick(bar);
                for (int b = 0; b < count; ++b, ++id)
                    panel->AddButton(bar, id, wxString::Format("Command %d", id), icon);
            }
            panels.push_back(panel);
        }
        ribbon->Realize();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(ribbon, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& e) { clicked.push_back(e.GetId()); });
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        frame->Destroy();
        Settle(50);
    }

    // The window at the width; what each panel shows, every button of a panel that shows its
    // groups whole in its bar, the bars side by side inside the panel, the panels apart.
    std::vector<PanelSeen> At(int width)
    {
        frame->SetSize(width, 300);
        Settle(30);
        std::vector<PanelSeen> seen;
        int right = -1;
        for (RibbonGroupsPanel* panel : panels) {
            SCOPED_TRACE(panel->GetLabel() + wxString::Format(" at %d", width));
            EXPECT_GE(panel->GetPosition().x, right) << "panels apart";
            right = panel->GetRect().GetRight();
            seen.push_back(SeenOf(panel));
            if (panel->IsMinimised())
                continue;
            ExpectGroupsWhole(panel);
        }
        return seen;
    }

    wxFrame* frame = nullptr;
    wxRibbonBar* ribbon = nullptr;
    std::vector<RibbonGroupsPanel*> panels;
    std::vector<int> clicked;
};

TEST_F(RibbonGroups, APanelGivesWayGroupByGroupBeforeItCollapsesAndGrowsBack)
{
    std::vector<std::vector<PanelSeen>> narrowing;
    for (int width = 1100; width >= 120; width -= 20)
        narrowing.push_back(At(width));
    ASSERT_FALSE(HasFailure());
    std::vector<PanelSeen> widened;
    for (int width = 120; width <= 1100; width += 20)
        widened = At(width);
    EXPECT_EQ(widened, narrowing.front()) << "whole again";

    for (size_t p = 0; p < panels.size(); ++p) {
        SCOPED_TRACE(panels[p]->GetLabel());
        const PanelSeen full = narrowing.front()[p];
        ASSERT_FALSE(full.collapsed) << "whole in a wide window";
        const std::vector<int> widths = WidthsWhileWhole(narrowing, p);
        EXPECT_EQ(widths.front(), full.width);
        EXPECT_TRUE(narrowing.back()[p].collapsed) << "collapsed in a window of 120 px";
        // Each group has at least one narrower form (its pictures alone, if nothing else).
        EXPECT_GT(widths.size(), panels[p]->Groups().size()) << "the full size and a step for each group";
    }
}

TEST_F(RibbonGroups, ACollapsedPanelOpensWithEveryGroupWholeAndClosesOnAChoice)
{
    At(150);
    RibbonGroupsPanel* general = panels.front();
    ASSERT_TRUE(general->IsMinimised());
    Input input;
    input.ClickOn(general);
    ASSERT_TRUE(YieldUntil([&] { return general->GetExpandedPanel() != nullptr; }));
    wxRibbonPanel* opened = general->GetExpandedPanel();
    ASSERT_TRUE(YieldUntil([&] { return opened->IsShownOnScreen(); }));
    ExpectGroupsWhole(opened);
    wxRibbonButtonBar* last = general->Groups().back();
    ASSERT_EQ(last->GetParent(), opened);
    const wxRect button = last->GetItemRect(105);
    input.ClickAt(last, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
    EXPECT_EQ(clicked, std::vector<int>{105});
    EXPECT_TRUE(YieldUntil([&] { return general->GetExpandedPanel() == nullptr; })) << "closed on the choice";
    // Widened again, the panel shows its groups on the page.
    const std::vector<PanelSeen> wide = At(1100);
    EXPECT_FALSE(wide.front().collapsed);
    EXPECT_EQ(last->GetParent(), general);
}

// A button that opens a box, the box answered by a click on its button and the pointer taken
// to the other panel: only that panel and its button show the pointer, as they would had no
// box taken the pointer on the way.
TEST_F(RibbonGroups, ABoxOpenedFromAButtonLeavesNoOtherPanelLit)
{
    ForgetStaleRibbonHover(ribbon);
    Input input;
    int boxes = 0;
    frame->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [&](wxRibbonButtonBarEvent& event) {
        event.Skip();
        wxDialog box(frame, wxID_ANY, "Box", wxPoint(300, 420), wxSize(240, 120));
        auto* ok = new wxButton(&box, wxID_OK, "OK", wxPoint(80, 40));
        wxTimer answer;
        answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            input.Sim().MouseMove(ok->GetScreenRect().GetPosition() + wxPoint(10, 10));
            wxMilliSleep(100);
            input.Sim().MouseClick();
        });
        box.Bind(wxEVT_SHOW, [&](wxShowEvent& shown) {
            shown.Skip();
            if (shown.IsShown())
                answer.StartOnce(400);
        });
        box.ShowModal();
        ++boxes;
    });
    wxRibbonButtonBar* first = panels.front()->Groups().front();
    wxRibbonButtonBar* other = panels.back()->Groups().front();
    const wxRect button = first->GetItemRect(100), target = other->GetItemRect(106);
    input.ClickAt(first, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
    ASSERT_TRUE(YieldUntil([&] { return boxes == 1; })) << "the box was answered";
    input.PointAt(other, wxPoint(target.x + target.width / 2, target.y + target.height / 2));
    input.PointAt(other, wxPoint(target.x + target.width / 2 + 2, target.y + target.height / 2));
    Settle(200);
    EXPECT_FALSE(panels.front()->IsHovered()) << "the panel of the box's button is no longer lit";
    EXPECT_EQ(first->GetHoveredItem(), nullptr) << "nor its button";
    EXPECT_TRUE(panels.back()->IsHovered()) << "the panel under the pointer";
    ASSERT_NE(other->GetHoveredItem(), nullptr);
    EXPECT_EQ(other->GetItemId(other->GetHoveredItem()), 106);
}

} // namespace
} // namespace Quorvant
