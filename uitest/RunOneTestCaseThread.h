#pragma once
#include "uitest/IReplayClock.h"
#include "uitest/IReplayPoster.h"
#include "uitest/ReplayLimits.h"
#include "uitest/ReplayMessage.h"

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace Quorvant {

class ITestCaseEvent;

// Replays one test script on a worker thread of its own. The worker reads the script, hands
// the events one by one to the main window through the poster (message 10300 with the
// event), waits for the window's answer (SetResultFromMainThread) and paces the events; it
// posts 10303 when every check held, or 10304 when a check did not hold in time, an action
// was not done in time, or the replay was stopped.
//
// The replay drives the program with the rights of its user: replay only trusted scripts.
class RunOneTestCaseThread {
public:
    RunOneTestCaseThread(std::filesystem::path scriptPath, boost::shared_ptr<IReplayPoster> poster,
        ReplayLimits limits = {}, boost::shared_ptr<IReplayClock> clock = {});
    // Requests a stop and waits for the worker to end.
    ~RunOneTestCaseThread();
    RunOneTestCaseThread(const RunOneTestCaseThread&) = delete;
    RunOneTestCaseThread& operator=(const RunOneTestCaseThread&) = delete;

    // Starts the worker running Work(). False when it cannot be started or was started
    // before; nothing is posted then.
    bool Start();
    // The replay itself; runs on the worker thread.
    void Work();
    // Ends the walk at the worker's next look; the replay then posts 10304.
    void RequestStop();
    // Waits for the worker to end (nothing when it was never started).
    void Join();

    // The window may hold this while it works on a question; the worker takes it, with a
    // bound, before each look at the answer.
    std::timed_mutex& GetMutex() const { return m_mutex; }
    // The window's answer; never takes GetMutex(), so the window may call it holding it.
    void SetResultFromMainThread(ResultFromMainThread result);

private:
    enum class Outcome { Passed, Failed };
    Outcome PerformAction(const boost::shared_ptr<ITestCaseEvent>& event);
    Outcome PerformCheck(const boost::shared_ptr<ITestCaseEvent>& event);
    // Sets the answer to -1 and posts the question.
    void Ask(const boost::shared_ptr<ITestCaseEvent>& event);
    // Takes and releases the window's mutex (bounded) and reads the answer and its serial.
    int Look(std::uint64_t& serial);
    // Waits until a new answer arrives after `serial`, a stop is requested, or the look
    // interval passes.
    void WaitForAnswer(std::uint64_t serial);
    bool Expired(IReplayClock::TimePoint since, std::chrono::milliseconds limit);

    const std::filesystem::path m_scriptPath;
    const boost::shared_ptr<IReplayPoster> m_poster;
    const ReplayLimits m_limits;
    const boost::shared_ptr<IReplayClock> m_clock;

    mutable std::timed_mutex m_mutex;

    std::mutex m_resultLock; // guards the answer and its serial; never held while posting
    std::condition_variable m_resultChanged;
    int m_result = Result_None;
    std::uint64_t m_resultSerial = 0;
    std::atomic<bool> m_stopRequested{false};

    bool m_allPassed = true; // the worker's own
    std::thread m_thread;
    std::atomic<bool> m_started{false};
};

} // namespace Quorvant
