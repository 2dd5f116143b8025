// The apply-part bar's window under Xvfb over a view panel: ticked when made and read at once
// after a click, Quit posts 14997 with 3 and hides, the state survives hiding and showing, the
// quit button's tooltip and the background colour.
#include "basedata/DataText.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/ui/ApplyPartBar.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace Quorvant {
namespace {

using namespace Testing;

class ApplyPartBarTest : public DataUiTest {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Sheet", wxPoint(30, 30), wxSize(900, 600));
        container = new wxPanel(frame);
        view = new wxPanel(container, wxID_ANY, wxPoint(0, 0), wxSize(880, 560));
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        frame->Destroy();
        Settle(20);
    }

    std::shared_ptr<RecordingSheetMessenger> messenger = std::make_shared<RecordingSheetMessenger>();
    SheetViewMessenger::Scoped scope{messenger};
    wxFrame* frame = nullptr;
    wxPanel* container = nullptr;
    wxPanel* view = nullptr;
};

TEST_F(ApplyPartBarTest, TickedWhenMadeReadAtOnceAndQuitReturnsToTheSelection)
{
    ApplyPartDlg state;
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
    EXPECT_EQ(quit->GetToolTipText().ToStdString(), DataText::TranslateString(ApplyPartDlg::QuitTipText));
    EXPECT_EQ(quit->GetToolTipText().ToStdString(), "Quit currrent action and enter default action which select part.");

    // One click: read at once, no OK needed.
    Tick(panel, ApplyPartDlg::ApplyPartID, false);
    EXPECT_EQ(option.IsApplyPart(), 0);
    EXPECT_TRUE(messenger->Log().empty());

    Click(panel, ApplyPartDlg::QuitID);
    std::vector<SheetMessage> const expected{{SheetMessage::Way::Post, UiMessage::SheetEnterSelectAction, 3, {}}};
    EXPECT_EQ(messenger->Log(), expected);
    EXPECT_FALSE(bar.IsBarVisible());

    // Shown again, the box keeps the user's state.
    bar.ShowInWindow(view);
    EXPECT_TRUE(bar.IsBarVisible());
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(option.IsApplyPart(), 0);
}

} // namespace
} // namespace Quorvant
