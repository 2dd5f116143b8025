#pragma once
// The CPU time of the calling thread as a chrono clock. On a machine shared with other work
// the wall clock also counts the spells the thread waits for a core; an operation and its
// anchor timed with this clock in the same iteration compare the work each does.
#include <chrono>
#include <ctime>

namespace Quorvant::Bench {

struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};

} // namespace Quorvant::Bench
