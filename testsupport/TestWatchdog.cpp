/*
 * Ends the process from a second thread when a test outlives its limit. The listener callbacks
 * record the test's name, deadline and running flag under the mutex, and Watch sleeps on the
 * condition variable until a notification or the deadline.
 */
#include "testsupport/TestWatchdog.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace Quorvant::Testing {
namespace {

class Watchdog : public testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}

    ~Watchdog() override
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void OnTestStart(const testing::TestInfo& info) override
    {
        {
            std::lock_guard lock(mutex_);
            test_ = std::string(info.test_suite_name()) + "." + info.name();
            deadline_ = std::chrono::steady_clock::now() + limit_;
            running_ = true;
        }
        wake_.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // No wake-up is needed: at the old deadline Watch finds running_ false and goes back to
        // waiting.
        std::lock_guard lock(mutex_);
        running_ = false;
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            // The deadline is compared again after a timeout, as a new test may have moved it
            // before the lock was regained.
            if (!running_) {
                wake_.wait(lock);
            } else if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && running_
                       && std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr, "\n%s did not end within %lld s: stopped\n", test_.c_str(),
                             static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                // Skips destructors and exit handlers, which could block while the test is stuck.
                std::_Exit(1);
            }
        }
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string test_;
    std::chrono::steady_clock::time_point deadline_;
    bool running_ = false;
    bool stop_ = false;
    // Declared last so that the members Watch uses exist before the thread starts.
    std::thread thread_;
};

} // namespace

void WatchEveryTest()
{
    const char* value = std::getenv("QV_TEST_TIMEOUT");
    const long seconds = value ? std::strtol(value, nullptr, 10) : 0;
    // Text that is not a number gives 0 and so no watchdog. GoogleTest takes ownership of the
    // listener.
    if (seconds > 0)
        testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(std::chrono::seconds(seconds)));
}

} // namespace Quorvant::Testing
