// The loop offset dialog on template 30151, driven with real keys and clicks: its defaults,
// the box's refusal of a minus sign, a value typed and confirmed without leaving the box, and
// the "Outside" radio.
#include "uilib/ui/tests/UiTestSupport.h"

#include "geometryfeature/editor/ui/PatternLoopOffsetDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/ResourceModule.h"

#include <wx/radiobut.h>

namespace Quorvant {
namespace {

using namespace Testing;

class LoopOffsetDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    // Null both when the control is missing and when it is of another class, so one check of the
    // pointer covers both.
    static QvNumberEditBox* Box(wxWindow* dialog)
    {
        return dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(dialog, PatternLoopOffsetDlg::IdDistance));
    }
    static wxRadioButton* Radio(wxWindow* dialog, int id)
    {
        return dynamic_cast<wxRadioButton*>(DialogBuilder::FindControl(dialog, id));
    }
    static int RunModal(wxDialog& dialog, std::function<void()> work)
    {
        // The call is queued first and run by the loop that ShowModal starts. EndModal(0) closes
        // only a dialog the work left open, so a wxID_OK from the work is not overwritten.
        dialog.CallAfter([&dialog, work] {
            work();
            if (dialog.IsModal())
                dialog.EndModal(0);
        });
        return dialog.ShowModal();
    }

    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    WarningCapture m_warnings;
    Input m_input;
};

TEST_F(LoopOffsetDialog, OpensWithInsideAndTheDefaultDistanceAndRefusesAMinusSign)
{
    auto* dialog = new PatternLoopOffsetDlg;
    ASSERT_TRUE(ShowAndWait(dialog));
    EXPECT_EQ(dialog->GetTemplateID(), 30151);
    // The radio pointers are checked first because the lines below dereference them.
    ASSERT_TRUE(Radio(dialog, PatternLoopOffsetDlg::IdInside));
    ASSERT_TRUE(Radio(dialog, PatternLoopOffsetDlg::IdOutside));
    EXPECT_TRUE(Radio(dialog, PatternLoopOffsetDlg::IdInside)->GetValue());
    EXPECT_FALSE(Radio(dialog, PatternLoopOffsetDlg::IdOutside)->GetValue());
    QvNumberEditBox* box = Box(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "0.1000");
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(239, 247, 253));

    m_input.Focus(box);
    box->SelectAll();
    m_input.Type("-1.5");
    // The refused minus does not disturb the keys after it, and text being typed is not padded: it
    // reads "1.5", while the default is shown as "0.1000".
    EXPECT_EQ(box->GetValue(), "1.5");
    dialog->Destroy();
    Settle(50);
}

TEST_F(LoopOffsetDialog, AValueTypedAndConfirmedWithoutLeavingTheBoxCounts)
{
    PatternLoopOffsetDlg dialog;
    EXPECT_EQ(RunModal(dialog,
                  [&] {
                      QvNumberEditBox* box = Box(&dialog);
                      ASSERT_NE(box, nullptr);
                      m_input.Focus(box);
                      box->SelectAll();
                      m_input.Type("2.5");
                      // OK pressed while the box keeps the focus.
                      wxCommandEvent click(wxEVT_BUTTON, PatternLoopOffsetDlg::IdOk);
                      click.SetEventObject(DialogBuilder::FindControl(&dialog, PatternLoopOffsetDlg::IdOk));
                      // Sent straight to the dialog, the event leaves the focus in the box, so no
                      // loss of focus can have stored the 2.5 before OK handles it.
                      dialog.ProcessWindowEvent(click);
                  }),
        wxID_OK);
    EXPECT_DOUBLE_EQ(dialog.GetDistance(), 2.5);
    // No radio was touched, so the direction is still that of the preset "Inside".
    EXPECT_EQ(dialog.GetDirection(), 0);
}

TEST_F(LoopOffsetDialog, ClickingOutsideGivesDirectionOne)
{
    PatternLoopOffsetDlg dialog;
    EXPECT_EQ(RunModal(dialog,
                  [&] {
                      wxRadioButton* outside = Radio(&dialog, PatternLoopOffsetDlg::IdOutside);
                      ASSERT_NE(outside, nullptr);
                      // Unlike the hand-made event in the test above, a real click lets the
                      // control switch the radio group itself before the dialog hears of it.
                      m_input.ClickOn(outside);
                      Settle();
                      // Checked while the dialog is still open, so the value is known to come from
                      // the radio click and not from OK.
                      EXPECT_EQ(dialog.GetDirection(), 1) << "a radio click takes the radio value";
                      m_input.ClickOn(DialogBuilder::FindControl(&dialog, PatternLoopOffsetDlg::IdOk));
                      Settle();
                  }),
        wxID_OK);
    EXPECT_EQ(dialog.GetDirection(), 1);
    // The box was left alone, so confirming its "0.1000" gives 0.1 back.
    EXPECT_DOUBLE_EQ(dialog.GetDistance(), 0.1);
}

} // namespace
} // namespace Quorvant
