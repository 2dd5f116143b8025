#include "utility/DateHelper.h"
#include "utility/QvOleException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace Quorvant;

namespace {

// Runs a test under a POSIX TZ rule, so that no time-zone database is needed.
class TimeZone : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        m_hadTz = old != nullptr;
        if (old)
            m_oldTz = old;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

HRESULT CodeOf(const std::string& text)
{
    try {
        DateHelper::GetTimeStampFromStr(text);
    } catch (const QvOleException& e) {
        return e.GetCode();
    }
    return S_OK;
}

TEST_P(TimeZone, TextsRoundTrip)
{
    const int64_t t = DateHelper::GetTimeStampFromStr("2024-03-05 07:08:09");
    EXPECT_EQ(DateHelper::GetStrFromTimeStamp(t), "2024-03-05 07:08:09");
    EXPECT_EQ(DateHelper::GetStrFromTimeStampA(t), "2024-03-05");
    // Summer time is decided by the library (the day is in summer time under the CET rule).
    const int64_t summer = DateHelper::GetTimeStampFromStr("2024-07-01 12:00:00");
    EXPECT_EQ(DateHelper::GetStrFromTimeStamp(summer), "2024-07-01 12:00:00");
    // A day past the month's end rolls over.
    EXPECT_EQ(DateHelper::GetTimeStampFromStr("2024-02-30 10:00:00"),
              DateHelper::GetTimeStampFromStr("2024-03-01 10:00:00"));
    EXPECT_EQ(DateHelper::GetStrFromTimeStamp(DateHelper::GetTimeStampFromStr("2024-04-31 00:00:00")),
              "2024-05-01 00:00:00");
}

TEST_P(TimeZone, BadTextsThrow)
{
    const std::pair<const char*, HRESULT> cases[] = {
        {"1899-12-31 00:00:00", E_FAIL},
        {"2024-13-01 00:00:00", E_FAIL},
        {"2024-00-01 00:00:00", E_FAIL},
        {"2024-01-32 00:00:00", E_FAIL},
        {"2024-01-01 24:00:00", E_FAIL},
        {"2024-01-01 00:60:00", E_FAIL},
        {"2024-01-01 00:00:60", E_FAIL},
        {"2024-01-01", E_FAIL},          // not all six numbers
        {"", E_FAIL},
        {"2024/01/01 00:00:00", E_FAIL},
        {"99999999999-01-01 00:00:00", E_FAIL}, // beyond int: not a year
        {"2024-01-01 00:00:00", S_OK},
        {" 2024-1-1  0:0:0 trailing", S_OK},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(CodeOf(text), code) << text;

    for (int64_t bad : {int64_t(-1), INT64_MAX}) {
        try {
            DateHelper::GetStrFromTimeStamp(bad);
            ADD_FAILURE() << bad;
        } catch (const QvOleException& e) {
            EXPECT_EQ(e.GetCode(), E_INVALIDARG);
        }
        EXPECT_THROW(DateHelper::GetStrFromTimeStampA(bad), QvOleException);
    }
}

TEST_P(TimeZone, IntervalDaysCountUtcMidnightsWhateverTheZone)
{
    EXPECT_EQ(DateHelper::GetIntervalDay(86399, 86400), 1);
    EXPECT_EQ(DateHelper::GetIntervalDay(0, 86399), 0);
    // Local midnight of 3 January under CET is 23:00 UTC of 2 January: one UTC day around it.
    EXPECT_EQ(DateHelper::GetIntervalDay(86400 + 82800 - 1, 86400 + 82800 + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(DateHelper, TimeZone, ::testing::Values("UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"));

TEST(DateHelper, IntervalDaysCountUtcMidnights)
{
    EXPECT_EQ(DateHelper::GetIntervalDay(86399, 86400), 1);
    EXPECT_EQ(DateHelper::GetIntervalDay(0, 86399), 0);
    EXPECT_EQ(DateHelper::GetIntervalDay(86400 * 3, 0), -3);
    EXPECT_EQ(DateHelper::GetIntervalDay(-1, 0), 0); // truncation toward zero
}

TEST(DateHelper, ClocksAgree)
{
    const int64_t before = DateHelper::GetTickCount();
    const int64_t ms = DateHelper::GetCurrentTime_Millisecond();
    const int64_t after = DateHelper::GetTickCount();
    EXPECT_GE(ms / 1000, before);
    EXPECT_LE(ms / 1000, after);
    EXPECT_GT(before, 1700000000); // seconds, not ticks
}

} // namespace
