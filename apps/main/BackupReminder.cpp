/*
 * Turns the times and sizes its caller passes in into a decision, and leaves storing the stamp and
 * asking to that caller.
 */
#include "main/BackupReminder.h"

#include "basedata/LogMgr.h"
#include "utility/DateHelper.h"

namespace Quorvant {

BackupReminder::Result BackupReminder::Evaluate(int64_t stamp, int64_t now, int intervalDays, uint64_t logBytes,
                                                int limitMegabytes)
{
    Result result;
    result.stamp = stamp;
    if (stamp == LogMgr::NoBackupDate) {
        result.stamp = now;
        result.storeStamp = true;
    }
    const bool databaseDue = DateHelper::GetIntervalDay(result.stamp, now) >= intervalDays;
    // The shift drops the part megabyte: with a limit of 50, 52428799 bytes give 49 and are not
    // due.
    const bool logDue = static_cast<int64_t>(logBytes >> 20) >= limitMegabytes;
    if (databaseDue && logDue)
        result.question = BothQuestion;
    else if (databaseDue)
        result.question = DatabaseQuestion;
    else if (logDue)
        result.question = LogQuestion;
    return result;
}

} // namespace Quorvant
