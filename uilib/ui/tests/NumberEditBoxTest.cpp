// The number edit box in a real dialog under a German numeric locale: what leaving it does,
// the messages to its parent, the filter on real keys, the focus and the missing context menu.
#include "uilib/ui/tests/UiTestSupport.h"

#include "testsupport/GermanLocale.h"
#include "uilib/UiMessages.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

const QvResControl kSizesControls[] = {
    {1, QV_CTL_DEFAULT_BUTTON, 0, "OK", 0, 0, nullptr, 0, nullptr},
    {1020, QV_CTL_EDIT, 0, nullptr, 0, 0, nullptr, 0, nullptr},
    {1021, QV_CTL_EDIT, 0, nullptr, 0, 0, nullptr, 0, nullptr},
};
const QvResDialog kSizesTemplate = {QV_DIALOG_POPUP, "Sizes", 200, 80, "MS Shell Dlg", 8, 0, nullptr, 3, kSizesControls};

class NumberBoxDialog : public QVDialog {
public:
    NumberBoxDialog() : QVDialog(kSizesTemplate, 888, nullptr)
    {
        box = SubclassDlgItem<QvNumberEditBox>(this, 1020);
        other = GetDlgItem(1021);
        Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent&) { changed.push_back(box->GetValue().utf8_string()); },
            UiMessage::NumberEditChanged);
        Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent&) { ++finished; }, UiMessage::NumberEditFinished);
    }

    QvNumberEditBox* box = nullptr;
    wxWindow* other = nullptr;
    std::vector<std::string> changed; // the box's text at each 10150
    int finished = 0;
};

class NumberEditBoxes : public GermanLocale {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }
    void SetUp() override
    {
        GermanLocale::SetUp();
        dialog = new NumberBoxDialog;
        ASSERT_TRUE(ShowAndWait(dialog));
        // The window system may hand the box the focus when the dialog comes up and take it
        // away again when the last test's dialog goes: the tests count from here.
        dialog->finished = 0;
        dialog->changed.clear();
        hub.Clear();
    }
    void TearDown() override
    {
        dialog->Destroy();
        Settle(50);
        GermanLocale::TearDown();
    }
    void Leave()
    {
        input.Focus(dialog->other);
        Settle();
    }

    RecordingHub hub;
    WarningCapture warnings;
    Input input;
    NumberBoxDialog* dialog = nullptr;
};

TEST_F(NumberEditBoxes, TheDefaultsMarkNoValue)
{
    QvNumberEditBox box;
    EXPECT_EQ(box.Get_Number(), 999999.0);
    EXPECT_EQ(box.GetDigits(), 3);
    EXPECT_TRUE(box.GetAllowNegative());
    EXPECT_EQ(box.Get_Number_Text(), "");
}

TEST_F(NumberEditBoxes, InitTakesTheFocusAndShowsTheValue)
{
    dialog->box->Init(2500.5, 3, true);
    Settle();
    EXPECT_EQ(wxWindow::FindFocus(), dialog->box);
    EXPECT_EQ(dialog->box->GetValue(), "2500.500");
    dialog->box->Set_Data(1.5, 2, false);
    EXPECT_EQ(dialog->box->Get_Number_Text(), "1.50");
    EXPECT_EQ(dialog->box->GetValue(), "2500.500"); // not shown
    dialog->box->Set_Number(7.25);
    EXPECT_EQ(dialog->box->GetValue(), "7.25");
}

TEST_F(NumberEditBoxes, LeavingAnEmptyBoxGivesNoValue)
{
    dialog->box->Init(QvNumberEditBox::NoValue, 3, true);
    Settle();
    Leave();
    EXPECT_EQ(dialog->box->Get_Number(), 999999.0);
    EXPECT_EQ(dialog->box->Get_Number_Text(), "");
    EXPECT_EQ(dialog->box->GetValue(), "");
    EXPECT_EQ(dialog->finished, 1);
}

TEST_F(NumberEditBoxes, TypedCharactersAreFilteredRecordedAndReported)
{
    dialog->box->Init(QvNumberEditBox::NoValue, 3, false);
    input.Focus(dialog->box);
    input.Type("3");
    EXPECT_EQ(dialog->changed, Lines{"3"});
    input.Type("-"); // no negatives
    input.Type("a");
    EXPECT_EQ(dialog->box->GetValue(), "3");
    EXPECT_EQ(dialog->changed, Lines{"3"});
    // The accepted character was recorded as in any edit box.
    EXPECT_EQ(hub.Lines(), (Lines{"Verify 888 1020 | 验证对话框[Sizes]上的编辑框是否可被鼠标点到",
                               "ModifyEditBoxContent 888 1020 \"3\" | 编辑对话框[Sizes]上的编辑框中的内容"}));

    Leave();
    EXPECT_EQ(dialog->box->GetValue(), "3.000");
    EXPECT_DOUBLE_EQ(dialog->box->Get_Number(), 3.0);
    EXPECT_EQ(dialog->finished, 1);

    // Delete, when released, reports the change.
    input.Focus(dialog->box);
    dialog->box->SetInsertionPoint(0);
    input.Key(WXK_DELETE);
    EXPECT_EQ(dialog->box->GetValue(), ".000");
    EXPECT_EQ(dialog->changed.size(), 2u);
}

TEST_F(NumberEditBoxes, DecimalsAreCappedWhileTyping)
{
    dialog->box->Init(QvNumberEditBox::NoValue, 2, true);
    input.Focus(dialog->box);
    input.Type("1.257");
    EXPECT_EQ(dialog->box->GetValue(), "1.25");
    EXPECT_EQ(dialog->changed, (Lines{"1", "1.", "1.2", "1.25"}));
}

// A context menu would take the keyboard: the digit typed after the right click must still
// reach the box.
TEST_F(NumberEditBoxes, TheRightButtonOpensNoMenu)
{
    dialog->box->Init(QvNumberEditBox::NoValue, 3, true);
    input.Focus(dialog->box);
    input.ClickOn(dialog->box, wxMOUSE_BTN_RIGHT);
    Settle(200);
    input.Type("4");
    EXPECT_EQ(dialog->box->GetValue(), "4");
}

} // namespace
} // namespace Quorvant
