/*
 * Replays are timed by a steady clock, so changing the system time cannot shift a limit.
 */
#include "uitest/IReplayClock.h"

#include <thread>

namespace Quorvant {

IReplayClock::TimePoint SteadyReplayClock::Now()
{
    return std::chrono::steady_clock::now();
}

void SteadyReplayClock::Sleep(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace Quorvant
