#pragma once
// The clock that data objects read their stamps from: the system clock, or a fixed time that
// tests set (and advance) so that stamps can be compared exactly. Safe from any thread.
#include <cstdint>

namespace Quorvant {

class DataClock {
public:
    // Milliseconds since 1970 (DateHelper::GetCurrentTime_Millisecond unless frozen).
    static int64_t Now_Millisecond();
    // Seconds since 1970 (DateHelper::GetTickCount unless frozen; then the frozen ms / 1000).
    static int64_t Now_Second();

    // Holds the clock at the given millisecond time until Release.
    static void Freeze(int64_t milliseconds);
    // Moves a frozen clock on; no effect on the system clock.
    static void Advance(int64_t milliseconds);
    static void Release();
    static bool IsFrozen();
};

// Freezes the clock for the life of the object (tests).
class ScopedFrozenClock {
public:
    explicit ScopedFrozenClock(int64_t milliseconds) { DataClock::Freeze(milliseconds); }
    ~ScopedFrozenClock() { DataClock::Release(); }
    ScopedFrozenClock(const ScopedFrozenClock&) = delete;
    ScopedFrozenClock& operator=(const ScopedFrozenClock&) = delete;

    void Set(int64_t milliseconds) { DataClock::Freeze(milliseconds); }
    void Advance(int64_t milliseconds) { DataClock::Advance(milliseconds); }
};

} // namespace Quorvant
