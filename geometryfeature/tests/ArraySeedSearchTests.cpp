// The indexed seed search of array recognition against the plain scan of every later
// pattern: on seeded sets of holes with many equal steps and distances (a coarse lattice,
// lines and bolt circles with gaps, points just inside and just outside the tolerances,
// holes on one place), both leave the same patterns, arrays and loops in the same order.
// The indexes themselves against their definitions: the arc index's mates against the table
// of every point's others sorted by distance (ReferenceArcSeedIndex), the line index's
// candidates against every third member that passes the seed's tests.
#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/ArcSeedIndex.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineSeedIndex.h"
#include "support/RecognitionFixtures.h"
#include "support/ReferenceArcSeedIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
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

// Holes at random places with planted arrays: lines, upright and slightly turned grids and
// bolt circles, each place moved by up to about the tolerance (some within it, some not),
// triples whose two distances differ by just under or just over the tolerance, lines at the
// edge of the angle and step tolerances, a line ending at the rightmost hole, and holes on
// one place; shuffled. `origin` moves the whole set (rounding far from 0).
std::vector<Point2D> PlantedHoles(unsigned seed, int background, Point2D const& origin = Point2D(0, 0))
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    auto jitter = [&](double size) { return (unit(rng) - 0.5) * 2 * size; };
    auto at = [&](double x, double y) { return Point2D(origin.X() + x, origin.Y() + y); };
    std::vector<Point2D> pts;
    for (int i = 0; i < background; ++i)
        pts.push_back(at(unit(rng) * 1000, unit(rng) * 1000));
    for (int line = 0; line < 3; ++line) {
        double const angle = unit(rng) * 6 - 3, step = 5 + unit(rng) * 40;
        double const x0 = unit(rng) * 800, y0 = unit(rng) * 800;
        int const count = 3 + static_cast<int>(unit(rng) * 6);
        for (int k = 0; k < count; ++k) {
            double const s = k * step + jitter(1.5e-4);
            pts.push_back(at(x0 + s * std::cos(angle), y0 + s * std::sin(angle)));
        }
    }
    for (int grid = 0; grid < 2; ++grid) {
        double const x0 = unit(rng) * 700, y0 = unit(rng) * 700, dx = 10 + unit(rng) * 30, dy = 10 + unit(rng) * 30;
        // Upright, or turned by about the angle tolerance of the columns.
        double const turn = grid == 0 ? 0 : jitter(1.5e-4), cs = std::cos(turn), sn = std::sin(turn);
        int const columns = 2 + static_cast<int>(unit(rng) * 4), rows = 2 + static_cast<int>(unit(rng) * 4);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                pts.push_back(at(x0 + c * dx * cs - r * dy * sn, y0 + c * dx * sn + r * dy * cs));
    }
    for (int circle = 0; circle < 2; ++circle) {
        double const cx = unit(rng) * 1000, cy = unit(rng) * 1000, radius = 20 + unit(rng) * 200;
        int const count = 3 + static_cast<int>(unit(rng) * 10);
        double const step = 6.283185307179586 / (count + (circle == 0 ? 0 : 3));
        for (int k = 0; k < count; ++k) {
            double const r = radius + jitter(1.5e-4);
            pts.push_back(at(cx + r * std::cos(k * step), cy + r * std::sin(k * step)));
        }
    }
    for (int triple = 0; triple < 6; ++triple) {
        // a, b at d and c at d + gap from a, the gap just under or just over 1e-4.
        double const ax = unit(rng) * 1000, ay = unit(rng) * 1000, d = 10 + unit(rng) * 300;
        double const gap = (triple % 2 ? 1 : -1) * 1e-6 + 1e-4, t = unit(rng) * 6, u = t + 0.3 + unit(rng);
        pts.push_back(at(ax, ay));
        pts.push_back(at(ax + d * std::cos(t), ay + d * std::sin(t)));
        pts.push_back(at(ax + (d + gap) * std::cos(u), ay + (d + gap) * std::sin(u)));
    }
    for (int edge = 0; edge < 4; ++edge) {
        // Lines at the edge of the tolerances: c turned by just under (or over) 1e-4 rad from
        // a-b about a, and b-c longer than a-b by just under 1e-4.
        double const ax = unit(rng) * 500, ay = unit(rng) * 500, d = 200 + unit(rng) * 400, t = unit(rng) * 3 - 1.5;
        double const turn = (edge % 2 ? -1 : 1) * (edge < 2 ? 0.97e-4 : 1.03e-4), e = 0.97e-4;
        double const r = d * std::cos(turn) + std::sqrt((d + e) * (d + e) - d * d * std::sin(turn) * std::sin(turn));
        pts.push_back(at(ax, ay));
        pts.push_back(at(ax + d * std::cos(t), ay + d * std::sin(t)));
        pts.push_back(at(ax + r * std::cos(t + turn), ay + r * std::sin(t + turn)));
    }
    // A line whose far end is the rightmost hole.
    double const y = unit(rng) * 1000;
    for (int k = 0; k < 3; ++k)
        pts.push_back(at(1250 + 25 * k, y));
    for (int i = 0; i < 3 && !pts.empty(); ++i)
        pts.push_back(pts[static_cast<size_t>(unit(rng) * static_cast<double>(pts.size()))]);
    std::shuffle(pts.begin(), pts.end(), rng);
    return pts;
}

TEST(ArraySeedSearch, IndexedSearchFindsWhatTheScanFindsAmongPlantedArrays)
{
    int withArrays = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        for (Point2D const origin : {Point2D(0, 0), Point2D(-3e4, 2e4)}) {
            std::vector<Point2D> const pts = PlantedHoles(seed, 30 + 10 * static_cast<int>(seed), origin);
            std::string const scan = Outcome(pts, ArrayPatternBuilder::SeedSearch::Scan);
            EXPECT_EQ(Outcome(pts, ArrayPatternBuilder::SeedSearch::Indexed), scan)
                << "seed " << seed << " at " << origin.X();
            withArrays += scan.find(" x") != std::string::npos;
        }
    }
    EXPECT_EQ(withArrays, 16);
}

std::vector<uint32_t> SortedOnce(std::vector<uint32_t> v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Holes packed within a square of `side`: many distances about a hole have keys one apart,
// in buckets next to each other.
std::vector<Point2D> PackedHoles(unsigned seed, int count, double side, Point2D const& origin)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, side);
    std::vector<Point2D> pts;
    for (int i = 0; i < count; ++i)
        pts.emplace_back(origin.X() + unit(rng), origin.Y() + unit(rng));
    return pts;
}

TEST(ArraySeedSearch, ArcMatesAreThoseOfTheSortedTable)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        for (Point2D const origin : {Point2D(0, 0), Point2D(5e4, -7e4)}) {
            std::vector<Point2D> const pts =
                seed <= 6 ? PlantedHoles(seed, 150, origin) : PackedHoles(seed, 200, seed % 2 ? 1.5 : 40, origin);
            Testing::ReferenceArcSeedIndex const reference(pts);
            ArcSeedIndex index(pts);
            ASSERT_TRUE(reference.Usable());
            ASSERT_TRUE(index.Usable());
            size_t withMates = 0;
            for (uint32_t a = 0; a < pts.size(); ++a) {
                index.Begin(a);
                std::vector<uint32_t> const partners = *index.Partners();
                std::set<uint32_t> named;
                for (uint32_t b = 0; b < pts.size(); ++b) {
                    if (b == a)
                        continue;
                    std::vector<uint32_t> want, got;
                    reference.Mates(a, b, want);
                    index.Candidates(a, b, got);
                    ASSERT_EQ(SortedOnce(got), SortedOnce(want)) << "seed " << seed << " pair " << a << ' ' << b;
                    if (!want.empty())
                        named.insert(b);
                }
                // The partners are the points with mates, each once.
                EXPECT_EQ(SortedOnce(partners), std::vector<uint32_t>(named.begin(), named.end())) << "point " << a;
                EXPECT_EQ(partners.size(), named.size());
                withMates += !named.empty();
            }
            EXPECT_GT(withMates, pts.size() / 4) << "seed " << seed;
        }
    }
}

TEST(ArraySeedSearch, ArcIndexOnOnePlaceAndOnEqualDistances)
{
    // Every distance alike: the holes of one place, a ring about one more.
    std::vector<Point2D> pts(5, Point2D(3, 4));
    for (int k = 0; k < 12; ++k)
        pts.emplace_back(3 + 50 * std::cos(k * 0.5), 4 + 50 * std::sin(k * 0.5));
    Testing::ReferenceArcSeedIndex const reference(pts);
    ArcSeedIndex index(pts);
    ASSERT_TRUE(index.Usable());
    for (uint32_t a = 0; a < pts.size(); ++a) {
        index.Begin(a);
        for (uint32_t b = 0; b < pts.size(); ++b) {
            std::vector<uint32_t> want, got;
            reference.Mates(a, b, want);
            if (b != a)
                index.Candidates(a, b, got);
            EXPECT_EQ(SortedOnce(got), SortedOnce(want)) << a << ' ' << b;
        }
    }
    std::vector<Point2D> const far{Point2D(0, 0), Point2D(1e7, 0), Point2D(0, 1)};
    EXPECT_FALSE(ArcSeedIndex(far).Usable());
    std::vector<Point2D> const nan{Point2D(0, 0), Point2D(std::nan(""), 0), Point2D(0, 1)};
    EXPECT_FALSE(ArcSeedIndex(nan).Usable());
    // Bounded as it is made: about every centre of a lattice the distances are alike.
    std::vector<Point2D> lattice;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j)
            lattice.emplace_back(10 * i, 10 * j);
    EXPECT_TRUE(ArcSeedIndex(lattice).Usable());
    EXPECT_FALSE(ArcSeedIndex(lattice, ArcSeedIndex::kMaxMates, 64).Usable());
}

// The line seed's tests, as BuildLineArrayPat makes them.
bool LineSeedPasses(Point2D const& a, Point2D const& b, Point2D const& c)
{
    return std::fabs(Vector2D(a, b).Angle() - Vector2D(a, c).Angle()) <= 1e-4 &&
           std::fabs(a.DistanceTo(b) - b.DistanceTo(c)) <= 1e-4;
}

// Both indexes that serve the line pass: the grid of places, and the table of equal
// distances read for seeds whose second member is the middle one (then every b with a
// candidate is among the partners).
TEST(ArraySeedSearch, LineCandidatesHoldEveryThirdMemberThatPasses)
{
    for (bool const byDistance : {false, true}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            for (Point2D const origin : {Point2D(0, 0), Point2D(-2e4, 6e4)}) {
                SCOPED_TRACE(::testing::Message() << (byDistance ? "distance" : "grid") << " index, seed " << seed);
                std::vector<Point2D> const pts = PlantedHoles(seed, 40, origin);
                LineSeedIndex grid(pts);
                ArcSeedIndex distances(pts);
                ASSERT_TRUE(byDistance ? distances.Usable() : grid.Usable());
                size_t passing = 0;
                for (uint32_t a = 0; a < pts.size(); ++a) {
                    std::set<uint32_t> partners;
                    if (byDistance) {
                        distances.Begin(a, ArcSeedIndex::Middle::Second);
                        partners.insert(distances.Partners()->begin(), distances.Partners()->end());
                    } else {
                        grid.Begin(a);
                    }
                    for (uint32_t b = 0; b < pts.size(); ++b) {
                        if (b == a)
                            continue;
                        std::vector<uint32_t> got;
                        if (byDistance)
                            distances.Candidates(a, b, got);
                        else
                            grid.Candidates(a, b, got);
                        std::set<uint32_t> const named(got.begin(), got.end());
                        for (uint32_t c = 0; c < pts.size(); ++c) {
                            if (c == a || c == b || !LineSeedPasses(pts[a], pts[b], pts[c]))
                                continue;
                            ++passing;
                            EXPECT_TRUE(named.count(c)) << "triple " << a << ' ' << b << ' ' << c;
                            if (byDistance)
                                EXPECT_TRUE(partners.count(b)) << a << ' ' << b;
                            else // No point right of the bound has candidates.
                                EXPECT_FALSE(pts[b].X() > grid.RightmostB()) << a << ' ' << b;
                        }
                    }
                }
                EXPECT_GT(passing, 10u);
            }
        }
    }
}

// A lattice turned off the upright (rows the line pass takes, no grid) among random holes:
// distances so much alike that the line pass's table of equal distances would grow too large
// at the larger sizes, where it searches through the grid of places and the arc pass makes
// its own table of what is left.
TEST(ArraySeedSearch, IndexedSearchFindsWhatTheScanFindsOnATurnedLattice)
{
    for (int const side : {5, 9, 14}) {
        std::mt19937 rng(static_cast<unsigned>(side));
        std::uniform_real_distribution<double> unit(0, 1);
        std::vector<Point2D> pts;
        double const turn = 0.5236, cs = std::cos(turn), sn = std::sin(turn);
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                if (unit(rng) > 0.1)
                    pts.emplace_back(10 * i * cs - 10 * j * sn, 10 * i * sn + 10 * j * cs);
        for (int k = 0; k < 20; ++k)
            pts.emplace_back(unit(rng) * 200 - 100, unit(rng) * 200);
        std::shuffle(pts.begin(), pts.end(), rng);
        std::string const scan = Outcome(pts, ArrayPatternBuilder::SeedSearch::Scan);
        EXPECT_EQ(Outcome(pts, ArrayPatternBuilder::SeedSearch::Indexed), scan) << side << " x " << side;
        EXPECT_NE(scan.find(" x"), std::string::npos) << side << " x " << side;
    }
}

} // namespace
} // namespace Quorvant
