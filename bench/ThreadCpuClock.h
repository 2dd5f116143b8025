#pragma once
// CPU time as chrono clocks. On a machine shared with other work the wall clock also counts
// the spells a thread waits for a core; an operation and its anchor timed with one of these
// clocks in the same iteration compare the work each does.
//
// ThreadCpuClock: the calling thread's CPU time. ProcessCpuClock: the whole process's, every
// thread of it (a helper thread such as a watchdog counts as much as the calling thread), and
// the children it has waited for: what the machine spends while the user waits, not only the
// calling thread's share.
#include <chrono>
#include <cstdint>
#include <ctime>

#include <sys/resource.h>

namespace Quorvant::Bench {

template <int64_t (*Nanoseconds)()>
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept { return time_point(duration(Nanoseconds())); }
};

inline int64_t ClockNanoseconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

inline int64_t ThreadNanoseconds() { return ClockNanoseconds(CLOCK_THREAD_CPUTIME_ID); }

inline int64_t ProcessNanoseconds()
{
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto micros = [](const timeval& t) { return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_usec; };
    return ClockNanoseconds(CLOCK_PROCESS_CPUTIME_ID) + (micros(children.ru_utime) + micros(children.ru_stime)) * 1000;
}

// The process's own threads, without its children.
inline int64_t OwnNanoseconds() { return ClockNanoseconds(CLOCK_PROCESS_CPUTIME_ID); }

using ThreadCpuClock = CpuClock<&ThreadNanoseconds>;
using OwnCpuClock = CpuClock<&OwnNanoseconds>;
using ProcessCpuClock = CpuClock<&ProcessNanoseconds>;

// The seconds f takes by the CPU time of every thread of the process and of the children it
// waited for: what a user waits for on a machine shared with other work.
template <typename F>
double ProcessSeconds(F&& f)
{
    auto const t0 = ProcessCpuClock::now();
    f();
    return std::chrono::duration<double>(ProcessCpuClock::now() - t0).count();
}

} // namespace Quorvant::Bench
