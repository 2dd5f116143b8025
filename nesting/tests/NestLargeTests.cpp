// Instances beyond the fixtures, at short limits: every copy has a place, and the layout
// passes the independent check (Boost.Geometry on the parts' own loops). Seeded instances of
// 100 copies of detailed parts (their no-fit polygons far too costly for the time), and mixes
// of parts inside one another's cutouts at part distance 0 and margins 0 as at 5 and 10.
#include "nesting/NestEngine.h"
#include "nesting/tests/NestResultCheck.h"
#include "nesting/tests/NestShopParts.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

void ExpectAllPlaced(const std::vector<NestPart>& parts, const NestSheet& sheet, const NestSettings& s,
                     const std::string& what)
{
    SCOPED_TRACE(what);
    const NestResult r = NestEngine(parts, {sheet}, s).Run();
    EXPECT_EQ(r.UnplacedCount(), 0);
    EXPECT_EQ(r.rejected, 0);
    ExpectValidNest(parts, {sheet}, s, r, what);
}

} // namespace

TEST(NestLarge, HundredCopiesOfDetailedPartsAllPlaced)
{
    const NestSheet sheet = NestRectSheet("3000x1500", 3000, 1500, 4);
    NestSettings s;
    s.threads = 2;
    s.timeLimitSeconds = 3;
    s.partsInHoles = true;
    s.rotationStep = 90;
    for (std::uint64_t seed : {1u, 2u}) {
        // Parts of 150 to 600 vertices; at distance 5 and at distance 0 against the sheet's
        // far side (the start corner at the right top, nested along y).
        const std::vector<NestPart> parts = NestDetailedParts(seed, 30, 100, 150, 600);
        s.partDistance = seed == 1 ? 5 : 0;
        s.startCorner = seed == 1 ? NestCorner::LeftBottom : NestCorner::RightTop;
        s.direction = seed == 1 ? NestAxis::X : NestAxis::Y;
        ExpectAllPlaced(parts, sheet, s, "seed " + std::to_string(seed));
    }
}

// The same parts on a polygon sheet with an unusable region: the cells hold the copies off the
// sheet's outside and the region as well.
TEST(NestLarge, DetailedPartsOnARemnant)
{
    NestSheet remnant = NestShopRemnant(3);
    remnant.unusable = {{{200, 200}, {600, 200}, {600, 500}, {200, 500}}};
    NestSettings s;
    s.threads = 2;
    s.timeLimitSeconds = 3;
    s.partDistance = 4;
    s.marginPolygon = 10;
    s.rotationStep = 90;
    ExpectAllPlaced(NestDetailedParts(3, 30, 100, 150, 600), remnant, s, "remnant");
}

TEST(NestLarge, PartsInsideCutoutsAtDistanceZeroAsAtFive)
{
    const NestSheet sheet = NestRectSheet("3000x1500", 3000, 1500, 4);
    NestSettings s;
    s.threads = 2;
    s.timeLimitSeconds = 3;
    s.partsInHoles = true;
    s.rotationStep = 90;
    for (std::uint64_t seed : {1u, 2u})
        for (double distance : {0.0, 5.0}) {
            s.partDistance = distance;
            s.marginLeft = s.marginRight = s.marginTop = s.marginBottom = distance > 0 ? 10 : 0;
            ExpectAllPlaced(NestCutoutMix(seed), sheet, s,
                            "seed " + std::to_string(seed) + ", distance " + std::to_string(distance));
        }
}
