// The indexed seed search of array recognition against the plain scan of every later
// pattern: on seeded sets of holes with many equal steps and distances (a coarse lattice,
// lines and bolt circles with gaps, points just inside and just outside the tolerances,
// holes on one place), both leave the same patterns, arrays and loops in the same order.
#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/CirclePattern.h"
#include "support/RecognitionFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace Quorvant {
namespace {

using namespace Testing;

std::vector<Point2D> SeededHoles(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lattice(0, 12);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Point2D> pts;
    for (int i = 0; i < 40; ++i)
        pts.emplace_back(7.5 * lattice(rng), 7.5 * lattice(rng));
    // A line and a bolt circle with gaps, each point moved by up to twice the tolerance.
    double const angle = unit(rng) * 3;
    for (int i = 0; i < 12; ++i) {
        if (unit(rng) < 0.2)
            continue;
        double const jitter = (unit(rng) - 0.5) * 4e-4;
        pts.emplace_back(200 + (15 * i + jitter) * std::cos(angle), 40 + (15 * i) * std::sin(angle) + jitter);
    }
    for (int i = 0; i < 16; ++i) {
        if (unit(rng) < 0.25)
            continue;
        double const a = i * 3.14159265358979 / 8;
        double const r = 60 + (unit(rng) - 0.5) * 4e-4;
        pts.emplace_back(-150 + r * std::cos(a), 90 + r * std::sin(a));
    }
    for (int i = 0; i < 3; ++i)
        pts.push_back(pts[static_cast<size_t>(lattice(rng))]);
    std::shuffle(pts.begin(), pts.end(), rng);
    return pts;
}

std::string Outcome(std::vector<Point2D> const& pts, ArrayPatternBuilder::SeedSearch search)
{
    Drawing d;
    for (Point2D const& p : pts)
        d.AddShape(boost::make_shared<CirclePattern>(p, 2));
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops, search);
    std::ostringstream out;
    out.precision(17);
    for (IPatternPtr const& p : *d.patterns) {
        out << p->GetPatternType() << ' ' << p->GetBasePoint().X() << ' ' << p->GetBasePoint().Y();
        if (IArrayPatternPtr a = boost::dynamic_pointer_cast<IArrayPattern>(p))
            out << " x" << a->GetRepeatData()->size();
        out << '\n';
    }
    out << d.loops->size() << " loops\n";
    return out.str();
}

TEST(ArraySeedSearch, IndexedSearchFindsWhatTheScanFinds)
{
    int withArrays = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::vector<Point2D> const pts = SeededHoles(seed);
        std::string const scan = Outcome(pts, ArrayPatternBuilder::SeedSearch::Scan);
        EXPECT_EQ(Outcome(pts, ArrayPatternBuilder::SeedSearch::Indexed), scan) << "seed " << seed;
        withArrays += scan.find(" x") != std::string::npos;
    }
    // The sets are meant to make arrays, or the comparison shows little.
    EXPECT_GT(withArrays, 20);
}

} // namespace
} // namespace Quorvant
