#pragma once
// Runs a piece of work in a child process and waits for it at most a given time: a drawing
// that would run for minutes fails its test in seconds instead of hanging the suite, and the
// child is killed. The child's exit code is the work's result (0 to 255).
#include <chrono>
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Quorvant::Testing {

struct BoundedResult {
    // The work ended within the bound.
    bool ended = false;
    // Its exit code, or -1 when it was killed or died of a signal.
    int code = -1;
    std::chrono::milliseconds took{0};
};

inline BoundedResult RunBounded(std::function<int()> const& work, std::chrono::milliseconds bound)
{
    auto const begin = std::chrono::steady_clock::now();
    BoundedResult result;
    pid_t const child = ::fork();
    if (child < 0)
        return result;
    if (child == 0) {
        int const code = work();
        ::_exit(code & 0xff);
    }
    int status = 0;
    for (;;) {
        pid_t const done = ::waitpid(child, &status, WNOHANG);
        auto const now = std::chrono::steady_clock::now();
        result.took = std::chrono::duration_cast<std::chrono::milliseconds>(now - begin);
        if (done == child) {
            result.ended = true;
            result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return result;
        }
        if (now - begin > bound) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace Quorvant::Testing
