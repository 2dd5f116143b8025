/*
 * Lets long work find out whether it should stop: ScopedCancelCheck installs a check for the
 * current thread, and Slow throws WorkCancelled once that check answers true.
 */
#include "utility/CancelPoint.h"

namespace Quorvant {

namespace {

// How often the check is asked at most while the work calls Check().
constexpr std::chrono::milliseconds kAskEvery{5};

} // namespace

CancelPoint::State& CancelPoint::Local()
{
    thread_local State state;
    return state;
}

void CancelPoint::Slow()
{
    State& state = Local();
    if (!state.check)
        return;
    auto const now = std::chrono::steady_clock::now();
    // After the check was asked, calls within the next 5 ms return without asking it again.
    if (now < state.next)
        return;
    state.next = now + kAskEvery;
    if ((*state.check)())
        throw WorkCancelled();
}

bool CancelPoint::Cancelled()
{
    // Asks at once, without the time limit, and returns the answer instead of throwing.
    State const& state = Local();
    return state.check && (*state.check)();
}

ScopedCancelCheck::ScopedCancelCheck(std::function<bool()> check)
    : m_check(std::move(check)), m_previous(CancelPoint::Local().check)
{
    CancelPoint::State& state = CancelPoint::Local();
    state.check = &m_check;
    // The zero time lets the first Slow call under the new check ask immediately.
    state.next = {};
}

ScopedCancelCheck::~ScopedCancelCheck()
{
    // Restores the enclosing check, so nested scopes must end in reverse order and on the thread
    // that made them.
    CancelPoint::Local().check = m_previous;
}

} // namespace Quorvant
