// The sequence editor hosted in a real sheet view under Xvfb: a real mouse move under the
// delete action shows the apply-part bar at the view's top right and, after the view is
// resized, the bar follows on the next move; the select action's prompts reach the status
// bar; 14997 returns the view to the layout editor and hides the bar; the sort dialog; the
// sequence pane beside the view: filled when sequence editing starts, a real click on a tree
// node selecting on the sheet, refilled on the list's notifications, emptied when the view
// goes; a simulation on a view that goes is stopped.
#include "uilib/ui/tests/UiTestSupport.h"

#include "basedata/ui/tests/DataUiSupport.h"
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/ui/CutSeqGrid.h"
#include "cutsequence/ui/CutSeqPane.h"
#include "cutsequence/ui/CutSeqTree.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/editor/SequenceEditor.h"
#include "cutsequence/tests/support/SeqEditSheet.h"
#include "cutsequence/tests/support/editor/StubSequenceActions.h"
#include "cutsequence/ui/SeqSortDlgView.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "expertlib/LeadAssignmentRule.h"
#include "frame/ui/EditorCommandIds.h"
#include "frame/ui/SheetEditorHost.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/ui/panes/FloatingActionBar.h"
#include "uilib/CommandManager.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/WxPromptTarget.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <memory>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/panel.h>

namespace Quorvant {
namespace {

using namespace Testing;

class SequenceEditorHostTest : public DataUiTest {
protected:
    void SetUp() override
    {
        TextById::SetProvider(&ResourceText);
        CommandManager::GetInstance()->ClearAll();
        config = boost::make_shared<ParamConfig>();
        config->push_back(boost::make_shared<LeadAssignmentRule>());
        config->push_back(boost::make_shared<CutSequenceGenerationRule>());
        docs = std::make_unique<wxDocManager>();
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(40, 40), wxSize(1000, 700));
        frame->CreateStatusBar();
        wxTheApp->SetTopWindow(frame);
        manager = std::make_unique<wxAuiManager>(frame);
        PartLayoutDataPtr const layout = sheet.LayoutData();
        host = std::make_unique<SheetEditorHost>(
            frame, frame,
            SheetEditorHost::Sheet{SeqSheetFixture::SheetSize(), layout->GetPartPmts(), layout->GetPartInsts(), config,
                                   sheet.Sequences()},
            new wxDocument());
        host->GetSequenceEditor()->SetActionRegistry(WithStubs());
        manager->AddPane(host->GetContainer(), wxAuiPaneInfo().Name("sheet").CenterPane());
        manager->Update();
        ASSERT_TRUE(ShowAndWait(frame));
        ASSERT_TRUE(YieldUntil([this] { return host->IsViewReady(); })) << "the view was never painted";
    }
    void TearDown() override
    {
        host.reset();
        manager->UnInit();
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        Settle(50);
        docs.reset();
        CommandManager::GetInstance()->ClearAll();
        TextById::SetProvider({});
    }

    wxPoint Pixel(Point2D const& at) const
    {
        double x = at.X(), y = at.Y();
        host->GetViewPort()->WToD(x, y);
        return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    FloatingActionBar* ApplyBar() const
    {
        return dynamic_cast<FloatingActionBar*>(host->GetSequenceEditor()->GetBarWindow(SequenceBarKind::ApplyPart));
    }
    // Whether the bar is shown at the view's top right: 7 pixels from the right edge, 2 from
    // the top.
    bool AtTopRight(FloatingActionBar const& bar) const
    {
        wxPanel* panel = bar.GetPanel();
        if (!panel || !panel->IsShown())
            return false;
        wxWindow* view = host->GetView();
        wxPoint const expected =
            view->GetPosition() + wxPoint(view->GetClientSize().x - panel->GetSize().x - SequenceEditor::BarRightGap,
                                          SequenceEditor::BarTopGap);
        return panel->GetPosition() == expected;
    }

    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    SeqEditSheet sheet;
    ParamConfigPtr config;
    std::unique_ptr<wxDocManager> docs;
    wxFrame* frame = nullptr;
    std::unique_ptr<wxAuiManager> manager;
    std::unique_ptr<SheetEditorHost> host;
    Input input;
};

TEST_F(SequenceEditorHostTest, ARealMoveUnderDeleteShowsTheApplyPartBarAtTheTopRight)
{
    EXPECT_EQ(host->SetSequenceAction(DELETE_CUT_SEQUENCE), 1);
    EXPECT_TRUE(host->IsSequenceMode());
    ASSERT_NE(ApplyBar(), nullptr);
    input.PointAt(host->GetView(), Pixel(Point2D(150, 125)));
    ASSERT_TRUE(YieldUntil([&] { return AtTopRight(*ApplyBar()); })) << "the bar never came";

    frame->SetSize(wxSize(800, 600));
    ASSERT_TRUE(YieldUntil([&] { return host->GetView()->GetClientSize().x < 780; }));
    input.PointAt(host->GetView(), Pixel(Point2D(120, 110)));
    ASSERT_TRUE(YieldUntil([&] { return AtTopRight(*ApplyBar()); })) << "the bar did not follow";

    // 14997 with 3: back to the layout editor, the bar hidden.
    SheetViewMessenger::Current()->Post(UiMessage::SheetEnterSelectAction, 3);
    ASSERT_TRUE(YieldUntil([&] { return !host->IsSequenceMode(); }));
    EXPECT_FALSE(ApplyBar()->IsBarVisible());
}

TEST_F(SequenceEditorHostTest, TheSelectActionsPromptsReachTheStatusBar)
{
    host->SetSequenceAction(SELECT_CUT_SEQUENCE);
    EXPECT_EQ(host->GetPromptId(), SelectCutSequenceAction::PromptText);
    input.PointAt(host->GetView(), Pixel(sheet.PointOn(SeqEditSheet::C, 0)));
    ASSERT_TRUE(YieldUntil([&] { return host->GetPromptId() == 15904; }));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), wxString::FromUTF8(ResourceText(15904)));
    // The view action on the sheet's sequences is made; an empty list is refused there.
    EXPECT_EQ(host->SetSequenceAction(VIEW_CUT_SEQUENCE), 1);
    EXPECT_EQ(host->GetSequenceEditor()->GetActionObject()->GetActionType(), VIEW_CUT_SEQUENCE);
}

TEST_F(SequenceEditorHostTest, TheSortDialogStoresItsBoxOnOk)
{
    EXPECT_TRUE(AnswerModal<SeqSortDlgView>([&] { EXPECT_EQ(host->ShowSeqSortDlg(), wxID_OK); },
                                      [](SeqSortDlgView& dialog) {
                                          Tick(&dialog, 1224, true);
                                          Click(&dialog, 1);
                                      }));
    EXPECT_EQ(host->GetSortState().IsSortFromStart(), 1);
}

TEST_F(SequenceEditorHostTest, ThePaneShowsTheSheetsSequencesAndAClickThereSelectsOnTheSheet)
{
    CutSeqPane* pane = CutSeqPane::GetInstance(nullptr);
    ASSERT_NE(pane, nullptr) << "the host made the pane with its frame";
    EXPECT_FALSE(pane->IsPaneShown());
    EXPECT_EQ(host->SetSequenceAction(CHANGE_CUT_SEQUENCE_ORDER_2), 1);
    ASSERT_TRUE(YieldUntil([&] { return pane->GetTree()->IsShownOnScreen(); })) << "the pane never came";
    EXPECT_TRUE(pane->IsShowing(sheet.Sequences()));
    CutSeqTree& tree = *pane->GetTree();
    wxTreeItemId const bridges = tree.FindNode("Sequence List\\Bridge Sequence");
    ASSERT_TRUE(bridges.IsOk());
    tree.Expand(bridges);
    Settle();

    // The view outlives this body (the fixture destroys it), so the counter is shared, not on the stack.
    auto const paints = std::make_shared<int>(0);
    host->GetView()->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    });
    wxTreeItemId const bridge = tree.FindNode("Sequence List\\Bridge Sequence\\Instance 1");
    wxRect rect;
    ASSERT_TRUE(tree.GetBoundingRect(bridge, rect, true));
    input.ClickAt(&tree, rect.GetLeftTop() + wxPoint(rect.width / 2, rect.height / 2));
    auto select = [&] {
        return dynamic_cast<SelectCutSequenceAction*>(host->GetSequenceEditor()->GetActionObject().get());
    };
    ASSERT_TRUE(YieldUntil([&] { return select() && select()->GetSelSeqUnits()->size() == 1; }));
    EXPECT_EQ(select()->GetSelSeqUnits()->at(0)->GetID(), SeqEditSheet::BridgeId);
    EXPECT_EQ(host->GetPromptId(), SelectCutSequenceAction::PromptText);
    EXPECT_TRUE(YieldUntil([&] { return *paints > 0; })) << "the view repaints";

    // A command's notification refills the pane.
    CutSequenceListPtr const list = sheet.Sequences();
    size_t const count = list->size();
    list->erase(list->begin());
    list->NotifyAllObserver(-1);
    pane->GetCombo()->SetSelection(1);
    wxCommandEvent change(wxEVT_CHOICE, CutSeqPane::kComboId);
    change.SetInt(1);
    change.SetEventObject(pane->GetCombo());
    pane->GetCombo()->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(pane->GetGrid()->GetItemCount(), static_cast<int>(count - 1));

    // The view goes: the pane leaves the list, and a simulation on the view stops.
    EXPECT_EQ(host->SetSequenceAction(VIEW_CUT_SEQUENCE), 1);
    EXPECT_FALSE(CutNodeSimulator::GetInstance()->IsFinished());
    host.reset();
    EXPECT_TRUE(CutNodeSimulator::GetInstance()->IsFinished());
    EXPECT_FALSE(pane->IsShowing(list));
    EXPECT_EQ(list->GetObserverList()->Count(), 0);
    EXPECT_EQ(pane->GetGrid()->GetItemCount(), 0);
}

TEST_F(SequenceEditorHostTest, EveryRowOfTheRegistryStartsFromItsMenuIdAndEscReturnsToThePlacementSelection)
{
    auto menu = [&](int action) {
        wxCommandEvent event(wxEVT_MENU, EditorCommandIds::MenuId(EditorKind::Sequence, action));
        return docs->ProcessEvent(event);
    };
    // Esc: back to the placement selection of the sheet.
    host->SetSequenceAction(DELETE_CUT_SEQUENCE);
    input.Focus(host->GetView());
    input.Key(WXK_ESCAPE);
    ASSERT_TRUE(YieldUntil([&] { return !host->IsSequenceMode(); }));
    EXPECT_EQ(host->GetEditor()->GetActionObject()->GetActionType(), 110);
    for (const int id : host->GetSequenceEditor()->GetActionRegistry()->Ids()) {
        host->SetEditAction(110);
        ASSERT_FALSE(host->IsSequenceMode());
        ASSERT_TRUE(menu(id)) << id;
        EXPECT_TRUE(host->IsSequenceMode()) << id;
        ASSERT_TRUE(host->GetSequenceEditor()->GetActionObject()) << id;
        EXPECT_EQ(host->GetSequenceEditor()->GetActionObject()->GetActionType(), id);
    }
    // The sort dialog from its id.
    EXPECT_TRUE(AnswerModal<SeqSortDlgView>([&] { menu(SheetEditorHost::SortSequenceAction); },
                                            [](SeqSortDlgView& dialog) { Click(&dialog, 1); }));
}

} // namespace
} // namespace Quorvant
