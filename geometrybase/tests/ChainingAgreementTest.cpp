// The indexed chaining builders against their plain scans (NaiveChaining.h) on seeded soups
// made to hit the index's edges: ends on a small lattice so that many coincide exactly or lie
// equally far (tie order), ends moved by less than the tolerance (cell borders), arcs, curves
// listed twice as one object (reversing one reverses the other), coordinates near 10^6, and
// tolerances that are negative, huge or no number.
#include "geometrybase/EndPointGrid.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/GridCellTable.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "geometrybase/tests/NaiveChaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

enum class Soup { Lattice, WideLattice, TinyLattice, FarOff };

// The same seed gives the same curves, shared objects included.
boost::shared_ptr<LineArc2DList> SoupOf(std::uint64_t seed, int n, Soup kind)
{
    std::mt19937_64 rng(seed);
    boost::shared_ptr<LineArc2DList> l(new LineArc2DList);
    std::uniform_int_distribution<int> grid(0, kind == Soup::Lattice ? 4 : 12), step(-4, 4);
    std::uniform_real_distribution<double> shift(-0.9e-4, 0.9e-4);
    double const unit = kind == Soup::TinyLattice ? 1e-4 : 1.0;
    auto point = [&] {
        double x = grid(rng) * unit, y = grid(rng) * unit;
        if (rng() % 3 == 0) {
            x += step(rng) * 3e-5;
            y += step(rng) * 2.5e-5;
        } else if (rng() % 3 == 0) {
            x += shift(rng);
            y += shift(rng);
        }
        if (kind == Soup::FarOff && rng() % 5 == 0)
            x += 1e6;
        return Point2D(x, y);
    };
    for (int i = 0; i < n; ++i) {
        unsigned const r = rng() % 10;
        if (r < 7) {
            l->push_back(boost::shared_ptr<Line2D>(new Line2D(point(), point())));
        } else if (r < 9) {
            double const sweep = (static_cast<int>(rng() % 15) - 7) * Pi / 4;
            l->push_back(boost::shared_ptr<Arc2D>(new Arc2D(point(), (1.0 + rng() % 3) * unit, (rng() % 8) * Pi / 4,
                                                            sweep == 0 ? 2 * Pi : sweep)));
        } else if (!l->empty()) {
            l->push_back((*l)[rng() % l->size()]);
        }
    }
    return l;
}

std::string Text(Point2D const& p)
{
    char b[64];
    std::snprintf(b, sizeof b, "(%.17g %.17g)", p.X(), p.Y());
    return b;
}

std::string Text(LineArc2DList const& l)
{
    std::string s;
    for (boost::shared_ptr<ILineArc2D> const& e : l)
        s += Text(e->GetStartPoint()) + Text(e->GetEndPoint()) + (e->GetType() == LINE_2D ? "L " : "A ");
    return s;
}

std::string Text(GeomLoopList const& loops)
{
    std::string s;
    for (boost::shared_ptr<GeomLoop> const& loop : loops)
        s += "[" + Text(*loop->GetLineArc2Ds()) + "]";
    return s;
}

std::string Text(Poly2DList const& polys)
{
    std::string s;
    for (boost::shared_ptr<Polygon2D> const& poly : polys) {
        s += "{";
        for (Point2D const& p : *poly)
            s += Text(p);
        s += "}";
    }
    return s;
}

} // namespace

TEST(ChainingAgreement, IndexedBuildersGiveWhatThePlainScansGive)
{
    double const nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<double> const tolerances{0, 1e-3, 0.05, -1e-4, -2e-4, 1.5, nan, inf};
    for (Soup kind : {Soup::Lattice, Soup::WideLattice, Soup::TinyLattice, Soup::FarOff}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            int const n = 20 + static_cast<int>(seed % 50);
            std::string const name = "soup " + std::to_string(static_cast<int>(kind)) + " seed " + std::to_string(seed);
            for (double tol : tolerances) {
                boost::shared_ptr<LineArc2DList> a = SoupOf(seed, n, kind), b = SoupOf(seed, n, kind);
                std::string const indexed = Text(*GeomLoopMgr::BuildGeomLoop(a, tol));
                ASSERT_EQ(indexed, Text(*NaiveBuildGeomLoop(b, tol))) << name << " tol " << tol;
                ASSERT_EQ(Text(*a), Text(*b)) << name << " tol " << tol << ": the list is left in another order";
            }
            // Closing a gap moves an arc's start by up to 1e-4: on the arcs of radius 1e-4 of
            // the tiny lattice that makes arcs so large that their polygons take minutes.
            if (kind == Soup::TinyLattice)
                continue;
            boost::shared_ptr<LineArc2DList> const curves = SoupOf(seed, n, kind);
            for (BuildPolyFromArc_Policy policy : {POLY_FROM_ARC_TANGENT, POLY_FROM_ARC_CHORD})
                ASSERT_EQ(Text(*PolygonBuilder::BuildPolyListFromLineArc(curves, 0.0052, policy)),
                          Text(*NaiveBuildPolyListFromLineArc(curves, 0.0052, policy)))
                    << name;
        }
    }
}

// The cell table's hashed lookup against a binary search of the sorted entries, on seeded
// tables: few keys with many items each (long runs, items filed twice), many keys of one item
// (a crowded probe table), keys that share their low or high bits (probe chains), keys of
// neighbouring cells, and keys that were never filed.
namespace {

using GridEntries = std::vector<std::pair<std::uint64_t, std::size_t>>;

// sorted: the entries in ascending order.
std::vector<std::size_t> SearchedItems(GridEntries const& sorted, std::uint64_t key)
{
    std::vector<std::size_t> out;
    auto const first = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(key, std::size_t{0}));
    for (auto it = first; it != sorted.end() && it->first == key; ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::size_t> TableItems(GridCellTable const& table, std::uint64_t key)
{
    std::vector<std::size_t> out;
    table.ForEach(key, [&](std::size_t item) { out.push_back(item); });
    return out;
}

enum class GridKeys { Few, Many, SameLowBits, SameHighBits, Cells };

GridEntries SeededEntries(std::uint64_t seed, int n, GridKeys kind)
{
    std::mt19937_64 rng(seed);
    GridEntries entries;
    for (int i = 0; i < n; ++i) {
        std::uint64_t key = 0;
        switch (kind) {
        case GridKeys::Few: key = rng() % 7; break;
        case GridKeys::Many: key = rng(); break;
        case GridKeys::SameLowBits: key = (rng() % 50) << 40; break;
        case GridKeys::SameHighBits: key = 0xABCD000000000000ull | (rng() % 64); break;
        case GridKeys::Cells:
            key = GridCellKey(static_cast<std::int64_t>(rng() % 20) - 10, static_cast<std::int64_t>(rng() % 20) - 10);
            break;
        }
        std::size_t const item = rng() % static_cast<std::uint64_t>(n);
        entries.emplace_back(key, item);
        if (rng() % 5 == 0)
            entries.emplace_back(key, item);
    }
    return entries;
}

} // namespace

TEST(GridCellTable, HashedLookupGivesWhatTheSortedSearchGives)
{
    for (GridKeys const kind :
         {GridKeys::Few, GridKeys::Many, GridKeys::SameLowBits, GridKeys::SameHighBits, GridKeys::Cells}) {
        for (int const n : {0, 1, 9, 200, 3000}) {
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " n " << n << " seed " << seed);
                GridEntries const entries = SeededEntries(seed * 7919 + static_cast<std::uint64_t>(n), n, kind);
                GridCellTable const table(entries);
                GridEntries sorted = entries;
                std::sort(sorted.begin(), sorted.end());
                std::vector<std::uint64_t> asked;
                for (auto const& e : entries)
                    asked.push_back(e.first);
                std::mt19937_64 rng(seed);
                for (int k = 0; k < 50; ++k)
                    asked.push_back(k % 2 ? rng() : rng() % 100);
                for (std::uint64_t const key : asked)
                    ASSERT_EQ(TableItems(table, key), SearchedItems(sorted, key)) << "key " << key;
            }
        }
    }
}

TEST(EndPointGrid, FourCellsHoldEveryEndWithinReach)
{
    // Ends a hair either side of cell borders and cell middles, and at random, near the origin
    // and far from it (where the quotient's rounding makes the grid read nine cells); points
    // asked at the ends themselves, offset by just under the reach, and at random; some curves
    // placed. AppendNear must list every curve with an end less than the reach away along
    // both axes, and nothing Near does not list.
    for (double const reach : {0.01, 1e-4, 1.0}) {
        for (double const origin : {0.0, -3.0e4, 1.0e6, 3.0e9}) {
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(testing::Message() << "reach " << reach << " origin " << origin << " seed " << seed);
                std::mt19937_64 rng(seed);
                double const cell = 2 * reach;
                double const hairs[] = {0, 1e-12, -1e-12, 1e-7, -1e-7};
                auto coordinate = [&] {
                    double const base = origin + cell * static_cast<double>(rng() % 40);
                    switch (rng() % 3) {
                    case 0: return base + hairs[rng() % 5] * cell;
                    case 1: return base + (0.5 + hairs[rng() % 5]) * cell;
                    default: return base + cell * static_cast<double>(rng() % 1000) / 1000.0;
                    }
                };
                size_t const n = 300;
                std::vector<Point2D> starts, ends;
                for (size_t k = 0; k < n; ++k) {
                    starts.emplace_back(coordinate(), coordinate());
                    ends.emplace_back(coordinate(), coordinate());
                }
                EndPointGrid grid(starts, ends, reach);
                std::vector<char> placed(n, 0);
                for (size_t k = 0; k < n; k += 7) {
                    grid.Remove(k);
                    placed[k] = 1;
                }
                std::vector<Point2D> asked = starts;
                for (size_t k = 0; k < 200; ++k) {
                    Point2D const& e = ends[rng() % n];
                    double const d = reach * (1 - 1e-9);
                    asked.emplace_back(e.X() + (rng() % 2 ? d : -d), e.Y() + (rng() % 2 ? d : -d));
                    asked.emplace_back(coordinate(), coordinate());
                }
                std::vector<size_t> four, nine;
                for (Point2D const& p : asked) {
                    four.clear();
                    grid.AppendNear(p, four);
                    grid.Near(p, nine);
                    std::sort(four.begin(), four.end());
                    four.erase(std::unique(four.begin(), four.end()), four.end());
                    EXPECT_TRUE(std::includes(nine.begin(), nine.end(), four.begin(), four.end()));
                    auto within = [&](Point2D const& e) {
                        return std::fabs(e.X() - p.X()) < reach && std::fabs(e.Y() - p.Y()) < reach;
                    };
                    for (size_t k = 0; k < n; ++k)
                        if (!placed[k] && (within(starts[k]) || within(ends[k]))) {
                            ASSERT_TRUE(std::binary_search(four.begin(), four.end(), k))
                                << "curve " << k << " near (" << p.X() << ", " << p.Y() << ")";
                        }
                }
            }
        }
    }
}

TEST(EndPointGrid, PositionsFollowSwapsAndPlacements)
{
    // The grid names curves by their current position in the caller's list: after any run of
    // swaps and placements (a placed curve swapped on, both ends in one cell, ends that are no
    // point) Near lists exactly the positions whose curve is not placed and has an end in the
    // 3 x 3 cells around the point, as a plain model of the list says.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const reach = 0.5; // cells of width 1: the cell of v is floor(v)
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937_64 rng(seed);
        size_t const n = 150 + rng() % 100;
        auto coordinate = [&] { return static_cast<double>(rng() % 12) + static_cast<double>(rng() % 97) / 100.0; };
        std::vector<Point2D> starts, ends;
        for (size_t k = 0; k < n; ++k) {
            starts.emplace_back(coordinate(), coordinate());
            switch (rng() % 6) {
            case 0: ends.push_back(starts.back()); break;
            case 1: ends.emplace_back(nan, 1.0); break;
            default: ends.emplace_back(coordinate(), coordinate());
            }
            if (rng() % 25 == 0)
                starts.back() = Point2D(nan, nan);
        }
        EndPointGrid grid(starts, ends, reach);
        std::vector<size_t> curveAt(n);
        for (size_t k = 0; k < n; ++k)
            curveAt[k] = k;
        std::vector<char> placed(n, 0);
        auto near = [&](Point2D const& e, Point2D const& p) {
            return std::isfinite(e.X()) && std::isfinite(e.Y()) && std::fabs(std::floor(e.X()) - std::floor(p.X())) <= 1 &&
                   std::fabs(std::floor(e.Y()) - std::floor(p.Y())) <= 1;
        };
        std::vector<size_t> got, want;
        for (int step = 0; step < 400; ++step) {
            size_t const a = rng() % n, b = rng() % n;
            if (rng() % 4 == 0) {
                if (!placed[curveAt[a]]) {
                    grid.Remove(a);
                    placed[curveAt[a]] = 1;
                }
            } else {
                grid.Swap(a, b);
                std::swap(curveAt[a], curveAt[b]);
            }
            Point2D const p(coordinate(), coordinate());
            want.clear();
            for (size_t pos = 0; pos < n; ++pos) {
                size_t const c = curveAt[pos];
                if (!placed[c] && (near(starts[c], p) || near(ends[c], p)))
                    want.push_back(pos);
            }
            grid.Near(p, got);
            ASSERT_EQ(got, want) << "step " << step << " at (" << p.X() << ", " << p.Y() << ")";
        }
    }
}
