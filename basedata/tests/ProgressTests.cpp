/*
 * Drives progress data, the headless sink and background tasks together and checks what a user
 * would see and how a task ends. A report changes the shared ProgressData under its mutex and
 * posts a message; Pump handles the queued messages and reads the data as they are at that moment,
 * not as they were when posted. RunTask does this for a TaskEx whose Run works on another thread.
 * The mutex is shared by the whole process, so several tests hold it on purpose to show that
 * messages wait, reports retry and a worker can take it twice.
 */
#include "basedata/HeadlessProgressSink.h"
#include "basedata/QvData.h"
#include "basedata/TaskEx.h"
#include "utility/NamedMutex.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

using namespace Quorvant;
using namespace std::chrono_literals;

namespace {

// Changes progress data as a worker would, then posts.
void Report(HeadlessProgressSink& sink, ProgressData& data, double percent, const std::string& text, int finished = 0)
{
    // The fields change and the message is posted under one lock, so a handler that takes the
    // mutex cannot see a new percentage with an old text.
    std::lock_guard<std::recursive_timed_mutex> lock(data.GetProgressDataMtx());
    data.SetTaskPercent(percent);
    data.SetSubTask(text);
    data.IsFinished(finished);
    sink.PostProgressMessage();
}

TEST(ProgressData, UsesTheProcessWideMutex)
{
    ProgressData data(12.5, "start");
    // Compares addresses: this is the very mutex the name stands for, so a thread that holds it
    // for one ProgressData blocks the others too.
    EXPECT_EQ(&data.GetProgressDataMtx(), &NamedMutex::Get("PROGRESS_DATA_MUTEX"));
    EXPECT_EQ(data.GetTaskPercent(), 12.5);
    EXPECT_EQ(data.GetSubTask(), "start");
    EXPECT_EQ(data.IsFinished(), 0);
    EXPECT_EQ(data.IsCanceled(), 0);
}

TEST(HeadlessProgress, BarAndLines)
{
    auto data = boost::make_shared<ProgressData>();
    HeadlessProgressSink sink(data);
    struct Step {
        double percent;
        int bar;
    };
    // The bar drops the fraction and stays within 0 to 100: 99.9 gives 99, 42.999 gives 42, 150
    // gives 100 and -3 gives 0.
    const Step steps[] = {{0, 0}, {99.9, 99}, {150, 100}, {-3, 0}, {42.999, 42}};
    for (const Step& s : steps) {
        Report(sink, *data, s.percent, "step");
        EXPECT_EQ(sink.Pump(), 1);
        EXPECT_EQ(sink.BarPosition(), s.bar) << s.percent;
    }
    EXPECT_EQ(sink.StatusLines().size(), 5u);

    // Each message shows what the data hold when it is handled: an unchanged sub-task repeats
    // its line, and two quick reports show the later text twice.
    Report(sink, *data, 50, "first");
    // Overwrites "first" before any message is handled, so both queued messages show "second".
    Report(sink, *data, 60, "second");
    EXPECT_EQ(sink.Pump(), 2);
    sink.PostProgressMessage();
    EXPECT_EQ(sink.Pump(), 1);
    EXPECT_EQ(sink.StatusText(), "step\nstep\nstep\nstep\nstep\nsecond\nsecond\nsecond\n");
    EXPECT_FALSE(sink.HasEnded());

    // The finishing report appends its line, then ends with 0; later messages are ignored.
    Report(sink, *data, 100, "done", 1);
    // Posted behind the finishing report. It adds neither a line nor a count: five steps, two
    // quick reports, one repeat and the finishing one make nine.
    sink.PostProgressMessage();
    sink.Pump();
    EXPECT_TRUE(sink.HasEnded());
    EXPECT_EQ(sink.Result(), 0);
    EXPECT_EQ(sink.StatusLines().back(), "done");
    EXPECT_EQ(sink.StatusLines().size(), 9u);
    EXPECT_EQ(sink.UpdatesHandled(), 9);
}

TEST(HeadlessProgress, CancelSetsOneFlagAndKeepsFollowing)
{
    auto data = boost::make_shared<ProgressData>();
    HeadlessProgressSink sink(data);
    EXPECT_TRUE(sink.Cancel());
    // A second cancel is accepted as well and the flag stays 1. Cancelling only asks: the sink
    // goes on until a finishing report arrives.
    EXPECT_TRUE(sink.Cancel());
    EXPECT_EQ(data->IsCanceled(), 1);
    EXPECT_FALSE(sink.HasEnded());
    Report(sink, *data, 10, "stopping", 1);
    sink.Pump();
    EXPECT_TRUE(sink.HasEnded());
}

TEST(HeadlessProgress, AMessageWaitsForAHeldMutexInsteadOfBeingLost)
{
    auto data = boost::make_shared<ProgressData>();
    HeadlessProgressSink sink(data);
    // The two promises fix the order: the holder locks, changes the data, posts and signals
    // locked, then keeps the mutex until release is set.
    std::promise<void> locked, release;
    std::thread holder([&] {
        std::lock_guard<std::recursive_timed_mutex> lock(data->GetProgressDataMtx());
        data->SetSubTask("late");
        data->IsFinished(1);
        sink.PostProgressMessage();
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();
    // The mutex is released only after this call, so a Pump that waited for it without limit would
    // never return.
    EXPECT_EQ(sink.Pump(), 0) << "the mutex is held: the message stays queued";
    EXPECT_FALSE(sink.HasEnded());
    release.set_value();
    holder.join();
    // Nothing new was posted: this is the message left in the queue by the first Pump.
    EXPECT_EQ(sink.Pump(), 1);
    EXPECT_TRUE(sink.HasEnded());
    EXPECT_EQ(sink.StatusText(), "late\n");
}

// A task of three reports; it waits between them until its sink has shown the last one, so
// that each line is seen.
class ThreeStepTask : public TaskEx {
public:
    explicit ThreeStepTask(std::function<int()> handled) : m_handled(std::move(handled)) {}
    void Run() override
    {
        const char* texts[] = {"one", "two", "three"};
        for (int k = 0; k < 3; ++k) {
            // The percentages are 33.4, 66.8 and about 100.2, which the bar shows as 33, 66 and
            // 100. Only the third report carries the finishing flag.
            ReportProgress(33.4 * (k + 1), texts[k], k == 2 ? 1 : 0);
            // The limit lets the task end even if no sink handles its reports.
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (m_handled() < k + 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
        }
    }

private:
    std::function<int()> m_handled;
};

TEST(TaskEx, RunsThroughTheHeadlessSink)
{
    // The task needs the sink's count and the sink needs the task's data, so the task is built
    // first with a pointer that is still null. It is set before RunTask starts the worker; until
    // then the count reads 0.
    HeadlessProgressSink* seen = nullptr;
    boost::shared_ptr<TaskEx> task(new ThreeStepTask([&seen] { return seen ? seen->UpdatesHandled() : 0; }));
    HeadlessProgressSink sink(task->GetProgressData());
    seen = &sink;
    EXPECT_EQ(sink.RunTask(task, 10s), 0);
    EXPECT_EQ(sink.StatusText(), "one\ntwo\nthree\n");
    EXPECT_EQ(sink.BarPositions(), (std::vector<int>{33, 66, 100}));
    EXPECT_FALSE(task->HasFailed());
}

class ThrowingTask : public TaskEx {
public:
    void Run() override
    {
        ReportProgress(10, "working");
        throw std::runtime_error("disk full");
    }
};

class SilentTask : public TaskEx {
public:
    void Run() override {}
};

TEST(TaskEx, AThrowingOrSilentTaskStillEnds)
{
    for (bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "throws" : "returns without a finishing report");
        // The conditional operator needs a common type for the two classes, hence the cast of one
        // branch to their base.
        TaskExPtr task(throws ? static_cast<TaskEx*>(new ThrowingTask) : new SilentTask);
        HeadlessProgressSink sink(task->GetProgressData());
        EXPECT_EQ(sink.RunTask(task, 10s), 0);
        EXPECT_TRUE(sink.HasEnded());
        // Neither Run sets this flag, so it is raised outside Run once the method has returned or
        // thrown. Without it the sink would have no finishing report to end on.
        EXPECT_EQ(task->GetProgressData()->IsFinished(), 1);
        EXPECT_EQ(task->GetErrorText(), throws ? "disk full" : "");
    }
}

// Holds the progress mutex while it constructs data objects, which draw ids under it.
class IdDrawingTask : public TaskEx {
public:
    // Atomic because the worker counts and the test's thread reads.
    std::atomic<int> made{0};
    void Run() override
    {
        std::lock_guard<std::recursive_timed_mutex> lock(GetProgressData()->GetProgressDataMtx());
        for (int k = 0; k < 100; ++k) {
            QvData data;
            if (data.GetID() >= 0)
                ++made;
        }
        GetProgressData()->SetSubTask("made");
        ReportProgress(100, "made", 1); // recursive: taken again by the same thread
    }
};

TEST(TaskEx, AWorkerHoldingTheMutexConstructsDataObjects)
{
    boost::shared_ptr<IdDrawingTask> task(new IdDrawingTask);
    // Runs in a thread of its own so that this one can time it; 20 seconds leaves room for the 10
    // given to RunTask. The task is captured by value, which keeps it alive there.
    auto result = std::async(std::launch::async, [task] {
        HeadlessProgressSink sink(task->GetProgressData());
        return sink.RunTask(task, 10s);
    });
    ASSERT_EQ(result.wait_for(20s), std::future_status::ready) << "deadlock";
    EXPECT_EQ(result.get(), 0);
    EXPECT_EQ(task->made.load(), 100);
}

// One report; keeps what Report answered.
class OneReportTask : public TaskEx {
public:
    // Stays -1 if Run never stores an answer; 1 and 0 stand for a report that arrived or failed.
    std::atomic<int> answer{-1};
    void Run() override { answer = ReportProgress(70, "after the wait", 1) ? 1 : 0; }
};

TEST(TaskEx, AReportThatCannotTakeTheMutexInTimeRetriesAndArrives)
{
    boost::shared_ptr<OneReportTask> task(new OneReportTask);
    HeadlessProgressSink sink(task->GetProgressData());
    std::promise<void> locked;
    std::thread holder([&] {
        // Held for several of the worker's bounded waits.
        std::lock_guard<std::recursive_timed_mutex> lock(task->GetProgressData()->GetProgressDataMtx());
        locked.set_value();
        // Three times the worker's single wait, so the first attempt cannot succeed and only a
        // retry can deliver the report.
        std::this_thread::sleep_for(TaskEx::ReportLockWait * 3);
    });
    // The mutex must be held before the worker starts, or the report might get through at once.
    locked.get_future().wait();
    EXPECT_EQ(sink.RunTask(task, 20s), 0);
    holder.join();
    EXPECT_EQ(task->answer.load(), 1);
    EXPECT_EQ(sink.StatusLines().front(), "after the wait");
    EXPECT_EQ(sink.BarPositions().front(), 70);
}

TEST(TaskEx, StartAloneKeepsTheTaskAliveUntilItsWorkerEnds)
{
    std::promise<void> go;
    std::shared_future<void> goSignal = go.get_future().share();
    std::atomic<bool> finished{false};
    class WaitingTask : public TaskEx {
    public:
        WaitingTask(std::shared_future<void> go, std::atomic<bool>& finished) : m_go(go), m_finished(finished) {}
        // The destructor is the signal: the flag shows when the last owner let go of the task.
        ~WaitingTask() override { m_finished = true; }
        void Run() override
        {
            m_go.wait();
            ReportProgress(50, "half"); // no window: nothing follows
        }

    private:
        std::shared_future<void> m_go;
        std::atomic<bool>& m_finished;
    };
    {
        // The only pointer the test holds. Once the block ends, just the running worker can keep
        // the task alive, and it is still waiting for go.
        TaskExPtr task(new WaitingTask(goSignal, finished));
        EXPECT_EQ(task->Start(), 1);
        EXPECT_EQ(task->Start(), 0) << "a worker still runs";
        EXPECT_TRUE(task->IsRunning());
    } // released while its worker waits
    EXPECT_FALSE(finished.load());
    go.set_value();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The test no longer has a pointer to join through, so it polls the flag, with a limit.
    while (!finished.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(finished.load()) << "the worker released the task at its end";
}

TEST(TaskEx, StartNeedsASharedOwner)
{
    // No shared pointer owns this object, so nothing could keep it alive for a worker. Start
    // refuses and marks the task as failed, and Join succeeds because no worker runs.
    SilentTask onStack;
    EXPECT_EQ(onStack.Start(), 0);
    EXPECT_TRUE(onStack.HasFailed());
    EXPECT_TRUE(onStack.Join());
}

TEST(TaskEx, ATaskCanRunAgainAfterItsWorkerEnded)
{
    TaskExPtr task(new SilentTask);
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(task->Start(), 1);
        // Join has to come before the next Start, which returns 0 while a worker still runs.
        EXPECT_TRUE(task->Join(10s));
        EXPECT_FALSE(task->IsRunning());
    }
}

} // namespace
