// The four docking panels of the cut-feature editor in a frame's wxAuiManager: caption, id,
// size, docking and grid of each, the start-cut pane hidden at creation, one instance per
// program, and the editor's SetAction hiding a pane that was shown.
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/ui/tests/AssertsFail.h"

#include "cutfeature/editor/CutFeatureEditor.h"
#include "cutfeature/editor/ui/CornerPropertyPanel.h"
#include "cutfeature/editor/ui/MicroJointPropertyPanel.h"
#include "cutfeature/editor/ui/PatternLoopStartCutPropertyPanel.h"
#include "cutfeature/editor/ui/PatternLoopToolPropertyPanel.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/editor/EditCornerOnPatternLoopAction.h"
#include "cutfeature/editor/EditMicroJointOnPatternLoopAction.h"
#include "geometryfeature/tests/support/EventScript.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "testsupport/EventLogCapture.h"
#include "uilib/ApplicationCore.h"
#include "uilib/CommandManager.h"

#include <wx/propgrid/propgrid.h>

#include <boost/make_shared.hpp>
#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <memory>

namespace Quorvant {
namespace {

using namespace Testing;

// Builds a frame, its pane manager and the four panels anew for each test. The tests pick panels
// by index, so the order in the list matters: 0 tool, 1 start cut, 2 corner, 3 micro joint.
class CutFeaturePanes : public ::testing::Test {
protected:
    // Runs once, before the first frame of the suite is built.
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Part", wxPoint(20, 20), wxSize(900, 700));
        // The manager has to be attached before the panels are made: they are handed just the
        // frame, and yet the tests look up their panes in this manager.
        manager = std::make_unique<wxAuiManager>(frame);
        panels = {PatternLoopToolPropertyPanel::GetInstance(frame), PatternLoopStartCutPropertyPanel::GetInstance(frame),
                  CornerPropertyPanel::GetInstance(frame), MicroJointPropertyPanel::GetInstance(frame)};
        // A fatal failure in SetUp keeps the test body from running, so no test works on a null
        // panel.
        for (CutFeaturePropertyPanelBase* panel : panels)
            ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        // The manager has hooked itself into the frame's event handling and must come off before
        // the frame goes away. The fixture's own destruction of it would be too late.
        manager->UnInit();
        frame->Destroy();
        // Destroy merely queues a top-level window for deletion, so the event loop gets time to
        // carry it out before the next test builds its frame.
        Settle(50);
    }

    // Owned by wxWidgets and released through Destroy, hence a plain pointer.
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    std::vector<CutFeaturePropertyPanelBase*> panels;
};

// The expectations stand in the same order as the panel list, and one loop checks both by index.
TEST_F(CutFeaturePanes, AreRightDockedPanesWithTheirCaptionsIdsAndSizes)
{
    // The two flags are independent: a window's IsShown tells its own state, not that of its
    // parents. So the start-cut grid counts as shown inside its hidden pane, while the tool pane
    // is visible with its grid hidden.
    struct Expected {
        int id;
        const char* caption;
        bool shown;
        bool grid;
    } const expected[] = {{13448, "Loop Tool Information", true, false},
                          {13447, "Start Cut Property", false, true},
                          {13440, "Corner Feature Property", true, true},
                          {13441, "Micro Joint Property", true, true}};
    for (size_t i = 0; i < panels.size(); ++i) {
        CutFeaturePropertyPanelBase* panel = panels[i];
        // For a window the manager doesn't know, GetPane returns an empty pane info instead of
        // failing, so IsOk has to be checked before the other values mean anything.
        wxAuiPaneInfo& pane = manager->GetPane(panel);
        ASSERT_TRUE(pane.IsOk()) << i;
        EXPECT_EQ(panel->GetId(), expected[i].id);
        EXPECT_EQ(pane.caption, expected[i].caption);
        EXPECT_EQ(pane.best_size, wxSize(230, 200));
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
        EXPECT_TRUE(pane.IsFloatable());
        EXPECT_TRUE(pane.HasCloseButton());
        EXPECT_TRUE(pane.HasGripper());
        EXPECT_EQ(pane.IsShown(), expected[i].shown) << expected[i].caption;
        EXPECT_EQ(panel->IsPaneVisible(), expected[i].shown);
        EXPECT_EQ(panel->GetGrid()->GetId(), 2);
        EXPECT_EQ(panel->GetGrid()->IsShown(), expected[i].grid) << expected[i].caption;
        EXPECT_TRUE(panel->GetEditorData().GetEditorName().empty()) << "empty until a panel is filled";
    }
    // Later calls give the same panels, whatever they pass.
    EXPECT_EQ(CornerPropertyPanel::GetInstance(nullptr), panels[2]);
    // A null or repeated parent makes no difference once the panel exists. The other tests rely on
    // this when they call GetInstance with null.
    EXPECT_EQ(CornerPropertyPanel::GetInstance(frame), panels[2]);
    // The link reaches the panes.
    EXPECT_EQ(CutFeaturePanelLink::Current(CutFeaturePanelKind::Tool), panels[0]);
    EXPECT_EQ(CutFeaturePanelLink::Current(CutFeaturePanelKind::MicroJoint), panels[3]);
}

// The start-cut pane is the one that starts hidden, so it is shown by hand first. With that all
// four panes are visible, and the loop below proves that SetAction hides each of them.
TEST_F(CutFeaturePanes, SetActionHidesAPaneThatWasShown)
{
    panels[1]->ShowBar(true, false);
    ASSERT_TRUE(manager->GetPane(panels[1]).IsShown());
    auto editor = boost::make_shared<CutFeatureEditor>(boost::shared_ptr<GlViewPort>());
    EventLogCapture log; // no configuration: the editor only hides the panes and warns
    EXPECT_EQ(editor->SetAction(EDIT_LOOP_LEAD), 1);
    for (CutFeaturePropertyPanelBase* panel : panels)
        EXPECT_FALSE(manager->GetPane(panel).IsShown()) << panel->GetId();
    EXPECT_EQ(log.lines.size(), 1u);
}

// Follows one edit from the grid to the model and back: the change files a command, the cut gets
// the new length, the grid is rebuilt later, and the undo restores the first lead.
TEST_F(CutFeaturePanes, AValueChangedInTheStartCutPaneFilesOneCommandAndTheGridIsRebuilt)
{
    // The command manager is shared by the whole program. Commands left by another test would
    // upset the counts below, so it is emptied at the start and again at the end.
    CommandManager::GetInstance()->ClearAll();
    Testing::CamFactory cam;
    PatternLoopStartCutPtr const cut = cam.StartCutOf(cam.Loop(Testing::CamFactory::Circle));
    // The pointer is kept because the undo has to bring back this very object, not just a lead of
    // the same length.
    auto line = boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, 0.5);
    cut->SetLeadIn(line);
    auto list = boost::make_shared<PatternLoopStartCutList>();
    list->push_back(cut);
    auto* panel = PatternLoopStartCutPropertyPanel::GetInstance(nullptr);
    ASSERT_EQ(panel, panels[1]);
    // The lead-editing action finds the pane through the link.
    auto* lead = dynamic_cast<IStartCutLeadPanel*>(CutFeaturePanelLink::Current(CutFeaturePanelKind::StartCut));
    // The link hands out the general panel type, and the cast goes across to the lead interface.
    // It gives null if the panel lacks that interface, which this check would catch.
    ASSERT_EQ(lead, panel);
    // The last argument is a null lead rule, so the display has to manage with the cut's own data.
    lead->DisplayLoopLead(EditorData(ViewKeys::New(), "CAM Feature"), list, {cut->GetCacheData()->GetStartCutPt()},
                          LeadAssignmentRulePtr());
    EXPECT_TRUE(manager->GetPane(panel).IsShown()) << "shown by the display";
    wxPGProperty* row = panel->FindRow(CutFeatureEditorText::LeadInGroup, 13152);
    ASSERT_NE(row, nullptr);

    // ChangePropertyValue acts as if the user had made the edit, change event included. The
    // handler has therefore run by the time it returns, and the command can be counted without
    // waiting.
    ASSERT_TRUE(panel->GetGrid()->ChangePropertyValue(row, wxVariant(wxString("4.5"))));
    ASSERT_EQ(CommandManager::GetInstance()->GetUndoCommands()->size(), 1u) << "filed at once";
    // Read again from the cut, since the edit may have put another lead object there.
    auto const leadNow = boost::dynamic_pointer_cast<LeadInOutLine>(cut->GetLeadIn());
    ASSERT_TRUE(leadNow);
    EXPECT_DOUBLE_EQ(leadNow->GetLength(), 4.5);
    // Lets the postponed rebuild run. The row found earlier belongs to the old grid content and
    // must not be used after this, so it is looked up again.
    Settle(50);
    wxPGProperty* const rebuilt = panel->FindRow(CutFeatureEditorText::LeadInGroup, 13152);
    ASSERT_NE(rebuilt, nullptr);
    // The grid writes lengths with four decimals, so 4.5 reads as 4.5000.
    EXPECT_EQ(rebuilt->GetValueAsString(), "4.5000");
    EXPECT_EQ(CommandManager::GetInstance()->GetUndoCommands()->size(), 1u) << "the rebuild files nothing";

    CommandManager::GetInstance()->Undo(CommandManager::GetInstance()->GetUndoCommands()->back());
    EXPECT_EQ(cut->GetLeadIn(), line);
    EXPECT_DOUBLE_EQ(line->GetLength(), 3.0);
    CommandManager::GetInstance()->ClearAll();
}

// Drives the real action and the real pane together: a click in the drawing selects a joint, the
// grid changes its width, and the button lets the next click in the drawing move it.
TEST_F(CutFeaturePanes, TheMicroJointPaneFilesAWidthChangeRefillsAfterTheEventAndItsButtonMovesAJoint)
{
    CommandManager::GetInstance()->ClearAll();
    CutFeatureBed bed;
    // Puts the real pane behind the link for this test. It is declared after the bed, so its scope
    // ends before the bed's does.
    ScopedCutFeaturePanel real(CutFeaturePanelKind::MicroJoint,
                               [] { return static_cast<ICutFeaturePanel*>(MicroJointPropertyPanel::GetInstance(nullptr)); });
    auto* panel = MicroJointPropertyPanel::GetInstance(nullptr);
    ASSERT_EQ(panel, panels[3]);
    EXPECT_EQ(panel->GetAdjustButton(), nullptr) << "no button before a selection";

    Testing::CamFactory cam;
    IPatternLoopPtr const boundary = cam.Loop(Testing::CamFactory::Boundary);
    MicroJointPtr const joint = cam.JointsOf(boundary)->at(0);
    // The click point is computed from the joint itself, so the script hits it wherever the
    // factory has placed it.
    Point2D const at = joint->GetBMJPt(boundary->GetPatByPatID(joint->GetPatternID()), Matrix2D());
    auto action = boost::make_shared<EditMicroJointOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                        bed.ViewPort());
    Drive(*action, {Move(at.X(), at.Y()), Down(at.X(), at.Y()), Up(at.X(), at.Y())});
    EXPECT_TRUE(manager->GetPane(panel).IsShown());
    wxButton* const button = panel->GetAdjustButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), MicroJointPropertyPanel::kButtonId);
    EXPECT_EQ(button->GetLabel(), "Adjust MicroJoint Position");
    Settle(50);
    int const height = panel->GetClientSize().GetHeight();
    // The button takes a twentieth of the panel's height, give or take 2 pixels. The division
    // drops the rest: a height of 590 gives 29.
    EXPECT_NEAR(button->GetSize().GetHeight(), height / 20, 2);

    // A width through the grid: one command at once, the refill after the event.
    wxPGProperty* const width = panel->FindRow(CutFeatureEditorText::MJPositionGroup, CutFeatureEditorText::MJWidthItem);
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(panel->GetGrid()->ChangePropertyValue(width, wxVariant(wxString("1.5"))));
    ASSERT_EQ(CommandManager::GetInstance()->GetUndoCommands()->size(), 1u);
    // Read through the pointer taken before the edit: the change has to arrive in the joint
    // itself, not in a copy.
    EXPECT_DOUBLE_EQ(joint->GetWidth(), 1.5);
    Settle(50);
    wxPGProperty* const refilled = panel->FindRow(CutFeatureEditorText::MJPositionGroup, CutFeatureEditorText::MJWidthItem);
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(refilled->GetValueAsString(), "1.5000");
    EXPECT_EQ(CommandManager::GetInstance()->GetUndoCommands()->size(), 1u) << "the refill files nothing";

    // The button, enabled for one joint, switches moving mode on; the next click moves it.
    button->UpdateWindowUI();
    // The update-UI event decides whether the button is enabled. UpdateWindowUI sends it right
    // away, so the test needn't wait for idle time.
    EXPECT_TRUE(button->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // Processed directly instead of queued, so the mode can be read on the next line.
    button->ProcessWindowEvent(click);
    EXPECT_EQ(panel->IsChangingMJPt(), 1);
    // The press at (70, 2) lies beside the contour, and the joint has to land on it at (70, 0). No
    // release is sent: the press alone files the move and ends the mode.
    Drive(*action, {Move(70, 2), Down(70, 2)});
    EXPECT_EQ(panel->IsChangingMJPt(), 0);
    ASSERT_EQ(CommandManager::GetInstance()->GetUndoCommands()->size(), 2u);
    EXPECT_EQ(joint->GetBMJPt(boundary->GetPatByPatID(joint->GetPatternID()), Matrix2D()), Point2D(70, 0));
    // No Settle comes before this lookup. The change came from the drawing and not from an event
    // of the grid, so the pane is expected to be up to date when Drive returns.
    wxPGProperty* const x = panel->FindRow(CutFeatureEditorText::MJPositionGroup, CutFeatureEditorText::LocationX);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetValueAsString(), "70.0000");
    CommandManager::GetInstance()->ClearAll();
}

// Three edits of one corner: a value and a kind that are accepted and filed, then a radius that is
// refused with a message and leaves no command.
TEST_F(CutFeaturePanes, TheCornerPaneFilesAnEditAtOnceRefillsAfterTheEventAndRefusesAMisfitAfterIt)
{
    CommandManager::GetInstance()->ClearAll();
    ApplicationCore app; // the boxes' recording hub
    // Declared after the application object, so the scope ends while that object still exists.
    ScopedApplicationCore appScope{&app};
    CutFeatureBed bed;
    ScopedCutFeaturePanel real(CutFeaturePanelKind::Corner,
                               [] { return static_cast<ICutFeaturePanel*>(CornerPropertyPanel::GetInstance(nullptr)); });
    auto* panel = CornerPropertyPanel::GetInstance(nullptr);
    ASSERT_EQ(panel, panels[2]);
    // The corner pane is visible from creation. Hiding it first is what lets the later check prove
    // that the selection opened it.
    panel->ShowBar(false, false);

    Testing::CamFactory cam;
    auto action = boost::make_shared<EditCornerOnPatternLoopAction>(cam.Patterns(), cam.Loops(), cam.Features(),
                                                                    bed.ViewPort());
    Drive(*action, {Move(100, 40), Down(100, 40), Up(100, 40)});
    EXPECT_TRUE(manager->GetPane(panel).IsShown()) << "shown by the display";
    CornerListPtr const corners = cam.CornersOf(cam.Loop(Testing::CamFactory::Boundary));
    // Looks the corner up by location on each call, because an edit may replace the corner object
    // in the list.
    auto cornerAt = [&] {
        return cam.FeatureOf(cam.Loop(Testing::CamFactory::Boundary))->GetLoopCorner()->GetCornerAtLoc(Point2D(100, 40));
    };
    ASSERT_TRUE(cornerAt());
    size_t const count = corners->size();
    auto commands = [] { return CommandManager::GetInstance()->GetUndoCommands()->size(); };
    int const group = CutFeatureEditorText::CornerGroup;

    // A value: one command at once, the refill after the event.
    wxPGProperty* const value = panel->FindRow(group, CutFeatureEditorText::CornerValueItem);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetValueAsString(), "1.0000");
    ASSERT_TRUE(panel->GetGrid()->ChangePropertyValue(value, wxVariant(wxString("2"))));
    ASSERT_EQ(commands(), 1u) << "filed at once";
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(cornerAt()), 2.0);
    // The edit changes or replaces the corner in place; a second corner at the same spot would
    // raise the count.
    EXPECT_EQ(corners->size(), count);
    Settle(50);
    wxPGProperty* const refilled = panel->FindRow(group, CutFeatureEditorText::CornerValueItem);
    ASSERT_NE(refilled, nullptr);
    EXPECT_EQ(refilled->GetValueAsString(), "2.0000");
    EXPECT_EQ(commands(), 1u) << "the refill files nothing";

    // A kind from the drop-down keeps the value shown.
    wxPGProperty* const type = panel->FindRow(group, CutFeatureEditorText::CornerTypeItem);
    ASSERT_NE(type, nullptr);
    // The kind is set by its displayed name, as a pick from the drop-down would do. The name is
    // UTF-8 and has to be converted for the grid.
    ASSERT_TRUE(panel->GetGrid()->ChangePropertyValue(type, wxVariant(wxString::FromUTF8(
                                                                RangeCornerInfo::GetNameByType(CORNER_RADIUS)))));
    ASSERT_EQ(commands(), 2u);
    EXPECT_EQ(cornerAt()->GetCornerType(), CORNER_RADIUS);
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(cornerAt()), 2.0);
    Settle(50);

    // A radius too large: the box after the event, the model unchanged.
    wxPGProperty* const again = panel->FindRow(group, CutFeatureEditorText::CornerValueItem);
    ASSERT_NE(again, nullptr);
    // The grid itself accepts 500, which is why this returns true. The refusal comes in the step
    // that runs after the event.
    ASSERT_TRUE(panel->GetGrid()->ChangePropertyValue(again, wxVariant(wxString("500"))));
    EXPECT_TRUE(bed.Messages().Messages().empty()) << "no box inside the grid's event";
    Settle(50);
    ASSERT_EQ(bed.Messages().Messages().size(), 1u);
    EXPECT_EQ(bed.Messages().Messages().back().text, CutFeatureEditorText::English(13277));
    EXPECT_EQ(commands(), 2u);
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(cornerAt()), 2.0);

    // Two edits were filed, so two undos lead back: the first restores the kind, the second the
    // value of 1. The list is fetched anew for each, as the first undo takes a command off it.
    CommandManager::GetInstance()->Undo(CommandManager::GetInstance()->GetUndoCommands()->back());
    CommandManager::GetInstance()->Undo(CommandManager::GetInstance()->GetUndoCommands()->back());
    EXPECT_EQ(cornerAt()->GetCornerType(), CORNER_CROSS);
    EXPECT_DOUBLE_EQ(CornerManager::GetCornerVal(cornerAt()), 1.0);
    CommandManager::GetInstance()->ClearAll();
}

} // namespace
} // namespace Quorvant
