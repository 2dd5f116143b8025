#pragma once
// The single-instance rule of the main and knowledge-base programs. A start hands over to a
// running instance only when exactly two processes run its program file (itself and one
// other); with one, or with three and more, it starts in full.
//
// Handing over finds the other process's main window by its title and sends it ShowYourself.
// Counted under the start-up lock (StartupLock), the other process has no listening window
// only while it is itself waiting for that lock, behind this start: then this start goes on in
// full, and the other one hands over to it once it counts.
#include "utility/IntegerList.h"

#include <functional>
#include <string>
#include <sys/types.h>

namespace Quorvant::Programs {

class StartupLock;

class SingleInstance {
public:
    enum class Decision { StartInFull, HandOver };
    enum class HandOverResult {
        Sent,          // the other instance got ShowYourself: this start ends
        NotAnswered,   // its window was found but did not take the record: this start ends
        NoWindow,      // it listens under another title: this start ends
        OtherStarting, // it does not listen yet: this start goes on in full
    };

    // The full path of this process's program file (what IsProcessRun compares).
    static std::string OwnProgramFile();
    // Exactly two ids: HandOver.
    static Decision Decide(const IntegerList& processIds);
    // The id in the list that is not self; 0 when there is none.
    static pid_t OtherOf(const IntegerList& processIds, pid_t self);
    // Finds the other's main window by title and sends it ShowYourself.
    static HandOverResult HandOver(pid_t other, const std::string& title);

    // The whole rule of a start: takes the start-up lock of the program name, counts the
    // processes of the program file (this process's own when empty; counted() runs then) and
    // hands over when the rule says so. True when this start ends: the lock then stays held
    // until the process ends. False: the lock is held, to be given back once the program's
    // main window listens.
    static bool HandOverToRunning(StartupLock& lock, const std::string& programName,
                                  const std::string& programFile, const std::string& title,
                                  const std::function<void()>& counted = {});
};

} // namespace Quorvant::Programs
