/*
 * Tests the replay worker from the main window's side: the test thread takes the worker's messages
 * from a fake poster and answers them through SetResultFromMainThread. The fixture writes each
 * script to a real file with TestCaseWriter and starts a worker on it. Poster and worker share one
 * fake clock, so message times include the sleeps that were skipped. Worker and test thread both
 * use the two fakes, which therefore guard their changing state with a mutex.
 */
#include "uitest/RunOneTestCaseThread.h"
#include "uitest/TestCaseEvents.h"
#include "uitest/TestCaseWriter.h"
#include "uitest/UiTestCase.h"

#include "WarningCapture.h"
#include "testsupport/TempDir.h"

#include <boost/make_shared.hpp>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

namespace Quorvant {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Real time plus every sleep the worker asks for, which returns at once: pacing and retries
// cost nothing, while the bounded waits on the answer still take real time.
class FakeClock final : public IReplayClock {
public:
    TimePoint Now() override
    {
        std::lock_guard lock(m_lock);
        return Clock::now() + m_skipped;
    }
    // A sleep of 100 ms moves Now() on by 100 ms at once, so a limit of ten seconds can run out in
    // a moment.
    void Sleep(std::chrono::milliseconds duration) override
    {
        std::lock_guard lock(m_lock);
        m_skipped += duration;
        m_sleeps.push_back(duration);
    }
    // Returns a copy made under the lock, since the worker may still be adding sleeps.
    std::vector<std::chrono::milliseconds> Sleeps() const
    {
        std::lock_guard lock(m_lock);
        return m_sleeps;
    }
    std::chrono::milliseconds Skipped() const
    {
        std::lock_guard lock(m_lock);
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_skipped);
    }

private:
    mutable std::mutex m_lock;
    Clock::duration m_skipped{};
    std::vector<std::chrono::milliseconds> m_sleeps;
};

// Holds a share in the event, which keeps it alive after the worker has let go of it.
struct Posted {
    ReplayMessage message;
    boost::shared_ptr<ITestCaseEvent> event;
    std::chrono::milliseconds at; // fake time since the start
};

// Collects the messages for the fake main window on the test thread.
class FakePoster final : public IReplayPoster {
public:
    // m_start is read from m_clock, so m_clock must stay declared first: members are initialised
    // in the order of their declaration.
    explicit FakePoster(boost::shared_ptr<FakeClock> clock)
        : m_clock(std::move(clock))
        , m_start(m_clock->Now())
    {
    }
    void Post(ReplayMessage message, boost::shared_ptr<ITestCaseEvent> event) override
    {
        {
            std::lock_guard lock(m_lock);
            // The time is read under the queue's lock, so times in the queue never run backwards.
            // The clock takes its own lock inside this one and never calls the poster, so the two
            // cannot block each other.
            const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->Now() - m_start);
            m_queue.push_back({message, std::move(event), at});
        }
        // Notified after the lock is released, so the woken thread does not run straight into it.
        m_posted.notify_all();
    }
    // The next message; fails the test when none comes within a real 5 s.
    Posted Next()
    {
        std::unique_lock lock(m_lock);
        // The predicate also covers a message that was queued before the wait began.
        if (!m_posted.wait_for(lock, 5s, [&] { return !m_queue.empty(); })) {
            ADD_FAILURE() << "no message";
            // Failed is a final message, so Run ends here instead of asking for more.
            return {ReplayMsg_Failed, {}, {}};
        }
        Posted next = m_queue.front();
        m_queue.pop_front();
        return next;
    }
    // Waits in real time and takes nothing from the queue; a message that is already there gives
    // false at once.
    bool QuietFor(std::chrono::milliseconds duration)
    {
        std::unique_lock lock(m_lock);
        return !m_posted.wait_for(lock, duration, [&] { return !m_queue.empty(); });
    }

private:
    boost::shared_ptr<FakeClock> m_clock;
    IReplayClock::TimePoint m_start;
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::deque<Posted> m_queue;
};

class ReplayTest : public ::testing::Test {
protected:
    // Must stay before `poster`, whose initialiser uses it.
    boost::shared_ptr<FakeClock> clock = boost::make_shared<FakeClock>();
    boost::shared_ptr<FakePoster> poster = boost::make_shared<FakePoster>(clock);
    Testing::TempDir dir;
    Testing::WarningCapture warnings;

    // Always uses the same file name, so a second call in one test replaces the first script.
    std::filesystem::path Script(TestCaseEventList events)
    {
        const UiTestCase testCase("replay", boost::make_shared<TestCaseEventList>(std::move(events)));
        const auto path = dir / "testCaseScript.QvTest";
        EXPECT_TRUE(TestCaseWriter::SaveNewTestCase_V1(&testCase, path));
        return path;
    }

    // The caller must keep the returned pointer, because destroying it stops the replay.
    std::unique_ptr<RunOneTestCaseThread> Start(const std::filesystem::path& path, ReplayLimits limits = {})
    {
        auto replay = std::make_unique<RunOneTestCaseThread>(path, poster, limits, clock);
        EXPECT_TRUE(replay->Start());
        return replay;
    }

    // Answers every question with the answer the function gives for it, and returns every
    // message up to the final one.
    std::vector<Posted> Run(RunOneTestCaseThread& replay,
        const std::function<int(const Posted&, int attempt)>& answer)
    {
        std::vector<Posted> all;
        int attempt = 0;
        for (;;) {
            Posted next = poster->Next();
            all.push_back(next);
            if (next.message == ReplayMsg_Passed || next.message == ReplayMsg_Failed)
                return all;
            // Only questions get an answer; pending and odd-answer messages are just collected.
            if (next.message == ReplayMsg_Event)
                replay.SetResultFromMainThread(static_cast<ResultFromMainThread>(answer(next, attempt++)));
        }
    }
};

std::vector<int> Messages(const std::vector<Posted>& posted)
{
    std::vector<int> numbers;
    for (const auto& p : posted)
        numbers.push_back(p.message);
    return numbers;
}

// The two kinds of event the worker treats differently: an action is asked about once, while a
// check is asked again until it holds or its limit is over.
auto Action(int id) { return boost::make_shared<ClickButtonOnDialogEvent>(1, id); }
auto Check(int id) { return boost::make_shared<VerifyControlOnDialogEvent>(1, id); }

TEST_F(ReplayTest, ActionsAnsweredDoneGiveOneQuestionEachThenPassed)
{
    auto replay = Start(Script({Action(1), Action(2), Action(3)}));
    const auto posted = Run(*replay, [](const Posted&, int) { return Result_Done; });
    // Plain numbers instead of the enum names, so a renumbered message makes the test fail.
    EXPECT_EQ((std::vector<int>{10300, 10300, 10300, 10303}), Messages(posted));
    EXPECT_EQ(2, dynamic_cast<ClickButtonOnDialogEvent&>(*posted[1].event).GetButtonID());
    // Joining first makes sure that the sleep after the last action has been recorded.
    replay->Join();
    EXPECT_EQ((std::vector<std::chrono::milliseconds>{10ms, 10ms, 10ms}), clock->Sleeps());
}

TEST_F(ReplayTest, PendingActionGetsAPendingMessageAfterEachLookUntilDone)
{
    auto replay = Start(Script({Action(1)}));
    ASSERT_EQ(ReplayMsg_Event, poster->Next().message);
    replay->SetResultFromMainThread(Result_NotYet);
    EXPECT_EQ(ReplayMsg_ActionPending, poster->Next().message);
    // Looked at again after each interval of 100 ms, not in a busy loop.
    const auto start = Clock::now();
    int pending = 0;
    while (Clock::now() - start < 350ms) {
        if (poster->QuietFor(10ms))
            continue;
        EXPECT_EQ(ReplayMsg_ActionPending, poster->Next().message);
        ++pending;
    }
    // 350 ms with a look every 100 ms gives about 3 messages; the bounds leave room for timing on
    // a busy machine.
    EXPECT_GE(pending, 2);
    EXPECT_LE(pending, 5);
    replay->SetResultFromMainThread(Result_Done);
    Posted next = poster->Next();
    while (next.message == ReplayMsg_ActionPending) // one may have been on its way
        next = poster->Next();
    EXPECT_EQ(ReplayMsg_Passed, next.message);
}

TEST_F(ReplayTest, CheckThatNeverHoldsFailsAfterTheLimitAndStopsTheWalk)
{
    auto replay = Start(Script({Check(1), Action(2)}));
    // Each "not yet" costs a skipped sleep, so the whole limit passes without a real wait.
    const auto posted = Run(*replay, [](const Posted&, int) { return Result_NotYet; });
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(ReplayMsg_Failed, posted.back().message);
    std::size_t questions = 0;
    // The bound leaves out the final message. Every message before it must be a question about the
    // check, which also proves that the action was never reached.
    for (std::size_t i = 0; i + 1 < posted.size(); ++i) {
        ASSERT_EQ(ReplayMsg_Event, posted[i].message);
        EXPECT_EQ(TestCaseEventType::VerifyControlOnDialog, posted[i].event->GetType());
        if (i > 0) { // about 100 ms apart
            EXPECT_GE(posted[i].at - posted[i - 1].at, 100ms);
        }
        ++questions;
    }
    // One question at the start and one about every 100 ms up to 10000 ms make roughly 101.
    EXPECT_GE(questions, 100u);
    EXPECT_LE(questions, 102u);
    EXPECT_GT(posted.back().at, 10000ms);
    EXPECT_TRUE(poster->QuietFor(50ms)); // nothing after the failure
}

TEST_F(ReplayTest, CheckThatHoldsAfterNineSecondsLetsTheWalkGoOn)
{
    auto replay = Start(Script({Check(1), Action(2)}));
    // The check starts to hold once 9000 ms have been skipped, still inside the limit of ten
    // seconds.
    const auto posted = Run(*replay, [this](const Posted& p, int) {
        if (p.event->GetCategory() == TestCaseEventCategory::UserAction)
            return Result_Done;
        return clock->Skipped() >= 9000ms ? Result_Holds : Result_NotYet;
    });
    EXPECT_EQ(ReplayMsg_Passed, posted.back().message);
    // The last message is Passed, so the one before it is the last question: the walk went on to
    // the action.
    EXPECT_EQ(TestCaseEventType::ClickButtonOnDialog, posted[posted.size() - 2].event->GetType());
}

TEST_F(ReplayTest, OddCheckAnswersAreReportedUntilTheLimit)
{
    auto replay = Start(Script({Check(1)}));
    // Done answers an action, not a check, so the worker reports it and asks again.
    const auto posted = Run(*replay, [](const Posted&, int) { return Result_Done; });
    EXPECT_EQ(ReplayMsg_Failed, posted.back().message);
    std::size_t odd = 0;
    // Messages come in pairs of question and report. With 2k + 1 messages the loop sees k pairs
    // and stops before the final one.
    for (std::size_t i = 0; i + 1 < posted.size(); i += 2) {
        EXPECT_EQ(ReplayMsg_Event, posted[i].message);
        EXPECT_EQ(ReplayMsg_OddCheckAnswer, posted[i + 1].message);
        ++odd;
    }
    EXPECT_GE(odd, 100u);
}

TEST_F(ReplayTest, ActionNeverAnsweredFailsAfterTheActionLimit)
{
    ReplayLimits limits;
    // The wait for an answer runs in real time, so the limits are cut down to keep the test short.
    limits.actionLimit = 300ms;
    limits.lookInterval = 20ms;
    auto replay = Start(Script({Action(1), Action(2)}), limits);
    const auto start = Clock::now();
    EXPECT_EQ(ReplayMsg_Event, poster->Next().message);
    // No pending message comes in between, since that needs a "not yet" answer first.
    EXPECT_EQ(ReplayMsg_Failed, poster->Next().message);
    EXPECT_GE(Clock::now() - start, 300ms);
    EXPECT_TRUE(poster->QuietFor(50ms));
}

TEST_F(ReplayTest, StopDuringACheckEndsTheReplay)
{
    auto replay = Start(Script({Check(1), Action(2)}));
    EXPECT_EQ(ReplayMsg_Event, poster->Next().message);
    replay->SetResultFromMainThread(Result_NotYet);
    // The repeated question shows that the first answer was taken, so the stop arrives in the
    // middle of a running check.
    EXPECT_EQ(ReplayMsg_Event, poster->Next().message);
    replay->RequestStop();
    // Next() gives up after 5 s, well before the check's own limit of ten, so this failure must
    // come from the stop.
    EXPECT_EQ(ReplayMsg_Failed, poster->Next().message);
    replay->Join();
    EXPECT_TRUE(poster->QuietFor(20ms));
}

TEST_F(ReplayTest, DestroyingARunningReplayStopsAndJoinsIt)
{
    auto replay = Start(Script({Action(1)}));
    EXPECT_EQ(ReplayMsg_Event, poster->Next().message);
    replay.reset(); // never answered
    // The poster belongs to the fixture, so the final message can still be read after the worker
    // is gone.
    EXPECT_EQ(ReplayMsg_Failed, poster->Next().message);
}

TEST_F(ReplayTest, EmptyOrUnreadableScriptsPassAtOnce)
{
    {
        auto replay = Start(Script({}));
        EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
    }
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the worker opens it. Its version makes the reader drop the event it holds.
    std::ofstream(dir / "v2.QvTest") << "<UiTestCase Version=\"2\" Name=\"\"><SaveCurrentDoc Comment=\"\"/></UiTestCase>";
    {
        auto replay = Start(dir / "v2.QvTest");
        EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
    }
    {
        auto replay = Start(dir / "absent.QvTest");
        EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
    }
    EXPECT_TRUE(poster->QuietFor(20ms));
    // Without events there is nothing to pace, so no sleep was asked for.
    EXPECT_TRUE(clock->Sleeps().empty());
}

TEST_F(ReplayTest, MouseMovesArePacedByOneMillisecondExceptTheLast)
{
    auto move = [] { return boost::make_shared<MoveMouseOnViewEvent>("V", 1.0, 2.0, false); };
    auto wheel = boost::make_shared<MouseWheelOnViewEvent>("V", -120, 1.0, 2.0);
    auto replay = Start(Script({move(), move(), wheel, Action(1), move()}));
    Run(*replay, [](const Posted&, int) { return Result_Done; });
    replay->Join();
    // The two moves and the wheel take 1 ms each and the button click 10 ms. The last move ends
    // the list and takes 10 ms as well.
    EXPECT_EQ((std::vector<std::chrono::milliseconds>{1ms, 1ms, 1ms, 10ms, 10ms}), clock->Sleeps());
}

TEST_F(ReplayTest, PostedEventOutlivesTheWorker)
{
    auto replay = Start(Script({Action(7)}));
    const Posted question = poster->Next();
    replay->SetResultFromMainThread(Result_Done);
    EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
    // The worker is destroyed here; `question` now has to keep the event alive by itself.
    replay.reset();
    ASSERT_TRUE(question.event);
    EXPECT_EQ(7, dynamic_cast<ClickButtonOnDialogEvent&>(*question.event).GetButtonID());
}

TEST_F(ReplayTest, WindowHoldingTheMutexWhileAnsweringDoesNotDeadlock)
{
    auto replay = Start(Script({Action(1), Check(2)}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(ReplayMsg_Event, poster->Next().message);
        // The answer is given while this thread holds the mutex, so SetResultFromMainThread must
        // not wait for it. The guard ends with each round, which lets the worker go on.
        std::lock_guard hold(replay->GetMutex());
        replay->SetResultFromMainThread(i == 0 ? Result_Done : Result_Holds);
    }
    EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
}

TEST_F(ReplayTest, StartsOnlyOnce)
{
    auto replay = Start(Script({}));
    // The second call is refused even if the first replay has already finished.
    EXPECT_FALSE(replay->Start());
    EXPECT_EQ(ReplayMsg_Passed, poster->Next().message);
    // Without a poster nothing could be reported, so Start refuses; the path does not matter.
    RunOneTestCaseThread noPoster(dir / "x", nullptr);
    EXPECT_FALSE(noPoster.Start());
}

// A window that takes the mutex and never gives it back, nor answers, cannot hold the worker
// past its limits: each take of the mutex is bounded as well.
TEST_F(ReplayTest, WindowThatNeverReleasesTheMutexCannotHoldTheReplay)
{
    ReplayLimits limits;
    limits.actionLimit = 300ms;
    limits.lookInterval = 20ms;
    const struct {
        const char* what;
        boost::shared_ptr<ITestCaseEvent> first;
    } cases[] = {{"action", Action(1)}, {"check", Check(1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand instead of through the fixture's Start, because the mutex must be taken
        // before the worker runs.
        auto replay = std::make_unique<RunOneTestCaseThread>(Script({c.first, Action(2)}), poster, limits, clock);
        // Declared after `replay`, so the mutex is released before the object that owns it is
        // destroyed.
        std::unique_lock hold(replay->GetMutex());
        const auto start = Clock::now();
        ASSERT_TRUE(replay->Start());
        EXPECT_EQ(ReplayMsg_Event, poster->Next().message);
        EXPECT_EQ(ReplayMsg_Failed, poster->Next().message);
        EXPECT_GE(Clock::now() - start, 300ms);
        // The mutex is still held here, so the join returns only if the worker can end without it.
        replay->Join();
        EXPECT_TRUE(poster->QuietFor(20ms));
    }
}

} // namespace
} // namespace Quorvant
