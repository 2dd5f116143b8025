// The benchmark's strip instances laid out and checked like every other result: the small one
// kept among the tests' fixtures (tests/fixtures/nesting) always, by a short bounded run; with
// QV_NEST_INSTANCE naming an instance in the benchmark's text form, or QV_NEST_INSTANCES naming
// a folder of them (scripts/bench-nesting writes them to build/release/nesting-instances), those
// as well.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
#include "testsupport/TestPaths.h"

#include "../../bench/NestStripInstance.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

void StripLaidOut(const std::string& file, int generations)
{
    SCOPED_TRACE(file);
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
    s.maxGenerations = generations;
    s.threads = 4;
    const NestResult r = NestEngine(parts, {strip}, s).Run();
    ExpectValidNest(parts, {strip}, s, r, inst.name);
    EXPECT_EQ(r.UnplacedCount(), 0);
    EXPECT_EQ(r.rejected, 0);
}

} // namespace

TEST(NestStripInstance, LaidOutWithoutOverlap)
{
    // The fixture's instance (43 copies of 4 outlines with notches) in one generation and as
    // many rounds of the compaction: every layout it returns passed through the final check.
    StripLaidOut(FixturePath("nesting/shapes0.txt").string(), 1);
    std::vector<std::string> files;
    if (const char* file = std::getenv("QV_NEST_INSTANCE"))
        files.push_back(file);
    if (const char* dir = std::getenv("QV_NEST_INSTANCES")) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".txt")
                files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
    }
    for (const std::string& f : files)
        StripLaidOut(f, 3);
}
