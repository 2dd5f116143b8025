// A test case from end to end: a user's actions on a real dialog of the system are recorded
// by its recording controls, written as a test script, and replayed by the replay worker
// against a fresh instance of the dialog through a main window that performs each action on
// the control the window finder finds and answers each check. The replay must leave the
// fresh dialog with the data the recorded one held, and end with 10303; with a control that
// cannot be used it ends with 10304.
#include "uilib/ui/tests/UiTestSupport.h"

#include "testsupport/TempDir.h"
#include "uilib/ui/QVDialog.h"
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvEditBox.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvWindowFinder.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/TestCaseReader.h"
#include "uitest/TestCaseWriter.h"
#include "uitest/UiTestCase.h"
#include "uitest/ui/WxReplayPoster.h"

#include <boost/make_shared.hpp>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <fstream>
#include <mutex>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr int kShapeEntryTemplate = 779;
constexpr int kCheckId = 1001;
constexpr int kEditId = 1002;
constexpr int kComboId = 1003;
constexpr int kApplyId = 1004;

const char* const kShapes[] = {"Circle", "Square", "Slot"};

const QvResControl kShapeEntryControls[] = {
    {kCheckId, QV_CTL_CHECK_BOX, 0, "Mirrored", 0, 0, nullptr, 0, nullptr},
    {kEditId, QV_CTL_EDIT, 0, nullptr, 0, 0, nullptr, 0, nullptr},
    {kComboId, QV_CTL_DROP_DOWN, 0, nullptr, 0, 3, kShapes, 0, nullptr},
    {kApplyId, QV_CTL_BUTTON, 0, "Apply", 0, 0, nullptr, 0, nullptr},
};

const QvResDialog kShapeEntryTemplateData = {QV_DIALOG_POPUP, "Shape entry", 200, 120, "MS Shell Dlg", 8, 0, nullptr,
    static_cast<unsigned>(std::size(kShapeEntryControls)), kShapeEntryControls};

// The dialog under test: its data are the three controls' values and the number of times
// Apply was pressed.
class ShapeEntryDialog : public QVDialog {
public:
    ShapeEntryDialog() : QVDialog(kShapeEntryTemplateData, kShapeEntryTemplate, nullptr)
    {
        check = SubclassDlgItem<QvCheckBox>(this, kCheckId);
        edit = SubclassDlgItem<QvEditBox>(this, kEditId);
        combo = SubclassDlgItem<QvComboBox>(this, kComboId);
        apply = SubclassDlgItem<QvMFCButton>(this, kApplyId);
        Layout();
        Fit();
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (e.GetId() == kApplyId)
                ++applied;
        });
    }

    QvCheckBox* check = nullptr;
    QvEditBox* edit = nullptr;
    QvComboBox* combo = nullptr;
    QvMFCButton* apply = nullptr;
    int applied = 0;
};

// What the replay expects of the program's main window: it performs each action on the
// control it finds, answers each check, and keeps the messages it was sent.
class ReplayMainWindow : public wxFrame {
public:
    ReplayMainWindow() : wxFrame(nullptr, wxID_ANY, "Replay", wxPoint(600, 20), wxSize(200, 100))
    {
        Bind(wxEVT_QV_REPLAY, &ReplayMainWindow::OnReplay, this);
    }

    void Attach(RunOneTestCaseThread* replay) { m_replay = replay; }
    bool Finished() const { return finalMessage != 0; }

    std::vector<int> messages;
    int finalMessage = 0;
    int messagesAfterFinal = 0;

private:
    void OnReplay(wxThreadEvent& message)
    {
        if (finalMessage != 0)
            ++messagesAfterFinal;
        messages.push_back(message.GetId());
        if (message.GetId() == ReplayMsg_Passed || message.GetId() == ReplayMsg_Failed)
            finalMessage = message.GetId();
        if (message.GetId() != ReplayMsg_Event || !m_replay)
            return;
        const boost::shared_ptr<ITestCaseEvent> event = GetReplayEvent(message);
        if (!event)
            return;
        // The window holds the worker's mutex while it works, as a main window may.
        std::unique_lock<std::timed_mutex> busy(m_replay->GetMutex());
        m_replay->SetResultFromMainThread(event->GetCategory() == TestCaseEventCategory::UserAction ? Perform(*event)
                                                                                                  : Check(*event));
    }

    wxWindow* Control(int templateId, int controlId)
    {
        wxWindow* dialog = QvWindowFinder::FindDialogByTemplateID(this, templateId);
        return dialog ? QvWindowFinder::GetControlByID(dialog, controlId) : nullptr;
    }

    ResultFromMainThread Check(const ITestCaseEvent& event)
    {
        const auto* verify = dynamic_cast<const VerifyControlOnDialogEvent*>(&event);
        if (!verify)
            return Result_NotYet;
        wxWindow* control = Control(verify->GetDialogTemplateID(), verify->GetControlID());
        return control && control->IsShownOnScreen() && control->IsEnabled() ? Result_Holds : Result_NotYet;
    }

    static void Send(wxWindow* control, wxEventType type, int value)
    {
        wxCommandEvent e(type, control->GetId());
        e.SetEventObject(control);
        e.SetInt(value);
        control->GetEventHandler()->ProcessEvent(e);
    }

    // Done (2) once the action is performed; an action on a control that is not there is
    // never done, and the worker's action limit ends the replay.
    ResultFromMainThread Perform(const ITestCaseEvent& event)
    {
        if (const auto* e = dynamic_cast<const ModifyEditBoxContentOnDialogEvent*>(&event)) {
            auto* edit = dynamic_cast<wxTextCtrl*>(Control(e->GetDialogTemplateID(), e->GetEditBoxID()));
            if (!edit)
                return Result_NotYet;
            edit->SetValue(wxString::FromUTF8(e->GetContent()));
        } else if (const auto* e = dynamic_cast<const ClickCheckBoxOnDialogEvent*>(&event)) {
            auto* box = dynamic_cast<wxCheckBox*>(Control(e->GetDialogTemplateID(), e->GetCheckBoxID()));
            if (!box)
                return Result_NotYet;
            box->SetValue(!box->GetValue());
            Send(box, wxEVT_CHECKBOX, box->GetValue() ? 1 : 0);
        } else if (const auto* e = dynamic_cast<const SelectComboBoxItemOnDialogEvent*>(&event)) {
            auto* combo = dynamic_cast<wxComboBox*>(Control(e->GetDialogTemplateID(), e->GetComboBoxID()));
            if (!combo)
                return Result_NotYet;
            combo->SetSelection(e->GetIndex());
            Send(combo, wxEVT_COMBOBOX, e->GetIndex());
        } else if (const auto* e = dynamic_cast<const ClickButtonOnDialogEvent*>(&event)) {
            wxWindow* button = Control(e->GetDialogTemplateID(), static_cast<int>(e->GetButtonID()));
            if (!button)
                return Result_NotYet;
            Send(button, wxEVT_BUTTON, 0);
        }
        return Result_Done;
    }

    RunOneTestCaseThread* m_replay = nullptr;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReplayEndToEnd : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        window = new ReplayMainWindow;
        window->Show();
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(window);
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(m_previousTop);
        window->Destroy();
        Settle(50);
    }

    // Records the user's actions on a real dialog and writes the script; the recorded
    // dialog's data are checked before it goes.
    void RecordScript()
    {
        RecordingHub hub;
        auto* dialog = new ShapeEntryDialog;
        ASSERT_TRUE(ShowAndWait(dialog));
        hub.Clear();
        input.Focus(dialog->edit);
        input.Type("ab");
        input.ClickOn(dialog->check);
        input.Focus(dialog->combo);
        ASSERT_TRUE(input.Select("Slot"));
        input.ClickOn(dialog->apply);
        hub.SetMode(APP_RUNNING_NORMAL); // recording stops

        EXPECT_EQ(dialog->edit->GetValue(), "ab");
        EXPECT_TRUE(dialog->check->GetValue());
        EXPECT_EQ(dialog->combo->GetSelection(), 2);
        EXPECT_EQ(dialog->applied, 1);
        dialog->Destroy();
        Settle(50);

        const auto lines = hub.Lines();
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        // Two typed characters, the box, the combo's selection moved by keys through Square to Slot,
        // the button.
        ASSERT_EQ(lines.size(), 10u) << all;
        EXPECT_EQ(lines[4].rfind("Verify 779 1001", 0), 0u) << all;
        EXPECT_EQ(lines[7].rfind("SelectComboBoxItem 779 1003 2", 0), 0u) << all;
        EXPECT_EQ(lines[9].rfind("ClickButton 779 1004", 0), 0u) << all;
        ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(hub.Core().GetTestCase().get(), script));
    }

    // Replays the script against a fresh dialog and waits for the replay's end.
    void Replay(ShapeEntryDialog* fresh, ReplayLimits limits)
    {
        ASSERT_TRUE(ShowAndWait(fresh));
        RecordingHub hub;
        hub.SetMode(APP_RUNNING_REPLAYING);
        RunOneTestCaseThread replay(script, boost::make_shared<WxReplayPoster>(window), limits);
        window->Attach(&replay);
        ASSERT_TRUE(replay.Start());
        EXPECT_TRUE(YieldUntil([this] { return window->Finished(); }, 20000));
        replay.Join();
        Settle(100);
        window->Attach(nullptr);
        EXPECT_TRUE(hub.Lines().empty()) << "a replay records nothing";
    }

    TempDir dir;
    const std::filesystem::path script = dir / "testCaseScript.QvTest";
    WarningCapture warnings;
    Input input;
    ReplayMainWindow* window = nullptr;

private:
    wxWindow* m_previousTop = nullptr;
};

TEST_F(ReplayEndToEnd, AReplayedRecordingLeavesAFreshDialogWithTheSameData)
{
    ASSERT_NO_FATAL_FAILURE(RecordScript());
    const std::string bytes = ReadAll(script);
    const auto again = dir / "again.QvTest";
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(TestCaseReader::LoadTestCase(script).get(), again));
    EXPECT_EQ(ReadAll(again), bytes) << "read back and written again: the same bytes";

    auto* fresh = new ShapeEntryDialog;
    ASSERT_NO_FATAL_FAILURE(Replay(fresh, ReplayLimits{}));
    EXPECT_EQ(window->finalMessage, ReplayMsg_Passed);
    EXPECT_EQ(window->messagesAfterFinal, 0);
    EXPECT_EQ(std::count(window->messages.begin(), window->messages.end(), int(ReplayMsg_Event)), 10);
    EXPECT_EQ(fresh->edit->GetValue(), "ab");
    EXPECT_TRUE(fresh->check->GetValue());
    EXPECT_EQ(fresh->combo->GetSelection(), 2);
    EXPECT_EQ(fresh->applied, 1);
    fresh->Destroy();
}

TEST_F(ReplayEndToEnd, ACheckThatNeverHoldsEndsTheReplayWith10304)
{
    ASSERT_NO_FATAL_FAILURE(RecordScript());
    auto* fresh = new ShapeEntryDialog;
    fresh->check->Disable();
    ReplayLimits limits;
    limits.checkLimit = std::chrono::milliseconds(300);
    limits.checkRetry = std::chrono::milliseconds(20);
    ASSERT_NO_FATAL_FAILURE(Replay(fresh, limits));
    EXPECT_EQ(window->finalMessage, ReplayMsg_Failed);
    EXPECT_EQ(window->messagesAfterFinal, 0);
    // The walk ended at the check of the box: the text was typed, nothing after it done.
    EXPECT_EQ(fresh->edit->GetValue(), "ab");
    EXPECT_FALSE(fresh->check->GetValue());
    EXPECT_NE(fresh->combo->GetSelection(), 2);
    EXPECT_EQ(fresh->applied, 0);
    fresh->Destroy();
}

} // namespace
} // namespace Quorvant
