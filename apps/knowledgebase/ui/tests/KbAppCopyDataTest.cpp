// Records from other programs reach the running knowledge-base program through its socket:
// they are sent from a worker thread while the UI thread runs, every answer is 0, a page
// request opens or brings forward its page only after the sender's call has returned, and the
// window ends shown maximised.
#include "knowledgebase/ui/tests/KbAppFixture.h"

#include "uilib/ui/QvMessageEvent.h"
#include "utility/ProcessMgr.h"

#include <atomic>
#include <unistd.h>

namespace Quorvant {
namespace {

using KnowledgeBase::CMainFrame;
using Testing::KbAppFixture;

WndMsg Record(int code, int argument)
{
    WndMsg message;
    message.code = code;
    message.argument = argument;
    return message;
}

class KbCopyData : public KbAppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app->InitInstance());
        Settle();
        // A page created before the sender's call had returned is a fault. The call returns
        // once the frame's handler has (the listener answers after it), so the handler's end,
        // seen on this thread, marks it: the sender's own thread may be told later than the
        // page is made, which is no fault.
        m_app->SetStepObserver([this](const std::string& step) {
            if (step == "page-created" && !m_returned)
                m_earlyPages.push_back(step);
            m_steps.push_back(step);
        });
        Frame()->SetMessageObserver([this](const WndMsg& message) {
            m_handled.push_back(message.code);
            m_returned = true;
        });
    }

    // Sends the record from a worker thread while this thread runs the events; the answer.
    int Send(const WndMsg& message)
    {
        m_returned = false;
        std::atomic<bool> done{false};
        int answer = -2;
        std::thread sender([&] {
            const PeerWindow window = ProcessMgr::GetProcessMainWnd(getpid(), "Quorvant");
            answer = window ? ProcessMgr::SendCopyMsg(window, message) : -3;
            done = true;
        });
        const bool finished = RunUntil([&] { return done.load(); });
        sender.join();
        EXPECT_TRUE(finished);
        return answer;
    }
    // Runs the events until the frame has handled n records in all (bounded).
    bool Handled(size_t n)
    {
        const bool ok = RunUntil([&] { return m_handled.size() >= n; });
        Settle();
        return ok;
    }
    // The window was brought forward maximised since the last call.
    bool BroughtForward()
    {
        const int count = Frame()->GetBroughtForwardCount();
        const bool forward = count > m_forwardSeen;
        m_forwardSeen = count;
        return forward;
    }

    std::atomic<bool> m_returned{false};
    std::vector<std::string> m_earlyPages;
    std::vector<int> m_handled;
    int m_forwardSeen = 0;
};

TEST_F(KbCopyData, APageRequestOpensItsPageAfterTheCallReturnedAndShowsTheWindowMaximised)
{
    const struct {
        int page;
        wxDocTemplate* pageTemplate;
        const char* title;
    } cases[] = {{WndMsg::OpenMachineLib, m_app->GetMachineTemplate(), "Machine Management"},
                 {WndMsg::OpenExpertLib, m_app->GetExpertTemplate(), "Expert Library"},
                 {WndMsg::OpenMaterialLib, m_app->GetMaterialTemplate(), "Material Library"}};
    size_t handled = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Send(Record(WndMsg::ShowAndAct, c.page)), 0) << c.page;
        ASSERT_TRUE(Handled(++handled)) << c.page;
        ASSERT_TRUE(RunUntil([&] { return !DocumentsOf(c.pageTemplate).empty(); })) << c.page;
        EXPECT_EQ(DocumentsOf(c.pageTemplate).size(), 1u) << c.page;
        EXPECT_EQ(ActiveTitle(), c.title);
        EXPECT_TRUE(Frame()->IsShown());
        EXPECT_TRUE(BroughtForward()) << c.page;
    }
    EXPECT_TRUE(m_earlyPages.empty()) << "a page opened before the sender's call returned";

    // Again for the material page while the machine page is in front: it comes forward.
    m_app->OnMachineManagement();
    Settle();
    ASSERT_EQ(ActiveTitle(), "Machine Management");
    EXPECT_EQ(Send(Record(WndMsg::ShowAndAct, WndMsg::OpenMaterialLib)), 0);
    ASSERT_TRUE(Handled(++handled));
    ASSERT_TRUE(RunUntil([&] { return ActiveTitle() == "Material Library"; }));
    EXPECT_TRUE(BroughtForward());
    EXPECT_EQ(DocumentsOf(m_app->GetMaterialTemplate()).size(), 1u) << "no second material page";
    EXPECT_EQ(DocumentCount(), 3u);
}

TEST_F(KbCopyData, ARequestForNoPageOpensNothingAndStillShowsTheWindowMaximised)
{
    // The listener hands on no such request.
    EXPECT_EQ(Send(Record(WndMsg::ShowAndAct, 17010)), 0);
    EXPECT_EQ(Send(Record(WndMsg::ShowYourself, 0)), 0);
    ASSERT_TRUE(Handled(1));
    EXPECT_EQ(m_handled, std::vector<int>{WndMsg::ShowYourself});
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(BroughtForward());

    // A page request that comes with another value opens nothing; the window still shows.
    wxQueueEvent(wxTheApp, new QvMessageEvent(CMainFrame::ShowLibraryPageMessage, 17010, 0));
    Settle();
    EXPECT_EQ(DocumentCount(), 0u);
    EXPECT_TRUE(BroughtForward());
}

TEST_F(KbCopyData, ShowYourselfBringsBackAHiddenWindowMaximisedAndOtherCodesChangeNothing)
{
    BroughtForward();
    EXPECT_EQ(Send(Record(1, 0)), 0);
    EXPECT_EQ(Send(Record(12345, WndMsg::OpenExpertLib)), 0);
    Settle();
    EXPECT_TRUE(m_handled.empty());
    EXPECT_FALSE(BroughtForward());
    EXPECT_EQ(DocumentCount(), 0u);

    // (Under a window manager the icon state is seen; here the request is.)
    Frame()->Iconize(true);
    Frame()->Hide();
    Settle();
    EXPECT_EQ(Send(Record(WndMsg::ShowYourself, 0)), 0);
    ASSERT_TRUE(Handled(1));
    EXPECT_FALSE(Frame()->IsIconized());
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_TRUE(BroughtForward());
    EXPECT_EQ(DocumentCount(), 0u);
}

// The frame's own answer to each code, without the socket: the listener's filter aside, a
// request for another value opens nothing and a code it does not know does nothing.
TEST_F(KbCopyData, TheFrameQueuesThePageRequestAndIgnoresUnknownCodes)
{
    BroughtForward();
    Frame()->HandleCopyMsg(Record(2, 0));
    Settle();
    EXPECT_FALSE(BroughtForward());
    Frame()->HandleCopyMsg(Record(WndMsg::ShowAndAct, WndMsg::OpenExpertLib));
    EXPECT_EQ(DocumentCount(), 0u) << "the page opens from the queue";
    Settle();
    EXPECT_EQ(DocumentsOf(m_app->GetExpertTemplate()).size(), 1u);
    EXPECT_TRUE(BroughtForward());
}

} // namespace
} // namespace Quorvant
