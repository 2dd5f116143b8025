/*
 * Talks to another process of the same user over a Unix stream socket. Socket files are named
 * after program and process id in a private folder, where FindSocket looks one up by process id.
 * QueryTitle and Send each open a new connection, write a request that starts with its kind, read
 * an integer back and close. The descriptors do not block; waiting is done by poll against one
 * deadline for the whole exchange.
 */
#include "utility/MessageChannel.h"

#include "utility/PathHelper.h"
#include "utility/ProcessSpawner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Makes the folder when missing; true when it is a real folder of this user that no one else
// may enter.
bool IsPrivateFolder(const std::string& folder)
{
    // An existing folder is accepted here only to be examined below, since another user may have
    // made it.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a folder is refused.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // No group or other bit may be set: 0700 passes, 0750 does not.
    return st.st_uid == geteuid() && (st.st_mode & 0077) == 0;
}

// Milliseconds left to the deadline for poll, rounded up; 0 once it has passed.
int MillisecondsLeft(Clock::time_point deadline)
{
    // Rounding up matters: 0.3 ms left gives 1, whereas 0 would make poll return at once, before
    // the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    // The time left is computed anew after a signal, so interruptions do not extend the wait. True
    // may also mean an error or hang-up on the descriptor, which the caller's next socket call
    // reports.
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, MillisecondsLeft(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// One exchange: connect, send the request, read a 4-byte answer.
int Exchange(const std::string& socket, const void* request, size_t size, int& answer,
             Clock::time_point deadline)
{
    const int fd = MessageChannel::Connect(socket, deadline);
    if (fd < 0)
        return fd;
    // On success the connection stays open, as more data may follow the answer, and the caller
    // must close it; on failure it is closed here.
    if (!MessageChannel::WriteExact(fd, request, size, deadline) ||
        !MessageChannel::ReadExact(fd, &answer, sizeof answer, deadline)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string MessageChannel::SocketFolder()
{
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as missing.
    if (runtime && *runtime) {
        folder = std::string(runtime) + "/quorvant";
    } else {
        std::error_code ec;
        const fs::path temp = fs::temp_directory_path(ec);
        if (ec)
            return std::string();
        // The user id in the name keeps users apart in a shared temporary folder.
        folder = (temp / ("quorvant-" + std::to_string(geteuid()))).string();
    }
    return IsPrivateFolder(folder) ? folder : std::string();
}

std::string MessageChannel::SocketPath(const std::string& folder, const std::string& program,
                                       pid_t pid)
{
    return folder + "/" + program + "-" + std::to_string(pid) + ".sock";
}

std::string MessageChannel::ProgramName()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("program") : exe.filename().string();
}

std::string MessageChannel::FindSocket(pid_t pid, const std::string& folder)
{
    // A socket file can outlive its process, so finding the file alone proves nothing.
    if (!ProcessSpawner::IsAlive(pid))
        return std::string();
    const std::string dir = folder.empty() ? SocketFolder() : folder;
    if (dir.empty())
        return std::string();
    // The leading dash makes the whole number match: 23 does not find a name ending in -123.sock.
    const std::string suffix = "-" + std::to_string(pid) + ".sock";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_socket(ec))
            return it->path().string();
    }
    return std::string();
}

int MessageChannel::Connect(const std::string& socket, Clock::time_point deadline)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit with its terminating zero, which the copy below includes.
    if (socket.empty() || socket.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, socket.c_str(), socket.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
            return fd;
        // Saved at once, because later calls may change errno.
        int error = errno;
        if (error == EINTR)
            continue;
        // A listener whose queue is full: try again until the deadline.
        if (error == EAGAIN && Clock::now() < deadline) {
            // poll without descriptors is just a pause of 5 ms between attempts.
            poll(nullptr, 0, 5);
            continue;
        }
        if (error == EINPROGRESS) {
            socklen_t len = sizeof error;
            // Writable means only that the attempt has ended; SO_ERROR tells whether it succeeded.
            if (WaitFor(fd, POLLOUT, deadline) &&
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
                return fd;
        }
        ::close(fd);
        return -1;
    }
}

bool MessageChannel::ReadExact(int fd, void* data, size_t size, Clock::time_point deadline)
{
    char* p = static_cast<char*>(data);
    // A stream may deliver the data in pieces, so the loop goes on until size bytes have come, and
    // waits only when none are ready. A size of 0 succeeds at once; after a failure the buffer may
    // be partly filled.
    while (size > 0) {
        const ssize_t n = ::recv(fd, p, size, 0);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n == 0) {
            // The other side closed the connection before everything arrived.
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno != EAGAIN || !WaitFor(fd, POLLIN, deadline)) {
            return false;
        }
    }
    return true;
}

bool MessageChannel::WriteExact(int fd, const void* data, size_t size, Clock::time_point deadline)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n > 0) {
            p += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n == 0 || errno != EAGAIN || !WaitFor(fd, POLLOUT, deadline)) {
            return false;
        }
    }
    return true;
}

bool MessageChannel::QueryTitle(const std::string& socket, std::string& title, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    const int kind = KindTitle;
    int length = 0;
    const int fd = Exchange(socket, &kind, sizeof kind, length, deadline);
    if (fd < 0)
        return false;
    // The length comes from the other process, so it is checked before memory is allocated for it.
    bool ok = length >= 0 && static_cast<unsigned>(length) <= MaxTitleLength;
    if (ok) {
        std::string text(static_cast<size_t>(length), '\0');
        ok = ReadExact(fd, text.data(), text.size(), deadline);
        // The caller's title changes only once the whole text has arrived.
        if (ok)
            title = std::move(text);
    }
    ::close(fd);
    return ok;
}

int MessageChannel::Send(const std::string& socket, const WndMsg& message, Timeout timeout)
{
    // Kind and message are sent as raw memory in one block, so both programs must agree on the
    // layout of WndMsg.
    unsigned char request[sizeof(int) + sizeof(WndMsg)];
    const int kind = KindMessage;
    std::memcpy(request, &kind, sizeof kind);
    std::memcpy(request + sizeof kind, &message, sizeof message);
    int answer = -1;
    const int fd = Exchange(socket, request, sizeof request, answer, Clock::now() + timeout);
    if (fd < 0)
        return -1;
    ::close(fd);
    // An answer of -1 from the other process looks the same as a failed exchange.
    return answer;
}

} // namespace Quorvant
