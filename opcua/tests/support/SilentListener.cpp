/*
 * Opens loopback sockets that listen without accepting, and closes the one that a SilentListener
 * owns.
 */
#include "SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Quorvant::Testing {

int ListenOnLoopback(int& port)
{
    port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The address asks for port 0, so the kernel picks a free one at bind, and only getsockname
    // afterwards can tell which.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        port = ntohs(a.sin_port);
        return fd;
    }
    if (fd >= 0)
        ::close(fd);
    return -1;
}

SilentListener::SilentListener()
{
    m_fd = ListenOnLoopback(m_port);
}

SilentListener::~SilentListener()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace Quorvant::Testing
