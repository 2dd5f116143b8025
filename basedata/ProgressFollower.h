#pragma once
// How a progress window handles the progress messages of its task and the user's Cancel;
// the progress dialog and the headless progress sink both run it on their own thread.
#include "basedata/ProgressData.h"
#include "basedata/ProgressView.h"

#include <atomic>
#include <chrono>

namespace Quorvant {

class ProgressFollower {
public:
    // How long one message waits for the progress mutex before it gives way.
    static constexpr std::chrono::milliseconds LockWait{50};

    enum class Outcome {
        Shown,    // the bar and one status line were updated
        Finished, // as Shown, and the window ended with result 0
        Busy,     // the mutex was held too long: handle the message again later
        Ignored,  // the window had ended already
    };

    explicit ProgressFollower(ProgressView& view) : m_view(view) {}

    // One progress message: under the mutex, the bar takes the percent truncated (and kept
    // within 0..100), the sub-task text is appended as a status line, and a set finished
    // flag ends the window with result 0. Every message appends the text the data hold when
    // it is handled, so an unchanged sub-task repeats its line.
    Outcome HandleUpdate(ProgressData& data, std::chrono::milliseconds wait = LockWait);
    // Sets the canceled flag; the window stays until the task reports itself finished.
    // False when the mutex could not be had in time (the caller tries again later).
    bool Cancel(ProgressData& data, std::chrono::milliseconds wait = LockWait);

    bool HasEnded() const { return m_ended.load(); }
    // The messages shown so far (any thread may ask).
    int UpdatesHandled() const { return m_handled.load(); }

    static int BarPosition(double percent);

private:
    ProgressView& m_view;
    std::atomic<bool> m_ended{false};
    std::atomic<int> m_handled{0};
};

} // namespace Quorvant
