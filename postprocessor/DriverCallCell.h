#pragma once
// What the driver host tells about its running call to a watcher outside it: by when the host
// must have reached its next step (the running call's deadline, or the end of the step between
// two calls), which method runs at which node, whether the driver has loaded, and the stop
// request of a Cancel. Plain atomics without pointers, so that the cell may lie in memory
// shared with another process: the host that runs a driver in a process of its own arms the
// deadline there, and the program that waits for it ends the process when the deadline
// passes, even while the driver is inside one call of compiled code.
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Quorvant {

struct DriverCallCell {
    // Nanoseconds of the monotonic clock (std::chrono::steady_clock, the same in every process
    // of the machine); 0 while nothing is armed.
    std::atomic<int64_t> deadline{0};
    std::atomic<int32_t> method{-1};
    std::atomic<int32_t> nodeIndex{-1};
    std::atomic<int32_t> nodeKind{-1};
    std::atomic<int32_t> loaded{0};
    std::atomic<int32_t> cancel{0};

    static int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Arm(std::chrono::milliseconds limit)
    {
        deadline.store(Now() + std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count(),
                       std::memory_order_relaxed);
    }
};

static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int32_t>::is_always_lock_free,
              "the cell is shared between processes without locks");

} // namespace Quorvant
