// The single-instance rule as a table over process lists, the start-up lock between two
// holders, and a hand-over to a process that does not listen yet.
#include "common/SingleInstance.h"
#include "common/StartupLock.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace Quorvant {
namespace {

using Programs::SingleInstance;
using namespace std::chrono_literals;

IntegerList ListOf(std::initializer_list<int64_t> ids)
{
    IntegerList list;
    for (int64_t id : ids)
        list.AddInt(id);
    return list;
}

// Decide sees just the list, while OtherOf also gets the own id. With {100, 200} the result is
// HandOver to 200; with a third process it is StartInFull although OtherOf still names 200, so its
// answer alone does not mean a hand-over.
TEST(SingleInstance, HandsOverOnlyWhenExactlyTwoProcessesRun)
{
    struct Row {
        std::initializer_list<int64_t> ids;
        SingleInstance::Decision decision;
        pid_t other;
    };
    const pid_t self = 100;
    for (const Row& row : {Row{{}, SingleInstance::Decision::StartInFull, 0},
                           Row{{100}, SingleInstance::Decision::StartInFull, 0},
                           Row{{100, 200}, SingleInstance::Decision::HandOver, 200},
                           Row{{300, 100}, SingleInstance::Decision::HandOver, 300},
                           Row{{100, 200, 300}, SingleInstance::Decision::StartInFull, 200}}) {
        const IntegerList list = ListOf(row.ids);
        EXPECT_EQ(SingleInstance::Decide(list), row.decision) << list.size() << " processes";
        // The other process is found by value, not by place: {300, 100} gives 300, and a list with
        // only the own id gives 0.
        EXPECT_EQ(SingleInstance::OtherOf(list, self), row.other) << list.size() << " processes";
    }
}

TEST(SingleInstance, AProcessThatDoesNotListenIsStillStarting)
{
    // This test process listens nowhere.
    EXPECT_EQ(SingleInstance::HandOver(getpid(), "Quorvant"), SingleInstance::HandOverResult::OtherStarting);
}

TEST(StartupLock, ASecondHolderWaitsWithABoundUntilTheFirstGivesItBack)
{
    Testing::TempDir dir;
    // Two lock objects in one process stand for two programs, so the lock has to exclude between
    // objects too.
    Programs::StartupLock first, second;
    ASSERT_TRUE(first.Acquire("QvApp", 1s, dir.Path().string()));
    // Taken before the call, so the time measured covers the whole wait of 200 ms.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Acquire("QvApp", 200ms, dir.Path().string())) << "the wait is bounded";
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    first.Release();
    EXPECT_TRUE(second.Acquire("QvApp", 1s, dir.Path().string()));
    EXPECT_TRUE(first.Acquire("Other", 1s, dir.Path().string())) << "each program file has a lock of its own";
    // A directory that does not exist makes Acquire fail rather than succeed without a lock.
    EXPECT_FALSE(Programs::StartupLock().Acquire("QvApp", 0ms, (dir.Path() / "missing").string()));
}

} // namespace
} // namespace Quorvant
