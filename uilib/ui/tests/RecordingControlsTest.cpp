// The recording controls in a real dialog built from a small template: each user action
// appends exactly its events, with the template id, the item id, the content and the
// byte-exact comments; outside recording, on a foreign parent, in a password box and for
// changes made by the program nothing is recorded.
#include "uilib/ui/tests/UiTestSupport.h"

#include "uilib/ui/ICellEditorHost.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QvBitmapButton.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvListBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMFCColorButton.h"
#include "uilib/ui/QvRadioButton.h"
#include "uilib/ui/QvTabCtrl.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/panel.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

constexpr int kRecorderTemplate = 777;

const char* const kFruit[] = {"Alpha", "Beta", "Gamma"};
const char* const kNumbers[] = {"One", "Two", "Three"};

const QvResControl kRecorderControls[] = {
    {1, QV_CTL_DEFAULT_BUTTON, 0, "OK", 0, 0, nullptr, 0, nullptr},
    {2, QV_CTL_BUTTON, 0, "Cancel", 0, 0, nullptr, 0, nullptr},
    {1001, QV_CTL_CHECK_BOX, 0, "Mirror", 0, 0, nullptr, 0, nullptr},
    {1002, QV_CTL_RADIO_BUTTON, 0, "Left", 0, 0, nullptr, 0, nullptr},
    {1003, QV_CTL_RADIO_BUTTON, 0, "Right", 0, 0, nullptr, 0, nullptr},
    {1004, QV_CTL_EDIT, 0, nullptr, 0, 0, nullptr, 0, nullptr},
    {1005, QV_CTL_EDIT, QV_CTL_PASSWORD, nullptr, 0, 0, nullptr, 0, nullptr},
    {1006, QV_CTL_DROP_DOWN, 0, nullptr, 0, 3, kFruit, 0, nullptr},
    {1007, QV_CTL_LIST_BOX, 0, nullptr, 0, 3, kNumbers, 0, nullptr},
    {1008, QV_CTL_TAB, 0, "Pages", 0, 0, nullptr, 0, nullptr},
    {1009, QV_CTL_BUTTON, 0, "Colour", 0, 0, nullptr, 0, nullptr},
    {1010, QV_CTL_BUTTON, 0, "Quiet", 0, 0, nullptr, 0, nullptr},
    {1011, QV_CTL_BUTTON, 0, "Picture", 0, 0, nullptr, 0, nullptr},
};

const QvResDialog kRecorderTemplateData = {QV_DIALOG_POPUP, "Recorder", 260, 160, "MS Shell Dlg", 8, 0, nullptr,
    static_cast<unsigned>(std::size(kRecorderControls)), kRecorderControls};

// The template's controls as the system's recording controls, put in their places.
class RecorderDialog : public QVDialog {
public:
    RecorderDialog() : QVDialog(kRecorderTemplateData, kRecorderTemplate, nullptr)
    {
        ok = SubclassDlgItem<QvMFCButton>(this, 1);
        check = SubclassDlgItem<QvCheckBox>(this, 1001);
        const auto radios = SubclassDlgItems<QvRadioButton>(this, {1002, 1003});
        left = radios[0];
        right = radios[1];
        edit = SubclassDlgItem<QvEditBox>(this, 1004);
        password = SubclassDlgItem<QvEditBox>(this, 1005);
        combo = SubclassDlgItem<QvComboBox>(this, 1006);
        list = SubclassDlgItem<QvListBox>(this, 1007);
        tabs = SubclassDlgItem<QvTabCtrl>(this, 1008);
        colour = SubclassDlgItem<QvMFCColorButton>(this, 1009);
        quiet = SubclassDlgItem<QvMFCButton>(this, 1010);
        quiet->DonotRecordEventInThisControl();
        picture = SubclassDlgItem<QvBitmapButton>(this, 1011);
        tabs->AddPage(new wxPanel(tabs), "First");
        tabs->AddPage(new wxPanel(tabs), "Second");
        Layout();
        Fit();
        // Button 1 would close the dialog; the tests keep it open.
        Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    }

    QvMFCButton* ok = nullptr;
    QvCheckBox* check = nullptr;
    QvRadioButton* left = nullptr;
    QvRadioButton* right = nullptr;
    QvEditBox* edit = nullptr;
    QvEditBox* password = nullptr;
    QvComboBox* combo = nullptr;
    QvListBox* list = nullptr;
    QvTabCtrl* tabs = nullptr;
    QvMFCColorButton* colour = nullptr;
    QvMFCButton* quiet = nullptr;
    QvBitmapButton* picture = nullptr;
};

class RecordingControls : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        dialog = new RecorderDialog;
        ASSERT_TRUE(ShowAndWait(dialog));
        hub.Clear();
        // Opening reports the texts that the process's translation lacks; those are not ours.
        m_seen = warnings.Texts().size();
    }
    void TearDown() override
    {
        dialog->Destroy();
        Settle(50);
    }

    // The picker reports a colour the user chose as its own change event.
    void PickColour(const wxColour& colour)
    {
        dialog->colour->SetColour(colour);
        wxColourPickerEvent picked(dialog->colour, dialog->colour->GetId(), colour);
        dialog->colour->GetEventHandler()->ProcessEvent(picked);
    }

    // The warnings since the dialog opened.
    Lines Warned() const
    {
        const Lines all = warnings.Texts();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(m_seen, all.size())), all.end());
    }

    WarningCapture warnings;
    RecordingHub hub;
    Input input;
    RecorderDialog* dialog = nullptr;
    std::size_t m_seen = 0;
};

TEST_F(RecordingControls, TheControlsTookTheTemplatesPlacesAndIds)
{
    EXPECT_EQ(dialog->GetTemplateID(), kRecorderTemplate);
    EXPECT_EQ(dialog->GetDlgItem(1001), dialog->check);
    EXPECT_EQ(dialog->GetDlgItem(1004), dialog->edit);
    EXPECT_TRUE(dialog->password->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(dialog->combo->GetCount(), 3u);
    EXPECT_EQ(dialog->list->GetString(2), "Three");
    EXPECT_EQ(dialog->check->GetLabel(), "Mirror");
    EXPECT_EQ(dialog->colour->GetLabel(), "Colour");
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->ok);
    // One radio group: choosing one clears the other.
    dialog->left->SetValue(true);
    dialog->right->SetValue(true);
    EXPECT_FALSE(dialog->left->GetValue());
}

// One table over the controls: the action and exactly the lines it records.
TEST_F(RecordingControls, EachActionRecordsItsEventsWithTheComments)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"push button", [&] { input.ClickOn(dialog->ok); },
            {"Verify 777 1 | 验证对话框[Recorder]上的按钮[OK]是否可被鼠标点到", "ClickButton 777 1 | 点击对话框[Recorder]上的按钮[OK]"}},
        {"bitmap button", [&] { input.ClickOn(dialog->picture); },
            {"Verify 777 1011 | 验证对话框[Recorder]上的按钮[Picture]是否可被鼠标点到",
                "ClickButton 777 1011 | 点击对话框[Recorder]上的按钮[Picture]"}},
        {"check box", [&] { input.ClickOn(dialog->check); },
            {"Verify 777 1001 | 验证对话框[Recorder]上的复选框[Mirror]是否可被鼠标点到",
                "ClickCheckBox 777 1001 | 点击对话框[Recorder]上的复选框[Mirror]"}},
        {"radio button", [&] { input.ClickOn(dialog->right); },
            {"Verify 777 1003 | 验证对话框[Recorder]上的单选按钮[Right]是否可被鼠标点到",
                "ClickRadioButton 777 1003 | 点击对话框[Recorder]上的单选按钮[Right]"}},
        {"colour button", [&] { PickColour(wxColour(0x12, 0x34, 0x56)); },
            {"Verify 777 1009 | 验证对话框[Recorder]上的颜色按钮[Colour]是否可被鼠标点到",
                "ClickColorButton 777 1009 0x563412 | 点击对话框[Recorder]上的颜色按钮[Colour]"}},
        {"combo box",
            [&] {
                input.Focus(dialog->combo);
                input.Select("Beta");
            },
            {"SelectComboBoxItem 777 1006 1 | 选择组合框中的这个条目[Beta]"}},
        // Selecting by keys (Home, Down, Down): each move of the selection records.
        {"list box",
            [&] {
                input.Focus(dialog->list);
                input.Select("Three");
            },
            {"SelectListBoxItem 777 1007 0 | 选择列表控件的某一项", "SelectListBoxItem 777 1007 1 | 选择列表控件的某一项",
                "SelectListBoxItem 777 1007 2 | 选择列表控件的某一项"}},
        // The notebook's SetSelection sends the page events a user's choice of tab sends.
        {"tab control", [&] { dialog->tabs->SetSelection(1); }, {"SelectTabCtrlTab 777 1008 1 | 选择标签控件的一个标签"}},
        {"do-not-record button", [&] { input.ClickOn(dialog->quiet); }, {}},
    };
    for (const Case& c : cases) {
        hub.Clear();
        c.act();
        EXPECT_EQ(hub.Lines(), c.expected) << c.name;
    }
    EXPECT_TRUE(Warned().empty());
}

TEST_F(RecordingControls, TypingRecordsTheWholeTextAfterEachCharacter)
{
    input.Focus(dialog->edit);
    input.Type("ab");
    const Lines typed = {
        "Verify 777 1004 | 验证对话框[Recorder]上的编辑框是否可被鼠标点到",
        "ModifyEditBoxContent 777 1004 \"a\" | 编辑对话框[Recorder]上的编辑框中的内容",
        "Verify 777 1004 | 验证对话框[Recorder]上的编辑框是否可被鼠标点到",
        "ModifyEditBoxContent 777 1004 \"ab\" | 编辑对话框[Recorder]上的编辑框中的内容",
    };
    EXPECT_EQ(hub.Lines(), typed);

    hub.Clear();
    input.Key(WXK_BACK);
    EXPECT_EQ(hub.Lines(), (Lines{"Verify 777 1004 | 验证对话框[Recorder]上的编辑框是否可被鼠标点到",
                               "ModifyEditBoxContent 777 1004 \"a\" | 编辑对话框[Recorder]上的编辑框中的内容"}));

    // Neither the program's text nor the Delete key records.
    hub.Clear();
    dialog->edit->ChangeValue("xyz");
    dialog->edit->SetInsertionPoint(0);
    input.Key(WXK_DELETE);
    EXPECT_EQ(dialog->edit->GetValue(), "yz");
    EXPECT_TRUE(hub.Lines().empty());
}

// A control character that arrives as a character (Ctrl+V's 22, Ctrl+A's 1) records the text
// as it stands after the box handled it, as any typed character does. Delivered to the box's
// own handler: the keyboard focus is not what is tested.
TEST_F(RecordingControls, AControlCharacterRecordsLikeATypedOne)
{
    dialog->edit->ChangeValue("ab");
    for (int ch : {22, 1}) {
        hub.Clear();
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = ch;
        event.m_uniChar = ch;
        event.m_controlDown = true;
        event.SetEventObject(dialog->edit);
        dialog->edit->GetEventHandler()->ProcessEvent(event);
        Settle();
        EXPECT_EQ(hub.Lines(), (Lines{"Verify 777 1004 | 验证对话框[Recorder]上的编辑框是否可被鼠标点到",
                                   "ModifyEditBoxContent 777 1004 \"ab\" | 编辑对话框[Recorder]上的编辑框中的内容"}))
            << ch;
    }
}

TEST_F(RecordingControls, APasswordOrSecretBoxRecordsNothing)
{
    input.Focus(dialog->password);
    input.Type("s3cret");
    EXPECT_EQ(dialog->password->GetValue(), "s3cret");
    dialog->edit->SetSecret(true);
    input.Focus(dialog->edit);
    input.Type("key");
    EXPECT_EQ(dialog->edit->GetValue(), "key");
    EXPECT_TRUE(hub.Lines().empty());
    EXPECT_TRUE(Warned().empty());
}

TEST_F(RecordingControls, ProgramChangesAndTheSelectedItemAgainRecordNothing)
{
    dialog->check->SetValue(true);
    dialog->combo->SetSelection(2);
    dialog->list->SetSelection(1);
    dialog->tabs->ChangeSelection(1);
    dialog->colour->SetColour(*wxRED);
    Settle();
    EXPECT_EQ(hub.Lines(), Lines{});

    // Down on the last item, which is selected already, changes nothing.
    input.Focus(dialog->combo);
    input.Key(WXK_DOWN);
    EXPECT_EQ(dialog->combo->GetSelection(), 2);
    EXPECT_EQ(hub.Lines(), Lines{});
}

TEST_F(RecordingControls, OutsideRecordingNothingIsRecorded)
{
    hub.SetMode(APP_RUNNING_NORMAL);
    input.ClickOn(dialog->check);
    input.Focus(dialog->edit);
    input.Type("1");
    EXPECT_TRUE(dialog->check->GetValue());
    EXPECT_EQ(dialog->edit->GetValue(), "1");
    EXPECT_TRUE(hub.Lines().empty());
    EXPECT_TRUE(Warned().empty());
}

// A plain wxDialog is not a dialog of the system.
TEST_F(RecordingControls, AForeignParentGetsTheControlsCodeAndNothing)
{
    auto* foreign = new wxDialog(nullptr, wxID_ANY, "Foreign");
    auto* check = new QvCheckBox(foreign, 2001, "Foreign box", wxPoint(10, 10));
    auto* quiet = new QvMFCButton(foreign, 2002, "Quiet", wxPoint(10, 50));
    quiet->DonotRecordEventInThisControl();
    auto* edit = new QvEditBox(foreign, 2003, "", wxPoint(10, 90), wxSize(120, -1));
    foreign->SetSize(300, 200);
    ASSERT_TRUE(ShowAndWait(foreign));

    input.ClickOn(quiet);
    EXPECT_TRUE(Warned().empty());
    input.ClickOn(check);
    EXPECT_EQ(Warned(), Lines{ErrorText(65646)});
    input.Focus(edit);
    input.Type("x");
    EXPECT_EQ(Warned(), (Lines{ErrorText(65646), ErrorText(32011)}));
    EXPECT_TRUE(hub.Lines().empty());
    foreign->Destroy();
}

// A cell editor of a grid list: the list records the edit itself.
class CellHost : public wxPanel, public ICellEditorHost {
public:
    explicit CellHost(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 80)) {}
};

TEST_F(RecordingControls, AnEditBoxInsideACellEditorHostRecordsAndWarnsNothing)
{
    auto* foreign = new wxDialog(nullptr, wxID_ANY, "Grid");
    auto* host = new CellHost(foreign);
    auto* inner = new wxPanel(host, wxID_ANY, wxPoint(0, 0), wxSize(200, 80));
    auto* edit = new QvEditBox(inner, 3001, "", wxPoint(5, 5), wxSize(120, -1));
    foreign->SetSize(260, 160);
    ASSERT_TRUE(ShowAndWait(foreign));
    input.Focus(edit);
    input.Type("7");
    EXPECT_EQ(edit->GetValue(), "7");
    EXPECT_TRUE(Warned().empty());
    EXPECT_TRUE(hub.Lines().empty());
    foreign->Destroy();
}

TEST_F(RecordingControls, WithoutARecordingHubTheControlsWarn65452)
{
    // The program's application object (the test's wxApp) is not an Application.
    ScopedApplicationCore none(nullptr);
    input.ClickOn(dialog->check);
    EXPECT_EQ(Warned(), Lines{ErrorText(65452)});
    EXPECT_TRUE(hub.Lines().empty());
}

TEST(CommentFormat, PlaceholdersAreFilledInOrderAndMissingOnesStayEmpty)
{
    EXPECT_EQ(ControlRecorder::Comment("a[%s]b[%s]", {"x", "y"}), "a[x]b[y]");
    EXPECT_EQ(ControlRecorder::Comment("a[%s]b[%s]", {"x"}), "a[x]b[]");
    EXPECT_EQ(ControlRecorder::Comment("%d[%s]", {"100%s"}), "%d[100%s]");
}

} // namespace
} // namespace Quorvant
