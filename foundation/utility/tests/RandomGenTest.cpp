/*
 * Compares a process-wide random generator, word for word, with the standard library's 64-bit
 * Mersenne Twister. The generator's state is shared by all the tests here, so a test that predicts
 * values first seeds it and a local reference engine alike, then draws from both in step. Further
 * tests cover the first draw without a seed, the ranges of the real-valued draws, concurrent use
 * and the named mutex that guards the draws.
 */
#include "utility/NamedMutex.h"
#include "utility/RandomGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <random>
#include <thread>
#include <vector>

namespace Quorvant {
// Reads the raw 64-bit outputs, which the public draws only give in part.
struct RandomGenProbe {
    static uint64_t Next() { return RandomGen::genrand64_int64(); }
};
} // namespace Quorvant

using namespace Quorvant;
using namespace std::chrono_literals;

TEST(RandomGen, EqualsTheStandardEngineAcrossRegenerations)
{
    for (const uint64_t seed : {uint64_t{5489}, uint64_t{0}, uint64_t{1}, uint64_t{0xFFFFFFFFFFFFFFFFULL},
             uint64_t{1700000000}}) {
        RandomGen::Initialize(seed);
        std::mt19937_64 reference(seed);
        // 312 words per regeneration: 1000 draws cross three of them.
        for (int i = 0; i < 1000; ++i) {
            const uint64_t expected = reference();
            // Alternating the two calls shows that they feed on one stream: each takes exactly one
            // word, and the 63-bit form drops its lowest bit.
            if (i % 2 == 0) {
                ASSERT_EQ(RandomGenProbe::Next(), expected) << "seed " << seed << " draw " << i;
            } else {
                ASSERT_EQ(RandomGen::genrand64_int63(), expected >> 1) << "seed " << seed << " draw " << i;
            }
        }
    }
}

TEST(RandomGen, TenThousandthOutputOfTheDefaultSeed)
{
    RandomGen::Initialize(RandomGen::DefaultSeed);
    // Counting from 1 discards 9999 outputs, so the next one is the ten thousandth, for which the
    // C++ standard gives this value.
    for (int i = 1; i < 10000; ++i)
        RandomGenProbe::Next();
    EXPECT_EQ(RandomGenProbe::Next(), 9981545732273789042ULL);
}

TEST(RandomGenDeathTest, FirstDrawWithoutInitializeUsesTheDefaultSeed)
{
    // "threadsafe" runs the statement in a freshly started copy of this program, in which
    // nothing has seeded the generator yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports its result through the exit code, 0 when both draws match the
    // reference.
    EXPECT_EXIT(
        {
            std::mt19937_64 reference(RandomGen::DefaultSeed);
            const bool first = RandomGen::genrand64_int63() == reference() >> 1;
            const bool second = RandomGenProbe::Next() == reference();
            std::exit(first && second ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomGen, RealsStayInTheirRanges)
{
    // Besides both ends of the range and the lone top bit, 2047 sets just the low 11 bits, the
    // part of a 64-bit word that exceeds the 53-bit precision of a double.
    const uint64_t extremes[] = {0, ~uint64_t{0}, uint64_t{1} << 63, (uint64_t{1} << 11) - 1};
    for (const uint64_t x : extremes) {
        const double r1 = RandomGen::Real1FromBits(x);
        const double r2 = RandomGen::Real2FromBits(x);
        const double r3 = RandomGen::Real3FromBits(x);
        EXPECT_GE(r1, 0.0);
        EXPECT_LE(r1, 1.0);
        EXPECT_GE(r2, 0.0);
        EXPECT_LT(r2, 1.0);
        EXPECT_GT(r3, 0.0);
        EXPECT_LT(r3, 1.0);
    }
    EXPECT_EQ(RandomGen::Real1FromBits(0), 0.0);
    EXPECT_EQ(RandomGen::Real1FromBits(~uint64_t{0}), 1.0);
    // 1 - 2^-53 is the largest double below 1, so even the highest input keeps the upper end open.
    EXPECT_EQ(RandomGen::Real2FromBits(~uint64_t{0}), 1.0 - 0x1p-53);

    RandomGen::Initialize(42);
    std::mt19937_64 reference(42);
    // The order of these three lines matters, because each draw uses up one word and the reference
    // must advance with it.
    EXPECT_EQ(RandomGen::genrand64_real1(), RandomGen::Real1FromBits(reference()));
    EXPECT_EQ(RandomGen::genrand64_real2(), RandomGen::Real2FromBits(reference()));
    EXPECT_EQ(RandomGen::genrand64_real3(), RandomGen::Real3FromBits(reference()));
}

TEST(RandomGen, ConcurrentDrawsGiveExactlyTheSequentialOutputs)
{
    constexpr int threads = 8;
    constexpr int perThread = 5000; // crosses many regenerations
    RandomGen::Initialize(20240305);
    std::vector<std::vector<uint64_t>> drawn(threads);
    std::vector<std::thread> workers;
    // Each thread fills its own vector, and the outer vector has its full size beforehand, so the
    // workers need no lock for their results.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&drawn, t] {
            drawn[t].reserve(perThread);
            for (int i = 0; i < perThread; ++i)
                drawn[t].push_back(RandomGen::genrand64_int63());
        });
    for (auto& w : workers)
        w.join();

    std::vector<uint64_t> all;
    for (const auto& d : drawn)
        all.insert(all.end(), d.begin(), d.end());
    std::mt19937_64 reference(20240305);
    std::vector<uint64_t> expected(all.size());
    for (auto& e : expected)
        e = reference() >> 1;
    // Which thread gets which word varies from run to run, so both sides are sorted before
    // comparing. A word lost or handed out twice among the 40000 draws would still show up as a
    // difference.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](uint64_t v) { return v >> 63; }));
}

TEST(RandomGen, TheProgressDataMutexExcludesDraws)
{
    std::recursive_timed_mutex& m = NamedMutex::Get("PROGRESS_DATA_MUTEX");
    // The name, the constant and the generator must all lead to the same mutex object, or holding
    // one would not block the others.
    EXPECT_EQ(&m, &RandomGen::Mutex());
    EXPECT_EQ(&m, &NamedMutex::Get(NamedMutex::ProgressData));
    EXPECT_NE(&m, &NamedMutex::Get("ANOTHER_MUTEX"));

    RandomGen::Initialize(7);
    std::unique_lock<std::recursive_timed_mutex> held(m);
    // The holder draws without deadlock: the mutex is recursive.
    std::mt19937_64 reference(7);
    EXPECT_EQ(RandomGen::genrand64_int63(), reference() >> 1);

    // The async policy forces a second thread. A deferred call would run on this thread, which
    // already owns the recursive mutex and would not be held up.
    auto other = std::async(std::launch::async, [] { return RandomGen::genrand64_int63(); });
    // A timeout is the expected outcome here: the draw is still waiting for the mutex.
    EXPECT_EQ(other.wait_for(200ms), std::future_status::timeout) << "a draw went past the held mutex";
    // The mutex must be released before the result is fetched, since the other thread cannot
    // finish until then.
    held.unlock();
    ASSERT_EQ(other.wait_for(10s), std::future_status::ready);
    // The blocked thread took nothing from the stream while it waited, so it receives the second
    // word of seed 7.
    EXPECT_EQ(other.get(), reference() >> 1);
}

TEST(RandomGen, MixedSeedsDiffer)
{
    // Called within the same second, as two programs started together would.
    const uint64_t a = RandomGen::MixedSeed();
    const uint64_t b = RandomGen::MixedSeed();
    // The clock in seconds alone would give both calls the same seed, so something else must enter
    // the mix.
    EXPECT_NE(a, b);
    RandomGen::Initialize(a);
    const uint64_t first = RandomGen::genrand64_int63();
    RandomGen::Initialize(b);
    EXPECT_NE(RandomGen::genrand64_int63(), first);
    RandomGen::UnInitialize();
    RandomGen::genrand64_int63(); // still works after release
}
