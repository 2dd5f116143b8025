// The benchmark's strip instances laid out and checked like every other result: run with
// QV_NEST_INSTANCE naming an instance in the benchmark's text form (scripts/bench-nesting
// writes them to build/release/nesting-instances); skipped without it.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"

#include "../../bench/NestStripInstance.h"

#include <cstdlib>

using namespace Quorvant;
using namespace Quorvant::Testing;

TEST(NestStripInstance, LaidOutWithoutOverlap)
{
    const char* file = std::getenv("QV_NEST_INSTANCE");
    if (!file)
        GTEST_SKIP() << "QV_NEST_INSTANCE names no instance";
    NestStripInstance inst;
    ASSERT_TRUE(ReadNestStripInstance(file, inst)) << file;
    std::vector<NestPart> parts;
    for (const NestStripItem& it : inst.items) {
        NestPart p;
        p.name = inst.name + "#" + std::to_string(parts.size());
        for (const auto& q : it.points)
            p.outer.push_back({q.first, q.second});
        p.quantity = it.demand;
        p.rotations = it.angles;
        parts.push_back(p);
    }
    NestSheet strip;
    strip.width = inst.AmpleLength();
    strip.height = inst.height;
    NestSettings s;
    s.timeLimitSeconds = 60;
    s.maxGenerations = 3;
    s.threads = 4;
    const NestResult r = NestEngine(parts, {strip}, s).Run();
    ExpectValidNest(parts, {strip}, s, r, inst.name);
    EXPECT_EQ(r.UnplacedCount(), 0);
}
