// Seeded round trip: shapes and arrays of shapes drawn as loose lines and arcs, shuffled,
// chained into loops and recognised must come back as the shapes and arrays they were.
#include "geometryfeature/ArrayPatternBuilder.h"
#include "geometryfeature/PatternDecomposer.h"
#include "geometryfeature/PatternGrouper.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "support/OutlineChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace Quorvant {
namespace {

using namespace Testing;

// A random valid shape of one of the eight kinds, centred near c, about `size` across.
IPatternPtr RandomShape(std::mt19937_64& rng, int kind, Point2D const& c, double size, double angle)
{
    std::uniform_real_distribution<double> f(0.3, 0.9);
    double const a = size * f(rng), b = a * f(rng);
    switch (kind) {
    case 0: return boost::make_shared<CirclePattern>(c, a / 2);
    case 1: return boost::make_shared<RectPattern>(c, Vector2D(a * std::cos(angle), a * std::sin(angle)), b / a);
    case 2: return boost::make_shared<RoundCornerPattern>(c, a, b, b * 0.4 * f(rng), angle);
    case 3: return boost::make_shared<OBroundPattern>(c, angle, a / 2, b / 2);
    case 4: return boost::make_shared<DoubleDPattern>(c, a / 2, a / 2 * f(rng), angle);
    // Recognition takes single-Ds whose flat lies beyond the centre only (ratio 0 to 1).
    case 5: return boost::make_shared<SingleDPattern>(c, a / 2, a / 2 * f(rng), angle);
    case 6: return boost::make_shared<TrianglePattern>(c, angle, a, b);
    default: {
        double const sweep = (std::bernoulli_distribution(0.5)(rng) ? 1 : -1) * (0.5 + 2 * f(rng));
        return boost::make_shared<RadSlotPattern>(c, a, angle, sweep, a * 0.4 * f(rng));
    }
    }
}

IPatternPtr Moved(IPatternPtr const& shape, Point2D const& to)
{
    IPatternPtr copy = boost::dynamic_pointer_cast<IPattern>(shape->Clone());
    Matrix2D m;
    m.Transfer(Vector2D(shape->GetBasePoint(), to));
    copy->Transform(m);
    return copy;
}

struct Layout {
    std::vector<IPatternPtr> singles;
    // Each group: the instances of one array, all of one shape.
    std::vector<std::vector<IPatternPtr>> groups;
};

// Singles of every kind in cells 300 apart along y = 0; rows, rings and grids of equal circles
// (each group of a size of its own, so groups never mix) further up.
Layout RandomLayout(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), jitter(-20, 20);
    Layout layout;
    for (int i = 0; i < 16; ++i) {
        Point2D const c(300.0 * i + jitter(rng), jitter(rng));
        layout.singles.push_back(RandomShape(rng, i % 8, c, 40 + 10 * (i % 3), angle(rng)));
    }
    // The groups are of circles: the other shapes compare their sizes and angles exactly, and
    // the same shape recognised at two places (from chains starting or running differently)
    // rarely agrees to the last bit, so only circles are sure to form arrays from a drawing.
    std::uniform_int_distribution<int> count(3, 6);
    for (int g = 0; g < 6; ++g) {
        // Shapes of a size of their own per group; smaller than the spacing.
        IPatternPtr const shape = RandomShape(rng, 0, Point2D(), 8 + 1.5 * g, angle(rng));
        Point2D const origin(1000.0 * g, 1000);
        std::vector<Point2D> places;
        int const n = count(rng);
        if (g % 3 == 0) { // a row, rising or falling but never upright
            double const dir = std::uniform_real_distribution<double>(-1.2, 1.2)(rng);
            for (int k = 0; k < n; ++k)
                places.emplace_back(origin.X() + 25.0 * k * std::cos(dir), origin.Y() + 25.0 * k * std::sin(dir));
        } else if (g % 3 == 1) { // a ring
            double const start = angle(rng);
            int const ringCount = n + 2;
            for (int k = 0; k < ringCount; ++k) {
                double const t = start + MathEx::TWO_PI * k / ringCount;
                places.emplace_back(origin.X() + 80 * std::cos(t), origin.Y() + 80 * std::sin(t));
            }
        } else { // a grid of exact coordinates
            int const columns = std::uniform_int_distribution<int>(2, 4)(rng);
            int const rows = std::uniform_int_distribution<int>(2, 4)(rng);
            for (int i = 0; i < columns; ++i)
                for (int j = 0; j < rows; ++j)
                    places.emplace_back(origin.X() + 30.0 * i, origin.Y() + 20.0 * j);
        }
        std::vector<IPatternPtr> group;
        for (Point2D const& p : places)
            group.push_back(Moved(shape, p));
        layout.groups.push_back(group);
    }
    return layout;
}

// Every shape's outline as loose pieces; each shape's chain reversed as a whole at random (a
// single full arc is kept: a clockwise full arc is an arc by design); all pieces shuffled.
PatternListPtr Pieces(Layout const& layout, std::mt19937_64& rng)
{
    std::vector<IPatternPtr> shapes = layout.singles;
    for (auto const& g : layout.groups)
        shapes.insert(shapes.end(), g.begin(), g.end());
    PatternVector all;
    std::bernoulli_distribution flip(0.5);
    for (IPatternPtr const& s : shapes) {
        s->UpdateCache();
        PatternListPtr const pieces = PatternDecomposer::DecomposeStdPat(*s);
        PatternVector chain(pieces->begin(), pieces->end());
        for (IPatternPtr const& p : chain)
            p->UpdateCache();
        if (chain.size() > 1 && flip(rng))
            chain = RunBackwards(chain);
        all.insert(all.end(), chain.begin(), chain.end());
    }
    std::shuffle(all.begin(), all.end(), rng);
    PatternListPtr list = boost::make_shared<PatternList>();
    list->insert(list->end(), all.begin(), all.end());
    return list;
}

// The recognised pattern whose symmetry point lies nearest to p.
IPatternPtr Nearest(std::vector<IPatternPtr> const& found, Point2D const& p)
{
    IPatternPtr best;
    double bestDistance = 1e300;
    for (IPatternPtr const& f : found) {
        double const d = f->GetBasePoint().DistanceTo(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}

class RecognitionRoundTrip : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RecognitionRoundTrip, ShapesAndArraysComeBack)
{
    std::uint64_t const seed = GetParam();
    Layout const layout = RandomLayout(seed);
    std::mt19937_64 rng(seed * 7919 + 1);
    Drawing d;
    d.patterns->AddPatterns(Pieces(layout, rng));
    d.loops = PatternLoopBuilder::BuildPatternLoops(d.patterns, 1e-4);
    for (IPatternLoopPtr const& loop : *d.loops)
        PatternLoopProcessor::UpdateCache(loop);

    PatternGrouper::BuildStdPatterns(d.patterns, d.loops);
    ArrayPatternBuilder::BuildArrayPatterns(d.patterns, d.loops);

    std::vector<IPatternPtr> shapes, arrays;
    for (IPatternPtr const& p : *d.patterns) {
        if (p->IsArrayPat())
            arrays.push_back(p);
        else if (!p->IsControlPat())
            shapes.push_back(p);
    }
    std::string left;
    for (IPatternLoopPtr const& loop : *d.loops) {
        if (loop->GetLoopType() != LOOP_POLYGON)
            continue;
        left += " [";
        PatternListPtr const own = loop->GetPatternList();
        for (IPatternPtr const& p : *own)
            left += p->GetPatternType() == PATTERN_LINE ? "L" : "A";
        left += loop->IsOpenPath(1e-4) ? " open]" : "]";
    }
    EXPECT_TRUE(left.empty()) << "loops left:" << left;
    ASSERT_EQ(shapes.size(), layout.singles.size());
    ASSERT_EQ(arrays.size(), layout.groups.size());
    EXPECT_EQ(d.loops->size(), shapes.size() + arrays.size());

    for (IPatternPtr const& source : layout.singles) {
        SCOPED_TRACE("single of kind " + std::to_string(source->GetPatternType()));
        IPatternPtr const got = Nearest(shapes, source->GetBasePoint());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->GetPatternType(), source->GetPatternType());
        ExpectSameOutline(got, source);
    }
    for (auto const& group : layout.groups) {
        SCOPED_TRACE("array of " + std::to_string(group.size()) + " of kind " +
                     std::to_string(group.front()->GetPatternType()));
        IArrayPatternPtr array;
        for (IPatternPtr const& a : arrays) {
            IArrayPatternPtr candidate = boost::dynamic_pointer_cast<IArrayPattern>(a);
            if (candidate->GetControlPat()->GetPatternType() == group.front()->GetPatternType() &&
                candidate->GetControlPat()->IsSameShape(group.front()))
                array = candidate;
        }
        ASSERT_TRUE(array);
        IPatternPtr const first = array->GetFirstInst();
        ExpectSameOutline(first, Nearest(group, first->GetBasePoint()));
        std::vector<Point2D> placed{first->GetBasePoint()};
        boost::shared_ptr<RepeatData> const repeats = array->GetRepeatData();
        for (Matrix2D const& m : *repeats) {
            Point2D p = first->GetBasePoint();
            p *= m;
            placed.push_back(p);
        }
        ASSERT_EQ(placed.size(), group.size());
        for (Point2D const& p : placed) {
            IPatternPtr const source = Nearest(group, p);
            EXPECT_NEAR(p.DistanceTo(source->GetBasePoint()), 0, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecognitionRoundTrip, ::testing::Range<std::uint64_t>(1, 9));

} // namespace
} // namespace Quorvant
