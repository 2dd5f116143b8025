// The boxes of window-free code (MessageSink::Post) in a program whose UI services are
// installed: each is the system's box, owned by the main window, and while recording its
// answer is recorded once, from the UI thread or from a worker.
#include "uilib/ui/tests/BoxReplayWindow.h"
#include "uilib/ui/tests/OpenBoxWatcher.h"

#include "testsupport/TempDir.h"
#include "uilib/ui/MessageBoxPresenter.h"
#include "uilib/ui/UiServices.h"
#include "uitest/TestCaseWriter.h"

#include <wx/button.h>
#include <wx/frame.h>

#include <chrono>
#include <future>

namespace Quorvant {
namespace {

using namespace Testing;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

const std::string kClickLine = "ClickButtonOnMessageBox ";
const std::string kClickComment = " | 点击消息提示对话框的按钮";

MessageRequest Request(std::string text, MessageButtons buttons, MessageIcon icon = MessageIcon::Warning,
    std::string caption = "Quorvant")
{
    MessageRequest request;
    request.text = std::move(text);
    request.caption = std::move(caption);
    request.buttons = buttons;
    request.icon = icon;
    return request;
}

class ModelBoxes : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        UiServices::Install();
        m_previousTop = wxTheApp->GetTopWindow();
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(m_previousTop);
        if (main)
            main->Destroy();
        Settle(50);
        UiServices::Uninstall();
    }

    // The program's main window, shown.
    void ShowMainWindow()
    {
        main = new BoxReplayWindow;
        wxTheApp->SetTopWindow(main);
        ASSERT_TRUE(ShowAndWait(main));
    }

    RecordingHub hub;
    BoxReplayWindow* main = nullptr;
    OpenBoxWatcher guard{OpenBoxWatcher::CloseAfter(10s)};

private:
    wxWindow* m_previousTop = nullptr;
};

TEST_F(ModelBoxes, ARequestIsTheSystemsBoxOwnedByTheMainWindowAndItsAnswerIsRecorded)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        std::vector<int> ids;
        int press;
    };
    const std::vector<Case> cases = {
        {MessageButtons::Ok, MessageIcon::Warning, {IDOK}, IDOK},
        {MessageButtons::OkCancel, MessageIcon::Error, {IDOK, IDCANCEL}, IDCANCEL},
        {MessageButtons::YesNo, MessageIcon::Question, {IDYES, IDNO}, IDYES},
        {MessageButtons::YesNoCancel, MessageIcon::Information, {IDYES, IDNO, IDCANCEL}, IDNO},
    };
    for (const Case& c : cases) {
        hub.Clear();
        std::vector<int> shownIds;
        wxString title;
        wxWindow* parent = nullptr;
        OpenBoxWatcher answer([&](QvMessageBoxDialog& box) {
            shownIds = box.GetButtonIds();
            title = box.GetTitle();
            parent = box.GetParent();
            return box.PressButton(c.press);
        });
        EXPECT_EQ(MessageSink::Post(Request("Refused.", c.buttons, c.icon, "Quorvant")), c.press);
        EXPECT_EQ(answer.Answered(), 1);
        EXPECT_EQ(shownIds, c.ids);
        EXPECT_EQ(title, "Quorvant");
        EXPECT_EQ(parent, main);
        EXPECT_EQ(hub.Lines(), Lines{kClickLine + std::to_string(c.press) + kClickComment});
    }
    // The icon and buttons as the box's type bits.
    EXPECT_EQ(MessageBoxPresenter::TypeOf(Request("", MessageButtons::Ok, MessageIcon::Warning)), MB_OK | MB_ICONWARNING);
    EXPECT_EQ(MessageBoxPresenter::TypeOf(Request("", MessageButtons::YesNo, MessageIcon::Question)),
        MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(MessageBoxPresenter::TypeOf(Request("", MessageButtons::OkCancel, MessageIcon::None)), MB_OKCANCEL);
    EXPECT_EQ(MessageBoxPresenter::TypeOf(Request("", MessageButtons::YesNoCancel, MessageIcon::Error)),
        MB_YESNOCANCEL | MB_ICONERROR);

    // Without a caption the box has the program's name.
    wxString title;
    OpenBoxWatcher answer([&](QvMessageBoxDialog& box) {
        title = box.GetTitle();
        return box.PressButton(IDOK);
    });
    MessageSink::Post(Request("No caption.", MessageButtons::Ok, MessageIcon::Information, ""));
    EXPECT_EQ(title, wxTheApp->GetAppDisplayName());
}

TEST_F(ModelBoxes, AWorkersQuestionIsAskedOnTheUiThreadAndItsAnswerRecordedOnce)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    std::atomic<bool> answered{false};
    // The watcher runs in the UI thread's event loop: a box it finds modal there is the UI
    // thread's.
    OpenBoxWatcher answer([&](QvMessageBoxDialog& box) {
        EXPECT_FALSE(answered) << "the worker waits for the answer";
        return box.PressButton(IDNO);
    });
    auto worker = std::async(std::launch::async, [&] {
        const int result = MessageSink::Post(Request("Replace the sheet?", MessageButtons::YesNo, MessageIcon::Question));
        answered = true;
        return result;
    });
    ASSERT_TRUE(YieldUntil([&] { return answered.load(); }, 5000));
    EXPECT_EQ(worker.get(), IDNO);
    Settle(50);
    EXPECT_EQ(answer.Answered(), 1);
    EXPECT_EQ(hub.Lines(), Lines{kClickLine + "7" + kClickComment});
}

TEST_F(ModelBoxes, AWorkersRecordedAnswerIsGivenByTheReplay)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    const auto ask = [] {
        return std::async(std::launch::async,
            [] { return MessageSink::Post(Request("Keep the remnant?", MessageButtons::YesNo, MessageIcon::Question)); });
    };
    // Recorded: the user's click in a view starts a job whose worker asks; the user says No.
    hub.Core().Add_LButtonDownOnViewEvent("SheetView", 10, 20, false, "click in the sheet view");
    {
        OpenBoxWatcher user([](QvMessageBoxDialog& box) { return box.PressButton(IDNO); });
        auto worker = ask();
        ASSERT_TRUE(YieldUntil([&] { return worker.wait_for(0s) == std::future_status::ready; }, 5000));
        EXPECT_EQ(worker.get(), IDNO);
    }
    EXPECT_EQ(hub.Lines(), (Lines{"Event 100 | click in the sheet view", kClickLine + "7" + kClickComment}));
    TempDir dir;
    const auto script = dir / "testCaseScript.QvTest";
    ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(hub.Core().GetTestCase().get(), script));

    // Replayed: the worker asks only after the recorded answer has come once before its box,
    // so that the answer waits for the box.
    hub.SetMode(APP_RUNNING_REPLAYING);
    hub.Clear();
    std::promise<void> answerCame;
    bool signalled = false;
    main->onBoxNotYet = [&] {
        if (!std::exchange(signalled, true))
            answerCame.set_value();
    };
    std::future<int> replayed;
    const auto inView = [&](const LButtonDownOnViewEvent&) {
        replayed = std::async(std::launch::async, [&answerCame] {
            if (answerCame.get_future().wait_for(5s) != std::future_status::ready)
                return -1;
            return MessageSink::Post(Request("Keep the remnant?", MessageButtons::YesNo, MessageIcon::Question));
        });
    };
    EXPECT_EQ(main->Replay(script, inView), ReplayMsg_Passed);
    ASSERT_TRUE(replayed.valid());
    EXPECT_EQ(replayed.get(), IDNO);
    EXPECT_GE(main->boxNotYet, 1);
    EXPECT_EQ(main->boxesPressed, 1);
    EXPECT_TRUE(hub.Lines().empty()) << "a replay records nothing";
}

TEST_F(ModelBoxes, AWorkersBoxThatOnlyTellsDoesNotHoldTheWorker)
{
    ASSERT_NO_FATAL_FAILURE(ShowMainWindow());
    // Nothing answers until the worker is done: a worker that waited would never be.
    auto worker = std::async(std::launch::async,
        [] { return MessageSink::Post(Request("Sequence done.", MessageButtons::Ok, MessageIcon::Information)); });
    ASSERT_EQ(worker.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(worker.get(), IDOK);
    EXPECT_TRUE(hub.Lines().empty()) << "the box is not shown, nor recorded, before the UI thread runs";

    OpenBoxWatcher answer([](QvMessageBoxDialog& box) { return box.PressButton(IDOK); });
    ASSERT_TRUE(YieldUntil([&] { return answer.Answered() == 1; }, 5000));
    Settle(50);
    EXPECT_EQ(hub.Lines(), Lines{kClickLine + "1" + kClickComment});
}

TEST_F(ModelBoxes, ABoxBeforeTheMainWindowIsShownStillShows)
{
    // Start-up: the main window is made but not shown yet.
    main = new BoxReplayWindow;
    wxTheApp->SetTopWindow(main);
    EXPECT_EQ(MessageBoxPresenter::Owner(), nullptr);
    bool shown = false;
    wxWindow* parent = main;
    OpenBoxWatcher answer([&](QvMessageBoxDialog& box) {
        shown = box.IsShown();
        parent = box.GetParent();
        return box.PressButton(IDOK);
    });
    EXPECT_EQ(MessageSink::Post(Request("The option file was reset.", MessageButtons::Ok)), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(hub.Lines(), Lines{kClickLine + "1" + kClickComment});

    // No top window at all.
    wxTheApp->SetTopWindow(nullptr);
    main->Destroy();
    main = nullptr;
    Settle(50);
    if (wxTopLevelWindows.IsEmpty()) {
        EXPECT_EQ(MessageBoxPresenter::Owner(), nullptr);
    }
    EXPECT_EQ(MessageSink::Post(Request("Still starting.", MessageButtons::Ok)), IDOK);
    EXPECT_EQ(answer.Answered(), 2);
}

// A program whose application object is no recording hub: the recording step's warning
// (65452) is a box of its own, shown once and not recorded, not a box that raises the next.
TEST(ModelBoxesWithoutHub, TheRecordersWarningIsShownOnceAndRaisesNoFurtherBox)
{
    FailOnWxAsserts();
    ASSERT_EQ(dynamic_cast<ApplicationCore*>(wxTheApp), nullptr);
    UiServices::Install();
    std::vector<std::string> texts;
    OpenBoxWatcher answer([&](QvMessageBoxDialog& box) {
        texts.push_back(box.GetText().utf8_string());
        if (texts.size() > 5)
            UiServices::Uninstall(); // one box raising the next: stop it here
        return box.PressButton(IDOK);
    });
    EXPECT_EQ(MessageSink::Post(Request("Refused.", MessageButtons::Ok)), IDOK);
    UiServices::Uninstall();
    EXPECT_EQ(texts, (std::vector<std::string>{"Refused.", ErrorText(65452)}));
}

} // namespace
} // namespace Quorvant
