// The check of a kerf on a software offset path against its loop, on seeded random loops
// (stars with and without arcs, slots, two lobes joined by a slot) of widths around the
// kerf, inward and outward: the areas it reports and the answer NC generation takes from it
// agree with the plain reading of the kerf, worked out here on the loops' own outlines: the
// band between the path's region grown and shrunk by the half kerf, taken from the material
// beside the loop (what it leaves) and laid over the loop (what it cuts across).
#include "cutfeature/NarrowMaterial.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

namespace kbg = boost::geometry;
using KerfPoint = kbg::model::d2::point_xy<double>;
using KerfPolygon = kbg::model::polygon<KerfPoint>;
using KerfPolygons = kbg::model::multi_polygon<KerfPolygon>;

constexpr double kKerfHalf = 0.1;
constexpr double kKerfSlack = 0.2 * kKerfHalf;
// The chords of both loops' arcs lie up to half a micrometre inside them: the kerf is read a
// little wider for what it leaves and a little narrower for what it cuts.
constexpr double kKerfChordAllowance = 0.002;

KerfPolygon KerfPolygonOf(const std::vector<Point2D>& ring)
{
    KerfPolygon polygon;
    for (const Point2D& p : ring)
        polygon.outer().emplace_back(p.X(), p.Y());
    kbg::correct(polygon);
    return polygon;
}

KerfPolygons KerfGrown(const KerfPolygon& region, double by)
{
    KerfPolygons out;
    kbg::buffer(region, out, kbg::strategy::buffer::distance_symmetric<double>(by),
                kbg::strategy::buffer::side_straight(), kbg::strategy::buffer::join_round(72),
                kbg::strategy::buffer::end_round(72), kbg::strategy::buffer::point_circle(72));
    return out;
}

double KerfLargestThick(const KerfPolygons& pieces, double slack)
{
    KerfPolygons thick;
    kbg::buffer(pieces, thick, kbg::strategy::buffer::distance_symmetric<double>(-slack),
                kbg::strategy::buffer::side_straight(), kbg::strategy::buffer::join_miter(),
                kbg::strategy::buffer::end_flat(), kbg::strategy::buffer::point_square());
    double largest = 0;
    for (const KerfPolygon& piece : thick)
        largest = std::max(largest, std::fabs(kbg::area(piece)));
    return largest;
}

// The kerf as a band round the path, taken from the material beside the loop and laid over it.
NarrowMaterial::Misfit PlainReading(const IPatternLoop& loop, const IPatternLoop& path, bool inward)
{
    const auto drawn = NarrowMaterial::Outline(loop);
    const auto offset = NarrowMaterial::Outline(path);
    if (drawn.size() != 1 || offset.size() != 1)
        return {};
    const KerfPolygon region = KerfPolygonOf(drawn.front());
    const KerfPolygon inside = KerfPolygonOf(offset.front());
    auto band = [&inside](double half) {
        KerfPolygons out;
        kbg::difference(KerfGrown(inside, half), KerfGrown(inside, -half), out);
        return out;
    };
    KerfPolygons beside, missed, across;
    if (inward)
        kbg::difference(region, inside, beside);
    else
        kbg::difference(inside, region, beside);
    kbg::difference(beside, band(kKerfHalf + kKerfChordAllowance), missed);
    if (inward)
        kbg::difference(band(kKerfHalf - kKerfChordAllowance), region, across);
    else
        kbg::intersection(band(kKerfHalf - kKerfChordAllowance), region, across);
    return {KerfLargestThick(missed, kKerfSlack), KerfLargestThick(across, kKerfSlack)};
}

PatternVector KerfSlot(double length, double width, const Point2D& at)
{
    const Point2D a = at, b(at.X() + length, at.Y()), c(at.X() + length, at.Y() + width), d(at.X(), at.Y() + width);
    return {Line(a, b), ArcOnChord(b, c, MathEx::PI), Line(c, d), ArcOnChord(d, a, MathEx::PI)};
}

std::vector<Point2D> TwoLobes(double side, double reach, double width)
{
    const double a = side, l = reach, lo = side / 2 - width / 2, hi = side / 2 + width / 2;
    return {Point2D(0, 0),         Point2D(a, 0),  Point2D(a, lo),     Point2D(a + l, lo),
            Point2D(a + l, 0),     Point2D(2 * a + l, 0), Point2D(2 * a + l, a), Point2D(a + l, a),
            Point2D(a + l, hi),    Point2D(a, hi), Point2D(a, a),      Point2D(0, a)};
}

struct KerfCase {
    std::string name;
    std::function<PatternVector(std::mt19937_64&)> make;
};

} // namespace

TEST(KerfOnSoftwareOffset, AreasAndAnswersAgreeWithThePlainReadingOnSeededLoops)
{
    const std::vector<KerfCase> kinds = {
        {"star", [](std::mt19937_64& rng) {
             std::uniform_int_distribution<int> n(5, 60);
             std::uniform_real_distribution<double> r(0.3, 3);
             const double lo = r(rng);
             return ChainOfPoints(RandomStarPoints(rng, n(rng), Point2D(7, -3), lo, lo + r(rng)), true);
         }},
        {"star with arcs", [](std::mt19937_64& rng) {
             std::uniform_int_distribution<int> n(5, 40);
             const auto points = RandomStarPoints(rng, n(rng), Point2D(), 1.5, 4);
             return WithShallowArcs(points, rng, 0.5);
         }},
        {"slot", [](std::mt19937_64& rng) {
             std::uniform_real_distribution<double> length(0.5, 8), width(0.1, 0.5);
             const double l = length(rng);
             return KerfSlot(l, width(rng), Point2D(-l / 2, 1));
         }},
        {"two lobes", [](std::mt19937_64& rng) {
             std::uniform_real_distribution<double> side(1, 4), reach(0.3, 5), width(0.1, 0.5);
             const double s = side(rng), l = reach(rng);
             return ChainOfPoints(TwoLobes(s, l, width(rng)), true);
         }},
    };
    const NarrowMaterial::Misfit bound{4 * kKerfHalf * kKerfHalf, kKerfHalf * kKerfHalf};
    int taken = 0, refused = 0;
    for (const KerfCase& kind : kinds)
        for (std::uint64_t seed = 1; seed <= 25; ++seed)
            for (const bool inward : {true, false}) {
                SCOPED_TRACE(kind.name + " seed " + std::to_string(seed) + (inward ? " inward" : " outward"));
                std::mt19937_64 rng(seed), again(seed);
                const PolygonPatternLoopPtr loop = LoopOf(kind.make(rng));
                const PolygonPatternLoopPtr path = LoopOf(kind.make(again));
                PatternLoopProcessor::UpdateCache(loop);
                PatternLoopProcessor::UpdateCache(path);
                if (PatternLoopProcessor::OffsetPolyLoop(path, inward ? 1 : 0, kKerfHalf, {}) != 1)
                    continue;
                const NarrowMaterial::Misfit plain = PlainReading(*loop, *path, inward);
                const NarrowMaterial::Misfit misfit =
                    NarrowMaterial::OffsetMisfit(*loop, *path, inward, kKerfHalf, kKerfSlack);
                // Each overlay rounds its operands onto a grid of their own extent: the same
                // region reached from other operands differs by round-off well under a square
                // micrometre for each square millimetre of it (a lobe of two lobes lost inward
                // leaves several), against bounds of 10,000 of them.
                EXPECT_NEAR(misfit.missed, plain.missed, 1e-6 * std::max(1.0, plain.missed));
                EXPECT_NEAR(misfit.across, plain.across, 1e-6 * std::max(1.0, plain.across));
                const bool fits = plain.missed <= bound.missed && plain.across <= bound.across;
                EXPECT_EQ(NarrowMaterial::OffsetFits(*loop, *path, inward, kKerfHalf, kKerfSlack, bound), fits)
                    << "left " << plain.missed << ", across " << plain.across;
                ++(fits ? taken : refused);
            }
    // The instances reach both answers.
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}
