#pragma once
// Where long work may stop for a user who cancelled it. The thread that runs the work on
// behalf of a cancellable task installs what tells it (a ScopedCancelCheck for the scope of
// the work); the work calls CancelPoint::Check() in its long loops, which throws WorkCancelled
// once the check answers true, so that every phase ends soon after the user's Cancel, however
// deep it is. The check is asked at most every few milliseconds; without one installed on the
// thread, Check() costs a counter and does nothing.
//
// WorkCancelled is no std::exception: a handler that turns failures into an error message
// (catch (std::exception const&)) lets it pass to the task, which reports the cancel.
#include <chrono>
#include <functional>

namespace Quorvant {

struct WorkCancelled {};

class CancelPoint {
public:
    // Throws WorkCancelled when the installed check says the work is cancelled.
    static void Check()
    {
        if (++Local().calls % kCallsPerClock == 0)
            Slow();
    }
    // Whether the installed check says so now (no throw); false without one.
    static bool Cancelled();

private:
    friend class ScopedCancelCheck;
    static constexpr unsigned kCallsPerClock = 64;
    struct State {
        unsigned calls = 0;
        std::function<bool()> const* check = nullptr;
        std::chrono::steady_clock::time_point next{};
    };
    static State& Local();
    static void Slow();
};

// Installs a check on the current thread for its lifetime (the previous one comes back after).
class ScopedCancelCheck {
public:
    explicit ScopedCancelCheck(std::function<bool()> check);
    ~ScopedCancelCheck();
    ScopedCancelCheck(ScopedCancelCheck const&) = delete;
    ScopedCancelCheck& operator=(ScopedCancelCheck const&) = delete;

private:
    std::function<bool()> m_check;
    std::function<bool()> const* m_previous;
};

} // namespace Quorvant
