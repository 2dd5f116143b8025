// The parameter dialog of loop optimisation on template 30145, driven with real keys: what it
// shows, what the box refuses, and which value OK, Enter and Cancel leave.
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "geometryfeature/ui/GeometryOptimizationParamDlg.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/ResourceModule.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Each test builds a fresh fixture with its own core, German texts, warning capture and input,
// while the resource module is loaded once for the whole suite.
class OptimizationParamDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError();
    }

    QvNumberEditBox* Box(wxWindow* dialog) const
    {
        return dynamic_cast<QvNumberEditBox*>(DialogBuilder::FindControl(dialog, GeometryOptimizationParamDlg::IdAllowOffset));
    }

    // Shows the dialog modally and runs the work inside its loop; how it ended.
    static int RunModal(wxDialog& dialog, std::function<void()> work)
    {
        // Queued before ShowModal, the work runs once the modal loop handles pending events. A
        // failed ASSERT inside the work returns from the work alone, so the lines after it still
        // close the dialog and the test does not hang.
        dialog.CallAfter([&dialog, work] {
            work();
            // Work that already ended the dialog keeps its own return code, for example wxID_OK
            // after Enter; otherwise the result is 0, which is neither wxID_OK nor wxID_CANCEL.
            if (dialog.IsModal())
                dialog.EndModal(0);
        });
        return dialog.ShowModal();
    }

    // Clicks the button as the user's click does.
    static void Click(wxWindow* dialog, int id)
    {
        wxWindow* button = DialogBuilder::FindControl(dialog, id);
        ASSERT_NE(button, nullptr);
        // A command event climbs from the button to the dialog when the button does not handle it.
        // Neither mouse nor focus takes part, so the click itself moves no focus.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }

    ApplicationCore m_core;
    // Declared after m_core, whose address it takes, and therefore destroyed before it.
    ScopedApplicationCore m_coreScope{&m_core};
    GermanTexts m_texts{{{"OK", "Gut"},
                         {"Cancel", "Abbrechen"},
                         {"Allowed deviation:", "Erlaubte Abweichung:"},
                         {"Optimization Param", "Optimierung"}}};
    WarningCapture m_warnings;
    Input m_input;
};

TEST_F(OptimizationParamDialog, ShowsTheTranslatedTemplateAndFiltersTheBox)
{
    // On the heap because a modeless window is ended with Destroy, which defers the deletion of a
    // top-level window; the Settle at the end gives it time to run.
    auto* dialog = new GeometryOptimizationParamDlg;
    dialog->SetdAllowOffset(0.01);
    ASSERT_TRUE(ShowAndWait(dialog));
    EXPECT_EQ(dialog->GetTemplateID(), 30145);
    EXPECT_EQ(dialog->GetTitle(), "Optimierung");
    EXPECT_EQ(DialogBuilder::FindControl(dialog, 1)->GetLabel(), "Gut");
    EXPECT_EQ(DialogBuilder::FindControl(dialog, 2)->GetLabel(), "Abbrechen");
    EXPECT_EQ(DialogBuilder::FindControl(dialog, 1266)->GetLabel(), "Erlaubte Abweichung:");
    EXPECT_EQ(dialog->GetBackgroundColour(), wxColour(239, 247, 253));
    QvNumberEditBox* box = Box(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetValue(), "0.0100");
    EXPECT_EQ(box->GetDigits(), 4);
    EXPECT_FALSE(box->GetAllowNegative());

    // A minus sign and a fifth decimal are refused.
    m_input.Focus(box);
    box->SelectAll();
    m_input.Type("-0.12345");
    // The minus is dropped, 0.1234 fills the four decimals and the 5 finds no room. Because all
    // text was selected, the first accepted key replaced the old 0.0100.
    EXPECT_EQ(box->GetValue(), "0.1234");
    dialog->Destroy();
    Settle(50);
}

TEST_F(OptimizationParamDialog, EnterInTheBoxUsesTheTypedValue)
{
    GeometryOptimizationParamDlg dialog;
    dialog.SetdAllowOffset(0.01);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                           QvNumberEditBox* box = Box(&dialog);
                           ASSERT_NE(box, nullptr);
                           m_input.Focus(box);
                           box->SelectAll();
                           m_input.Type("0.05");
                           // Enter comes while the box still has the focus, so the typed text has
                           // to be read without a focus change storing it first.
                           m_input.Key(WXK_RETURN);
                       }),
              wxID_OK);
    EXPECT_DOUBLE_EQ(dialog.GetdAllowOffset(), 0.05);
}

TEST_F(OptimizationParamDialog, AnEmptyBoxOrZeroNeverPassesOk)
{
    GeometryOptimizationParamDlg dialog;
    dialog.SetdAllowOffset(0.01);
    // The return code is ignored: both OK clicks must leave the dialog open, so it is RunModal's
    // own EndModal(0) that closes it.
    RunModal(dialog, [&] {
        QvNumberEditBox* box = Box(&dialog);
        ASSERT_NE(box, nullptr);
        m_input.Focus(box);
        box->SelectAll();
        m_input.Key(WXK_BACK);
        // Leaving the empty box stores the box's value for no number.
        m_input.Focus(DialogBuilder::FindControl(&dialog, 2));
        EXPECT_EQ(dialog.GetdAllowOffset(), 999999.0);
        // The focus was moved to Cancel above, so finding it in the box afterwards shows that the
        // refusal brought it back.
        Click(&dialog, 1);
        Settle();
        EXPECT_TRUE(dialog.IsModal()) << "OK refuses an empty box";
        EXPECT_EQ(wxWindow::FindFocus(), box);

        box->ChangeValue("0");
        Click(&dialog, 1);
        Settle();
        EXPECT_TRUE(dialog.IsModal()) << "OK refuses 0";
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        EXPECT_EQ(to - from, box->GetLastPosition()) << "the box's text is selected";
    });
}

TEST_F(OptimizationParamDialog, CancelKeepsThePresetValue)
{
    GeometryOptimizationParamDlg dialog;
    dialog.SetdAllowOffset(0.02);
    EXPECT_EQ(RunModal(dialog,
                       [&] {
                           // The box now shows 0.5 while the dialog still holds 0.02; Cancel must
                           // not carry the one into the other.
                           Box(&dialog)->ChangeValue("0.5");
                           Click(&dialog, 2);
                       }),
              wxID_CANCEL);
    EXPECT_EQ(dialog.GetdAllowOffset(), 0.02);
}

TEST_F(OptimizationParamDialog, CanBeCreatedByClassName)
{
    // wxWidgets looks the name up in its runtime class table and default-constructs the class, so
    // this needs the class registered under exactly this name.
    wxObject* object = wxCreateDynamicObject("GeometryOptimizationParamDlg");
    auto* dialog = dynamic_cast<GeometryOptimizationParamDlg*>(object);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_TRUE(dialog->IsBuiltFromTemplate());
    EXPECT_EQ(dialog->GetdAllowOffset(), 0.0);
    dialog->Destroy();
    Settle(50);
}

} // namespace
} // namespace Quorvant
