/*
 * Serves small requests on a Unix-domain socket from one background thread, which polls the
 * listening socket together with a wake pipe and handles one client at a time. Start fills in the
 * handler, dispatcher, path and descriptors before it creates the thread, which can therefore read
 * them without a lock. The title may change while the thread runs, so it is guarded by m_lock.
 * Stop wakes the thread through the pipe and joins it before it closes anything.
 */
#include "utility/MessageListener.h"

#include "utility/MessageChannel.h"
#include "utility/ProcessSpawner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// Removes the sockets whose process has ended.
void RemoveStaleSockets(const std::string& folder)
{
    std::error_code ec;
    // Errors land in ec instead of being thrown, so an unreadable folder merely ends the cleanup.
    // An error from the loop body is overwritten by increment before the condition tests it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto dash = name.rfind('-');
        if (dash == std::string::npos || !it->is_socket(ec) || name.size() < 6 ||
            name.compare(name.size() - 5, 5, ".sock") != 0)
            continue;
        // The last dash is used because program names may contain dashes. For "editor-42.sock" the
        // size is 14 and the dash is at 6, so 14 - 6 - 6 = 2 characters from position 7 give "42".
        const std::string digits = name.substr(dash + 1, name.size() - dash - 6);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (!ProcessSpawner::IsAlive(static_cast<pid_t>(std::stol(digits))))
            fs::remove(it->path(), ec);
    }
}

} // namespace

MessageListener::~MessageListener()
{
    Stop();
}

bool MessageListener::Start(const std::string& title, Handler handler, Dispatcher dispatcher,
                            const std::string& folder)
{
    // A running listener is ended first, so a failed restart leaves none listening.
    Stop();
    const std::string dir = folder.empty() ? MessageChannel::SocketFolder() : folder;
    if (dir.empty())
        return false;
    RemoveStaleSockets(dir);
    const std::string path = MessageChannel::SocketPath(dir, MessageChannel::ProgramName(), getpid());

    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The terminating zero must fit too: with Linux's 108-byte sun_path, 107 characters is the
    // longest path accepted.
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(path.c_str());
    // bind refuses a path that exists, hence the unlink before it. The pipe is made last, so a
    // failure here leaves no pipe ends to close.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 16) != 0 || pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_title = title;
    }
    m_handler = std::move(handler);
    m_dispatcher = std::move(dispatcher);
    m_path = path;
    m_fd = fd;
    m_thread = std::thread(&MessageListener::Run, this);
    return true;
}

void MessageListener::Stop()
{
    // Makes repeated calls harmless, as when the destructor follows an explicit Stop.
    if (m_fd < 0)
        return;
    const char wake = 1;
    while (::write(m_wake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    // The thread polls these descriptors until it returns, so they are closed only after the join.
    // A thread cannot join itself, so Stop must not run on the listener's thread.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_fd = -1;
    m_wake[0] = m_wake[1] = -1;
    ::unlink(m_path.c_str());
    m_path.clear();
}

void MessageListener::SetTitle(const std::string& title)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_title = title;
}

std::string MessageListener::Title() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_title;
}

bool MessageListener::Accepts(const WndMsg& message)
{
    if (message.code == WndMsg::ShowYourself)
        return true;
    return message.code == WndMsg::ShowAndAct && message.argument >= WndMsg::OpenMachineLib &&
           message.argument <= WndMsg::OpenMaterialLib;
}

void MessageListener::Run()
{
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Tested before the socket, so a stop request wins over a waiting client.
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            continue;
        Serve(client);
        ::close(client);
    }
}

void MessageListener::Serve(int fd)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid())
        return;

    // One deadline covers the whole exchange: if the kind takes 1500 ms to arrive, 500 ms remain
    // for the rest.
    const auto deadline = std::chrono::steady_clock::now() + ConnectionTimeout;
    int kind = 0;
    if (!MessageChannel::ReadExact(fd, &kind, sizeof kind, deadline))
        return;
    if (kind == MessageChannel::KindTitle) {
        // Working on a copy keeps the length and the bytes consistent if SetTitle runs meanwhile,
        // and holds no lock during the writes.
        const std::string title = Title();
        const int size = static_cast<int>(title.size());
        if (MessageChannel::WriteExact(fd, &size, sizeof size, deadline))
            MessageChannel::WriteExact(fd, title.data(), title.size(), deadline);
        return;
    }
    if (kind != MessageChannel::KindMessage)
        return;
    WndMsg message;
    if (!MessageChannel::ReadExact(fd, &message, sizeof message, deadline))
        return;
    // A handler without a dispatcher runs before the answer, as within the sender's call; a
    // queued one after it, so that what the record asks for happens once the call has returned.
    const bool accepted = Accepts(message) && m_handler;
    if (accepted && !m_dispatcher)
        m_handler(message);
    const int answer = 0;
    MessageChannel::WriteExact(fd, &answer, sizeof answer, deadline);
    // The task owns copies of the handler and the record, since it may run after this call has
    // returned.
    if (accepted && m_dispatcher)
        m_dispatcher([handler = m_handler, message] { handler(message); });
}

} // namespace Quorvant
