/*
 * The worker walks the script's events in order and turns each into a question for the main
 * window: Ask clears the answer and posts, Look reads the answer with its serial, and
 * WaitForAnswer sleeps until the serial moves on. An action is asked once and waited for, while a
 * check is asked afresh until it holds or its time runs out. The answer and its serial are shared
 * by both threads, so they are touched only under m_resultLock. When the walk ends, Work posts one
 * verdict.
 */
#include "uitest/RunOneTestCaseThread.h"

#include "uitest/ITestCase.h"
#include "uitest/TestCaseReader.h"
#include "uitest/UiTestCase.h"

#include <boost/make_shared.hpp>
#include <system_error>

namespace Quorvant {

// The limits are copied, so a caller changing its own copy later does not affect the replay.
RunOneTestCaseThread::RunOneTestCaseThread(std::filesystem::path scriptPath,
    boost::shared_ptr<IReplayPoster> poster, ReplayLimits limits,
    boost::shared_ptr<IReplayClock> clock)
    : m_scriptPath(std::move(scriptPath))
    , m_poster(std::move(poster))
    , m_limits(limits)
    , m_clock(clock ? std::move(clock) : boost::make_shared<SteadyReplayClock>())
{
}

RunOneTestCaseThread::~RunOneTestCaseThread()
{
    // The stop must come before the join, which would otherwise wait for the rest of the script.
    RequestStop();
    if (!m_thread.joinable())
        return;
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // destroyed from its own worker: it ends right after
    else
        m_thread.join();
}

bool RunOneTestCaseThread::Start()
{
    // The poster is tested first, so a refusal for want of one leaves m_started false. The
    // exchange lets just one of several concurrent calls create the thread.
    if (!m_poster || m_started.exchange(true))
        return false;
    try {
        m_thread = std::thread([this] { Work(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void RunOneTestCaseThread::Join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void RunOneTestCaseThread::RequestStop()
{
    {
        // The flag is atomic, yet it is set under the lock: otherwise it could change between a
        // waiter's test and its sleep, and the notification would be lost.
        std::lock_guard lock(m_resultLock);
        m_stopRequested = true;
    }
    m_resultChanged.notify_all();
}

void RunOneTestCaseThread::SetResultFromMainThread(ResultFromMainThread result)
{
    {
        std::lock_guard lock(m_resultLock);
        m_result = result;
        // The serial makes a repeated answer visible: a 0 after a 0 leaves m_result as it was but
        // still wakes the worker.
        ++m_resultSerial;
    }
    m_resultChanged.notify_all();
}

void RunOneTestCaseThread::Ask(const boost::shared_ptr<ITestCaseEvent>& event)
{
    {
        // The reset must precede the post, or it could wipe out a quick answer. The lock ends
        // before the post, because a poster that answers at once would need it.
        std::lock_guard lock(m_resultLock);
        m_result = Result_None;
        ++m_resultSerial;
    }
    m_poster->Post(ReplayMsg_Event, event);
}

int RunOneTestCaseThread::Look(std::uint64_t& serial)
{
    // The window may hold the mutex while it works; wait for it, but not without end.
    std::unique_lock windowLock(m_mutex, std::defer_lock);
    if (windowLock.try_lock_for(m_limits.lookInterval))
        windowLock.unlock();
    // Answer and serial are read under one lock, so any later answer has a different serial.
    std::lock_guard lock(m_resultLock);
    serial = m_resultSerial;
    return m_result;
}

void RunOneTestCaseThread::WaitForAnswer(std::uint64_t serial)
{
    std::unique_lock lock(m_resultLock);
    // If Look saw serial 5 and an answer has since made it 6, this returns without sleeping.
    m_resultChanged.wait_for(lock, m_limits.lookInterval,
        [&] { return m_resultSerial != serial || m_stopRequested; });
}

bool RunOneTestCaseThread::Expired(IReplayClock::TimePoint since, std::chrono::milliseconds limit)
{
    return m_clock->Now() - since > limit;
}

RunOneTestCaseThread::Outcome RunOneTestCaseThread::PerformAction(
    const boost::shared_ptr<ITestCaseEvent>& event)
{
    Ask(event);
    const auto asked = m_clock->Now();
    for (;;) {
        std::uint64_t serial = 0;
        const int result = Look(serial);
        if (result == Result_Done)
            return Outcome::Passed;
        if (m_stopRequested)
            return Outcome::Failed;
        // The answer is not cleared here, so an old 0 causes another nudge at each look until
        // Result_Done arrives. Silence (-1) causes none.
        if (result != Result_None)
            m_poster->Post(ReplayMsg_ActionPending, {});
        if (Expired(asked, m_limits.actionLimit))
            return Outcome::Failed;
        WaitForAnswer(serial);
    }
}

RunOneTestCaseThread::Outcome RunOneTestCaseThread::PerformCheck(
    const boost::shared_ptr<ITestCaseEvent>& event)
{
    // Two limits apply: this time bounds the repeated attempts, while `asked` restarts with each
    // attempt and bounds the window's silence.
    const auto firstAttempt = m_clock->Now();
    for (;;) {
        Ask(event);
        const auto asked = m_clock->Now();
        int result = Result_None;
        for (;;) {
            std::uint64_t serial = 0;
            result = Look(serial);
            if (result != Result_None)
                break;
            if (m_stopRequested || Expired(asked, m_limits.actionLimit))
                return Outcome::Failed;
            WaitForAnswer(serial);
        }
        if (result == Result_Holds)
            return Outcome::Passed;
        if (result != Result_NotYet)
            m_poster->Post(ReplayMsg_OddCheckAnswer, {});
        // With the default limits and instant answers of 0, attempts run at 0, 100, up to 10000
        // ms, which is not yet over the limit; the one at 10100 ms fails.
        if (m_stopRequested || Expired(firstAttempt, m_limits.checkLimit))
            return Outcome::Failed;
        m_clock->Sleep(m_limits.checkRetry);
    }
}

void RunOneTestCaseThread::Work()
{
    if (!m_poster)
        return;
    const boost::shared_ptr<ITestCase> testCase = TestCaseReader::LoadTestCase(m_scriptPath);
    // Held for the whole walk, so that every posted event outlives its message.
    const TestCaseEventList events = *testCase->GetTestCaseEvents();
    for (std::size_t i = 0; i < events.size() && m_allPassed; ++i) {
        const auto& event = events[i];
        if (m_stopRequested) {
            m_allPassed = false;
            break;
        }
        if (!event)
            continue;
        Outcome outcome = Outcome::Passed;
        switch (event->GetCategory()) {
        case TestCaseEventCategory::UserAction:
            outcome = PerformAction(event);
            break;
        case TestCaseEventCategory::ControlCheck:
        case TestCaseEventCategory::DataCheck:
            outcome = PerformCheck(event);
            break;
        }
        if (outcome == Outcome::Failed) {
            m_allPassed = false;
            break;
        }
        const TestCaseEventType type = event->GetType();
        const bool moving =
            type == TestCaseEventType::MoveMouseOnView || type == TestCaseEventType::MouseWheelOnView;
        m_clock->Sleep(moving && i + 1 < events.size() ? m_limits.shortPause : m_limits.pause);
    }
    m_poster->Post(m_allPassed ? ReplayMsg_Passed : ReplayMsg_Failed, {});
}

} // namespace Quorvant
