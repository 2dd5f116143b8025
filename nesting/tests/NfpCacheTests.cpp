// The engine's no-fit polygon cache shared by threads: each polygon is computed once, however
// many threads ask for it at the same moment, and at the limit a thread waiting for another's
// computation stops waiting and the computing one stops computing; and the depth of a position
// in a polygon, the compaction's measure of overlap. Many-vertex concave outlines make each
// computation long enough
// for the threads to meet on it.
#include "nesting/NfpCache.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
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
        long computed; // the reverse of a pair is its mirror, not computed
    };
    const std::vector<Case> cases{
        {"one pair, eight threads", 8, {{0, 1}}, 1},
        {"three pairs, six threads, each in its own order", 6, {{0, 1}, {1, 2}, {2, 0}}, 3},
        {"a pair and its reverse: one polygon and its mirror", 4, {{0, 2}, {2, 0}}, 1},
        {"the reverse alone: the pair's polygon computed for its mirror", 4, {{2, 1}}, 1},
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
        EXPECT_EQ(cache.Computed(), c.computed);
        for (size_t k = 0; k < c.pairs.size(); ++k) {
            const auto& [f, m] = c.pairs[k];
            // A reverse pair (the higher id fixed) is the pair's mirror: the pair's area.
            const int lo = std::min(f, m), hi = std::max(f, m);
            const Paths alone = NoFitPolygon(shapes[size_t(lo)], shapes[size_t(hi)]);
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

// The compaction's overlap measure against Boost.Geometry: at seeded random positions around
// no-fit polygons (concave, and with a hole where the moving shape fits a cutout; of few edges
// and of many, square and long and flat, millions of units across and a few dozen), at their
// vertices, on their edges, one unit beside the vertices and a few units off the edges, the
// depth is 0 outside and on the boundary and the distance to the nearest ring (at least one
// unit) inside. The reverse order's polygon is the pair's turned by 180 degrees: the same holds
// for it, its depth is the pair's at the negated position, and it is that of the reverse pair's
// sum computed as such within the rounding of the two sums.
TEST(NfpCache, DepthIsTheDistanceToTheBoundaryInsideAndNothingElsewhere)
{
    namespace bg = boost::geometry;
    using Pt = bg::model::d2::point_xy<double>;
    using Ring = bg::model::ring<Pt, true, false>;
    using Line = bg::model::linestring<Pt>;
    auto square = [](cInt x0, cInt y0, cInt x1, cInt y1, bool clockwise) {
        Path p{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (clockwise)
            std::reverse(p.begin(), p.end());
        return p;
    };
    // A long flat comb of `teeth` teeth: many edges in few rows of the polygon's grid.
    auto comb = [](int teeth, cInt w = 20000, cInt h = 40000, cInt t = 60000) {
        const cInt length = 2 * w * teeth;
        Path p{{0, 0}, {length, 0}, {length, h}};
        for (int k = teeth - 1; k >= 0; --k) {
            const cInt x = 2 * w * k;
            p.insert(p.end(), {{x + w, h}, {x + w, h + t}, {x, h + t}, {x, h}});
        }
        return p;
    };
    auto shifted = [](Paths paths, cInt dx, cInt dy) {
        for (Path& p : paths)
            for (IntPoint& q : p) {
                q.X += dx;
                q.Y += dy;
            }
        return paths;
    };
    Path cutout = CacheStar(40, 600000, 600000)[0];
    std::reverse(cutout.begin(), cutout.end());
    struct Case {
        const char* name;
        Paths fixed, moving;
    };
    const std::vector<Case> cases{
        {"a comb and a square", Paths{comb(30)}, Paths{square(0, 0, 30000, 30000, false)}},
        {"a disk of many edges and a star that fits its round cutout",
         Paths{CacheStar(48, 1000000, 1000000)[0], cutout}, CacheStar(6, 150000, 80000)},
        {"two stars", CacheStar(9, 1000000, 350000), CacheStar(7, 600000, 250000)},
        {"a star around a square", CacheStar(5, 900000, 300000), Paths{square(0, 0, 150000, 90000, false)}},
        // A comb a few units high: cells of a few units, rows of parts of a few heights each,
        // the teeth beyond a cell crossing every height of its rows.
        {"a comb of a few units and a square", Paths{comb(60, 2, 3, 8)}, Paths{square(0, 0, 2, 2, false)}},
        {"a frame and a square that fits its cutout",
         Paths{square(0, 0, 1000000, 1000000, false), square(200000, 200000, 800000, 800000, true)},
         Paths{square(0, 0, 100000, 100000, false)}},
        // Far from the origin: the index's offsets from the polygon's corner.
        {"two stars far from the origin", shifted(CacheStar(9, 1000000, 350000), 1500000000, -1200000000),
         CacheStar(7, 600000, 250000)},
        // Wider than the offsets reach: the depth over the paths.
        {"a frame wider than 2^31 and a square that fits its cutout",
         Paths{square(0, 0, 3000000000, 3000000000, false), square(600000000, 600000000, 2400000000, 2400000000, true)},
         Paths{square(0, 0, 300000000, 300000000, false)}},
    };
    // The positions a polygon is asked at: seeded ones over its box and a tenth beyond, its
    // vertices, its edges' middles, one unit beside the vertices and a few units off the edges.
    const auto positions = [](const NfpCache::Entry& e) {
        std::vector<IntPoint> at;
        std::mt19937_64 rng(7);
        const IBox& b = e.box;
        const cInt mx = (b.x1 - b.x0) / 10, my = (b.y1 - b.y0) / 10;
        std::uniform_int_distribution<cInt> ux(b.x0 - mx, b.x1 + mx), uy(b.y0 - my, b.y1 + my);
        for (int k = 0; k < 3000; ++k)
            at.emplace_back(ux(rng), uy(rng));
        for (const Path& p : e.paths)
            for (size_t i = 0; i < p.size(); ++i) {
                const IntPoint& q = p[i];
                const IntPoint& r = p[(i + 1) % p.size()];
                at.push_back(q);
                if ((q.X + r.X) % 2 == 0 && (q.Y + r.Y) % 2 == 0)
                    at.emplace_back((q.X + r.X) / 2, (q.Y + r.Y) / 2);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        at.emplace_back(q.X + dx, q.Y + dy);
                // A few units off the edge's middle either way, where a position stops being
                // near the boundary for the index (and its depth a few units at most).
                const double ex = double(r.X - q.X), ey = double(r.Y - q.Y), length = std::hypot(ex, ey);
                if (length > 0)
                    for (const double off : {-6.0, -4.0, -3.2, -2.5, 2.5, 3.2, 4.0, 6.0})
                        at.emplace_back(static_cast<cInt>(std::llround(0.5 * double(q.X + r.X) - off * ey / length)),
                                        static_cast<cInt>(std::llround(0.5 * double(q.Y + r.Y) + off * ex / length)));
            }
        return at;
    };
    // The depth Boost.Geometry gives over the rings at the position, and whether it lies on one.
    struct Reference {
        std::vector<Ring> rings;
        std::vector<Line> lines;
        explicit Reference(const Paths& paths)
        {
            for (const Path& p : paths) {
                Ring r;
                Line l;
                for (const IntPoint& q : p) {
                    r.push_back(Pt(double(q.X), double(q.Y)));
                    l.push_back(Pt(double(q.X), double(q.Y)));
                }
                l.push_back(l.front());
                bg::correct(r);
                rings.push_back(r);
                lines.push_back(l);
            }
        }
        double Depth(const IntPoint& q, bool& onBoundary) const
        {
            const Pt pt(double(q.X), double(q.Y));
            int within = 0;
            onBoundary = false;
            double nearest = std::numeric_limits<double>::infinity();
            for (size_t r = 0; r < rings.size(); ++r) {
                const bool in = bg::within(pt, rings[r]);
                within += in ? 1 : 0;
                onBoundary = onBoundary || (!in && bg::covered_by(pt, rings[r]));
                nearest = std::min(nearest, bg::distance(pt, lines[r]));
            }
            return !onBoundary && within % 2 == 1 ? std::max(1.0, nearest) : 0.0;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NfpCache cache;
        const NfpCache::Entry* e = cache.Get(0, c.fixed, 1, c.moving);
        ASSERT_NE(e, nullptr);
        // The reverse order: the mirror of the pair's polygon, its paths negated, its depth that
        // of the pair's polygon at the negated position.
        const NfpCache::Entry* mirror = cache.Get(1, c.moving, 0, c.fixed);
        ASSERT_NE(mirror, nullptr);
        EXPECT_EQ(cache.Computed(), 1);
        ASSERT_EQ(mirror->paths.size(), e->paths.size());
        for (size_t r = 0; r < e->paths.size(); ++r) {
            ASSERT_EQ(mirror->paths[r].size(), e->paths[r].size());
            for (size_t k = 0; k < e->paths[r].size(); ++k) {
                ASSERT_EQ(mirror->paths[r][k].X, -e->paths[r][k].X) << "ring " << r << ", vertex " << k;
                ASSERT_EQ(mirror->paths[r][k].Y, -e->paths[r][k].Y) << "ring " << r << ", vertex " << k;
            }
        }
        for (const NfpCache::Entry* asked : {e, mirror}) {
            SCOPED_TRACE(asked == e ? "the pair's polygon" : "its mirror");
            const Reference reference(asked->paths);
            if (std::string(c.name).find("cutout") != std::string::npos) {
                EXPECT_GE(reference.rings.size(), 2u) << "no hole in the polygon";
            }
            int inside = 0, boundary = 0;
            for (const IntPoint& q : positions(*asked)) {
                bool onBoundary = false;
                const double want = reference.Depth(q, onBoundary);
                inside += want > 0 ? 1 : 0;
                boundary += onBoundary ? 1 : 0;
                const double got = NfpDepth(*asked, q.X, q.Y);
                ASSERT_NEAR(got, want, 1e-6 * std::max(1.0, want)) << "at " << q.X << ", " << q.Y;
                // Asked only whether it reaches a depth: the depth itself, or a value from that
                // depth up to the true one (never more, never short of what was asked).
                for (const double enough : {0.5, 2.0, 0.25 * want, 0.9 * want, want, 1.5 * want + 3.0}) {
                    const double bounded = NfpDepth(*asked, q.X, q.Y, enough);
                    if (bounded != got) {
                        EXPECT_GE(bounded, enough) << "at " << q.X << ", " << q.Y;
                        EXPECT_LE(bounded, got) << "at " << q.X << ", " << q.Y;
                    }
                }
                if (asked == mirror) {
                    ASSERT_EQ(got, NfpDepth(*e, -q.X, -q.Y)) << "at " << q.X << ", " << q.Y;
                }
            }
            EXPECT_GT(inside, 100);
            EXPECT_GT(boundary, 10);
        }
        // Against the reverse order's polygon computed as such: the same depth within the
        // grid's rounding of the two sums (a unit or two near the boundary).
        const Reference computed(NoFitPolygon(c.moving, c.fixed));
        for (const IntPoint& q : positions(*mirror)) {
            bool onBoundary = false;
            ASSERT_NEAR(NfpDepth(*mirror, q.X, q.Y), computed.Depth(q, onBoundary), 3.0) << "at " << q.X << ", " << q.Y;
        }
    }
}
