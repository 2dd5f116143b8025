#pragma once
// The backup reminder of the main program's exit: whether the databases and the event log are
// due for a backup, and which question asks for it.
//   - a stamp of NoBackupDate (none recorded) is replaced by now, which is stored;
//   - the databases are due when the whole days from the stamp to now reach the interval;
//   - the log is due when its whole megabytes (bytes >> 20) reach the limit.
#include <cstdint>

namespace Quorvant {

class BackupReminder {
public:
    static constexpr int BothQuestion = 21063;
    static constexpr int DatabaseQuestion = 21064;
    static constexpr int LogQuestion = 21065;

    struct Result {
        int question = 0;       // one of the three, 0 for none
        int64_t stamp = 0;      // the stamp the days were counted from
        bool storeStamp = false; // the stamp is now and must be stored
    };

    static Result Evaluate(int64_t stamp, int64_t now, int intervalDays, uint64_t logBytes, int limitMegabytes);
};

} // namespace Quorvant
