#pragma once
#include "utility/IntegerList.h"
#include "utility/WndMsg.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace Quorvant {

// A running program's main window as another program reaches it: its process and the socket
// on which it listens. Empty (false) when nothing was found.
struct PeerWindow {
    pid_t pid = 0;
    std::string socket;

    explicit operator bool() const { return pid > 0 && !socket.empty(); }
};

// Finds, starts and ends the processes of a program file, finds a program's main window by
// its title and sends it a WndMsg. Every wait is bounded.
class ProcessMgr {
public:
    static constexpr std::chrono::milliseconds StartTimeout{30000};
    static constexpr std::chrono::milliseconds QueryTimeout{2000};
    static constexpr std::chrono::milliseconds SendTimeout{10000};

    // The ids of every running process whose program file is the given one (compared as
    // canonical paths, with case), in the order of /proc; an empty list when there is none.
    static IntegerListPtr IsProcessRun(const std::string& programPath);
    // Starts the program with the argument vector {path} and no inherited descriptors, and
    // waits until it listens for messages, at most timeout; its pid, or -1 when it cannot be
    // started or ends before listening. A program that does not listen within the bound keeps
    // running and its pid is returned.
    static int RunProcess(const std::string& programPath, std::chrono::milliseconds timeout = StartTimeout);
    // Ends the process with SIGKILL (its exit code cannot be chosen) and waits until it is
    // gone; 0 when it cannot be signalled, else 1.
    static int KillProcess(int processId);
    // The main window of the process when its title contains the text (with case); empty
    // otherwise. The result is also kept as the last window found.
    static PeerWindow GetProcessMainWnd(int processId, const std::string& title,
                                        std::chrono::milliseconds timeout = QueryTimeout);
    static PeerWindow LastMainWnd();
    // Sends the record and returns the receiver's answer, or -1 when it cannot be reached or
    // does not answer within the bound. An answer other than 0 or 1 shows box 254632.
    static int SendCopyMsg(const PeerWindow& window, const WndMsg& message,
                           std::chrono::milliseconds timeout = SendTimeout);
};

} // namespace Quorvant
