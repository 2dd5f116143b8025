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
    EXPECT_TRUE(r.cutShort);
    EXPECT_GT(r.UnplacedCount(), 0);
    EXPECT_LT(r.UnplacedCount(), 10000);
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
             p = NestShopParts(6, 8);
             NestSheet small;
             small.name = "500x400";
             small.width = 500;
             small.height = 400;
             small.stock = 10;
             sh = {small};
             s.populationSize = 8;
             s.timeLimitSeconds = 4;
         },
         [](const NestResult& r) {
             EXPECT_FALSE(r.cutShort);
             EXPECT_EQ(r.UnplacedCount(), 0);
             EXPECT_GE(r.sheets.size(), 2u);
             EXPECT_GT(r.compactionRounds, 0);
         }},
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
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, 2.0 - TimeSince(start))));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(search ? 300 : 600));
        const TimeClock::time_point asked = TimeClock::now();
        stop = true;
        run.join();
        EXPECT_LT(TimeSince(asked), 1.0);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.rejected, 0);
        phase.expect(r);
        ExpectValidNest(parts, sheets, s, r, phase.name);
    }
}
