// Cancel points: nothing without a check on the thread; with one, Check() throws soon after it
// says so, on that thread only, and a nested check gives way to the outer one again.
#include "utility/CancelPoint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Quorvant;

namespace {

// Calls Check() until it throws or the bound passes; true when it threw.
bool ThrowsWithin(std::chrono::milliseconds bound)
{
    auto const end = std::chrono::steady_clock::now() + bound;
    try {
        while (std::chrono::steady_clock::now() < end)
            CancelPoint::Check();
    } catch (WorkCancelled const&) {
        return true;
    }
    return false;
}

} // namespace

TEST(CancelPoint, ThrowsOnlyWhereAndOnceItsCheckSaysSo)
{
    EXPECT_FALSE(ThrowsWithin(std::chrono::milliseconds(20)));
    EXPECT_FALSE(CancelPoint::Cancelled());

    std::atomic<bool> cancelled{false};
    ScopedCancelCheck const outer([&] { return cancelled.load(); });
    EXPECT_FALSE(ThrowsWithin(std::chrono::milliseconds(20)));
    cancelled = true;
    EXPECT_TRUE(CancelPoint::Cancelled());
    EXPECT_TRUE(ThrowsWithin(std::chrono::milliseconds(100)));

    // Another thread has no check of its own.
    bool otherThrew = true;
    std::thread([&] { otherThrew = ThrowsWithin(std::chrono::milliseconds(20)); }).join();
    EXPECT_FALSE(otherThrew);

    {
        ScopedCancelCheck const inner([] { return false; });
        EXPECT_FALSE(ThrowsWithin(std::chrono::milliseconds(20)));
    }
    EXPECT_TRUE(ThrowsWithin(std::chrono::milliseconds(100))) << "the outer check is back";
}
