// The engine's no-fit polygons against an independent Boost.Geometry test of the two shapes
// themselves: at a position clearly inside the polygon the moved shape overlaps the fixed one,
// at a position clearly outside it keeps clear of it; and no ring of the polygon is a needle or
// a sliver. Seeded random pairs of concave shapes, with holes, and with repeated vertices.
#include "nesting/NestShapes.h"
#include "nesting/tests/NestResultCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Quorvant;
using namespace Quorvant::NestInternal;
using namespace Quorvant::Testing;

namespace {

constexpr double kShapeScale = 1000.0; // grid units per unit of length

// A ring of `vertices` vertices, or of a drawn number of them (0).
Path ShapesRing(std::mt19937_64& rng, double size, bool star, bool repeatVertex, int vertices = 0)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int drawn = star ? 5 + static_cast<int>(rng() % 9) : 12 + static_cast<int>(rng() % 20);
    const int n = vertices > 0 ? vertices : drawn;
    Path ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979323846 * (k + (star ? 0.2 + 0.6 * u(rng) : 0.0)) / n;
        const double r = star ? size * (0.4 + 0.6 * u(rng)) : size;
        ring.emplace_back(static_cast<cInt>(std::llround(r * std::cos(a) * kShapeScale)),
                          static_cast<cInt>(std::llround(r * std::sin(a) * kShapeScale)));
        if (repeatVertex && k == 0)
            ring.push_back(ring.back());
    }
    return ring;
}

NestCheckPolygon ShapesPolygon(const Paths& paths, double dx = 0, double dy = 0)
{
    // Outer ring counter-clockwise first, the holes (clockwise) after it.
    NestCheckPolygon poly;
    for (size_t i = 0; i < paths.size(); ++i) {
        NestCheckPolygon::ring_type ring;
        for (const IntPoint& q : paths[i])
            ring.emplace_back(double(q.X) / kShapeScale + dx, double(q.Y) / kShapeScale + dy);
        if (i == 0)
            poly.outer() = ring;
        else
            poly.inners().push_back(ring);
    }
    bg::correct(poly);
    return poly;
}

// The no-fit polygon's rings as one multi-polygon (outer rings with their holes).
NestCheckMulti ShapesNfp(const Paths& nfp)
{
    NestCheckMulti all;
    NestCheckMulti outers, holes;
    for (const Path& ring : nfp) {
        double a = 0;
        for (size_t i = 0; i < ring.size(); ++i) {
            const IntPoint& p = ring[i];
            const IntPoint& q = ring[(i + 1) % ring.size()];
            a += double(p.X) * double(q.Y) - double(q.X) * double(p.Y);
        }
        NestCheckPolygon poly = ShapesPolygon(Paths{ring});
        (a > 0 ? outers : holes).push_back(poly);
    }
    bg::difference(outers, holes, all);
    return all;
}

// At drawn positions round the no-fit polygon of `fixed` and `moving`: where the moved shape
// overlaps the fixed one, the position lies in the polygon; where it keeps clear, outside.
void ExpectNfpAgrees(const Paths& fixed, const Paths& moving, const Paths& nfp, std::mt19937_64& rng, int samples)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const NestCheckMulti positions = ShapesNfp(nfp);
    const NestCheckPolygon f = ShapesPolygon(fixed);
    bg::model::box<NestCheckPoint> box;
    bg::envelope(positions, box);
    int inside = 0, outside = 0;
    for (int k = 0; k < samples; ++k) {
        const double x = box.min_corner().x() - 2 + (box.max_corner().x() - box.min_corner().x() + 4) * u(rng);
        const double y = box.min_corner().y() - 2 + (box.max_corner().y() - box.min_corner().y() + 4) * u(rng);
        const NestCheckPolygon m = ShapesPolygon(moving, x, y);
        NestCheckMulti common;
        bg::intersection(f, m, common);
        const double shared = bg::area(common);
        const double gap = shared > 0 ? 0.0 : bg::distance(f, m);
        const bool inNfp = bg::within(NestCheckPoint(x, y), positions);
        if (shared > 1e-3) {
            ++inside;
            EXPECT_TRUE(inNfp || bg::distance(NestCheckPoint(x, y), positions) < 1e-2)
                << "overlap " << shared << " at " << x << ", " << y << " outside the no-fit polygon";
        } else if (gap > 1e-2) {
            ++outside;
            EXPECT_FALSE(inNfp) << "clear by " << gap << " at " << x << ", " << y << " inside the no-fit polygon";
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
}

} // namespace

TEST(NestShapes, NoFitPolygonsAgreeWithTheShapes)
{
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // The last pairs have many vertices: their sums are united in many steps.
    for (int pair = 0; pair < 34; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const bool withHole = pair % 3 == 0;
        const int many = pair >= 30 ? 40 + 15 * (pair - 30) : 0;
        Paths fixed{ShapesRing(rng, 20, pair % 2 == 0 || many > 0, pair % 5 == 0, many)};
        if (withHole) { // a hole well inside the outline's least radius, clockwise
            Path hole = ShapesRing(rng, 3, false, false);
            std::reverse(hole.begin(), hole.end());
            fixed.push_back(hole);
        }
        Paths moving{ShapesRing(rng, withHole ? 1.2 : 8 + 8 * u(rng), pair % 4 != 0 || many > 0, pair % 7 == 0, many)};
        const Paths nfp = NoFitPolygon(fixed, moving);
        ASSERT_FALSE(nfp.empty());
        for (const Path& ring : nfp) {
            double a = 0, perimeter = 0;
            for (size_t i = 0; i < ring.size(); ++i) {
                const IntPoint& p = ring[i];
                const IntPoint& q = ring[(i + 1) % ring.size()];
                a += double(p.X) * double(q.Y) - double(q.X) * double(p.Y);
                perimeter += std::hypot(double(q.X - p.X), double(q.Y - p.Y));
            }
            EXPECT_GE(std::fabs(a) / perimeter, 4.0) << "a needle or sliver ring of " << ring.size() << " vertices";
        }
        ExpectNfpAgrees(fixed, moving, nfp, rng, 100);
    }
}

namespace {

// A star of `spikes` spikes (two vertices each), counter-clockwise, on the grid.
Paths ShapesStar(int spikes, double outer, double inner)
{
    Path ring;
    for (int k = 0; k < 2 * spikes; ++k) {
        const double a = 3.14159265358979323846 * k / spikes;
        const double r = (k % 2 == 0 ? outer : inner) * kShapeScale;
        ring.emplace_back(static_cast<cInt>(std::llround(r * std::cos(a))), static_cast<cInt>(std::llround(r * std::sin(a))));
    }
    return Paths{ring};
}

} // namespace

// A sum of many-vertex outlines looks at the limit between its many steps: once the limit says
// so it gives up at once, with nothing, at whichever look that comes; never reached, the sum is
// the one without a limit.
TEST(NestShapes, ASumLooksAtTheLimitBetweenItsSteps)
{
    const Paths fixed = ShapesStar(30, 40, 15), moving = ShapesStar(26, 30, 12);
    const Paths whole = NoFitPolygon(fixed, moving);
    int looks = 0;
    Paths out;
    ASSERT_TRUE(NoFitPolygon(fixed, moving, [&] { return ++looks < 0; }, out));
    EXPECT_TRUE(out == whole) << "a sum never cut short is not the sum";
    ASSERT_GE(looks, 16) << "too few steps to end soon after the limit";
    for (const int at : {1, 2, looks / 2, looks}) {
        SCOPED_TRACE("limit at look " + std::to_string(at));
        int asked = 0;
        Paths cut{{IntPoint(0, 0)}};
        EXPECT_FALSE(NoFitPolygon(fixed, moving, [&] { return ++asked >= at; }, cut));
        EXPECT_TRUE(cut.empty());
        EXPECT_EQ(asked, at) << "looked again after the limit";
    }
    // Two convex outlines are summed in one short step: nothing to look at.
    const Paths a = ShapesStar(12, 10, 10), b = ShapesStar(4, 3, 3); // regular polygons
    int convexLooks = 0;
    EXPECT_TRUE(NoFitPolygon(a, b, [&] { return ++convexLooks > 0; }, out));
    EXPECT_FALSE(out.empty());
}

// Both shapes with holes, the holes' sides crossing at many of the positions: rings of
// different widths, a plate with an array of holes against another, and a plate with a hole
// small enough to lie in the other's hole.
TEST(NestShapes, NoFitPolygonsOfShapesWithHolesOnBothSides)
{
    std::mt19937_64 rng(91);
    auto disk = [](double r, int n, double cx, double cy, bool hole) {
        Path ring;
        for (int k = 0; k < n; ++k) {
            const double a = 2 * 3.14159265358979323846 * k / n * (hole ? -1 : 1);
            ring.emplace_back(static_cast<cInt>(std::llround((cx + r * std::cos(a)) * kShapeScale)),
                              static_cast<cInt>(std::llround((cy + r * std::sin(a)) * kShapeScale)));
        }
        return ring;
    };
    auto plate = [&](double side, int holes, double r) {
        const cInt s = static_cast<cInt>(side * kShapeScale);
        Paths p{RectPath(0, 0, s, s)};
        for (int i = 0; i < holes; ++i)
            for (int j = 0; j < holes; ++j)
                p.push_back(disk(r, 12, side * (i + 1) / (holes + 1), side * (j + 1) / (holes + 1), true));
        return p;
    };
    const std::vector<std::pair<Paths, Paths>> cases{
        {{disk(20, 40, 0, 0, false), disk(16, 32, 0, 0, true)}, {disk(14, 28, 0, 0, false), disk(9, 20, 0, 0, true)}},
        {{disk(20, 40, 0, 0, false), disk(12, 24, -4, 0, true), disk(3, 12, 12, 8, true)},
         {disk(18, 36, 0, 0, false), disk(15, 30, 0, 0, true)}},
        {plate(40, 3, 4), plate(30, 2, 5)},
        {{disk(20, 40, 0, 0, false), disk(15, 30, 0, 0, true)}, plate(14, 1, 3)},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        const Paths nfp = NoFitPolygon(cases[c].first, cases[c].second);
        ASSERT_FALSE(nfp.empty());
        ExpectNfpAgrees(cases[c].first, cases[c].second, nfp, rng, 400);
    }
}
