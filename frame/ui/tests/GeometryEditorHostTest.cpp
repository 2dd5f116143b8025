// The geometry editor hosted in a real part view under Xvfb: a click selects a pattern and
// the pane shows it, the Delete key files one command, the host's undo and redo restore and
// remove it again, the zoom prompts reach the status bar, and closing the view drops its
// commands; two clicks of the circle action draw a circle with its prompts.
#include "uilib/ui/tests/UiTestSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "frame/ui/GeometryEditorHost.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "geometryfeature/editor/ui/PatternPropertyPanel.h"
#include "geometryfeature/tests/support/PartFactory.h"
#include "uilib/CommandList.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/WxPromptTarget.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/propgrid/propgrid.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

// Whether a row of the pane shows the text as its value.
bool PaneShows(const wxString& value)
{
    // A null panel counts as showing nothing, so a test can poll this until the pane has its
    // content.
    PatternPropertyPanel* panel = PatternPropertyPanel::GetInstance(nullptr);
    if (!panel)
        return false;
    for (wxPropertyGridIterator it = panel->GetGrid()->GetIterator(); !it.AtEnd(); ++it) {
        if ((*it)->GetValueAsString() == value)
            return true;
    }
    return false;
}

// Looks the pane up through the wxAuiManager that holds it; a panel that does not exist or has no
// manager is reported as not visible.
bool PaneVisible()
{
    PatternPropertyPanel* panel = PatternPropertyPanel::GetInstance(nullptr);
    if (!panel)
        return false;
    wxAuiManager* manager = wxAuiManager::GetManager(panel);
    return manager && manager->GetPane(panel).IsShown();
}

// Gives each test its own frame, part and host, while the command lists, the resource texts and
// the text provider are shared by the whole process and so are set up and cleared around each
// test.
class GeometryEditorHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load()) << ResourceModule::LastError();
        TextById::SetProvider(&ResourceText);
        // The tests count commands exactly, so none may be left over from an earlier test.
        CommandManager::GetInstance()->ClearAll();
        frame = new wxFrame(nullptr, wxID_ANY, "Part", wxPoint(40, 40), wxSize(900, 700));
        frame->CreateStatusBar();
        manager = std::make_unique<wxAuiManager>(frame);
        host = std::make_unique<GeometryEditorHost>(frame, frame, part.patterns, part.loops);
        manager->AddPane(host->GetView(), wxAuiPaneInfo().Name("view").CenterPane());
        manager->Update();
        ASSERT_TRUE(ShowAndWait(frame));
        // Tests turn world points into pixels through the view port, so none starts before the
        // view reports itself ready.
        ASSERT_TRUE(YieldUntil([this] { return host->IsViewReady(); })) << "the view was never painted";
    }
    void TearDown() override
    {
        // The order matters: the host goes while its frame still exists, and the aui manager must
        // let go of the frame before the frame is destroyed. Destroy only schedules the deletion
        // of a top-level window; Settle lets the event loop carry it out.
        host.reset();
        manager->UnInit();
        frame->Destroy();
        Settle(50);
        CommandManager::GetInstance()->ClearAll();
        TextById::SetProvider({});
    }

    // The client pixel of a world point.
    wxPoint Pixel(double x, double y) const
    {
        // WToD overwrites x and y with device coordinates. Adding 0.5 before the cast rounds to
        // the nearest pixel: 412.6 becomes 413.1, then 413.
        host->GetViewPort()->WToD(x, y);
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    // Null while the editor runs an action of another kind, so callers test the result before
    // using it.
    boost::shared_ptr<SelectPatternAction> Selection() const
    {
        return boost::dynamic_pointer_cast<SelectPatternAction>(host->GetEditor()->GetActionObject());
    }

    // Declared first, so it is constructed before the host and destroyed after it.
    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    FactoryPart part = MakeFactoryPart();
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    std::unique_ptr<GeometryEditorHost> host;
    Input input;
};

TEST_F(GeometryEditorHostTest, SelectDeleteUndoRedoWithThePromptsOnTheStatusBar)
{
    host->SetEditAction(50);
    EXPECT_EQ(host->GetPromptId(), 12480);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(12480)));
    EXPECT_FALSE(host->GetPromptText().empty());

    // A real click on the hole's rim (centre (20, 20), radius 5).
    input.ClickAt(host->GetView(), Pixel(20, 25.2));
    // The click lies 5.2 from the centre, 0.2 outside the rim, so the pick has to allow some
    // tolerance. It arrives through the event loop, hence the polling.
    ASSERT_TRUE(YieldUntil([this] { return Selection() && Selection()->GetSelectPats()->size() == 1; }));
    EXPECT_EQ(Selection()->GetSelectPats()->front(), part.hole);
    EXPECT_TRUE(YieldUntil([] { return PaneShows("Round Hole"); }));
    EXPECT_TRUE(PaneVisible());
    EXPECT_EQ(host->GetPromptId(), 12480);

    // The Delete key (wx 127, virtual key 46) files one command of this view.
    input.Key(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([this] { return CommandsOf(host->GetViewKey()) == 1; }));
    // The fixture still holds the hole after the deletion, so only a lookup by ID in the part
    // tells whether it was removed.
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.hole->GetID()));
    EXPECT_TRUE(Selection()->GetSelectPats()->empty());

    ASSERT_TRUE(host->Undo());
    EXPECT_TRUE(part.patterns->GetPatternFromID(part.hole->GetID()));
    // Undo brings the pattern back but not its pane.
    EXPECT_FALSE(PaneVisible());
    ASSERT_TRUE(host->Redo());
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.hole->GetID()));
    // With a single command filed, undo, redo and undo leave it undone, so one more undo has
    // nothing to take and returns false.
    ASSERT_TRUE(host->Undo());
    EXPECT_FALSE(host->Undo()) << "nothing more of this view";
}

TEST_F(GeometryEditorHostTest, ZoomPromptsFollowTheClicks)
{
    host->SetViewAction(-2);
    EXPECT_EQ(host->GetPromptId(), 11813);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(11813)));
    input.PointAt(host->GetView(), Pixel(30, 30));
    Testing::BeforePress();
    // Press and release are sent apart, so that the second prompt is seen to come from the press
    // alone, with the button still down.
    input.Sim().MouseDown();
    Settle();
    EXPECT_TRUE(YieldUntil([this] { return host->GetPromptId() == 11814; }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(11814)));
    input.Sim().MouseUp();
    Settle();
}

TEST_F(GeometryEditorHostTest, ClosingTheViewDropsItsCommands)
{
    host->SetEditAction(50);
    input.ClickAt(host->GetView(), Pixel(20, 25.2));
    // Delete works on the selection, so the key waits until the click has taken effect.
    ASSERT_TRUE(YieldUntil([this] { return Selection() && !Selection()->GetSelectPats()->empty(); }));
    input.Key(WXK_DELETE);
    ASSERT_TRUE(YieldUntil([this] { return CommandsOf(host->GetViewKey()) == 1; }));
    // Kept from before the view is destroyed, to count that view's commands afterwards.
    const ViewKey key = host->GetViewKey();

    wxGLCanvas* view = host->GetView();
    // Detaching does not destroy the window; it makes the manager forget the pane first, so that
    // it keeps no pointer to a deleted view.
    manager->DetachPane(view);
    view->Destroy();
    Settle();
    // The host outlives its view: it must report null instead of the old pointer, and an undo must
    // fail quietly.
    EXPECT_EQ(host->GetView(), nullptr);
    EXPECT_EQ(CommandsOf(key), 0u);
    EXPECT_FALSE(host->Undo());
}

TEST_F(GeometryEditorHostTest, TwoClicksDrawACircleWithItsPrompts)
{
    host->SetDrawAction(9);
    EXPECT_EQ(host->GetPromptId(), 12463);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(12463)));
    // The part already has patterns, so the circle shows as a growth by one.
    size_t const before = part.patterns->size();

    input.ClickAt(host->GetView(), Pixel(70, 40));
    // The changed prompt proves that the first click was handled before the second is sent.
    ASSERT_TRUE(YieldUntil([this] { return host->GetPromptId() == 12464; }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(12464)));
    input.ClickAt(host->GetView(), Pixel(76, 40));
    ASSERT_TRUE(YieldUntil([this, before] { return part.patterns->size() == before + 1; }));
    // The selection prompt returns without a new SetEditAction: finishing the circle leads back to
    // selecting.
    EXPECT_TRUE(YieldUntil([this] { return host->GetPromptId() == 12480; }));
    EXPECT_EQ(part.patterns->back()->GetPatternType(), PATTERN_CIRCLE);
    // The clicks at x 70 and 76 give a radius of 6; both were rounded to whole pixels, so 5.5 to
    // 6.5 is accepted.
    EXPECT_NEAR(part.patterns->back()->GetBaseVector().Length(), 6, 0.5);
    // Both clicks together file one command, so the circle is a single undo step.
    EXPECT_EQ(CommandsOf(host->GetViewKey()), 1u);
    ASSERT_TRUE(Selection());
    EXPECT_EQ(Selection()->GetSelectPats()->front(), part.patterns->back());
}

} // namespace
} // namespace Quorvant
