#pragma once
// The window that follows a background task: the task posts it one progress message after
// each change of its progress data. Posting never blocks and may be called from any thread;
// the message carries no data, the window reads the progress data when it handles it.

namespace Quorvant {

class ProgressWnd {
public:
    // The number of the progress message (0x24C1).
    static constexpr int ProgressMessage = 9409;

    virtual ~ProgressWnd() = default;
    virtual void PostProgressMessage() = 0;
};

} // namespace Quorvant
