#pragma once
#include "utility/WndMsg.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Quorvant {

// The socket on which a running program hears the other programs (see MessageChannel):
// "<program file name>-<pid>.sock" in the socket folder. It answers title queries with the
// program's main-window title, and hands each accepted record to the program's handler
// through the dispatcher, which queues it onto the UI thread; every record gets the answer 0
// at once (a handler that the dispatcher queues sees the record after the answer).
//
// Only a peer of this user is heard (SO_PEERCRED); another user's connection is closed
// without an answer. Only ShowYourself, and ShowAndAct with one of its three arguments, reach
// the handler; any other record is answered 0 and goes no further. The socket is removed when
// the listener stops or goes.
class MessageListener {
public:
    using Handler = std::function<void(const WndMsg&)>;
    // Runs the task on the program's UI thread (wxTheApp->CallAfter, for instance). Without
    // one the handler runs on the listener's thread.
    using Dispatcher = std::function<void(std::function<void()>)>;

    MessageListener() = default;
    ~MessageListener();
    MessageListener(const MessageListener&) = delete;
    MessageListener& operator=(const MessageListener&) = delete;

    // Binds the socket (in the socket folder, or the given folder) and starts listening;
    // false when the folder is not usable or the socket cannot be bound. Sockets that dead
    // processes left in the folder are removed.
    bool Start(const std::string& title, Handler handler, Dispatcher dispatcher = {},
               const std::string& folder = std::string());
    void Stop();
    bool IsListening() const { return m_fd >= 0; }
    const std::string& SocketPath() const { return m_path; }

    void SetTitle(const std::string& title);
    std::string Title() const;

    // True for the records that are handed on.
    static bool Accepts(const WndMsg& message);

    // How long a connection may take to deliver its request.
    static constexpr std::chrono::milliseconds ConnectionTimeout{2000};

private:
    void Run();
    void Serve(int fd);

    mutable std::mutex m_lock;
    std::string m_title;
    Handler m_handler;
    Dispatcher m_dispatcher;
    std::string m_path;
    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace Quorvant
