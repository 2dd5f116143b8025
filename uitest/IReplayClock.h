#pragma once
#include <chrono>

namespace Quorvant {

// The time source and the pause of the replay worker; tests put a fake clock in.
class IReplayClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~IReplayClock() = default;
    virtual TimePoint Now() = 0;
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The steady clock and a real sleep.
class SteadyReplayClock final : public IReplayClock {
public:
    TimePoint Now() override;
    void Sleep(std::chrono::milliseconds duration) override;
};

} // namespace Quorvant
