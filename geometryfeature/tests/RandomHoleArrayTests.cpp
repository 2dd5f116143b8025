// Array recognition among equal holes at random places: chance alignments make no array (any
// three holes whose two distances agree within the seed tolerance lie evenly on an arc, and
// many holes hold such triples), while lines, grids, arcs and bolt circles planted among
// them are found with exactly their own holes.
#include "geometryfeature/ArrayPatternBuilder.h"

#include "geometryfeature/CirclePattern.h"
#include "support/RecognitionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr double kTwoPi = 6.283185307179586;

std::vector<Point2D> RandomHoles(unsigned seed, int count, double side)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> coord(0, side);
    std::vector<Point2D> pts;
    for (int i = 0; i < count; ++i)
        pts.emplace_back(coord(rng), coord(rng));
    return pts;
}

Drawing HolesAt(std::vector<Point2D> const& pts)
{
    Drawing d;
    for (Point2D const& p : pts)
        d.AddShape(boost::make_shared<CirclePattern>(p, 3));
    return d;
}

// The triples with one hole as far from the other two as the seed tolerance allows, not on
// one line: what the old rule made arc arrays of three. Counted by brute force.
int EvenTriples(std::vector<Point2D> const& pts)
{
    int found = 0;
    size_t const n = pts.size();
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b) {
            if (b == a)
                continue;
            double const ab = pts[a].DistanceTo(pts[b]);
            for (size_t c = b + 1; c < n; ++c) {
                if (c == a || std::fabs(ab - pts[a].DistanceTo(pts[c])) > 1e-4)
                    continue;
                double const cross = (pts[b].X() - pts[a].X()) * (pts[c].Y() - pts[a].Y()) -
                                     (pts[b].Y() - pts[a].Y()) * (pts[c].X() - pts[a].X());
                found += std::fabs(cross) > 1e-6;
            }
        }
    return found;
}

TEST(RandomHoleArrays, RandomHolesMakeNoArray)
{
    struct Density {
        int count;
        double side;
    };
    // From sparse to holes 6 apart on average (their circles of radius 3 touching).
    std::vector<Density> const densities = {{100, 1000}, {400, 1000}, {1000, 3162}, {1000, 300},
                                            {3000, 5477}, {3000, 1000}};
    int evenSeen = 0;
    for (Density const& density : densities) {
        for (unsigned seed = 1; seed <= (density.count < 3000 ? 3u : 1u); ++seed) {
            SCOPED_TRACE(::testing::Message() << density.count << " holes in " << density.side << ", seed " << seed);
            std::vector<Point2D> const pts = RandomHoles(seed, density.count, density.side);
            if (density.count <= 400)
                evenSeen += EvenTriples(pts);
            Drawing d = HolesAt(pts);
            ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
            EXPECT_TRUE(ArraysOf(d).empty());
            EXPECT_EQ(d.patterns->size(), pts.size());
            EXPECT_EQ(d.loops->size(), pts.size());
        }
    }
    // The sets do hold triples that the seed's tolerance alone makes arcs of.
    EXPECT_GT(evenSeen, 10);
}

// One planted array: its kind and its holes.
struct Planted {
    tagPatternType kind;
    std::vector<Point2D> holes;
};

Point2D OnRing(Point2D const& centre, double radius, double angle)
{
    return Point2D(centre.X() + radius * std::cos(angle), centre.Y() + radius * std::sin(angle));
}

// Well apart from each other, an arc of three, an arc of five and a full bolt circle among
// the random holes of a square of 1000, and a line and an upright grid right of it; placed
// by their own parameters from the seed, the planted holes not moved. The search runs by
// ascending x, and the line and grid passes leave the order of what they do not take as it
// was only where what they take stands last (the nodes taken are filled from the end of the
// list): in another order an arc can come out in pieces, as the walk grows an array only
// from the patterns after its seed.
std::vector<Planted> PlantArrays(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Planted> planted;
    // Each in its own block, so that no two share a hole's place.
    auto corner = [&](int block) { return Point2D(250.0 * block + 80 + unit(rng) * 20, 100 + unit(rng) * 700); };
    {
        Point2D const o = corner(4);
        double const angle = unit(rng) * 3 - 1.5, step = 5 + unit(rng) * 15;
        int const count = 3 + static_cast<int>(unit(rng) * 6);
        Planted p{PATTERN_LINEARRAY, {}};
        for (int k = 0; k < count; ++k)
            p.holes.emplace_back(o.X() + k * step * std::cos(angle), o.Y() + k * step * std::sin(angle));
        planted.push_back(p);
    }
    {
        // On eighths, so that every column's steps come out alike to the last bit (a further
        // column must match the first column's step exactly).
        auto eighths = [](double v) { return std::round(v * 8) / 8; };
        Point2D const near = corner(5), o(eighths(near.X()), eighths(near.Y()));
        double const dx = eighths(8 + unit(rng) * 20), dy = eighths(8 + unit(rng) * 20);
        int const columns = 2 + static_cast<int>(unit(rng) * 3), rows = 2 + static_cast<int>(unit(rng) * 3);
        Planted p{PATTERN_GRIDARRAY, {}};
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                p.holes.emplace_back(o.X() + c * dx, o.Y() + r * dy);
        planted.push_back(p);
    }
    // The arcs within the upper half of their circle: the search, which runs by ascending x,
    // then meets them from one end (met from the middle, an arc can come out in pieces).
    for (int arc = 0; arc < 2; ++arc) {
        Point2D const centre = corner(arc);
        double const radius = 10 + unit(rng) * 60, start = 0.05 + unit(rng) * 0.25, step = 0.2 + unit(rng) * 0.4;
        int const count = arc == 0 ? 3 : 5;
        Planted p{PATTERN_ARCARRAY, {}};
        for (int k = 0; k < count; ++k)
            p.holes.push_back(OnRing(centre, radius, start + k * step));
        planted.push_back(p);
    }
    {
        Point2D const centre = corner(2);
        double const radius = 10 + unit(rng) * 60, start = unit(rng) * kTwoPi;
        int const count = 4 + static_cast<int>(unit(rng) * 9);
        Planted p{PATTERN_CIRCLEARRAY, {}};
        for (int k = 0; k < count; ++k)
            p.holes.push_back(OnRing(centre, radius, start + k * kTwoPi / count));
        planted.push_back(p);
    }
    return planted;
}

// The planted group whose holes an array's instances lie on, one to one within 1e-9; -1 for
// none.
int GroupOf(std::vector<Point2D> const& instances, std::vector<Planted> const& planted)
{
    for (size_t g = 0; g < planted.size(); ++g) {
        std::vector<Point2D> const& holes = planted[g].holes;
        if (holes.size() != instances.size())
            continue;
        std::vector<bool> used(holes.size(), false);
        bool all = true;
        for (Point2D const& at : instances) {
            size_t h = 0;
            while (h < holes.size() && (used[h] || at.DistanceTo(holes[h]) > 1e-9))
                ++h;
            if (h == holes.size()) {
                all = false;
                break;
            }
            used[h] = true;
        }
        if (all)
            return static_cast<int>(g);
    }
    return -1;
}

TEST(RandomHoleArrays, PlantedArraysAmongRandomHolesAreFoundExactly)
{
    for (unsigned seed = 1; seed <= 8; ++seed) {
        for (int background : {0, 300, 1500}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << background << " random holes");
            std::mt19937_64 rng(seed);
            std::vector<Planted> const planted = PlantArrays(rng);
            std::vector<Point2D> pts = RandomHoles(seed + 100, background, 1000);
            size_t plantedHoles = 0;
            for (Planted const& p : planted) {
                pts.insert(pts.end(), p.holes.begin(), p.holes.end());
                plantedHoles += p.holes.size();
            }
            std::shuffle(pts.begin(), pts.end(), rng);

            Drawing d = HolesAt(pts);
            ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
            std::vector<IPatternPtr> const arrays = ArraysOf(d);
            EXPECT_EQ(arrays.size(), planted.size());
            std::vector<int> found(planted.size(), 0);
            for (IPatternPtr const& array : arrays) {
                int const g = GroupOf(InstancePoints(array), planted);
                ASSERT_GE(g, 0) << "an array of type " << array->GetPatternType() << " of "
                                << InstancePoints(array).size() << " at " << InstancePoints(array)[0].X() << ", "
                                << InstancePoints(array)[0].Y() << " not planted";
                EXPECT_EQ(array->GetPatternType(), planted[static_cast<size_t>(g)].kind);
                ++found[static_cast<size_t>(g)];
            }
            for (size_t g = 0; g < planted.size(); ++g)
                EXPECT_EQ(found[g], 1) << "planted array " << g << " of type " << planted[g].kind << " and "
                                       << planted[g].holes.size() << " holes";
            // The random holes stay single, each with its own loop; each array has one loop.
            size_t singles = 0;
            for (IPatternPtr const& p : *d.patterns)
                singles += p->IsStdPat() && !p->IsControlPat();
            EXPECT_EQ(singles, pts.size() - plantedHoles);
            EXPECT_EQ(d.loops->size(), singles + arrays.size());
        }
    }
}

// An arc of three stands where its two chords are equal; the middle hole moved along the
// arc by less than the seed tolerance leaves three singles, while four or more along the arc
// still make an array with the same hole moved (every seed then has unequal chords and
// stands by growing).
TEST(RandomHoleArrays, ArcsOfThreeNeedEqualChords)
{
    Point2D const centre(40, -25);
    double const radius = 30;
    struct Case {
        const char* name;
        int count;
        double moved; // the second hole moved along the arc by this length
        size_t arrays;
    };
    std::vector<Case> const cases = {
        {"three, exact", 3, 0, 1},
        {"three, second 2e-10 along", 3, 2e-10, 1},
        {"three, second 5e-9 along", 3, 5e-9, 0},
        {"three, second 3e-5 along", 3, 3e-5, 0},
        {"four, second 3e-5 along", 4, 3e-5, 1},
        {"six, second 3e-5 along", 6, 3e-5, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point2D> pts;
        for (int k = 0; k < c.count; ++k)
            pts.push_back(OnRing(centre, radius, 0.4 + 0.35 * k + (k == 1 ? c.moved / radius : 0)));
        Drawing d = HolesAt(pts);
        ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);
        std::vector<IPatternPtr> const arrays = ArraysOf(d);
        ASSERT_EQ(arrays.size(), c.arrays);
        if (!arrays.empty()) {
            EXPECT_EQ(arrays[0]->GetPatternType(), PATTERN_ARCARRAY);
            EXPECT_EQ(InstancePoints(arrays[0]).size(), pts.size());
        } else {
            EXPECT_EQ(d.loops->size(), pts.size());
        }
    }
}

} // namespace
} // namespace Quorvant
