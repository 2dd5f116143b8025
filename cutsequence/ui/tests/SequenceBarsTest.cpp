// The sequence editor's bar windows and the sort dialog under Xvfb, each over its state: the
// apply-part bar is ticked when made, is read at once after a click, keeps its state while
// hidden, has the quit tooltip and background, and Quit posts 14997 with 3 and hides; the
// insert-position bar writes a click at once; the remnant bar fills its combo and step box on Init,
// reads typed numbers, keeps the offset, and hides on Quit after telling its observers; the
// sort dialog's Cancel keeps the stored value.
#include "basedata/DataText.h"
#include "basedata/ObserverBase.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/InsertPosDlg.h"
#include "cutsequence/editor/SeqSortDlg.h"
#include "cutsequence/ui/ApplyPartBar.h"
#include "cutsequence/ui/CheckBoxActionBar.h"
#include "cutsequence/ui/GenerateRemCutLineBar.h"
#include "cutsequence/ui/SeqSortDlgView.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Gives each test a shown window tree to put its bar on: frame, then container, then view, which
// is the window the bars are shown in. The state object and the bar belong to the test body, so
// nothing but the windows is set up here.
class SequenceBarsTest : public DataUiTest {
protected:
    // The frame is on screen before a bar is made, so visibility checks speak of the bar and not
    // of a hidden parent. A fatal assertion here keeps the test body from running.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(30, 30), wxSize(900, 600));
        container = new wxPanel(frame);
        view = new wxPanel(container, wxID_ANY, wxPoint(0, 0), wxSize(880, 560));
        ASSERT_TRUE(ShowAndWait(frame));
    }
    // Destroy on a top-level window puts off the real deletion until pending events are handled,
    // so the test settles after it. Container and view go with their parent.
    void TearDown() override
    {
        frame->Destroy();
        Settle(20);
    }

    // Plain pointers: wxWidgets owns the windows through the parent chain.
    wxFrame* frame = nullptr;
    wxPanel* container = nullptr;
    wxPanel* view = nullptr;
};

TEST_F(SequenceBarsTest, TheInsertPositionBarWritesAClickAtOnce)
{
    // The state is declared before its bar and so outlives it.
    InsertPosDlg insert;
    auto insertBar = CheckBoxActionBar::ForInsertPos(insert);
    insertBar->ShowInWindow(view);
    ASSERT_NE(insertBar->GetPanel(), nullptr);
    auto* insertBox = Control<wxCheckBox>(insertBar->GetPanel(), InsertPosDlg::BehindID);
    ASSERT_NE(insertBox, nullptr);
    EXPECT_TRUE(insertBox->GetValue()) << "ticked when the window is made";
    Tick(insertBar->GetPanel(), InsertPosDlg::BehindID, false);
    EXPECT_EQ(insert.IsInsertBehind(), 0);
    // Shown again, the bar keeps the user's last state.
    insertBar->HideBar();
    // The box pointer from before the hide is read again here, so the bar has to keep its controls
    // over hide and show and not build them anew.
    insertBar->ShowInWindow(view);
    EXPECT_FALSE(insertBox->GetValue());
}

TEST_F(SequenceBarsTest, ApplyPartBarTickedWhenMadeReadAtOnceAndQuitReturnsToTheSelection)
{
    auto const messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped const scope(messenger);
    ApplyPartDlg state;
    // Reads go through the option interface. It gives 0 before the window exists and 1 right after
    // ShowInWindow without any click, so the first tick comes from making the window.
    IApplyPartOption const& option = state;
    EXPECT_EQ(option.IsApplyPart(), 0) << "no window yet";
    ApplyPartBar bar(state);
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_NE(panel, nullptr);
    auto* box = Control<wxCheckBox>(panel, ApplyPartDlg::ApplyPartID);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(option.IsApplyPart(), 1);
    EXPECT_NE(DialogBuilder::FindControl(panel, ApplyPartDlg::OptionGroupID), nullptr);

    // The look: the background on the panel and its children, the quit button's tooltip.
    wxColour const background(239, 247, 253);
    EXPECT_EQ(panel->GetBackgroundColour(), background);
    EXPECT_EQ(box->GetBackgroundColour(), background);
    wxWindow* quit = DialogBuilder::FindControl(panel, ApplyPartDlg::QuitID);
    ASSERT_NE(quit, nullptr);
    // The first check ties the tooltip to the translated text, the second pins its exact wording;
    // a change of that text has to be made here too.
    EXPECT_EQ(quit->GetToolTipText().ToStdString(), DataText::TranslateString(ApplyPartDlg::QuitTipText));
    EXPECT_EQ(quit->GetToolTipText().ToStdString(), "Quit currrent action and enter default action which select part.");

    // One click: read at once, no OK needed.
    Tick(panel, ApplyPartDlg::ApplyPartID, false);
    EXPECT_EQ(option.IsApplyPart(), 0);
    // Ticking sends no sheet message. The log is still empty here, so what it holds after the next
    // click comes from Quit alone.
    EXPECT_TRUE(messenger->Log().empty());

    Click(panel, ApplyPartDlg::QuitID);
    // The whole log is compared: a second message, or one sent in another way than Post, fails the
    // test.
    std::vector<SheetMessage> const expected{{SheetMessage::Way::Post, UiMessage::SheetEnterSelectAction, 3, {}}};
    EXPECT_EQ(messenger->Log(), expected);
    EXPECT_FALSE(bar.IsBarVisible());

    // Shown again, the box keeps the user's state.
    bar.ShowInWindow(view);
    EXPECT_TRUE(bar.IsBarVisible());
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(option.IsApplyPart(), 0);
}

// Notes, at the moment of each notification, the command the state holds and whether the bar is
// still visible. Both vectors grow together, so index i in each belongs to the same notification.
class QuitRecorder : public ObserverBase {
public:
    QuitRecorder(GenerateRemCutLineDlg& state, IActionBar& bar) : m_state(state), m_bar(bar) {}
    void Update(int) override
    {
        // The argument of Update is ignored; the command is asked of the state, which must
        // therefore have set it before it tells its observers.
        commands.push_back(m_state.GetCmdType());
        visible.push_back(m_bar.IsBarVisible());
    }
    std::vector<int> commands;
    std::vector<bool> visible;

private:
    GenerateRemCutLineDlg& m_state;
    IActionBar& m_bar;
};

TEST_F(SequenceBarsTest, RemnantBarFillsReadsAndQuits)
{
    GenerateRemCutLineDlg state;
    GenerateRemCutLineBar bar(state);
    // The state hides the bar only through this handler. The lambda holds the bar by reference, so
    // it may be called only while the bar lives.
    state.SetHideHandler([&] { bar.HideBar(); });
    bar.ShowInWindow(view);
    wxPanel* panel = bar.GetPanel();
    ASSERT_NE(panel, nullptr);
    state.Init(RECT_SIDE_LEFT, 5.5);
    auto* combo = Control<wxChoice>(panel, GenerateRemCutLineDlg::PositionID);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 4u);
    // The entry's index stands for a side: left is entry 2 here, and further down top is 0 and
    // right is 3. The ray runs to the side opposite the remnant, so left gives right.
    EXPECT_EQ(combo->GetSelection(), 2);
    EXPECT_EQ(state.GetRemnantPosition(), RECT_SIDE_LEFT);
    EXPECT_EQ(state.GetRayDir(), RECT_SIDE_RIGHT);

    auto* step = Control<QvNumberEditBox>(panel, GenerateRemCutLineDlg::StepID);
    auto* offset = Control<QvNumberEditBox>(panel, GenerateRemCutLineDlg::OffsetID);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(step->GetDigits(), 2);
    EXPECT_EQ(offset->GetDigits(), 3);
    EXPECT_FALSE(step->GetAllowNegative());
    // The box accepts two decimals but the step width is read as a whole number: 12.75 gives 12,
    // cut off and not rounded to 13.
    step->SetValue("12.75");
    EXPECT_EQ(state.GetStepWidth(), 12);
    offset->SetValue("3.5");
    // The second Init moves the combo to the new side, while the typed 3.5 stays and is not
    // replaced by the 8.
    state.Init(RECT_SIDE_TOP, 8);
    EXPECT_DOUBLE_EQ(state.GetOffsetDistance(), 3.5) << "the offset keeps the last value";
    EXPECT_EQ(combo->GetSelection(), 0);
    // The user picks "Remnant from right".
    combo->SetSelection(3);
    // SetSelection on a wxChoice sends no event, so the event a user's pick would cause is built
    // and processed by hand.
    wxCommandEvent pick(wxEVT_CHOICE, GenerateRemCutLineDlg::PositionID);
    pick.SetEventObject(combo);
    pick.SetInt(3);
    combo->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(state.GetRemnantPosition(), RECT_SIDE_RIGHT);

    // Added only now, so the fills and picks above leave no entries. Preview then records command
    // 0 and Quit 3.
    QuitRecorder recorder(state, bar);
    state.AddObserver(&recorder);
    Click(panel, GenerateRemCutLineDlg::PreviewID);
    Click(panel, GenerateRemCutLineDlg::QuitID);
    EXPECT_EQ(recorder.commands, (std::vector<int>{0, 3}));
    // Visible at both notifications and hidden afterwards: an observer told of Quit can still
    // count on the bar being there.
    EXPECT_EQ(recorder.visible, (std::vector<bool>{true, true})) << "told before the bar goes";
    EXPECT_FALSE(bar.IsBarVisible());
    // The recorder is destroyed before the state, which was declared first, so it has to be taken
    // off the state's observers while it still exists.
    state.RemoveObserver(recorder.GetID());
}

TEST_F(SequenceBarsTest, SortDialogCancelKeepsTheStoredValue)
{
    SeqSortDlg state;
    {
        // Two dialogs run one after the other over the same state, so whatever the second one
        // shows must have come from the state and not from the first window.
        SeqSortDlgView dialog(frame, state);
        EXPECT_EQ(RunModal(dialog, [&] {
                      Tick(&dialog, SeqSortDlg::SortFromStartID, true);
                      Click(&dialog, 1);
                  }),
                  wxID_OK);
    }
    EXPECT_EQ(state.IsSortFromStart(), 1);
    {
        SeqSortDlgView dialog(frame, state);
        EXPECT_EQ(RunModal(dialog, [&] {
                      // The new box starts ticked from the stored 1. It is then unticked and the
                      // dialog left with button 2, which must not write the 0 back.
                      EXPECT_TRUE(Control<wxCheckBox>(&dialog, SeqSortDlg::SortFromStartID)->GetValue());
                      Tick(&dialog, SeqSortDlg::SortFromStartID, false);
                      Click(&dialog, 2);
                  }),
                  wxID_CANCEL);
    }
    EXPECT_EQ(state.IsSortFromStart(), 1);
}

} // namespace
} // namespace Quorvant
