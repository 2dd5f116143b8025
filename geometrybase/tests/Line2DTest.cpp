/*
 * Checks the geometry of single lines and of lists of shared lines against small cases worked out
 * by hand. Several tests run a local table through one loop: lines built by Ln go in, the call
 * under test runs, and counts, indices or coordinates are compared. Calls such as MergeWith,
 * ConnectWith and SetLength change the line they are called on, so the checks around them depend
 * on the order of the statements. The lists hold shared pointers, so a change made through one
 * list shows in another.
 */
#include "geometrybase/Line2D.h"
#include "geometrybase/Line2DList.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Pi;
using Quorvant::Testing::Ln;

namespace {

// Compares the ends in order, so a line that runs the wrong way fails even if it covers the same
// points. The checks are not fatal: a failing case reports each wrong coordinate and the caller's
// loop goes on.
void ExpectLine(Line2D const& l, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_NEAR(l.GetStartPoint().X(), x1, 1e-9) << what;
    EXPECT_NEAR(l.GetStartPoint().Y(), y1, 1e-9) << what;
    EXPECT_NEAR(l.GetEndPoint().X(), x2, 1e-9) << what;
    EXPECT_NEAR(l.GetEndPoint().Y(), y2, 1e-9) << what;
}

} // namespace

// The sign follows the direction of the line: 1 to the left of start to end, -1 to the right, 0
// within the tolerance.
TEST(Line2D, CheckSide)
{
    struct Case {
        boost::shared_ptr<Line2D> line;
        Point2D p;
        double tol;
        int expected;
    };
    // The tolerance is not a plain distance. On the line of length 10 a point 0.5 away counts as
    // on it at 0.1, since the compared value is 0.05. On the line of length 0.5 the value stays
    // 0.5 * 0.3 = 0.15; divided by the squared length 0.25 it would be 0.6 and the last case would
    // give 1.
    const Case cases[] = {
        {Ln(0, 0, 10, 0), {5, 0.5}, 1e-9, 1},
        {Ln(0, 0, 10, 0), {5, 0.5}, 0.1, 0}, // 0.5 * 10 / 100 = 0.05
        {Ln(0, 0, 10, 0), {5, 0.5}, 0.04, 1},
        {Ln(0, 0, 10, 0), {5, -0.5}, 1e-9, -1},
        {Ln(0, 0, 0.5, 0), {0.25, 0.3}, 0.14, 1}, // undivided 0.15
        {Ln(0, 0, 0.5, 0), {0.25, 0.3}, 0.16, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line->CheckSide(c.p, c.tol), c.expected) << c.p.X() << ", " << c.p.Y() << " tol " << c.tol;
}

TEST(Line2D, Crossings)
{
    struct Case {
        const char* what;
        boost::shared_ptr<Line2D> a, b;
        std::vector<Point2D> expected;
    };
    const Case cases[] = {
        {"X", Ln(0, 0, 10, 10), Ln(0, 10, 10, 0), {{5, 5}}},
        {"T from the fallback", Ln(0, 0, 10, 0), Ln(5, 0, 5, 5), {{5, 0}}},
        {"shared end listed once", Ln(0, 0, 10, 0), Ln(10, 0, 10, 5), {{10, 0}}},
        {"collinear overlap: this line's ends, then the other's", Ln(0, 0, 10, 0), Ln(5, 0, 15, 0), {{10, 0}, {5, 0}}},
        {"apart", Ln(0, 0, 10, 0), Ln(0, 1, 10, 1), {}},
    };
    for (const Case& c : cases) {
        // The result is dereferenced for lines without a crossing too, so "no crossing" has to
        // come back as an empty list, not as null.
        boost::shared_ptr<Point2DList> pts = c.a->GetLineCrossPoint(c.b.get(), 1e-4);
        // Fatal, because the loop below indexes pts by the expected count.
        ASSERT_EQ(pts->size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_TRUE((*pts)[i] == c.expected[i]) << c.what << " point " << i;
        // The answer is yes or no, not a count: the collinear overlap lists two points and still
        // gives 1. Touching ends count as crossing here.
        EXPECT_EQ(c.a->CrossWithLine(*c.b), c.expected.empty() ? 0 : 1) << c.what;
    }
    // InnerCrossWithLine is stricter. The X meets at percent 0.5 of both lines; the T meets at
    // percent 0 of its stem, which is an end, so it gives 0.
    EXPECT_EQ(Ln(0, 0, 10, 10)->InnerCrossWithLine(*Ln(0, 10, 10, 0)), 1);
    EXPECT_EQ(Ln(0, 0, 10, 0)->InnerCrossWithLine(*Ln(5, 0, 5, 5)), 0);

    // LineCrossPercent works on the lines extended without limit. Parallels return 0 and set both
    // percents to -1. The upright at x = 20 is met at t1 = 20 / 10 = 2, past the end of the first
    // line, and the call still returns 1, so a caller that wants a crossing of the segments must
    // check both percents itself.
    double t1 = 0, t2 = 0;
    EXPECT_EQ(Ln(0, 0, 10, 0)->LineCrossPercent(Ln(0, 1, 10, 1).get(), t1, t2), 0);
    EXPECT_EQ(t1, -1);
    EXPECT_EQ(t2, -1);
    EXPECT_EQ(Ln(0, 0, 10, 0)->LineCrossPercent(Ln(20, -5, 20, 5).get(), t1, t2), 1);
    EXPECT_DOUBLE_EQ(t1, 2);
    EXPECT_DOUBLE_EQ(t2, 0.5);
}

TEST(Line2D, PercentDistanceClosest)
{
    auto l = Ln(0, 0, 10, 0);
    EXPECT_DOUBLE_EQ(l->GetPercentByPoint(Point2D(2.5, 0)), 0.25);
    // A point on the extension gives -1, not the percent 1.2.
    EXPECT_EQ(l->GetPercentByPoint(Point2D(12, 0)), -1);
    double dMin = 0;
    // The point is 0.1 off the line, so there is no percent, and dMin receives the distance to an
    // end, about 5.001, not the perpendicular 0.1.
    EXPECT_EQ(l->GetPercentByPtEx(Point2D(5, 0.1), dMin), -1);
    EXPECT_NEAR(dMin, std::hypot(5, 0.1), 1e-12);
    // Distance measures to the segment, GetDistance to the extended line. From (13, 4) the nearest
    // point of the segment is the end (10, 0), giving 5 from the legs 3 and 4, while the
    // perpendicular distance is 4.
    EXPECT_DOUBLE_EQ(l->Distance(Point2D(5, 3)), 3);
    EXPECT_DOUBLE_EQ(l->Distance(Point2D(13, 4)), 5);
    EXPECT_DOUBLE_EQ(l->GetDistance(Point2D(13, 4)), 4);
    EXPECT_TRUE(l->GetClosestPt(Point2D(-3, 2)) == Point2D(0, 0));
    EXPECT_TRUE(l->GetClosestPt(Point2D(4, 2)) == Point2D(4, 0));
    // Tells whether the perpendicular foot falls within the segment: x = 4 does, x = 11 does not.
    EXPECT_EQ(l->ProjectionOnLine(Point2D(4, 2)), 1);
    EXPECT_EQ(l->ProjectionOnLine(Point2D(11, 2)), 0);
    Point2D foot = Ln(0, 0, 10, 10)->GetVerticalPoint(Point2D(0, 10));
    EXPECT_DOUBLE_EQ(foot.X(), 5);
    EXPECT_DOUBLE_EQ(foot.Y(), 5);
}

TEST(Line2D, MovesAndSetters)
{
    auto l = Ln(0, 0, 10, 0);
    // The step is clamped to the segment: 5 + 20 stops at the end, 5 - 20 at the start. The line
    // itself is not moved, as the checks after MoveToLeft show.
    EXPECT_TRUE(l->MoveForward(Point2D(5, 0), 20) == Point2D(10, 0));
    EXPECT_TRUE(l->MoveForward(Point2D(5, 0), -20) == Point2D(0, 0));
    EXPECT_TRUE(l->MoveForward(Point2D(5, 0), 2) == Point2D(7, 0));
    EXPECT_TRUE(l->MoveForward(Point2D(5, 0), -2) == Point2D(3, 0));

    // From here each setter works on the result of the one before, so the calls cannot be
    // reordered. Left of +x is +y, so the line goes to y = 2. SetLength keeps start and direction.
    // SetBaseAngle turns about the start and keeps the length 5, which puts the end at (0, 2 + 5).
    l->MoveToLeft(2);
    ExpectLine(*l, 0, 2, 10, 2, "MoveToLeft");
    l->SetLength(5);
    ExpectLine(*l, 0, 2, 5, 2, "SetLength");
    l->SetBaseAngle(Pi / 2);
    ExpectLine(*l, 0, 2, 0, 7, "SetBaseAngle");
    EXPECT_NEAR(l->GetDX(), 0, 1e-12);
    EXPECT_DOUBLE_EQ(l->GetDY(), 5);

    // The legs 3 and 4 give length 5. Reversing and shifting must leave it as it is.
    Line2D copy(*Ln(1, 1, 4, 5));
    EXPECT_DOUBLE_EQ(copy.GetLength(), 5);
    copy.Reverse();
    ExpectLine(copy, 4, 5, 1, 1, "Reverse");
    Matrix2D t;
    t.SetTransfer(Vector2D(1, 0));
    copy.Transform(t);
    ExpectLine(copy, 5, 5, 2, 1, "Transform");
    EXPECT_DOUBLE_EQ(copy.GetLength(), 5);
}

TEST(Line2D, DefaultLineHasLengthOneButNoEndUntilASetterRuns)
{
    Line2D l;
    EXPECT_EQ(l.GetLength(), 1);
    EXPECT_TRUE(l.GetEndPoint() == Point2D(0, 0));
    // The length is already 1, yet the call has to compute the end anew. A shortcut for an
    // unchanged length would leave the end at (0, 0).
    l.SetLength(1);
    ExpectLine(l, 0, 0, 1, 0, "after SetLength");
}

TEST(Line2D, CutAndSplit)
{
    auto l = Ln(0, 0, 10, 0);
    struct Case {
        const char* what;
        std::set<double> ts;
        std::vector<double> lengths;
    };
    // Cuts go from the start in the order of the set, a piece between each kept percent and the
    // next. In the case with two percents 5e-10 apart the last piece is 7 - 5e-9 long; starting it
    // at 0.3 would give 7 and miss the 1e-9 tolerance below.
    const Case cases[] = {
        {"half", {0.5}, {5, 5}},
        {"empty gives a copy", {}, {10}},
        {"1 gives no end piece", {1}, {10}},
        // the end piece starts at the largest percent of the set
        {"a percent within 1e-9 is skipped", {0.3, 0.3 + 5e-10}, {3, 10 * (0.7 - 5e-10)}},
        {"short pieces are kept", {1e-6, 0.5}, {1e-5, 5 - 1e-5, 5}},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Line2DList> pieces = l->CutLineWithPercent(c.ts);
        ASSERT_EQ(pieces->size(), c.lengths.size()) << c.what;
        for (size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR((*pieces)[i]->GetLength(), c.lengths[i], 1e-9) << c.what << " piece " << i;
    }
    // An uncut line of length 1e-5 yields nothing, unlike the short pieces in the table, which are
    // kept when they come from cutting a longer line.
    EXPECT_TRUE(Ln(0, 0, 1e-5, 0)->CutLineWithPercent({})->empty());

    boost::shared_ptr<Line2DList> split(new Line2DList);
    // The piece before the point would be 5e-5 long and is dropped. The rest still begins at the
    // point, not at the start of the line.
    l->SplitLine(Point2D(5e-5, 0), split);
    ASSERT_EQ(split->size(), 1u);
    ExpectLine(*split->front(), 5e-5, 0, 10, 0, "SplitLine near the start");
    // Emptied so that the count of 3 covers the second call alone.
    split->clear();
    // The points are given against the direction of the line. The pieces still come out from its
    // start: 0 to 3, 3 to 7, 7 to 10.
    l->SplitLine(Point2D(7, 0), Point2D(3, 0), split);
    ASSERT_EQ(split->size(), 3u);
    ExpectLine(*(*split)[0], 0, 0, 3, 0, "first piece");
    ExpectLine(*(*split)[2], 7, 0, 10, 0, "last piece");
}

TEST(Line2D, Relations)
{
    EXPECT_EQ(Ln(0, 0, 10, 0)->ParallelTo(Ln(5, 1, -5, 1)), 1);
    EXPECT_EQ(Ln(0, 0, 10, 0)->ParallelTo(Ln(0, 0, 10, 1)), 0);
    // The directions lie about 1e-6 either side of angle 0. Compared as angles from 0 to 2 Pi they
    // would look almost a full turn apart, so the comparison has to cope with the wrap.
    EXPECT_EQ(Ln(0, 0, 10, 0.00001)->ParallelTo(Ln(0, 0, 10, -0.00001)), 1);

    // Coinciding needs a stretch in common: lines on one axis that share just the point (10, 0)
    // give 0. Direction does not matter, as the reversed line shows.
    EXPECT_EQ(Ln(0, 0, 10, 0)->CoincideWith(Ln(5, 0, 15, 0).get(), 1e-4), 1);
    EXPECT_EQ(Ln(0, 0, 10, 0)->CoincideWith(Ln(10, 0, 15, 0).get(), 1e-4), 0);
    EXPECT_EQ(Ln(0, 0, 10, 0)->CoincideWith(Ln(10, 0, 0, 0).get(), 1e-4), 1);
    EXPECT_EQ(Ln(0, 0, 10, 0)->CoincideWith(Ln(0, 1, 10, 1).get(), 1e-4), 0);

    struct Case {
        boost::shared_ptr<Line2D> a, b;
        tagLineCoincideType expected;
    };
    // The type is seen from the first line: CONTAIN means it covers the other, also when they
    // share an end, and INSIDE means the other covers it. PARTIAL means both stick out.
    const Case cases[] = {
        {Ln(0, 0, 10, 0), Ln(0, 0, 5, 0), LINE_COINCIDE_CONTAIN},
        {Ln(0, 0, 10, 0), Ln(-5, 0, 5, 0), LINE_COINCIDE_PARTIAL},
        {Ln(0, 0, 5, 0), Ln(0, 0, 10, 0), LINE_COINCIDE_INSIDE},
        {Ln(10, 0, 0, 0), Ln(0, 0, 10, 0), LINE_COINCIDE_SAME},
        {Ln(0, 0, 10, 0), Ln(2, 0, 5, 0), LINE_COINCIDE_CONTAIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a->GetCoincideType(c.b.get()), c.expected);

    // The smaller x of the two ends decides, not the start. In the first pair 0 is compared with
    // -1, although the other line starts at x = 1. In the second, a lead of 0.00005 is enough.
    EXPECT_EQ(Ln(0, 0, 10, 0)->SmallerThan(Ln(1, 5, -1, 0)), 0);
    EXPECT_EQ(Ln(0, 0, 10, 0)->SmallerThan(Ln(5, 0, 0.00005, 1)), 1);
}

// MergeWith writes the merged line into the line it is called on and returns 1; on 0 that line
// stays as it was. So the expected coordinates are the merged line or the untouched input.
TEST(Line2D, MergeWith)
{
    struct Case {
        const char* what;
        boost::shared_ptr<Line2D> a, b;
        double tol;
        int result;
        double x1, y1, x2, y2;
    };
    // Two real lines come out in a fixed direction whatever the inputs' directions. Merging a
    // point keeps the direction of the real line: (10, 10) to (0, 0) is not turned round. The ends
    // are taken from the inputs, so the parallels 1e-5 apart give a slightly tilted line. A
    // tolerance equal to the gap is enough, half of it is not.
    const Case cases[] = {
        {"vertical runs downwards", Ln(0, 0, 0, 5), Ln(0, 5, 0, 10), 1e-4, 1, 0, 10, 0, 0},
        {"horizontal runs towards +x", Ln(0, 0, 5, 0), Ln(10, 0, 5, 0), 1e-4, 1, 0, 0, 10, 0},
        {"horizontal reversed inputs", Ln(5, 0, 0, 0), Ln(10, 0, 5, 0), 1e-4, 1, 0, 0, 10, 0},
        {"rising from left-bottom", Ln(5, 5, 0, 0), Ln(10, 10, 5, 5), 1e-4, 1, 0, 0, 10, 10},
        {"falling from left-top", Ln(5, 5, 10, 0), Ln(0, 10, 5, 5), 1e-4, 1, 0, 10, 10, 0},
        {"parallels 1e-5 apart merge at 1e-5", Ln(0, 0, 10, 0), Ln(5, 1e-5, 15, 1e-5), 1e-5, 1, 0, 0, 15, 1e-5},
        {"and not below", Ln(0, 0, 10, 0), Ln(5, 1e-5, 15, 1e-5), 5e-6, 0, 0, 0, 10, 0},
        {"apart on one line", Ln(0, 0, 5, 0), Ln(6, 0, 10, 0), 1e-4, 0, 0, 0, 5, 0},
        // Lines of no length: a point merges only with a line through it.
        {"point off the line", Ln(0, 0, 10, 0), Ln(5, 100, 5, 100), 1e-4, 0, 0, 0, 10, 0},
        {"point just off beyond tol", Ln(0, 0, 10, 0), Ln(5, 1e-3, 5, 1e-3), 1e-4, 0, 0, 0, 10, 0},
        {"point off a rising line", Ln(0, 0, 10, 10), Ln(5, 6, 5, 6), 1e-4, 0, 0, 0, 10, 10},
        {"point on the line", Ln(0, 0, 10, 0), Ln(5, 0, 5, 0), 1e-4, 1, 0, 0, 10, 0},
        {"point within tol", Ln(0, 0, 10, 0), Ln(5, 5e-5, 5, 5e-5), 1e-4, 1, 0, 0, 10, 0},
        {"point on a rising line", Ln(0, 0, 10, 10), Ln(5, 5, 5, 5), 1e-4, 1, 0, 0, 10, 10},
        {"point at an end", Ln(0, 0, 10, 0), Ln(10, 0, 10, 0), 1e-4, 1, 0, 0, 10, 0},
        {"point on the extension within the box slack", Ln(0, 0, 10, 0), Ln(10.00005, 0, 10.00005, 0), 1e-4, 1, 0, 0,
         10.00005, 0},
        {"point on the extension", Ln(0, 0, 10, 0), Ln(15, 0, 15, 0), 1e-4, 0, 0, 0, 10, 0},
        {"point merged into a line", Ln(5, 5, 5, 5), Ln(10, 10, 0, 0), 1e-4, 1, 10, 10, 0, 0},
        {"point not merged into a line", Ln(5, 100, 5, 100), Ln(0, 0, 10, 0), 1e-4, 0, 5, 100, 5, 100},
        {"two points together", Ln(1, 1, 1, 1), Ln(1, 1, 1, 1), 1e-4, 1, 1, 1, 1, 1},
        {"two points apart", Ln(1, 1, 1, 1), Ln(2, 1, 2, 1), 1e-4, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->MergeWith(c.b, c.tol), c.result) << c.what;
        ExpectLine(*c.a, c.x1, c.y1, c.x2, c.y2, c.what);
    }
}

// Both lines are cut where the overlap begins and ends, and idx1 and idx2 give the position of the
// common piece. For the partial case the first line gives 0 to 5 and 5 to 10 (index 1), the second
// 5 to 10 (index 0) and 10 to 15. The type is an input, so it has to fit the two lines.
TEST(Line2D, SplitLineByOverLap)
{
    struct Case {
        const char* what;
        boost::shared_ptr<Line2D> a, b;
        tagLineCoincideType type;
        size_t n1;
        int idx1;
        size_t n2;
        int idx2;
    };
    const Case cases[] = {
        {"partial", Ln(0, 0, 10, 0), Ln(5, 0, 15, 0), LINE_COINCIDE_PARTIAL, 2, 1, 2, 0},
        {"inside", Ln(2, 0, 5, 0), Ln(0, 0, 10, 0), LINE_COINCIDE_INSIDE, 1, 0, 3, 1},
        // the contained line starts 5e-5 after this one: the short first piece is dropped and
        // the overlapping piece moves to position 0
        {"contain, short piece dropped", Ln(0, 0, 10, 0), Ln(5e-5, 0, 5, 0), LINE_COINCIDE_CONTAIN, 2, 0, 1, 0},
        {"contain", Ln(0, 0, 10, 0), Ln(2, 0, 5, 0), LINE_COINCIDE_CONTAIN, 3, 1, 1, 0},
        {"same", Ln(0, 0, 10, 0), Ln(10, 0, 0, 0), LINE_COINCIDE_SAME, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Line2DList> l1(new Line2DList), l2(new Line2DList);
        // No case expects -9, so an index that the call leaves unset fails the comparison.
        int idx1 = -9, idx2 = -9;
        c.a->SplitLineByOverLap(c.b, c.type, l1, idx1, l2, idx2);
        ASSERT_EQ(l1->size(), c.n1) << c.what;
        ASSERT_EQ(l2->size(), c.n2) << c.what;
        EXPECT_EQ(idx1, c.idx1) << c.what;
        EXPECT_EQ(idx2, c.idx2) << c.what;
        // the pieces at idx1 and idx2 are the overlap
        EXPECT_EQ((*l1)[idx1]->CoincideWith((*l2)[idx2].get(), 1e-4), 1) << c.what;
    }
}

// The lines do not touch at first. Extended they meet at (10, 0): the first grows by 5 at its end,
// the second by 2 at its start. Both objects are changed.
TEST(Line2D, ConnectWith)
{
    auto a = Ln(0, 0, 5, 0);
    auto b = Ln(10, 2, 10, 8);
    a->ConnectWith(b);
    ExpectLine(*a, 0, 0, 10, 0, "this ends at the crossing");
    ExpectLine(*b, 10, 0, 10, 8, "the other begins there");
}

// The point is the end of the first line and the start of the second. The flag 1 asks for headings
// of travel towards the point, 0 for travel away from it, so switching it turns both headings by
// Pi.
TEST(Line2D, Headings)
{
    auto in = Ln(0, 0, 10, 0);
    auto out = Ln(10, 0, 10, 10);
    double h1 = 0, h2 = 0;
    in->GetTwoLineAngle(out, Point2D(10, 0), 1, h1, h2);
    EXPECT_NEAR(h1, 0, 1e-12);        // arriving along +x
    EXPECT_NEAR(h2, -Pi / 2, 1e-12);  // arriving at its start runs against it
    in->GetTwoLineAngle(out, Point2D(10, 0), 0, h1, h2);
    EXPECT_NEAR(h1, Pi, 1e-12);       // leaving from its end runs back
    EXPECT_NEAR(h2, Pi / 2, 1e-12);
}

TEST(Line2DList, SharedAndReversed)
{
    boost::shared_ptr<Line2DList> chain(new Line2DList{Ln(0, 0, 1, 0), Ln(1, 0, 1, 1)});
    boost::shared_ptr<Line2DList> front(new Line2DList{Ln(-1, 0, 0, 0)});
    // Taken before chain grows, so it holds two lines, the same objects as in chain.
    Line2DList copy(*chain);
    chain->InsertLines(front);
    // Appending a list to itself must double it, 3 to 6, without running on over the elements
    // being added.
    chain->AddLines(chain);
    ASSERT_EQ(chain->size(), 6u);
    EXPECT_EQ((*chain)[0], front->front());
    // Reverses the order of the copy and turns each line. The order within chain stays; its lines
    // are turned, because they are the same objects.
    copy.Reverse();
    ExpectLine(*copy[0], 1, 1, 1, 0, "reversed first");
    ExpectLine(*copy[1], 1, 0, 0, 0, "reversed second");
    // the lines are shared: the original list sees the reversal
    ExpectLine(*(*chain)[1], 1, 0, 0, 0, "shared");
    Matrix2D t;
    t.SetTransfer(Vector2D(0, 1));
    front->Transform(t);
    ExpectLine(*(*chain)[0], -1, 1, 0, 1, "shared transform");
}
