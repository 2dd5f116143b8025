/*
 * Moves bytes over a non-blocking TCP socket. Send and ReceiveExact try the system call first and
 * wait in poll only when it would block, then try again until the full size is done. The
 * descriptor is the only state, with -1 for no connection. A drop closes it here, but a time-out
 * in Send or ReceiveExact leaves it open with a transfer possibly half done, so the caller must
 * close it.
 */
#include "opcua/UaTcpTransport.h"

#include "opcua/UaError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Quorvant {

namespace {

// The cast drops fractions, so one is added to keep poll from waking early: 5.7 ms left becomes 6.
// Past the deadline the result is 0, with which poll looks once without waiting. The cap keeps the
// value within an int.
int MillisecondsLeft(UaTcpTransport::Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - UaTcpTransport::Clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30));
}

// Lets Send tell a lost connection from other socket errors.
bool IsDrop(int err)
{
    return err == ECONNRESET || err == EPIPE || err == ECONNABORTED || err == ENOTCONN || err == ESHUTDOWN;
}

} // namespace

// True also when poll reports an error or hang-up, so it promises only that the next call will not
// block; that call or SO_ERROR gives the outcome.
bool UaTcpTransport::WaitFor(short events, Clock::time_point deadline) const
{
    for (;;) {
        pollfd p{m_fd, events, 0};
        const int rc = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (rc > 0)
            return true;
        if (rc == 0)
            return false;
        // After a signal the loop computes the time left anew, so interruptions do not lengthen
        // the wait.
        if (errno != EINTR)
            throw UaError(UaError::Kind::Dropped, std::string("poll failed: ") + std::strerror(errno));
    }
}

void UaTcpTransport::Connect(const std::string& host, uint16_t port, Clock::time_point deadline)
{
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list); rc != 0)
        throw UaError(UaError::Kind::Network, "cannot resolve " + host + ": " + gai_strerror(rc));
    std::string lastError = "no address";
    bool timedOut = false;
    // A connected socket stays in m_fd and ends the loop; a failed one is closed, which sets -1
    // and lets the next address have its turn.
    for (addrinfo* a = list; a && m_fd < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        // Stored before connecting because WaitFor polls m_fd and Close releases it.
        m_fd = fd;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            if (!WaitFor(POLLOUT, deadline)) {
                timedOut = true;
                lastError = "timed out";
                Close();
                // The addresses share one deadline, so no time is left for the others.
                break;
            }
            // A refused connect makes the socket writable too; only SO_ERROR tells it from
            // success.
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
            // Puts the result where the failure branch below reads it.
            errno = err;
        }
        if (rc != 0) {
            lastError = std::strerror(errno);
            Close();
        }
    }
    ::freeaddrinfo(list);
    if (m_fd < 0) {
        const std::string what = "cannot connect to " + host + ":" + service + ": " + lastError;
        throw UaError(timedOut ? UaError::Kind::Timeout : UaError::Kind::Network, what);
    }
}

void UaTcpTransport::Send(const uint8_t* data, size_t size, Clock::time_point deadline)
{
    if (m_fd < 0)
        throw UaError(UaError::Kind::Dropped, "not connected");
    while (size > 0) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(POLLOUT, deadline))
                throw UaError(UaError::Kind::Timeout, "the peer took no data within the time-out");
            continue;
        }
        // Saved first, since closing the socket may change errno.
        const int err = errno;
        Close();
        throw UaError(IsDrop(err) ? UaError::Kind::Dropped : UaError::Kind::Network,
            std::string("connection dropped while sending: ") + std::strerror(err));
    }
}

// Fills the whole range or throws. A size of 0 returns at once, as for a chunk that is only its
// header.
void UaTcpTransport::ReceiveExact(uint8_t* data, size_t size, Clock::time_point deadline)
{
    if (m_fd < 0)
        throw UaError(UaError::Kind::Dropped, "not connected");
    while (size > 0) {
        const ssize_t n = ::recv(m_fd, data, size, 0);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        // As size is above 0 here, a result of 0 can only mean the end of the stream.
        if (n == 0) {
            Close();
            throw UaError(UaError::Kind::Dropped, "the peer closed the connection");
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(POLLIN, deadline))
                throw UaError(UaError::Kind::Timeout, "no answer within the time-out");
            continue;
        }
        const int err = errno;
        Close();
        throw UaError(UaError::Kind::Dropped, std::string("connection dropped: ") + std::strerror(err));
    }
}

void UaTcpTransport::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Makes a second Close harmless; the old number may by then belong to another descriptor.
        m_fd = -1;
    }
}

} // namespace Quorvant
