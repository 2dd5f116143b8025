#pragma once
// The base of every background task. A task class implements Run; a progress dialog (or the
// headless progress sink) gives the task its window and starts it on a worker thread, and
// the task reports into its progress data: under the progress mutex it changes the percent
// and sub-task (and at the end the finished flag) and posts the window one message. Between
// steps Run reads the canceled flag (IsCancelRequested) and stops when it is set.
//
// The worker holds a shared pointer to its task, so a task lives until its thread is done
// even when its owner lets it go; a task must therefore be held by a boost::shared_ptr to be
// started. However Run ends, by returning or by throwing, the worker sets the finished flag
// and posts one last message, so the window following it always closes; the text of an
// exception stays on the task (GetErrorText).
#include "basedata/ProgressData.h"
#include "basedata/ProgressWnd.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Quorvant {

class TaskEx : public boost::enable_shared_from_this<TaskEx> {
public:
    // One bounded wait for the progress mutex; a report that does not get it retries.
    static constexpr std::chrono::milliseconds ReportLockWait{200};
    // A report gives up (with an event-log line) after retrying this long.
    static constexpr std::chrono::milliseconds ReportRetryLimit{60000};
    // How long EndFollowing waits for the worker to end.
    static constexpr std::chrono::milliseconds JoinWait{10000};

    // Progress data with percent 0, an empty sub-task and both flags 0.
    TaskEx();
    virtual ~TaskEx();
    TaskEx(const TaskEx&) = delete;
    TaskEx& operator=(const TaskEx&) = delete;

    // The work of the task, on the worker thread. Empty in the base.
    virtual void Run();

    // Starts the worker thread. 1 when it runs; 0, with no thread, when the thread cannot be
    // created, when the task is not held by a shared pointer, or when a worker still runs.
    int Start();
    // Gives the task the window that follows it and starts the worker, as Start does; when
    // the worker cannot be started the task keeps the window it had.
    int StartFollowedBy(ProgressWnd* window);
    // The window that receives the progress messages (null: none).
    void SetProgressWnd(ProgressWnd* window);
    ProgressDataPtr GetProgressData() const { return m_progressData; }

    // True from a successful Start until the worker has made its finishing report; what Run
    // wrote is visible to a thread that then sees false.
    bool IsRunning() const;
    // Waits up to the bound for the worker to end and joins it; true when no worker is left.
    bool Join(std::chrono::milliseconds bound = JoinWait);
    // Detaches the window (no message reaches it afterwards) and joins the worker.
    bool EndFollowing(std::chrono::milliseconds bound = JoinWait);

    // The text of the exception that ended Run, or why the worker could not start; empty when
    // the task ran to its end.
    std::string GetErrorText() const;
    bool HasFailed() const { return !GetErrorText().empty(); }

protected:
    // Changes the progress data under the progress mutex and posts the window one message.
    // False when the mutex could not be had within ReportRetryLimit.
    bool Report(const std::function<void(ProgressData&)>& change);
    // Report of an absolute percent and the step's text; finished != 0 also sets the flag.
    bool ReportProgress(double percent, const std::string& subTask, int finished = 0);
    // The report before a step, with the cancel seen under the same lock: when the canceled
    // flag is set, the finished flag and canceledText, and false; otherwise stepText (the
    // percent as it was), and true.
    bool ReportStepUnlessCanceled(const std::string& stepText, const std::string& canceledText);
    // The canceled flag, read under the progress mutex.
    bool IsCancelRequested();

private:
    // Runs the action under the progress mutex, retrying bounded waits up to ReportRetryLimit.
    bool WithProgressLock(const std::function<void(ProgressData&)>& action);
    int StartWorker(bool setWindow, ProgressWnd* window);
    void ThreadMain();
    void PostProgress();
    void SetErrorText(const std::string& text);

    std::thread m_thread;
    mutable std::mutex m_windowLock;
    ProgressWnd* m_window = nullptr;
    ProgressDataPtr m_progressData;

    mutable std::mutex m_stateLock;
    std::condition_variable m_doneChanged;
    bool m_done = true;
    std::string m_errorText;
};

using TaskExPtr = boost::shared_ptr<TaskEx>;

} // namespace Quorvant
