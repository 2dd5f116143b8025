// The engine's no-fit polygon cache shared by threads: each polygon is computed once, however
// many threads ask for it at the same moment, and at the limit a thread waiting for another's
// computation stops waiting and the computing one stops computing. Many-vertex concave outlines make each computation long enough
// for the threads to meet on it.
#include "nesting/NfpCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using namespace Quorvant::NestInternal;

namespace {

// A star of `points` spikes (two vertices each) of the given radii, counter-clockwise.
Paths CacheStar(int points, double outer, double inner)
{
    Path ring;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = 3.14159265358979323846 * k / points;
        const double r = k % 2 == 0 ? outer : inner;
        ring.emplace_back(static_cast<cInt>(std::llround(r * std::cos(a))), static_cast<cInt>(std::llround(r * std::sin(a))));
    }
    return Paths{ring};
}

// Releases every thread at once.
class CacheStartLine {
public:
    explicit CacheStartLine(int threads) : m_left(threads) {}
    void Arrive()
    {
        --m_left;
        while (m_left.load() > 0)
            std::this_thread::yield();
    }

private:
    std::atomic<int> m_left;
};

} // namespace

TEST(NfpCache, EachPairComputedOnceWhateverTheThreadsAskingForIt)
{
    const std::vector<Paths> shapes{CacheStar(16, 1000000, 400000), CacheStar(14, 700000, 300000),
                                    CacheStar(12, 500000, 150000)};
    struct Case {
        const char* name;
        int threads;
        std::vector<std::pair<int, int>> pairs; // fixed, moving; every thread asks for all of them
    };
    const std::vector<Case> cases{
        {"one pair, eight threads", 8, {{0, 1}}},
        {"three pairs, six threads, each in its own order", 6, {{0, 1}, {1, 2}, {2, 0}}},
        {"a pair and its reverse are two polygons", 4, {{0, 2}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NfpCache cache;
        CacheStartLine line(c.threads);
        // Per thread, per pair (by its index in the case).
        std::vector<std::vector<const NfpCache::Entry*>> got(static_cast<size_t>(c.threads),
                                                            std::vector<const NfpCache::Entry*>(c.pairs.size()));
        std::vector<std::thread> threads;
        for (int t = 0; t < c.threads; ++t)
            threads.emplace_back([&, t] {
                line.Arrive();
                for (size_t n = 0; n < c.pairs.size(); ++n) {
                    const size_t k = (n + static_cast<size_t>(t)) % c.pairs.size();
                    const auto& [f, m] = c.pairs[k];
                    got[static_cast<size_t>(t)][k] = cache.Get(f, shapes[size_t(f)], m, shapes[size_t(m)]);
                }
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(cache.Computed(), static_cast<long>(c.pairs.size()));
        for (size_t k = 0; k < c.pairs.size(); ++k) {
            const auto& [f, m] = c.pairs[k];
            const Paths alone = NoFitPolygon(shapes[size_t(f)], shapes[size_t(m)]);
            for (int t = 0; t < c.threads; ++t) {
                const NfpCache::Entry* e = got[static_cast<size_t>(t)][k];
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e, got[0][k]) << "thread " << t << ", pair " << k;
                EXPECT_NEAR(AreaOf(e->paths), AreaOf(alone), 1e-9 * AreaOf(alone));
            }
        }
        EXPECT_TRUE(cache.Has(c.pairs[0].first, c.pairs[0].second));
    }
}

// At the limit every thread asking for a polygon gives up (and says so by nullptr): one that
// waits for another's computation at once, and the computing one at its next look at the
// limit, inside the sum. A polygon cut short leaves nothing behind: the next one to ask once
// the limit is lifted computes it whole. The limit itself holds the computing thread inside
// the sum until the waiter waits, so that the order does not depend on the speed: that
// thread's first look at the limit comes before it begins the polygon, its second one inside
// the sum.
TEST(NfpCache, AtTheLimitTheWaitAndTheComputationEnd)
{
    const Paths fixed = CacheStar(24, 1000000, 400000), moving = CacheStar(22, 700000, 300000);
    NfpCache cache;
    std::atomic<bool> limit{false}, inSum{false}, release{false};
    std::atomic<std::thread::id> computingId{};
    int computingLooks = 0; // by the computing thread alone
    cache.SetLimit([&] {
        if (std::this_thread::get_id() == computingId.load() && ++computingLooks == 2) {
            inSum = true;
            while (!release)
                std::this_thread::yield();
        }
        return limit.load();
    });
    const NfpCache::Entry* computed = nullptr;
    std::atomic<bool> computingDone{false};
    std::thread computing([&] {
        computingId = std::this_thread::get_id();
        computed = cache.Get(0, fixed, 1, moving);
        computingDone = true;
    });
    while (!inSum)
        std::this_thread::yield();
    EXPECT_TRUE(cache.Has(0, 1));
    const NfpCache::Entry* waited = nullptr;
    std::thread waiter([&] { waited = cache.Get(0, fixed, 1, moving); });
    while (cache.Waits() == 0)
        std::this_thread::yield();
    limit = true;
    waiter.join();
    EXPECT_EQ(waited, nullptr);
    EXPECT_FALSE(computingDone.load()) << "the waiter ended only with the computation";
    release = true;
    computing.join();
    EXPECT_EQ(computed, nullptr) << "the computation went on past the limit";
    EXPECT_EQ(cache.Computed(), 0);
    EXPECT_FALSE(cache.Has(0, 1)) << "a polygon cut short left its slot";
    // At the limit no new polygon is begun.
    EXPECT_EQ(cache.Get(1, moving, 0, fixed), nullptr);
    EXPECT_FALSE(cache.Has(1, 0));
    limit = false;
    const NfpCache::Entry* after = cache.Get(0, fixed, 1, moving);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(cache.Computed(), 1);
    const Paths whole = NoFitPolygon(fixed, moving);
    EXPECT_NEAR(AreaOf(after->paths), AreaOf(whole), 1e-9 * AreaOf(whole));
}
