#pragma once
// The start-up lock of a program file: an exclusive flock on "<program name>.lock" in the
// socket folder of the programs (MessageChannel::SocketFolder). A program takes it before it
// counts its running instances and gives it back once its main window listens, so that two
// starts at the same moment count one after the other. A start that hands over keeps it until
// its process ends, so that no later start counts it as a running instance.
#include <chrono>
#include <string>

namespace Quorvant::Programs {

class StartupLock {
public:
    static constexpr std::chrono::milliseconds WaitBound{30000};

    StartupLock() = default;
    ~StartupLock();
    StartupLock(const StartupLock&) = delete;
    StartupLock& operator=(const StartupLock&) = delete;

    // Takes the lock, waiting at most bound for another start to give it back; false when the
    // wait ran out or the folder is not usable (the start goes on without it). The folder is
    // the socket folder when empty.
    bool Acquire(const std::string& programName, std::chrono::milliseconds bound = WaitBound,
                 const std::string& folder = std::string());
    bool IsHeld() const { return m_fd >= 0; }
    // Gives the lock back.
    void Release();
    // Leaves the lock held until the process ends: the descriptor is never closed by us (the
    // kernel closes it after the process has left its program file).
    void HoldUntilExit();

private:
    int m_fd = -1;
};

} // namespace Quorvant::Programs
