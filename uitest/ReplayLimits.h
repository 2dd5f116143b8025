#pragma once
#include <chrono>

namespace Quorvant {

// The bounds of a replay. Every wait of the worker ends within one of them.
struct ReplayLimits {
    using ms = std::chrono::milliseconds;
    // How long a check may go on answering 0 (or an odd value) before the replay fails.
    ms checkLimit{10000};
    // Pause between two attempts of a check.
    ms checkRetry{100};
    // How long the main window may take to finish an action or to answer a question.
    ms actionLimit{600000};
    // Longest wait between two looks at the answer, and the longest wait for the mutex
    // that the main window may hold while it works.
    ms lookInterval{100};
    // Pause after a mouse move or wheel event that is not the last event, and after others.
    ms shortPause{1};
    ms pause{10};
};

} // namespace Quorvant
