/*
 * Finds processes through /proc and reaches their windows through message sockets. RunProcess
 * spawns a child, leaves its reaping to a detached thread and polls until the child's socket
 * answers a title query. GetProcessMainWnd makes the same query once and stores its result in a
 * process-wide record, guarded by a mutex, which LastMainWnd reads.
 */
#include "utility/ProcessMgr.h"

#include "utility/DebugWarner.h"
#include "utility/MessageChannel.h"
#include "utility/ProcessSpawner.h"

#include <csignal>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <thread>

namespace Quorvant {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::mutex g_mainWndLock;
PeerWindow g_mainWnd;

// The pids of /proc, in its order.
template <class Visit>
void ForEachProcess(Visit visit)
{
    std::error_code ec;
    // The error_code forms end the walk on a failure instead of throwing.
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            visit(static_cast<pid_t>(std::stol(name)), it->path());
    }
}

} // namespace

IntegerListPtr ProcessMgr::IsProcessRun(const std::string& programPath)
{
    IntegerListPtr ids(new IntegerList);
    std::error_code ec;
    // The exe links in /proc hold resolved paths, so the given path is resolved too. One that
    // cannot be resolved gives the empty list.
    const fs::path program = fs::canonical(programPath, ec);
    if (ec)
        return ids;
    ForEachProcess([&](pid_t pid, const fs::path& dir) {
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(dir / "exe", linkError);
        // A process that has ended meanwhile, or whose link may not be read, is passed over.
        if (!linkError && exe == program)
            ids->AddInt(pid);
    });
    return ids;
}

int ProcessMgr::RunProcess(const std::string& programPath, std::chrono::milliseconds timeout)
{
    const pid_t pid = ProcessSpawner::Spawn({programPath});
    if (pid < 0)
        return -1;
    ProcessSpawner::Detach(pid);
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::string socket = MessageChannel::FindSocket(pid);
        std::string title;
        // Finding a socket is not enough: the program counts as listening once it has answered a
        // query.
        if (!socket.empty() && MessageChannel::QueryTitle(socket, title, QueryTimeout))
            return pid;
        if (!ProcessSpawner::IsAlive(pid))
            return -1;
        if (Clock::now() >= deadline)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ProcessMgr::KillProcess(int processId)
{
    // Zero and negative ids are refused because kill would take them for process groups, and -1
    // for every process it may signal.
    if (processId <= 0 || kill(processId, SIGKILL) != 0)
        return 0;
    // Our children are reaped by the thread that RunProcess left; another process's end shows
    // as its zombie state.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (ProcessSpawner::IsAlive(processId) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A child of ours that no thread reaps is reaped here.
    waitpid(processId, nullptr, WNOHANG);
    return 1;
}

PeerWindow ProcessMgr::GetProcessMainWnd(int processId, const std::string& title,
                                         std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> lock(g_mainWndLock);
    // Cleared before the search, so a failed one leaves LastMainWnd empty and not with an older
    // window.
    g_mainWnd = PeerWindow();
    const std::string socket = MessageChannel::FindSocket(processId);
    std::string shown;
    if (!socket.empty() && MessageChannel::QueryTitle(socket, shown, timeout) &&
        shown.find(title) != std::string::npos)
        g_mainWnd = PeerWindow{processId, socket};
    return g_mainWnd;
}

PeerWindow ProcessMgr::LastMainWnd()
{
    std::lock_guard<std::mutex> lock(g_mainWndLock);
    return g_mainWnd;
}

int ProcessMgr::SendCopyMsg(const PeerWindow& window, const WndMsg& message,
                            std::chrono::milliseconds timeout)
{
    // An empty window gives -1 without a send, and that -1 brings up the box as well.
    const int answer = window ? MessageChannel::Send(window.socket, message, timeout) : -1;
    if (answer != 0 && answer != 1)
        DebugWarner::Warn(254632);
    return answer;
}

} // namespace Quorvant
