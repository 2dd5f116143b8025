#pragma once
#include "utility/WndMsg.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace Quorvant {

// The exchange between running programs over Unix-domain sockets. Every program listens on
// "<program file name>-<pid>.sock" in the socket folder (see MessageListener). A connection
// carries one exchange: the client writes a 4-byte kind; for KindMessage the 520-byte record
// follows. The listener answers a title query with a 4-byte length and the UTF-8 title, and a
// message with a 4-byte int. Integers are in the machine's byte order (both ends run here).
class MessageChannel {
public:
    static constexpr int KindTitle = 1;
    static constexpr int KindMessage = 2;
    // The longest title a client accepts.
    static constexpr unsigned MaxTitleLength = 65536;

    using Timeout = std::chrono::milliseconds;

    // The folder of the sockets, mode 0700 and owned by this user: "quorvant" in
    // $XDG_RUNTIME_DIR, or, with that unset, "quorvant-<uid>" in the temporary folder. It is
    // made when missing; empty when it cannot be made or is not private (another owner, a
    // link, open to others).
    static std::string SocketFolder();
    // "<folder>/<program>-<pid>.sock".
    static std::string SocketPath(const std::string& folder, const std::string& program, pid_t pid);
    // The file name of this process's program file.
    static std::string ProgramName();
    // The socket of a running process in the folder (the socket folder when empty); empty when
    // there is none or the process is gone (sockets left by dead processes are ignored).
    static std::string FindSocket(pid_t pid, const std::string& folder = std::string());

    // The title that the listener on the socket reports; false when it does not answer in time.
    static bool QueryTitle(const std::string& socket, std::string& title, Timeout timeout);
    // Sends the record and returns the answer; -1 when the peer cannot be reached or does not
    // answer in time.
    static int Send(const std::string& socket, const WndMsg& message, Timeout timeout);

    // Connects to the socket (non-blocking until the deadline); -1 on failure.
    static int Connect(const std::string& socket, std::chrono::steady_clock::time_point deadline);
    // Reads or writes exactly size bytes before the deadline; false on failure, end of data
    // or time-out.
    static bool ReadExact(int fd, void* data, size_t size,
                          std::chrono::steady_clock::time_point deadline);
    static bool WriteExact(int fd, const void* data, size_t size,
                           std::chrono::steady_clock::time_point deadline);
};

} // namespace Quorvant
