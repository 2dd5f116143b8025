// A refusal of the geometry editor in a program: the explode action refuses a line through
// MessageSink::Post, and the box is the system's, owned by the main window. Recorded, the
// user's answer is one ClickButtonOnMessageBox line of the script after the view's click;
// replayed against a fresh action, the main window performs the click, the replay presses the
// recorded button in the box, and the replay ends passed.
#include "uilib/ui/tests/OpenBoxWatcher.h"
#include "uilib/ui/tests/UiTestSupport.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/ExplodePatternAction.h"
#include "geometryfeature/tests/support/PartFactory.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/MessageBoxReplay.h"
#include "uilib/ui/UiServices.h"
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/TestCaseWriter.h"
#include "uitest/ui/WxReplayPoster.h"

#include <boost/make_shared.hpp>
#include <wx/frame.h>

#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;
using namespace std::chrono_literals;

// On the open chain of the factory part, a line: not a pattern that explodes.
constexpr double kLineX = 30;
constexpr double kLineY = 70.2;

// The program's main window with a part view whose explode action is current, as far as the
// replay needs it: a click in the view goes to the action, a click on a box to the open box.
class PartWindow : public wxFrame {
public:
    PartWindow() : wxFrame(nullptr, wxID_ANY, "Part", wxPoint(20, 20), wxSize(300, 200))
    {
        Bind(wxEVT_QV_REPLAY, &PartWindow::OnReplay, this);
    }

    void Attach(RunOneTestCaseThread* replay, boost::shared_ptr<ExplodePatternAction> action)
    {
        m_replay = replay;
        m_action = std::move(action);
    }

    static void Click(ExplodePatternAction& action)
    {
        double x = kLineX, y = kLineY;
        action.MovePoint(x, y);
        action.LButtonDown(x, y);
    }

    int finalMessage = 0;
    int boxesPressed = 0;

private:
    void OnReplay(wxThreadEvent& message)
    {
        switch (message.GetId()) {
        case ReplayMsg_Passed:
        case ReplayMsg_Failed:
            finalMessage = message.GetId();
            return;
        case ReplayMsg_ActionPending:
            if (m_boxClick)
                AnswerBoxClick();
            return;
        case ReplayMsg_Event:
            break;
        default:
            return;
        }
        if (!m_replay || !m_action)
            return;
        const boost::shared_ptr<ITestCaseEvent> event = GetReplayEvent(message);
        m_boxClick = boost::dynamic_pointer_cast<ClickButtonOnMessageBoxEvent>(event);
        if (m_boxClick) {
            AnswerBoxClick();
        } else if (boost::dynamic_pointer_cast<LButtonDownOnViewEvent>(event)) {
            // The click may raise a box, which waits for the replay's next event: the answer
            // goes first.
            m_replay->SetResultFromMainThread(Result_Done);
            Click(*m_action);
        } else {
            m_replay->SetResultFromMainThread(Result_NotYet);
        }
    }

    void AnswerBoxClick()
    {
        const ResultFromMainThread result = MessageBoxReplay::Perform(*m_boxClick);
        if (result == Result_Done) {
            ++boxesPressed;
            m_boxClick.reset();
        }
        m_replay->SetResultFromMainThread(result);
    }

    RunOneTestCaseThread* m_replay = nullptr;
    boost::shared_ptr<ExplodePatternAction> m_action;
    boost::shared_ptr<ClickButtonOnMessageBoxEvent> m_boxClick;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class EditorRefusalReplay : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        UiServices::Install();
        m_previousTop = wxTheApp->GetTopWindow();
        window = new PartWindow;
        wxTheApp->SetTopWindow(window);
        ASSERT_TRUE(ShowAndWait(window));
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(m_previousTop);
        window->Destroy();
        Settle(50);
        UiServices::Uninstall();
    }

    boost::shared_ptr<ExplodePatternAction> NewAction() const
    {
        return boost::make_shared<ExplodePatternAction>(part.patterns, part.loops, nullptr);
    }

    TempDir dir;
    const std::filesystem::path script = dir / "testCaseScript.QvTest";
    FactoryPart part = MakeFactoryPart();
    PartWindow* window = nullptr;
    OpenBoxWatcher guard{OpenBoxWatcher::CloseAfter(15s)};

private:
    wxWindow* m_previousTop = nullptr;
};

TEST_F(EditorRefusalReplay, TheRecordedAnswerToARefusalIsReplayedUnattended)
{
    {
        RecordingHub hub;
        // The part view records the user's click, as the frame's views do.
        hub.Core().Add_LButtonDownOnViewEvent("PartView", kLineX, kLineY, false, "click in the part view");
        wxString text, title;
        wxWindow* owner = nullptr;
        OpenBoxWatcher user([&](QvMessageBoxDialog& box) {
            text = box.GetText();
            title = box.GetTitle();
            owner = box.GetParent();
            return box.PressButton(IDOK);
        });
        auto action = NewAction();
        PartWindow::Click(*action);
        EXPECT_EQ(user.Answered(), 1);
        EXPECT_EQ(action->GetState(), 0) << "the line is refused";
        EXPECT_EQ(text.utf8_string(), GeometryText::TranslateString(EditActionText::ExplodeSelect));
        EXPECT_EQ(title.utf8_string(), GeometryText::TranslateString(GeometryText::ProductTitle));
        EXPECT_EQ(owner, window);
        EXPECT_EQ(hub.Lines(), (std::vector<std::string>{
                                   "Event 100 | click in the part view",
                                   "ClickButtonOnMessageBox 1 | 点击消息提示对话框的按钮",
                               }));
        ASSERT_TRUE(TestCaseWriter::SaveNewTestCase_V1(hub.Core().GetTestCase().get(), script));
    }
    EXPECT_EQ(CountOf(ReadAll(script), "<ClickButtonOnMessageBox "), 1u);

    RecordingHub hub;
    hub.SetMode(APP_RUNNING_REPLAYING);
    auto fresh = NewAction();
    ReplayLimits limits;
    limits.actionLimit = 5s; // an unanswered box fails the replay instead of holding it
    RunOneTestCaseThread replay(script, boost::make_shared<WxReplayPoster>(window), limits);
    window->Attach(&replay, fresh);
    ASSERT_TRUE(replay.Start());
    EXPECT_TRUE(YieldUntil([this] { return window->finalMessage != 0; }, 20000));
    replay.Join();
    Settle(50);
    window->Attach(nullptr, nullptr);

    EXPECT_EQ(window->finalMessage, ReplayMsg_Passed);
    EXPECT_EQ(window->boxesPressed, 1);
    EXPECT_EQ(QvMessageBoxDialog::GetOpen(), nullptr);
    EXPECT_EQ(fresh->GetState(), 0);
    EXPECT_TRUE(hub.Lines().empty()) << "a replay records nothing";
}

} // namespace
} // namespace Quorvant
