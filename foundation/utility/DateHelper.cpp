#include "utility/DateHelper.h"

#include "utility/QvOleException.h"

#include <cctype>
#include <climits>
#include <limits>
#include <ctime>

namespace Quorvant {

namespace {

std::string Format(int64_t t, const char* format)
{
    if (t < 0 || t > static_cast<int64_t>(std::numeric_limits<time_t>::max()))
        throw QvOleException(E_INVALIDARG);
    const time_t tt = static_cast<time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm))
        throw QvOleException(E_INVALIDARG);
    char buf[128];
    const size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

// Reads one integer as the scan conversion %d does: blanks skipped, an optional sign and the
// digits. A value beyond the int range is no field value (false), like a missing one.
bool ScanInt(const char*& s, int& value)
{
    while (std::isspace(static_cast<unsigned char>(*s)))
        ++s;
    const char* p = s;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        v = v * 10 + (*p - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    s = p;
    return true;
}

// Reads the six numbers of "%d-%d-%d %d:%d:%d"; false when one of them is missing.
bool ScanStamp(const std::string& text, int (&f)[6])
{
    static const char separators[] = {'-', '-', ' ', ':', ':'};
    const char* s = text.c_str();
    for (int k = 0; k < 6; ++k) {
        if (k > 0) {
            const char sep = separators[k - 1];
            if (sep == ' ') {
                while (std::isspace(static_cast<unsigned char>(*s)))
                    ++s;
            } else if (*s++ != sep) {
                return false;
            }
        }
        if (!ScanInt(s, f[k]))
            return false;
    }
    return true;
}

} // namespace

int64_t DateHelper::GetTickCount()
{
    // The clock of the millisecond stamps: std::time reads a coarser one, which may still
    // give the second before one that a millisecond stamp taken just before already shows.
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec);
}

int64_t DateHelper::GetCurrentTime_Millisecond()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string DateHelper::GetStrFromTimeStamp(int64_t t)
{
    return Format(t, "%Y-%m-%d %H:%M:%S");
}

std::string DateHelper::GetStrFromTimeStampA(int64_t t)
{
    return Format(t, "%Y-%m-%d");
}

int64_t DateHelper::GetTimeStampFromStr(const std::string& text)
{
    int f[6] = {0, 0, 0, 0, 0, 0};
    if (!ScanStamp(text, f))
        throw QvOleException(E_FAIL);
    const int year = f[0], month = f[1], day = f[2], hour = f[3], minute = f[4], second = f[5];
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        throw QvOleException(E_FAIL);
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    const time_t t = std::mktime(&tm);
    if (t == static_cast<time_t>(-1))
        throw QvOleException(E_INVALIDARG);
    return static_cast<int64_t>(t);
}

int64_t DateHelper::GetIntervalDay(int64_t t1, int64_t t2)
{
    return t2 / 86400 - t1 / 86400;
}

} // namespace Quorvant
