#pragma once
// What the driver host tells about its running call to a watcher outside it: a step count
// that the host advances at every step (a call begins, a call returns, the driver has
// loaded), which method runs at which node, whether the driver has loaded, and the stop
// request of a Cancel. Plain atomics without pointers, so that the cell may lie in memory
// shared with another process: the host that runs a driver in a process of its own advances
// the count there, and the program that waits for it ends the process when the count has
// stood still for longer than the limit of a step, even while the driver is inside one call
// of compiled code. Advancing reads no clock: the watcher times a step from when it first saw
// it, on its own timer.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Quorvant {

struct DriverCallCell {
    std::atomic<int64_t> step{0};
    std::atomic<int32_t> method{-1};
    std::atomic<int32_t> nodeIndex{-1};
    std::atomic<int32_t> nodeKind{-1};
    std::atomic<int32_t> loaded{0};
    std::atomic<int32_t> cancel{0};

    // Nanoseconds of the monotonic clock (std::chrono::steady_clock).
    static int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // A new step begins; the host is its only writer.
    void Advance() { step.store(step.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
};

static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free,
              "the cell is shared between processes without locks");

} // namespace Quorvant
