// The time allowed and Stop bound every phase of a run: wall time of whole runs with generous
// bounds (speed figures are in the benchmarks). What a run cut short returns is still a valid
// layout, the copies it did not reach reported as not placed.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
#include "nesting/tests/NestShopParts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using TimeClock = std::chrono::steady_clock;

double TimeSince(TimeClock::time_point t)
{
    return std::chrono::duration<double>(TimeClock::now() - t).count();
}

NestSheet TimeShopSheet(int stock)
{
    NestSheet s;
    s.name = "3000x1500";
    s.width = 3000;
    s.height = 1500;
    s.stock = stock;
    return s;
}

// Asks the stop, waits for the run: it ends within a second, stopped, nothing rejected.
void StopWithinASecond(std::atomic<bool>& stop, std::thread& run, const NestResult& r)
{
    const TimeClock::time_point asked = TimeClock::now();
    stop = true;
    run.join();
    EXPECT_LT(TimeSince(asked), 1.0);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.rejected, 0);
}

// A star of `spikes` spikes (two vertices each): concave, so the no-fit polygon of two of them
// is an exact Minkowski sum, long to compute for many spikes.
NestPart TimeStar(const std::string& name, int spikes, double outer, double inner, int quantity)
{
    NestPart p;
    p.name = name;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double a = 3.14159265358979323846 * k / spikes;
        const double r = k % 2 == 0 ? outer : inner;
        p.outer.push_back({r * std::cos(a), r * std::sin(a)});
    }
    p.quantity = quantity;
    return p;
}

// The shop's 187 copies on its sheets, which take more than one sheet whatever the phases do.
void TimeShopSheets(std::vector<NestPart>& parts, std::vector<NestSheet>& sheets, NestSettings& s)
{
    NestShopMix mix;
    mix.sizeStep = 20;
    mix.sizes = 17;
    parts = NestShopParts(17, 11, mix);
    sheets = {TimeShopSheet(10)};
    s.partsInHoles = true;
    s.rotationStep = 90;
}

void ExpectAllOnSeveralSheets(const NestResult& r)
{
    EXPECT_FALSE(r.cutShort);
    EXPECT_EQ(r.UnplacedCount(), 0);
    EXPECT_GE(r.sheets.size(), 2u);
}

// Busy loops, as many as the engine has threads, for as long as it lives.
class TimeLoad {
public:
    explicit TimeLoad(int threads)
    {
        for (int k = 0; k < threads; ++k)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_quit.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~TimeLoad()
    {
        m_quit = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_quit{false};
    std::vector<std::thread> m_threads;
};

} // namespace

TEST(NestTime, TenThousandCopiesEndWithinTheTime)
{
    const std::vector<NestPart> parts = NestShopParts(20, 500);
    const std::vector<NestSheet> sheets{TimeShopSheet(40)};
    NestSettings s;
    s.timeLimitSeconds = 2;
    s.partDistance = 5;
    s.partsInHoles = true;
    s.threads = 4;
    const TimeClock::time_point start = TimeClock::now();
    const NestResult r = NestEngine(parts, sheets, s).Run();
    const double took = TimeSince(start);
    EXPECT_LT(took, 3.0);
    EXPECT_FALSE(r.stopped);
    // A machine that lays every copy within the time is as right as one that is cut short; what
    // was not laid is the time's, and said so.
    EXPECT_LT(r.UnplacedCount(), 10000);
    if (r.UnplacedCount() > 0) {
        EXPECT_TRUE(r.cutShort);
    }
    EXPECT_EQ(r.rejected, 0);
    // What was laid is checked as any layout.
    ExpectValidNest(parts, sheets, s, r, "ten thousand copies");
}

// Stop asked while the run is in each phase: the run ends within a second of it, and what it
// returns is a valid layout.
TEST(NestTime, StopEndsEveryPhaseWithinASecond)
{
    struct Phase {
        const char* name;
        std::function<void(std::vector<NestPart>&, std::vector<NestSheet>&, NestSettings&)> setUp;
        // Whether the result shows the run was in this phase when it stopped.
        std::function<void(const NestResult&)> expect;
        // For the compaction's phases: the seconds from the start to the stop.
        double stopAt = 2.0;
    };
    const std::vector<Phase> phases{
        {"first layout",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings&) {
             p = NestShopParts(20, 500);
             sh = {TimeShopSheet(40)};
         },
         [](const NestResult& r) {
             EXPECT_TRUE(r.cutShort);
             EXPECT_GT(r.UnplacedCount(), 0);
         }},
        {"first layout, parts inside cutouts, turns each 45 degrees",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             p = NestShopParts(40, 100);
             sh = {TimeShopSheet(40)};
             s.partsInHoles = true;
             s.rotationStep = 45;
         },
         [](const NestResult& r) { EXPECT_TRUE(r.cutShort); }},
        {"sheets with unusable regions, parts inside cutouts",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             p = NestShopParts(40, 50);
             NestSheet remnant = NestShopRemnant(30);
             for (int k = 0; k < 12; ++k)
                 remnant.unusable.push_back(NestShopDisk(25, 48, 150 + 230 * k, 300 + 25 * (k % 3)));
             sh = {remnant};
             s.partsInHoles = true;
             s.rotationStep = 45;
         },
         [](const NestResult& r) { EXPECT_TRUE(r.cutShort); }},
        {"search",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             p = NestShopParts(6, 6);
             sh = {TimeShopSheet(1)};
             s.populationSize = 8;
         },
         [](const NestResult& r) {
             EXPECT_FALSE(r.cutShort);
             EXPECT_EQ(r.UnplacedCount(), 0);
             EXPECT_GT(r.evaluations, 1);
         }},
        {"compaction",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             p = NestShopParts(6, 8);
             sh = {TimeShopSheet(1)};
             s.populationSize = 8;
             s.timeLimitSeconds = 4; // the search ends at 1.2 s, the stop comes at 2 s
         },
         [](const NestResult& r) {
             EXPECT_FALSE(r.cutShort);
             EXPECT_EQ(r.UnplacedCount(), 0);
             EXPECT_GT(r.compactionRounds, 0);
         }},
        {"compaction over several sheets, copies moved into earlier ones",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             // Copies of more than one sheet's area: the layout keeps two sheets or more.
             p = NestShopParts(6, 16);
             NestSheet small;
             small.name = "500x400";
             small.width = 500;
             small.height = 400;
             small.stock = 10;
             sh = {small};
             s.populationSize = 8;
             // The search ends at 3 s, the rounds that lay earlier sheets again at 4.5 s and
             // those over the joined sheets at 7 s at the latest, the stop comes at 9.5 s.
             s.timeLimitSeconds = 10;
         },
         [](const NestResult& r) {
             ExpectAllOnSeveralSheets(r);
             EXPECT_GT(r.compactionRounds, 0);
         },
         9.5},
        {"compaction, earlier sheets laid again",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             TimeShopSheets(p, sh, s);
             // The rounds from 6 s to 9 s, the stop at 8 s: room for a slow build (the
             // sanitizer's) to reach them.
             s.timeLimitSeconds = 20;
         },
         [](const NestResult& r) {
             ExpectAllOnSeveralSheets(r);
             EXPECT_GT(r.relayRounds, 0);
             EXPECT_EQ(r.joinedRounds, 0);
             EXPECT_EQ(r.compactionRounds, 0);
         },
         8.0},
        {"compaction, the last sheet's copies separated over the joined earlier sheets",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             TimeShopSheets(p, sh, s);
             // Apart and off the edges as in the shop's benchmark, where the rounds empty no
             // sheet (at distance 2 they may, and the compaction follows).
             s.partDistance = 5;
             s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = 10;
             // The rounds from 9 s to 14 s, the stop at 12 s: room for a slow build to reach
             // them.
             s.timeLimitSeconds = 20;
         },
         [](const NestResult& r) {
             ExpectAllOnSeveralSheets(r);
             EXPECT_GT(r.joinedRounds, 0);
             EXPECT_EQ(r.compactionRounds, 0);
         },
         12.0},
        {"grid nesting",
         [](std::vector<NestPart>& p, std::vector<NestSheet>& sh, NestSettings& s) {
             p = NestShopParts(40, 400);
             NestSheet remnant = NestShopRemnant(200);
             remnant.unusable = {NestShopDisk(60, 24, 700, 400)};
             sh = {remnant};
             s.gridOnly = true;
         },
         [](const NestResult&) {}},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        std::vector<NestPart> parts;
        std::vector<NestSheet> sheets;
        NestSettings s;
        s.timeLimitSeconds = 120;
        s.partDistance = 2;
        s.threads = 4;
        phase.setUp(parts, sheets, s);
        std::atomic<bool> stop{false};
        std::atomic<bool> laidOnce{false};
        NestResult r;
        const TimeClock::time_point start = TimeClock::now();
        std::thread run([&] {
            NestEngine engine(parts, sheets, s);
            r = engine.Run(&stop, [&](const NestResult&, double) { laidOnce = true; });
        });
        // The search phase begins once the first layout is reported, the compaction when the
        // search's share of the time is over.
        const bool search = std::string(phase.name) == "search";
        const bool compaction = std::string(phase.name).rfind("compaction", 0) == 0;
        while ((search || compaction) && !laidOnce && TimeSince(start) < 60)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (compaction)
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, phase.stopAt - TimeSince(start))));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(search ? 300 : 600));
        StopWithinASecond(stop, run, r);
        phase.expect(r);
        ExpectValidNest(parts, sheets, s, r, phase.name);
    }
}

// Parts of many vertices, whose no-fit polygons each take long, on a machine kept busy: Stop
// asked while polygons are being computed (in the first layout), or in the search after it,
// ends the run within a second, and the run returns the best layout it had reported, checked
// as any layout. The stars of the first layout have so many vertices that a sum of two of
// them not cut short at the stop would take longer than the second by itself; their first
// layout takes far longer than the two seconds before the stop (over 6 s on 13 cores), which
// leave even a crowded machine time to finish some of their polygons.
TEST(NestTime, StopWithExpensivePolygonsUnderLoad)
{
    struct Case {
        const char* name;
        int kinds, each, spikes; // the part of kind k has spikes + k % 5 spikes
        double rotationStep;
        bool afterFirstLayout; // the stop comes once the first layout is reported
        double stopAfter;      // seconds after the start, or after the first layout
    };
    const std::vector<Case> cases{
        {"in the first layout", 12, 6, 30, 90, false, 2.0},
        {"in the search", 3, 2, 14, 90, true, 0.5},
    };
    constexpr int threads = 4;
    TimeLoad load(threads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<NestPart> parts;
        for (int k = 0; k < c.kinds; ++k)
            parts.push_back(TimeStar("star" + std::to_string(k), c.spikes + k % 5, 60 + 7 * k, 25 + 3 * k, c.each));
        const std::vector<NestSheet> sheets{TimeShopSheet(4)};
        NestSettings s;
        s.timeLimitSeconds = 120;
        s.partDistance = 2;
        s.rotationStep = c.rotationStep;
        s.threads = threads;
        std::atomic<bool> stop{false};
        std::atomic<bool> laidOnce{false};
        std::mutex reportedMutex;
        NestResult reported, r;
        long computed = 0;
        const TimeClock::time_point start = TimeClock::now();
        std::thread run([&] {
            NestEngine engine(parts, sheets, s);
            r = engine.Run(&stop, [&](const NestResult& best, double) {
                std::lock_guard<std::mutex> lock(reportedMutex);
                reported = best;
                laidOnce = true;
            });
            computed = engine.NfpComputed();
        });
        while (c.afterFirstLayout && !laidOnce && TimeSince(start) < 60)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::duration<double>(c.stopAfter));
        StopWithinASecond(stop, run, r);
        EXPECT_GT(computed, 0);
        if (!c.afterFirstLayout) {
            EXPECT_TRUE(r.cutShort);
            EXPECT_GT(r.UnplacedCount(), 0);
        } else {
            EXPECT_FALSE(r.cutShort);
            EXPECT_EQ(r.UnplacedCount(), 0);
        }
        // What Run returns is the best layout it reported last.
        if (laidOnce) {
            ASSERT_EQ(r.sheets.size(), reported.sheets.size());
            for (size_t i = 0; i < r.sheets.size(); ++i) {
                ASSERT_EQ(r.sheets[i].placements.size(), reported.sheets[i].placements.size());
                for (size_t k = 0; k < r.sheets[i].placements.size(); ++k) {
                    const NestPlacement& a = r.sheets[i].placements[k];
                    const NestPlacement& b = reported.sheets[i].placements[k];
                    EXPECT_TRUE(a.part == b.part && a.angle == b.angle && a.x == b.x && a.y == b.y)
                        << "sheet " << i << ", copy " << k;
                }
            }
        }
        ExpectValidNest(parts, sheets, s, r, c.name);
    }
}
