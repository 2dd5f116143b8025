/*
 * Checks the algorithms that work on whole sets of curves: cutting lines at their crossings,
 * turning arcs into lines and points into an arc, crossing tests, distances and the direction of
 * loops. Cutting gets the most attention. It replaces the contents of the list it is given, so
 * expected results are computed from the input before the call. Random inputs come from fixed
 * seeds and are compared with slower reference versions, with a list whose lines are held
 * elsewhere, and with segments held by value. Some of these comparisons allow 1e-9, others demand
 * equal bits.
 */
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "geometrybase/tests/NaiveLineCut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The largest 32-bit unsigned value, used as distance or deviation when there is no answer.
constexpr double NotFound = 4294967295.0;

// Shares the line objects with the caller's table, so the list is not their sole holder.
boost::shared_ptr<Line2DList> Lines(std::vector<boost::shared_ptr<Line2D>> const& l)
{
    return boost::shared_ptr<Line2DList>(new Line2DList(l.begin(), l.end()));
}

// Pieces as sorted coordinate quadruples, each piece with its ends in a fixed order.
std::vector<std::array<double, 4>> Canonical(Line2DList const& l)
{
    std::vector<std::array<double, 4>> out;
    for (auto const& line : l) {
        Point2D a = line->GetStartPoint(), b = line->GetEndPoint();
        // Vertical pieces have equal x, so there y decides which end comes first.
        if (b.X() < a.X() || (b.X() == a.X() && b.Y() < a.Y()))
            std::swap(a, b);
        out.push_back({a.X(), a.Y(), b.X(), b.Y()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Starts lie in the square, but ends may stick out by up to maxLen. With the same seed the same
// lines come out in each run.
boost::shared_ptr<Line2DList> Soup(std::mt19937_64& rng, int n, double box, double maxLen)
{
    std::uniform_real_distribution<double> pos(0, box), len(0.1, maxLen), ang(0, 2 * Pi);
    boost::shared_ptr<Line2DList> l(new Line2DList);
    for (int i = 0; i < n; ++i) {
        // Separate initialisers are evaluated from left to right. Drawn inside one argument list,
        // the numbers could be handed out in another order by another compiler.
        double x = pos(rng), y = pos(rng), a = ang(rng), d = len(rng);
        l->push_back(Ln(x, y, x + d * std::cos(a), y + d * std::sin(a)));
    }
    return l;
}

} // namespace

TEST(LineArcProcessor, CutLineByCross)
{
    struct Case {
        std::string name;
        std::vector<boost::shared_ptr<Line2D>> lines;
        size_t pieces;
    };
    // In the X both lines are cut, 2 + 2 pieces; in the T just the crossed one, 2 + 1. For the
    // upright that ends at y = -0.0005 the crossing is at 10 / 9.9995 = 1.00005 of its length,
    // which still cuts the level line. At y = -0.002 it is 10 / 9.998, about 1.0002, and nothing
    // is cut.
    std::vector<Case> cases = {
        {"X", {Ln(0, 0, 10, 10), Ln(0, 10, 10, 0)}, 4},
        {"T: only the crossed line", {Ln(0, 0, 10, 0), Ln(5, 0, 5, 5)}, 3},
        {"collinear overlap", {Ln(0, 0, 10, 0), Ln(5, 0, 15, 0)}, 2},
        {"crossing at percent 1.00005 of one line", {Ln(0, 0, 10, 0), Ln(5, -10, 5, -0.0005)}, 3},
        {"crossing beyond the window", {Ln(0, 0, 10, 0), Ln(5, -10, 5, -0.002)}, 2},
        {"far apart in x", {Ln(0, 0, 1, 1), Ln(5, 0, 6, 1)}, 2},
        {"empty", {}, 0},
    };
    for (Case const& c : cases) {
        boost::shared_ptr<Line2DList> l = Lines(c.lines);
        LineArcProcessor::CutLineByCross(l);
        EXPECT_EQ(l->size(), c.pieces) << c.name;
    }
    // The stem is given first and the level line from right to left, so neither input order nor
    // direction can produce the expected order by chance. Either half of the level line may lead,
    // hence the two alternatives.
    boost::shared_ptr<Line2DList> t = Lines({Ln(5, 0, 5, 5), Ln(10, 0, 0, 0)});
    LineArcProcessor::CutLineByCross(t);
    ASSERT_EQ(t->size(), 3u);
    // Sorted by the left end: the horizontal line's pieces come first.
    EXPECT_TRUE((*t)[0]->GetStartPoint() == Point2D(10, 0) || (*t)[0]->GetEndPoint() == Point2D(0, 0));
}

TEST(LineArcProcessor, CutLineByCrossMatchesTheAllPairsReference)
{
    std::mt19937_64 rng(31337);
    for (int n : {10, 100, 700, 2000}) {
        boost::shared_ptr<Line2DList> soup = Soup(rng, n, 100, 12);
        // Computed before the cut, which overwrites soup.
        boost::shared_ptr<Line2DList> expected = NaiveCutLineByCross(*soup);
        LineArcProcessor::CutLineByCross(soup);
        // The order and direction of the pieces are left out of this comparison; the test after
        // this one checks them.
        auto a = Canonical(*soup), b = Canonical(*expected);
        ASSERT_EQ(a.size(), b.size()) << n;
        for (size_t i = 0; i < a.size(); ++i)
            for (int k = 0; k < 4; ++k)
                ASSERT_NEAR(a[i][k], b[i][k], 1e-9) << n << " piece " << i;
        // The check below looks at all pairs of pieces, so its cost grows with the square of their
        // number. It is left out for the largest soup.
        if (n > 700)
            continue;
        for (size_t i = 0; i < soup->size(); ++i) {
            for (size_t j = i + 1; j < soup->size(); ++j) {
                double t1 = -1, t2 = -1;
                // The call also reports crossings of the extended lines. A real one lies inside
                // both pieces, so both percents are tested; the 1e-7 at each end lets pieces share
                // an end where they were cut.
                if ((*soup)[i]->LineCrossPercent((*soup)[j].get(), t1, t2)) {
                    ASSERT_FALSE(t1 > 1e-7 && t1 < 1 - 1e-7 && t2 > 1e-7 && t2 < 1 - 1e-7) << n << ": " << i << " " << j;
                }
            }
        }
    }
}

// The y test and the grid of the boxes pass over only pairs that are never cut: the same
// pieces in the same order as the sweep without them, on random soups, on long nearly level lines a hair apart, and on
// lines that end just short of or just past another (the percent windows' margin).
TEST(LineArcProcessor, CutLineByCrossAgreesWithTheSweepWithoutTheYTest)
{
    std::mt19937_64 rng(5741);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<boost::shared_ptr<Line2DList>> cases;
    for (int n : {50, 500, 3000})
        cases.push_back(Soup(rng, n, 100, 12));
    boost::shared_ptr<Line2DList> level(new Line2DList);
    for (int i = 0; i < 400; ++i) {
        double const y = 1e-5 * (i % 40) + 1e-3 * unit(rng), x = 100 * unit(rng), tilt = 1e-7 * (unit(rng) - 0.5);
        level->push_back(Ln(x, y, x + 500 * unit(rng) + 1, y + tilt * 500));
    }
    cases.push_back(level);
    // Uprights from y = 0 to 10, with long lines that end next to their tops. The height misses
    // the top by up to 2e-3 either way, and the end stops up to 5e-5 of the line's length before
    // or past the upright. At length 1000 that is 0.05, so the margin has to grow with the length
    // of the line.
    boost::shared_ptr<Line2DList> ends(new Line2DList);
    for (int i = 0; i < 300; ++i) {
        double const x = 10.0 * (i % 30), gap = (unit(rng) - 0.5) * 4e-3, len = 1 + 1000 * unit(rng);
        ends->push_back(Ln(x, 0, x, 10));
        ends->push_back(Ln(x - len, 10 + gap + 5e-4 * (i % 7), x - 1e-4 * len * (unit(rng) - 0.5), 10 + gap));
    }
    cases.push_back(ends);
    // The edges of overlapping offset stars as a union cuts them, in a column (every line in
    // the x range of all others) and on a grid.
    for (int columns : {1, 4}) {
        boost::shared_ptr<Line2DList> stars(new Line2DList);
        for (int k = 0; k < 16; ++k) {
            boost::shared_ptr<Polygon2D> star(new Polygon2D(Star(16, static_cast<uint64_t>(k) + 7, 10,
                                                                 (k % columns) * 12.0, (k / columns) * 12.0)));
            // Changes the star in place, so its edges are read afterwards.
            PolygonProcessor::EnlargePolygon(star, 1, 0.0052, 0);
            // The remainder joins the last corner to the first and closes the outline.
            for (size_t i = 0; i < star->size(); ++i)
                stars->push_back(Ln((*star)[i].X(), (*star)[i].Y(), (*star)[(i + 1) % star->size()].X(),
                                    (*star)[(i + 1) % star->size()].Y()));
        }
        cases.push_back(stars);
    }
    for (size_t c = 0; c < cases.size(); ++c) {
        // The reference works on the lines as they are before CutLineByCross replaces them.
        boost::shared_ptr<Line2DList> const expected = SweptCutLineByCross(*cases[c]);
        LineArcProcessor::CutLineByCross(cases[c]);
        ASSERT_EQ(cases[c]->size(), expected->size()) << c;
        for (size_t i = 0; i < expected->size(); ++i) {
            Line2D const& got = *(*cases[c])[i];
            Line2D const& want = *(*expected)[i];
            // Exact equality, in the order of the output. Passing over a pair may save time but
            // must not change a single rounding, so a tolerance would hide a mistake here.
            ASSERT_TRUE(got.GetStartPoint().X() == want.GetStartPoint().X() &&
                        got.GetStartPoint().Y() == want.GetStartPoint().Y() &&
                        got.GetEndPoint().X() == want.GetEndPoint().X() && got.GetEndPoint().Y() == want.GetEndPoint().Y())
                << c << " piece " << i;
        }
    }
}

// An uncut line that nothing else holds goes on itself instead of as a copy by its ends:
// bit for bit the pieces of the same lines held elsewhere too (which are always copied),
// their vectors included, on seeded soups with lines moved by SetStartPoint (whose vector
// is then not exactly end - start), zero-length lines and signed zeros.
TEST(LineArcProcessor, CutLineByCrossHandsOnUncutLinesAsTheirCopies)
{
    std::mt19937_64 rng(3317);
    std::uniform_real_distribution<double> unit(0, 1);
    // Comparing bits tells -0.0 from 0.0, which == treats as equal.
    auto bits = [](double d) { return std::bit_cast<uint64_t>(d); };
    for (int round = 0; round < 20; ++round) {
        // Both the number of lines, 20 to 780, and the greatest length, 3 to 22, grow with the
        // round, so sparse soups with many uncut lines and dense ones are covered.
        boost::shared_ptr<Line2DList> own = Soup(rng, 20 + 40 * round, 100, 3 + round), held(new Line2DList);
        // Moving the start of every third line leaves a vector that may differ from end - start in
        // its last bits. A copy that recomputes one from the other would show up in the
        // comparison.
        for (size_t i = 0; i < own->size(); i += 3) {
            Point2D const s = (*own)[i]->GetStartPoint();
            (*own)[i]->SetStartPoint(Point2D(s.X() + 0.1 * unit(rng), s.Y() - 0.3 * unit(rng)));
        }
        // The ends differ in the sign of zero alone, so the x coordinates are equal in value but
        // not in bits.
        own->push_back(Ln(-0.0, 5, 0.0, 7));
        own->push_back(Ln(3, 3, 3, 3));
        for (boost::shared_ptr<Line2D> const& l : *own) {
            boost::shared_ptr<Line2D> same = boost::make_shared<Line2D>();
            *same = *l; // every field as it is (the copy constructor would recompute the end)
            held->push_back(same);
        }
        // The second holder must live through the cut, since sharing is what makes the lines of
        // held get copied.
        Line2DList const keep = *held; // holds every line of held a second time
        // Raw pointers on purpose: shared ones would count as holders, and the lines of own would
        // no longer be held by own alone.
        std::vector<Line2D const*> originals;
        for (boost::shared_ptr<Line2D> const& l : *own)
            originals.push_back(l.get());
        LineArcProcessor::CutLineByCross(own);
        // Both lists start from the same values, so a difference can come just from handing a line
        // on instead of copying it.
        LineArcProcessor::CutLineByCross(held);
        ASSERT_EQ(own->size(), held->size()) << round;
        size_t handedOn = 0;
        for (size_t i = 0; i < own->size(); ++i) {
            Line2D const& a = *(*own)[i];
            Line2D const& b = *(*held)[i];
            // Start, end and vector are compared separately, because the vector cannot be derived
            // exactly from the ends.
            for (auto [x, y] : {std::pair(a.GetStartPoint().X(), b.GetStartPoint().X()),
                                std::pair(a.GetStartPoint().Y(), b.GetStartPoint().Y()),
                                std::pair(a.GetEndPoint().X(), b.GetEndPoint().X()),
                                std::pair(a.GetEndPoint().Y(), b.GetEndPoint().Y()),
                                std::pair(a.GetBaseVector().X(), b.GetBaseVector().X()),
                                std::pair(a.GetBaseVector().Y(), b.GetBaseVector().Y())})
                ASSERT_EQ(bits(x), bits(y)) << "round " << round << " piece " << i;
            if (std::find(originals.begin(), originals.end(), &a) != originals.end())
                ++handedOn;
            // The result for held must not contain an object that keep still refers to. Otherwise
            // a later change to a piece would reach the line in the other list.
            ASSERT_TRUE(std::none_of(keep.begin(), keep.end(), [&b](auto const& k) { return k.get() == &b; }))
                << "a line held elsewhere is copied, round " << round;
        }
        // Without this the test would also pass if lines were copied throughout, and would then
        // show nothing about handing them on.
        EXPECT_GT(handedOn, 0u) << round;
    }
}

// Segments held by value are cut into the pieces of the same lines held as objects, bit for bit
// and in the same order, their vectors included: on seeded soups, with lines moved by
// SetStartPoint (a vector not exactly end - start), lines held elsewhere too, zero-length
// lines and signed zeros; and the tangent lines of an arc alike.
TEST(LineArcProcessor, CutOfSegmentsIsTheCutOfLines)
{
    std::mt19937_64 rng(4421);
    std::uniform_real_distribution<double> unit(0, 1);
    auto bits = [](double d) { return std::bit_cast<uint64_t>(d); };
    // Compares the object form with the value form field by field: s, e and v stand for start, end
    // and base vector.
    auto same = [&](Line2D const& a, Segment2D const& b) {
        return bits(a.GetStartPoint().X()) == bits(b.s.X()) && bits(a.GetStartPoint().Y()) == bits(b.s.Y()) &&
               bits(a.GetEndPoint().X()) == bits(b.e.X()) && bits(a.GetEndPoint().Y()) == bits(b.e.Y()) &&
               bits(a.GetBaseVector().X()) == bits(b.v.X()) && bits(a.GetBaseVector().Y()) == bits(b.v.Y());
    };
    for (int round = 0; round < 16; ++round) {
        boost::shared_ptr<Line2DList> lines = Soup(rng, 10 + 60 * round, 100, 2 + round);
        for (size_t i = 0; i < lines->size(); i += 3) {
            Point2D const s = (*lines)[i]->GetStartPoint();
            (*lines)[i]->SetStartPoint(Point2D(s.X() + 0.1 * unit(rng), s.Y() - 0.3 * unit(rng)));
        }
        lines->push_back(Ln(-0.0, 5, 0.0, 7));
        lines->push_back(Ln(3, 3, 3, 3));
        // A line just 1e-5 long: whether it is kept or dropped, both forms must do the same, or
        // the counts below differ.
        lines->push_back(Ln(50, 50, 50 + 1e-5, 50));
        std::vector<Segment2D> segments;
        for (boost::shared_ptr<Line2D> const& l : *lines) {
            // The three fields are taken over as they are. Setting v to e - s would lose the last
            // bits that the moved lines are there to test.
            Segment2D seg;
            seg.s = l->GetStartPoint();
            seg.v = l->GetBaseVector();
            seg.e = l->GetEndPoint();
            segments.push_back(seg);
        }
        // Holds the first half of the lines a second time while they are cut, so one list contains
        // both lines that are shared and lines that are not.
        Line2DList const alsoHeld(lines->begin(), lines->begin() + static_cast<long>(lines->size() / 2));
        LineArcProcessor::CutLineByCross(lines);
        LineArcProcessor::CutLineByCross(segments);
        ASSERT_EQ(lines->size(), segments.size()) << round;
        for (size_t i = 0; i < segments.size(); ++i)
            ASSERT_TRUE(same(*(*lines)[i], segments[i])) << "round " << round << " piece " << i;
    }
    // Covers an almost empty sweep, a short one, a clockwise one and the full circle.
    for (double sweep : {1e-10, 0.3, -2.5, 2 * Pi}) {
        Arc2D const arc(Point2D(3, -4), 7, 0.4, sweep);
        Line2DList held;
        std::vector<Segment2D> segments;
        // The two overloads differ in the output container; both add their lines to an object the
        // caller passes in.
        LineArcProcessor::DevideArcToLine(arc, 0.0052, held);
        LineArcProcessor::DevideArcToLine(arc, 0.0052, segments);
        ASSERT_EQ(held.size(), segments.size()) << sweep;
        for (size_t i = 0; i < segments.size(); ++i)
            ASSERT_TRUE(same(*held[i], segments[i])) << sweep << " line " << i;
    }
}

TEST(LineArcProcessor, ArcsToLinesAndLoopDirection)
{
    // A sweep of 1e-10 gives an empty list, not null and not a line of no length.
    EXPECT_TRUE(LineArcProcessor::DevideArcToLine(Arc(0, 0, 5, 0, 1e-10), 0.0052)->empty());
    boost::shared_ptr<Arc2D> quarter = Arc(0, 0, 10, 0, Pi / 2);
    boost::shared_ptr<Line2DList> lines = LineArcProcessor::DevideArcToLine(quarter, 0.0052);
    ASSERT_EQ(lines->size(), 26u); // 25 tangent points between the two ends
    // The chain starts and ends on the arc's own end points, and the loop checks that neighbours
    // meet, so the lines can replace the arc in an outline without leaving a gap.
    EXPECT_TRUE(lines->front()->GetStartPoint() == Point2D(10, 0));
    EXPECT_TRUE(lines->back()->GetEndPoint() == Point2D(0, 10));
    for (size_t i = 1; i < lines->size(); ++i)
        EXPECT_TRUE((*lines)[i - 1]->GetEndPoint() == (*lines)[i]->GetStartPoint());

    // Going up first makes this square clockwise. The first call turns it and returns 1; the
    // second finds nothing to do and returns 0.
    boost::shared_ptr<LineArc2DList> cw = Chain({Point2D(0, 0), Point2D(0, 10), Point2D(10, 10), Point2D(10, 0)});
    EXPECT_EQ(LineArcProcessor::AdjustLoopToCCW(cw), 1);
    EXPECT_EQ(LineArcProcessor::AdjustLoopToCCW(cw), 0);
    EXPECT_EQ(LoopOf(cw)->GetDirection(), DIRECTION_CCW);
    // The order is reversed as well as the lines: the side that led from (10, 0) back to (0, 0) is
    // now the first and runs from (0, 0) to (10, 0).
    EXPECT_TRUE((*cw)[0]->GetStartPoint() == Point2D(0, 0));
    EXPECT_TRUE((*cw)[0]->GetEndPoint() == Point2D(10, 0));
}

// The points are fitted with one arc. The result is the arc, and dev receives the largest
// deviation found; the last argument set to 1 also measures the midpoints between neighbouring
// points.
TEST(LineArcProcessor, BuildPts2Arc)
{
    // Gives n + 1 points, both ends included, in the direction of the sign of sweep.
    auto pointsAt = [](double cx, double cy, double r, double a0, double sweep, int n) {
        boost::shared_ptr<Point2DList> pts(new Point2DList);
        for (int k = 0; k <= n; ++k)
            pts->push_back(Point2D(cx + r * std::cos(a0 + sweep * k / n), cy + r * std::sin(a0 + sweep * k / n)));
        return pts;
    };
    double dev = -1;
    boost::shared_ptr<Point2DList> quarter = pointsAt(1, 2, 5, 0.3, Pi / 2, 8);
    boost::shared_ptr<Arc2D> arc = LineArcProcessor::BuildPts2Arc(quarter, dev, 0);
    EXPECT_NEAR(dev, 0, 1e-9);
    EXPECT_NEAR(arc->GetSweepAngle(), Pi / 2, 1e-9);
    EXPECT_NEAR(arc->GetRadius(), 5, 1e-9);
    EXPECT_TRUE(arc->GetStartPoint() == quarter->front());
    EXPECT_TRUE(arc->GetEndPoint() == quarter->back());
    LineArcProcessor::BuildPts2Arc(quarter, dev, 1); // the chords' midpoints lie a sagitta inside
    // Eight steps over Pi / 2 are Pi / 16 each, half of which is Pi / 32. The middle of a chord is
    // 5 * (1 - cos(Pi / 32)), about 0.024, inside the circle.
    EXPECT_NEAR(dev, 5 * (1 - std::cos(Pi / 32)), 1e-9);

    // The order of the points sets the direction: the same points backwards give the same circle
    // with a negative sweep.
    std::reverse(quarter->begin(), quarter->end());
    arc = LineArcProcessor::BuildPts2Arc(quarter, dev, 0);
    EXPECT_NEAR(dev, 0, 1e-9);
    EXPECT_NEAR(arc->GetSweepAngle(), -Pi / 2, 1e-9);
    EXPECT_TRUE(arc->GetStartPoint() == quarter->front());

    // Past angle 0 of the fitted circle, both ways.
    arc = LineArcProcessor::BuildPts2Arc(pointsAt(0, 0, 3, -0.5, 1.0, 6), dev, 0);
    // The points run from angle -0.5 to 0.5. With angles from 0 to 2 Pi the plain difference would
    // be 0.5 - 5.78 = -5.28, so the passage through 0 has to be taken into account.
    EXPECT_NEAR(arc->GetSweepAngle(), 1.0, 1e-9);
    arc = LineArcProcessor::BuildPts2Arc(pointsAt(0, 0, 3, 0.5, -1.0, 6), dev, 0);
    EXPECT_NEAR(arc->GetSweepAngle(), -1.0, 1e-9);

    boost::shared_ptr<Point2DList> whole = pointsAt(0, 0, 4, 0, 2 * Pi, 12);
    // The cosine and sine of 2 Pi are not exactly 1 and 0, so the last point is set to the first
    // to close the circle exactly.
    whole->back() = whole->front();
    arc = LineArcProcessor::BuildPts2Arc(whole, dev, 1);
    // Either direction is accepted for the closed circle, hence the absolute value.
    EXPECT_NEAR(std::fabs(arc->GetSweepAngle()), 2 * Pi, 1e-9);
    EXPECT_LT(dev, 0.6); // the midpoints of the chords lie inside the circle

    // Bumpy points: the deviation shows it.
    boost::shared_ptr<Point2DList> bumpy = pointsAt(0, 0, 10, 0, Pi / 2, 10);
    (*bumpy)[5] = Point2D((*bumpy)[5].X() * 1.01, (*bumpy)[5].Y() * 1.01);
    // The middle point is 1 percent too far out, 0.1 at radius 10. The fitted circle gives way a
    // little, so the check asks for more than 0.01 and not for the full 0.1.
    LineArcProcessor::BuildPts2Arc(bumpy, dev, 0);
    EXPECT_GT(dev, 0.01);

    boost::shared_ptr<Point2DList> straight(new Point2DList{Point2D(0, 0), Point2D(1, 1), Point2D(2, 2), Point2D(3, 3)});
    // Points on one line, and below just two points, do not determine a circle. The failure is
    // reported through dev, so callers have to look at it before they use the arc.
    LineArcProcessor::BuildPts2Arc(straight, dev, 0);
    EXPECT_EQ(dev, NotFound);
    LineArcProcessor::BuildPts2Arc(boost::shared_ptr<Point2DList>(new Point2DList{Point2D(0, 0), Point2D(1, 1)}), dev, 0);
    EXPECT_EQ(dev, NotFound);
}

TEST(LineArcProcessor, PointsOnCurves)
{
    boost::shared_ptr<Point2DList> pts(new Point2DList{Point2D(7, 0), Point2D(2, 0.00005), Point2D(5, 0.001), Point2D(9, 0)});
    // Points near the line are kept and sorted from its start: 0.00005 off is accepted, 0.001 off
    // is left out. The input order 7, 2, 9 becomes 2, 7, 9.
    boost::shared_ptr<Point2DList> on = LineArcProcessor::SortPtsOnLine(Ln(0, 0, 10, 0), pts);
    ASSERT_EQ(on->size(), 3u);
    EXPECT_EQ((*on)[0].X(), 2);
    EXPECT_EQ((*on)[1].X(), 7);
    EXPECT_EQ((*on)[2].X(), 9);

    boost::shared_ptr<Point2DList> arcPts(new Point2DList{Point2D(0, 10), Point2D(10, 0.00001), Point2D(7.0710678118654755, 7.0710678118654755),
                                                          Point2D(0, -10)});
    // (0, -10) lies on the circle but outside the swept quarter and is dropped. The others are
    // sorted along the sweep, from x = 10 to x = 0.
    on = LineArcProcessor::SortPtsOnArc(Arc(0, 0, 10, 0, Pi / 2), arcPts);
    ASSERT_EQ(on->size(), 3u);
    EXPECT_EQ((*on)[0].X(), 10);
    EXPECT_EQ((*on)[2].X(), 0);
}

// Three degrees of strictness. TwoGeomListCross counts touching ends, TwoGeomListCross_2 needs a
// crossing inside both curves, and GeomIsCutByGeoms needs it inside the first curve alone, so the
// T gives 0 for the second and 1 for the third.
TEST(LineArcProcessor, CrossingTests)
{
    auto list = [](std::vector<boost::shared_ptr<ILineArc2D>> l) {
        return boost::shared_ptr<LineArc2DList>(new LineArc2DList(l.begin(), l.end()));
    };
    auto endToEnd = list({Ln(0, 0, 10, 0)});
    auto touching = list({Ln(10, 0, 10, 10)});
    auto crossing = list({Ln(5, -5, 5, 5)});
    auto far = list({Ln(0, 50, 10, 50)});
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross(endToEnd, touching), 1);
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross(endToEnd, far), 0);
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross_2(endToEnd.get(), touching.get()), 0);
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross_2(endToEnd.get(), crossing.get()), 1);
    // T: the crossing is inside one line only.
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross_2(endToEnd.get(), list({Ln(5, 0, 5, 5)}).get()), 0);
    EXPECT_EQ(LineArcProcessor::GeomIsCutByGeoms(endToEnd->front(), touching), 0);
    EXPECT_EQ(LineArcProcessor::GeomIsCutByGeoms(endToEnd->front(), list({Ln(5, 0, 5, 5)})), 1);
    // The half circle of radius 5 from -Pi / 2 to Pi / 2 passes through (5, 0), the middle of the
    // line.
    EXPECT_EQ(LineArcProcessor::GeomIsCutByGeoms(endToEnd->front(), list({Arc(0, 0, 5, -Pi / 2, Pi)})), 1);
}

TEST(LineArcProcessor, Distances)
{
    auto list = [](std::vector<boost::shared_ptr<ILineArc2D>> l) {
        return boost::shared_ptr<LineArc2DList>(new LineArc2DList(l.begin(), l.end()));
    };
    // With an empty list on either side there is no pair to measure, which gives NotFound, not 0.
    EXPECT_EQ(LineArcProcessor::GetTwoGeomsDis(list({}), list({})), NotFound);
    EXPECT_EQ(LineArcProcessor::GetTwoGeomsDis(list({Ln(0, 0, 1, 0)}), list({})), NotFound);
    EXPECT_EQ(LineArcProcessor::GetTwoGeomsDis(list({Ln(0, 0, 10, 10)}), list({Ln(0, 10, 10, 0)})), 0);
    // The smallest distance over the pairs counts: 3 from the line at y = 0, against 17 from the
    // one at y = 20.
    EXPECT_DOUBLE_EQ(LineArcProcessor::GetTwoGeomsDis(list({Ln(0, 0, 10, 0), Ln(0, 20, 10, 20)}), list({Ln(2, 3, 8, 3)})), 3);
    // On a common axis the gap between the ends counts, 12 - 10 = 2; the perpendicular distance of
    // the extended lines would be 0.
    EXPECT_DOUBLE_EQ(LineArcProcessor::GetTwoLineDis(Ln(0, 0, 10, 0), Ln(12, 0, 20, 0)), 2);

    // A line under the lower half of a circle: the perpendicular foot decides.
    EXPECT_NEAR(LineArcProcessor::GetLineArcDis(Ln(-5, -3, 5, -3), Arc(0, 0, 1, Pi, Pi)), 2, 1e-12);
    EXPECT_NEAR(LineArcProcessor::GetTwoGeomDis(Arc(0, 0, 1, Pi, Pi), Ln(-5, -3, 5, -3)), 2, 1e-12);

    struct Case {
        std::string name;
        boost::shared_ptr<Arc2D> a, b;
        double expected;
    };
    // The upper end of the second arc is at (6 + 5 cos(Pi / 6), 2.5) = (10.33, 2.5). It lies in a
    // direction that the first arc covers, so its distance from that arc is its distance from the
    // centre less the radius 5, about 5.63. The middles of the arcs are 11 - 5 = 6 apart.
    double const apart = std::sqrt(10.330127018922194 * 10.330127018922194 + 2.5 * 2.5) - 5;
    // Distances between whole circles hold just where both arcs cover the nearest direction: 10 -
    // 1 - 2 = 7 for separate ones and 5 - 1 - 0.5 = 3.5 for nested ones. With one centre and
    // opposite quarters the ends decide: (5, 0) to (0, -2) is the root of 29. The nested pair is
    // given in both orders, since the result must not depend on which circle is larger.
    std::vector<Case> cases = {
        {"separate circles facing each other", Arc(0, 0, 1, -Pi / 2, Pi), Arc(10, 0, 2, Pi / 2, Pi), 7},
        {"nested, facing away from the larger centre", Arc(0, 0, 1, Pi / 2, Pi), Arc(0.5, 0, 5, Pi / 2, Pi), 3.5},
        {"nested, larger first", Arc(0.5, 0, 5, Pi / 2, Pi), Arc(0, 0, 1, Pi / 2, Pi), 3.5},
        // Towards the larger centre the circles are |r1 - r2| + D apart; the ends are nearer.
        {"nested, facing the larger centre", Arc(0, 0, 1, -Pi / 2, Pi), Arc(0.5, 0, 5, -Pi / 2, Pi), std::sqrt(25.25) - 1},
        {"crossing circles, arcs apart", Arc(0, 0, 5, -Pi / 6, Pi / 3), Arc(6, 0, 5, -Pi / 6, Pi / 3), apart},
        {"meeting arcs", Arc(0, 0, 5, -Pi / 2, Pi), Arc(6, 0, 5, Pi / 2, Pi), 0},
        {"one centre", Arc(0, 0, 5, 0, Pi / 2), Arc(0, 0, 2, Pi, Pi / 2), std::sqrt(29.0)},
    };
    for (Case const& c : cases)
        EXPECT_NEAR(LineArcProcessor::GetTwoArcDis(c.a, c.b), c.expected, 1e-9) << c.name;
}

// A list with one straight element encloses no area, so it is replaced by the four sides of a
// rectangle 2e-7 wide around it. A curved element stays, as the same object, and an empty list
// stays empty.
TEST(LineArcProcessor, ExpandLineArcToRect)
{
    auto one = [](boost::shared_ptr<ILineArc2D> e) { return boost::shared_ptr<LineArc2DList>(new LineArc2DList{e}); };
    boost::shared_ptr<LineArc2DList> curved = one(Arc(0, 0, 5, 0, 1));
    boost::shared_ptr<ILineArc2D> kept = curved->front();
    LineArcProcessor::ExpandLineArcToRect(curved);
    ASSERT_EQ(curved->size(), 1u);
    EXPECT_EQ(curved->front(), kept);
    boost::shared_ptr<LineArc2DList> empty(new LineArc2DList);
    LineArcProcessor::ExpandLineArcToRect(empty);
    EXPECT_TRUE(empty->empty());

    boost::shared_ptr<LineArc2DList> line = one(Ln(0, 0, 10, 0));
    LineArcProcessor::ExpandLineArcToRect(line);
    ASSERT_EQ(line->size(), 4u);
    // The tolerance must be far below the offset of 1e-7, or the two long sides would pass for
    // each other.
    auto near = [](Point2D const& p, double x, double y) { return std::fabs(p.X() - x) < 1e-15 && std::fabs(p.Y() - y) < 1e-15; };
    LineArc2DList const& s = *line;
    // First the two long sides, both in the direction of the line, then the two short ones from
    // the upper to the lower side. They do not run head to tail, so this is a set of sides and not
    // a directed loop.
    EXPECT_TRUE(near(s[0]->GetStartPoint(), 0, 1e-7) && near(s[0]->GetEndPoint(), 10, 1e-7));
    EXPECT_TRUE(near(s[1]->GetStartPoint(), 0, -1e-7) && near(s[1]->GetEndPoint(), 10, -1e-7));
    EXPECT_TRUE(near(s[2]->GetStartPoint(), 0, 1e-7) && near(s[2]->GetEndPoint(), 0, -1e-7));
    EXPECT_TRUE(near(s[3]->GetStartPoint(), 10, 1e-7) && near(s[3]->GetEndPoint(), 10, -1e-7));

    // A sweep of 1e-9 at radius 5 is practically straight, and the arc is widened like a line.
    boost::shared_ptr<LineArc2DList> straightArc = one(Arc(0, 0, 5, 0, 1e-9));
    LineArcProcessor::ExpandLineArcToRect(straightArc);
    EXPECT_EQ(straightArc->size(), 4u);
}

// Which lines are split: only where the crossing lies inside the line, and at the crossing.
TEST(LineArcProcessor, CutLineByCrossPieces)
{
    using Piece = std::array<double, 4>;
    struct Case {
        std::string name;
        std::vector<boost::shared_ptr<Line2D>> lines;
        std::vector<Piece> pieces; // ends left to right (then bottom to top)
    };
    // In the last case the level line is split at (5, 0), the point on itself, while the upright
    // keeps its end at y = -0.0005. The cut does not pull the two together, so the gap of 0.0005
    // remains in the result.
    std::vector<Case> cases = {
        {"X", {Ln(0, 0, 10, 10), Ln(0, 10, 10, 0)}, {{0, 0, 5, 5}, {0, 10, 5, 5}, {5, 5, 10, 0}, {5, 5, 10, 10}}},
        {"T: the stem stays whole", {Ln(0, 0, 10, 0), Ln(5, 0, 5, 5)}, {{0, 0, 5, 0}, {5, 0, 5, 5}, {5, 0, 10, 0}}},
        {"collinear overlap: neither is split", {Ln(0, 0, 10, 0), Ln(5, 0, 15, 0)}, {{0, 0, 10, 0}, {5, 0, 15, 0}}},
        // the crossing lies 0.0005 past the end of the vertical line (percent 1.00005)
        {"crossing just past one end", {Ln(0, 0, 10, 0), Ln(5, -10, 5, -0.0005)},
         {{0, 0, 5, 0}, {5, -10, 5, -0.0005}, {5, 0, 10, 0}}},
    };
    for (Case const& c : cases) {
        boost::shared_ptr<Line2DList> l = Lines(c.lines);
        LineArcProcessor::CutLineByCross(l);
        std::vector<Piece> got = Canonical(*l);
        std::vector<Piece> want = c.pieces;
        // Canonical returns sorted pieces, so the expected ones have to be sorted the same way
        // before they are compared by index.
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got.size(), want.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[i][static_cast<size_t>(k)], want[i][static_cast<size_t>(k)], 1e-9) << c.name << " piece " << i;
    }
}
