/*
 * Serves stamps from the system clock or, while g_frozen is set, from one atomic millisecond value
 * shared by the whole process.
 */
#include "basedata/DataClock.h"

#include "utility/DateHelper.h"

#include <atomic>

namespace Quorvant {

namespace {
std::atomic<bool> g_frozen{false};
std::atomic<int64_t> g_frozenMs{0};
} // namespace

int64_t DataClock::Now_Millisecond()
{
    return g_frozen.load() ? g_frozenMs.load() : DateHelper::GetCurrentTime_Millisecond();
}

int64_t DataClock::Now_Second()
{
    return g_frozen.load() ? g_frozenMs.load() / 1000 : DateHelper::GetTickCount();
}

void DataClock::Freeze(int64_t milliseconds)
{
    // The time is stored before the flag, so a thread that sees this call's flag also sees its
    // time.
    g_frozenMs.store(milliseconds);
    g_frozen.store(true);
}

void DataClock::Advance(int64_t milliseconds)
{
    g_frozenMs.fetch_add(milliseconds);
}

void DataClock::Release()
{
    g_frozen.store(false);
}

bool DataClock::IsFrozen()
{
    return g_frozen.load();
}

} // namespace Quorvant
