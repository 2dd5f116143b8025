/*
 * Decides whether a start goes on or ends in favour of a running instance. The lock is asked for
 * before the processes are listed, and the peer is sought and messaged only when the list holds
 * exactly two ids.
 */
#include "common/SingleInstance.h"

#include "common/StartupLock.h"

#include "utility/MessageChannel.h"
#include "utility/ProcessMgr.h"
#include "utility/WndMsg.h"

#include <filesystem>
#include <unistd.h>

namespace Quorvant::Programs {

std::string SingleInstance::OwnProgramFile()
{
    // With the error code a link that cannot be read gives an empty path instead of an exception.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

SingleInstance::Decision SingleInstance::Decide(const IntegerList& processIds)
{
    return processIds.size() == 2 ? Decision::HandOver : Decision::StartInFull;
}

pid_t SingleInstance::OtherOf(const IntegerList& processIds, pid_t self)
{
    // With the ids 410 and 522 and self 522, this gives 410.
    for (unsigned i = 0; i < processIds.size(); ++i)
        if (processIds.at(static_cast<int>(i)) != self)
            return static_cast<pid_t>(processIds.at(static_cast<int>(i)));
    return 0;
}

SingleInstance::HandOverResult SingleInstance::HandOver(pid_t other, const std::string& title)
{
    // The socket is looked for before the window: without one the other process is still starting,
    // which must not be mistaken for a listening process that has no window of this title.
    if (MessageChannel::FindSocket(other).empty())
        return HandOverResult::OtherStarting;
    const PeerWindow window = ProcessMgr::GetProcessMainWnd(other, title);
    if (!window)
        return HandOverResult::NoWindow;
    WndMsg message;
    message.code = WndMsg::ShowYourself;
    return ProcessMgr::SendCopyMsg(window, message) == 0 ? HandOverResult::Sent : HandOverResult::NotAnswered;
}

bool SingleInstance::HandOverToRunning(StartupLock& lock, const std::string& programName,
                                       const std::string& programFile, const std::string& title,
                                       const std::function<void()>& counted)
{
    lock.Acquire(programName);
    const IntegerListPtr processes = ProcessMgr::IsProcessRun(programFile.empty() ? OwnProgramFile() : programFile);
    if (counted)
        counted();
    if (Decide(*processes) != Decision::HandOver)
        return false;
    if (HandOver(OtherOf(*processes, getpid()), title) == HandOverResult::OtherStarting)
        return false;
    // DocumentProgram::FinishExit releases the lock object on the way out; after this call that
    // release finds nothing to give back.
    lock.HoldUntilExit();
    return true;
}

} // namespace Quorvant::Programs
