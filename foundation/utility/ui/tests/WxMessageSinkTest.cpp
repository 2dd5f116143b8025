/*
 * Checks which thread shows a message and who waits for it, then the conversion between LogFont
 * and wxFont. Each sink test installs a WxMessageSink whose presenter records into ShownBoxes
 * instead of opening a box. The test body is the UI thread and a std::async worker posts from
 * outside it, so a queued message is shown only when the test pumps the pending events. Whatever
 * is checked before the pump therefore shows what happens while the UI thread is busy.
 */
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ui/LogFontWx.h"
#include "utility/ui/WxMessageSink.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/thread.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

using namespace Quorvant;
using namespace std::chrono_literals;

namespace {

// Stands in for the modal box: records what the UI thread was asked to show.
struct ShownBoxes {
    std::mutex lock;
    std::vector<std::string> texts;
    std::vector<bool> onUiThread;
    // Set before a worker starts; the presenter gives it back as the user's choice.
    int answer = MessageSink::AnswerOk;

    WxMessageSink::Presenter Presenter()
    {
        // The lambda keeps a pointer to this object, so the tests declare it before the sink and
        // it is destroyed after it.
        return [this](const MessageRequest& r) {
            std::lock_guard<std::mutex> g(lock);
            texts.push_back(r.text);
            onUiThread.push_back(wxIsMainThread());
            return answer;
        };
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> g(lock);
        return texts.size();
    }
};

// Runs the UI thread's queue until the condition holds or the time is up.
template <typename Pred>
bool PumpUntil(Pred done, std::chrono::milliseconds limit = 5000ms)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested first, so one that already holds succeeds without pumping, and the
    // last pump's effect is seen before the time limit is.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace

TEST(WxMessageSink, WarningFromAWorkerReturnsAtOnceAndShowsOnTheUiThread)
{
    ShownBoxes shown;
    auto sink = std::make_shared<WxMessageSink>();
    sink->SetPresenter(shown.Presenter());
    ScopedMessageSink scope(sink);

    // The UI thread does not run its queue while the worker warns: a worker that waited for
    // the box would never finish.
    auto worker = std::async(std::launch::async, [] { DebugWarner::Warn(254632, nullptr); });
    ASSERT_EQ(worker.wait_for(5s), std::future_status::ready) << "the worker waited for the box";
    EXPECT_EQ(shown.Count(), 0u) << "nothing is shown off the UI thread";

    ASSERT_TRUE(PumpUntil([&] { return shown.Count() == 1; }));
    EXPECT_EQ(shown.texts[0], "Error Code: 254632\xEF\xBC\x8C" "please contact Brantle.");
    EXPECT_TRUE(shown.onUiThread[0]);
}

TEST(WxMessageSink, UiThreadShowsDirectly)
{
    ShownBoxes shown;
    auto sink = std::make_shared<WxMessageSink>();
    sink->SetPresenter(shown.Presenter());
    ScopedMessageSink scope(sink);

    DebugWarner::Warn("X1");
    // No events are pumped in between: the presenter has already run when Warn returns on the UI
    // thread.
    ASSERT_EQ(shown.Count(), 1u);
    EXPECT_EQ(shown.texts[0], DebugWarner::Text("X1"));
    EXPECT_TRUE(shown.onUiThread[0]);
}

TEST(WxMessageSink, QuestionFromAWorkerWaitsForTheAnswer)
{
    ShownBoxes shown;
    shown.answer = MessageSink::AnswerYes;
    auto sink = std::make_shared<WxMessageSink>();
    sink->SetPresenter(shown.Presenter());
    ScopedMessageSink scope(sink);

    auto worker = std::async(std::launch::async, [] {
        return MessageSink::Post({"Go on?", "", MessageIcon::Question, MessageButtons::YesNo});
    });
    // Nothing pumps the queue during these 100 ms, so the worker cannot have an answer yet.
    EXPECT_EQ(worker.wait_for(100ms), std::future_status::timeout) << "a question must wait for its answer";
    // Pumping shows the question and lets the worker go on; blocking on the future here would hold
    // up the very thread that has to answer. The zero wait only polls.
    ASSERT_TRUE(PumpUntil([&] { return worker.wait_for(0ms) == std::future_status::ready; }));
    EXPECT_EQ(worker.get(), MessageSink::AnswerYes);
    ASSERT_EQ(shown.Count(), 1u);
    EXPECT_TRUE(shown.onUiThread[0]);
}

TEST(WxMessageSink, AQuestionThatTheUiDropsGetsTheHeadlessAnswer)
{
    ShownBoxes shown;
    // Differs from the No expected below, so that No can't have come from the presenter.
    shown.answer = MessageSink::AnswerYes;
    auto sink = std::make_shared<WxMessageSink>();
    sink->SetPresenter(shown.Presenter());
    ScopedMessageSink scope(sink);
    auto headless = std::dynamic_pointer_cast<HeadlessMessageSink>(MessageSink::Fallback());
    ASSERT_NE(headless, nullptr);
    headless->SetEchoToStderr(false);
    // The fallback sink is reached through a static call and outlives this test, so old messages
    // are cleared before the count below, and the echo is turned back on at the end.
    headless->Clear();

    // At exit the UI drops its queue with the question in it: the worker must not be left
    // waiting for an answer that nobody will give.
    wxTheApp->ProcessPendingEvents();
    auto worker = std::async(std::launch::async, [] {
        return MessageSink::Post({"Keep the old sheet?", "", MessageIcon::Question, MessageButtons::YesNo});
    });
    const auto end = std::chrono::steady_clock::now() + 5s;
    // The queue was emptied before the worker started, so a pending event now is taken to be its
    // question. Deleting before it arrives would drop nothing and leave the worker waiting.
    while (!wxTheApp->HasPendingEvents() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(wxTheApp->HasPendingEvents());
    wxTheApp->DeletePendingEvents();
    ASSERT_EQ(worker.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(worker.get(), MessageSink::AnswerNo);
    EXPECT_EQ(shown.Count(), 0u);
    const auto logged = headless->Messages();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, "Keep the old sheet?");
    headless->Clear();
    headless->SetEchoToStderr(true);
}

TEST(LogFontWx, ConvertsBothWays)
{
    LogFont lf;
    lf.SetFaceName("DejaVu Sans");
    lf.height = -20;
    lf.weight = 700;
    lf.italic = 1;
    lf.underline = 1;
    lf.strikeOut = 1;
    const wxFont font = ToWxFont(lf);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName().utf8_string(), "DejaVu Sans");
    // A negative height is in pixels and becomes points through the screen's vertical PPI: at 96
    // PPI, 20 * 72 / 96 = 15 points.
    EXPECT_NEAR(font.GetFractionalPointSize(), 20 * 72.0 / wxScreenDC().GetPPI().GetHeight(), 1e-9);
    EXPECT_EQ(font.GetNumericWeight(), 700);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_TRUE(font.GetStrikethrough());

    const LogFont back = FromWxFont(font);
    EXPECT_EQ(back.GetFaceName(), "DejaVu Sans");
    // The way back restores the pixels and the negative sign: 15 points at 96 PPI give -20.
    EXPECT_EQ(back.height, -20);
    EXPECT_EQ(back.weight, 700);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.underline, 1);
    EXPECT_EQ(back.strikeOut, 1);

    LogFont plain;
    EXPECT_EQ(ToWxFont(plain).GetNumericWeight(), 400) << "weight 0 is normal";
}
