// The backup reminder as a function of the stamp, the time, the interval, the log size and the
// limit.
#include "main/BackupReminder.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

constexpr int64_t Day = 86400;
// Sitting 3600 s past a day boundary lets the table tell whole days from elapsed time: the stamp
// 19999 * Day + 86399 is only 3601 s older, yet counts as one day.
constexpr int64_t Now = 20000 * Day + 3600; // an hour into a day
constexpr uint64_t MB = 1u << 20;

struct Case {
    // Streamed into each failure, since the suite is instantiated without a name generator and its
    // tests are named by index only.
    const char* what;
    int64_t stamp;
    int interval;
    uint64_t logBytes;
    // In whole MB, compared with logBytes rounded down; the interval is in days.
    int limit;
    int question;
};

class BackupReminderTable : public ::testing::TestWithParam<Case> {};

TEST_P(BackupReminderTable, AsksTheQuestionOfWhatIsDue)
{
    const Case& c = GetParam();
    const BackupReminder::Result result = BackupReminder::Evaluate(c.stamp, Now, c.interval, c.logBytes, c.limit);
    EXPECT_EQ(result.question, c.question) << c.what;
    // Holds for rows with a usable stamp only; a row with 999999 would fail here, so that value
    // has its own test below.
    EXPECT_FALSE(result.storeStamp) << c.what;
    EXPECT_EQ(result.stamp, c.stamp) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupReminderTable, ::testing::Values(
    Case{"neither", Now - 6 * Day, 7, 9 * MB, 10, 0},
    Case{"the databases only, the interval reached", Now - 7 * Day, 7, 9 * MB, 10, BackupReminder::DatabaseQuestion},
    Case{"the log only, the limit reached", Now - 6 * Day, 7, 10 * MB, 10, BackupReminder::LogQuestion},
    Case{"both", Now - 30 * Day, 7, 50 * MB, 10, BackupReminder::BothQuestion},
    Case{"whole days: late yesterday is one day", 19999 * Day + 86399, 1, 0, 10, BackupReminder::DatabaseQuestion},
    Case{"whole days: early today is none", 20000 * Day, 1, 0, 10, 0},
    Case{"interval 0: due at every exit", Now, 0, 0, 10, BackupReminder::DatabaseQuestion},
    Case{"interval -1: due at every exit", Now, -1, 0, 10, BackupReminder::DatabaseQuestion},
    Case{"1,048,575 bytes are 0 MB", Now, 7, MB - 1, 1, 0},
    Case{"1,048,576 bytes are 1 MB", Now, 7, MB, 1, BackupReminder::LogQuestion},
    Case{"limit 0: the log is due at every exit", Now, 7, 0, 0, BackupReminder::LogQuestion}));

TEST(BackupReminder, WithoutAStampNowIsStoredAndTheDatabasesAreNotDue)
{
    // Taken as an ordinary time, 999999 falls on day 11, 19989 days before Now and far beyond the
    // interval of 7, so question 0 shows that it is not counted as an age.
    const BackupReminder::Result result = BackupReminder::Evaluate(999999, Now, 7, 0, 10);
    EXPECT_TRUE(result.storeStamp);
    EXPECT_EQ(result.stamp, Now);
    EXPECT_EQ(result.question, 0);
    EXPECT_EQ(BackupReminder::Evaluate(999999, Now, 0, 0, 10).question, BackupReminder::DatabaseQuestion)
        << "interval 0 is due even on the first exit";
}

} // namespace
} // namespace Quorvant
