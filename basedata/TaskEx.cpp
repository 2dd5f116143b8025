/*
 * Runs a task's work on a worker thread and carries its progress to a window. StartWorker claims
 * the run by clearing m_done, then creates the thread; ThreadMain calls Run, turns an exception
 * into the error text, makes the finishing report and sets m_done, which Join waits for. Reports
 * change the progress data under the progress mutex and post to the window while still holding it,
 * so the locks are taken in the order progress mutex, then m_windowLock. m_stateLock guards m_done
 * and m_errorText.
 */
#include "basedata/TaskEx.h"

#include "utility/MessageSink.h"

#include <system_error>

namespace Quorvant {

TaskEx::TaskEx() : m_progressData(new ProgressData(0, std::string()))
{
}

TaskEx::~TaskEx()
{
    if (!m_thread.joinable())
        return;
    // The worker holds the task until the end of its routine: the last owner is either the
    // worker itself, finishing, or a thread that let go after the routine was done.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void TaskEx::Run()
{
}

int TaskEx::Start()
{
    return StartWorker(false, nullptr);
}

int TaskEx::StartFollowedBy(ProgressWnd* window)
{
    return StartWorker(true, window);
}

int TaskEx::StartWorker(bool setWindow, ProgressWnd* window)
{
    boost::shared_ptr<TaskEx> self = weak_from_this().lock();
    if (!self) {
        SetErrorText("the task is not held by a shared pointer");
        return 0;
    }
    {
        std::unique_lock<std::mutex> lock(m_stateLock);
        // Test and claim happen under one lock, so of two threads calling Start at once only one
        // gets past here.
        if (!m_done)
            return 0;
        m_done = false;
        m_errorText.clear();
    }
    // Assigning to a std::thread that is still joinable ends the program, so the old one is joined
    // first.
    if (m_thread.joinable())
        m_thread.join(); // an earlier run, done
    // The window is set before the thread exists, so that even the first report reaches it; the
    // old one is kept for the failure path below.
    ProgressWnd* previousWindow = nullptr;
    if (setWindow) {
        std::lock_guard<std::mutex> lock(m_windowLock);
        previousWindow = m_window;
        m_window = window;
    }
    try {
        // The lambda is mutable so that it can let go of the task itself once ThreadMain is done.
        // If that was the last share, the destructor runs on this very thread and detaches.
        m_thread = std::thread([self]() mutable {
            self->ThreadMain();
            self.reset();
        });
    } catch (const std::system_error& e) {
        if (setWindow)
            SetProgressWnd(previousWindow);
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_done = true;
        m_errorText = std::string("the worker thread could not be started: ") + e.what();
        return 0;
    }
    return 1;
}

void TaskEx::ThreadMain()
{
    try {
        Run();
    } catch (const std::exception& e) {
        // HasFailed goes by a non-empty text, so an exception with an empty message gets a fixed
        // one.
        SetErrorText(e.what()[0] ? e.what() : "the task failed");
    } catch (...) {
        SetErrorText("the task failed");
    }
    Report([](ProgressData& data) { data.IsFinished(1); });
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_done = true;
    }
    m_doneChanged.notify_all();
}

void TaskEx::SetProgressWnd(ProgressWnd* window)
{
    std::lock_guard<std::mutex> lock(m_windowLock);
    m_window = window;
}

void TaskEx::PostProgress()
{
    // The lock is held across the post: once SetProgressWnd(nullptr) has returned, no post to the
    // old window is under way or can follow.
    std::lock_guard<std::mutex> lock(m_windowLock);
    if (m_window)
        m_window->PostProgressMessage();
}

bool TaskEx::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    return !m_done;
}

bool TaskEx::Join(std::chrono::milliseconds bound)
{
    if (!m_thread.joinable())
        return true;
    // A thread that joined itself would wait forever.
    if (m_thread.get_id() == std::this_thread::get_id())
        return false;
    {
        std::unique_lock<std::mutex> lock(m_stateLock);
        // The predicate covers a worker that finished before the wait began, as well as spurious
        // wake-ups.
        if (!m_doneChanged.wait_for(lock, bound, [this] { return m_done; }))
            return false;
    }
    m_thread.join();
    return true;
}

bool TaskEx::EndFollowing(std::chrono::milliseconds bound)
{
    // Detached before the wait, so the window may go away even when the worker outlasts the bound.
    SetProgressWnd(nullptr);
    const bool joined = Join(bound);
    if (!joined)
        MessageSink::WriteEventLog("A background task did not end in time; it goes on without its window.");
    return joined;
}

std::string TaskEx::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_errorText;
}

void TaskEx::SetErrorText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_errorText = text;
}

bool TaskEx::WithProgressLock(const std::function<void(ProgressData&)>& action)
{
    const auto giveUp = std::chrono::steady_clock::now() + ReportRetryLimit;
    for (;;) {
        // Each try waits up to 200 ms and the deadline is looked at only after a failed one, so
        // there is at least one try.
        std::unique_lock<std::recursive_timed_mutex> lock(m_progressData->GetProgressDataMtx(), ReportLockWait);
        if (lock.owns_lock()) {
            action(*m_progressData);
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            MessageSink::WriteEventLog("A background task gave up waiting for its progress data.");
            return false;
        }
    }
}

bool TaskEx::Report(const std::function<void(ProgressData&)>& change)
{
    return WithProgressLock([&](ProgressData& data) {
        change(data);
        PostProgress();
    });
}

bool TaskEx::ReportProgress(double percent, const std::string& subTask, int finished)
{
    return Report([&](ProgressData& data) {
        data.SetTaskPercent(percent);
        data.SetSubTask(subTask);
        if (finished != 0)
            data.IsFinished(1);
    });
}

bool TaskEx::ReportStepUnlessCanceled(const std::string& stepText, const std::string& canceledText)
{
    // Stays false when the progress mutex could not be had; the step then goes ahead.
    bool canceled = false;
    Report([&](ProgressData& data) {
        canceled = data.IsCanceled() != 0;
        if (canceled)
            data.IsFinished(1);
        data.SetSubTask(canceled ? canceledText : stepText);
    });
    return !canceled;
}

bool TaskEx::IsCancelRequested()
{
    bool canceled = false;
    WithProgressLock([&](ProgressData& data) { canceled = data.IsCanceled() != 0; });
    return canceled;
}

} // namespace Quorvant
