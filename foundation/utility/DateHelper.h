#pragma once
#include <cstdint>
#include <string>

namespace Quorvant {

// Current time, second stamps as local-time texts and back, and whole days between stamps.
// Create and modify times of stored objects are second stamps (GetTickCount); modification
// stamps of data objects are millisecond stamps (GetCurrentTime_Millisecond).
class DateHelper {
public:
    // Seconds since 1970-01-01 00:00 UTC (not a tick count, in spite of the name).
    static int64_t GetTickCount();
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t GetCurrentTime_Millisecond();

    // "%Y-%m-%d %H:%M:%S" of the local time of t. Throws QvOleException (E_INVALIDARG) for a
    // negative stamp or one that the C library cannot convert.
    static std::string GetStrFromTimeStamp(int64_t t);
    // "%Y-%m-%d" of the local date of t; throws as GetStrFromTimeStamp.
    static std::string GetStrFromTimeStampA(int64_t t);
    // Reads "year-month-day hour:minute:second" of local time. Throws QvOleException with
    // E_FAIL when a field is out of range (year at least 1900) or missing, and with
    // E_INVALIDARG when the time cannot be converted. A day past the month's end rolls over
    // into the next month (2024-02-30 is 1 March).
    static int64_t GetTimeStampFromStr(const std::string& text);

    // t2 / 86400 - t1 / 86400, each quotient truncated: the day boundaries are UTC midnights.
    static int64_t GetIntervalDay(int64_t t1, int64_t t2);
};

} // namespace Quorvant
