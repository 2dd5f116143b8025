/*
 * Keeps an flock on a file named after the program, trying it without blocking until a deadline.
 * The descriptor is the whole state: -1 means nothing to give back, so Release may be called
 * repeatedly.
 */
#include "common/StartupLock.h"

#include "utility/MessageChannel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace Quorvant::Programs {

StartupLock::~StartupLock()
{
    Release();
}

bool StartupLock::Acquire(const std::string& programName, std::chrono::milliseconds bound, const std::string& folder)
{
    // An earlier descriptor would leak, still locked, if m_fd were simply overwritten below.
    Release();
    const std::string dir = folder.empty() ? MessageChannel::SocketFolder() : folder;
    if (dir.empty())
        return false;
    const std::string path = dir + "/" + programName + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The try comes before the deadline check, so a bound of 0 still makes one attempt.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_fd = fd;
    return true;
}

void StartupLock::Release()
{
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        close(m_fd);
        m_fd = -1;
    }
}

void StartupLock::HoldUntilExit()
{
    // IsHeld answers false from here on, although the open descriptor still keeps the lock.
    m_fd = -1;
}

} // namespace Quorvant::Programs
