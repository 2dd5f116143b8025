#pragma once
// Process-wide recursive mutexes looked up by name: every caller that names the same mutex
// gets the same object, for the life of the process. The lock is private to this process;
// no other program can hold it. Being timed, it lets a waiter give up after a bound.
#include <mutex>
#include <string_view>

namespace Quorvant {

class NamedMutex {
public:
    // Guards id draws and the progress data of background tasks.
    static constexpr const char* ProgressData = "PROGRESS_DATA_MUTEX";

    // The mutex registered under the name, created on first use; never destroyed.
    static std::recursive_timed_mutex& Get(std::string_view name);
};

} // namespace Quorvant
