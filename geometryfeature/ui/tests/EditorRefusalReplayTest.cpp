// A refusal of the geometry editor in a program: the explode action refuses a line through
// MessageSink::Post, and the box is the system's, owned by the main window. Recorded, the
// user's answer is one ClickButtonOnMessageBox line of the script after the view's click;
// replayed against a fresh action, the main window performs the click, the replay presses the
// recorded button in the box, and the replay ends passed.
#include "uilib/ui/tests/BoxReplayWindow.h"
#include "uilib/ui/tests/OpenBoxWatcher.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/ExplodePatternAction.h"
#include "geometryfeature/tests/support/PartFactory.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/UiServices.h"
#include "uitest/TestCaseWriter.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;
using namespace std::chrono_literals;

// On the open chain of the factory part, a line: not a pattern that explodes.
constexpr double kLineX = 30;
constexpr double kLineY = 70.2;

// The view hands a click to its action as a move there and the button going down.
void Click(ExplodePatternAction& action, double x, double y)
{
    action.MovePoint(x, y);
    action.LButtonDown(x, y);
}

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
        window = new BoxReplayWindow;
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
    BoxReplayWindow* window = nullptr;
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
        Click(*action, kLineX, kLineY);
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
    const auto inView = [fresh](const LButtonDownOnViewEvent& click) {
        Click(*fresh, click.GetClickPositionX(), click.GetClickPositionY());
    };
    EXPECT_EQ(window->Replay(script, inView), ReplayMsg_Passed);
    EXPECT_EQ(window->boxesPressed, 1);
    EXPECT_EQ(QvMessageBoxDialog::GetOpen(), nullptr);
    EXPECT_EQ(fresh->GetState(), 0);
    EXPECT_TRUE(hub.Lines().empty()) << "a replay records nothing";
}

} // namespace
} // namespace Quorvant
