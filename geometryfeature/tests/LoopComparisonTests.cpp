// Loop comparison and overlap: same shape with its rigid motions, total overlap of closed and
// open loops, and the removal of duplicate loops.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include "support/LoopBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The template hands back the same pointer type it was given, so a PolygonPatternLoopPtr stays one
// and can go on to calls that need that type. The handle is taken by value, but the cache is
// filled in the loop it points to.
template <typename Loop>
Loop CacheFilled(Loop loop)
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    return loop;
}

// The shape becomes the only node of a standard loop. Its own cache is refreshed before the
// loop's, so the loop's cache is filled over a shape that is already up to date.
IPatternLoopPtr ShapeLoop(IPatternPtr const& shape)
{
    shape->UpdateCache();
    return CacheFilled(
        IPatternLoopPtr(boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(shape, 1))));
}

IPatternLoopPtr CircleLoop(Point2D const& c, double r)
{
    return ShapeLoop(boost::make_shared<CirclePattern>(c, r));
}

// The points are taken by value, so the shared constants kRect and kL keep their coordinates
// however often they are moved.
std::vector<Point2D> Moved(std::vector<Point2D> pts, Matrix2D const& m)
{
    for (Point2D& p : pts)
        p *= m;
    return pts;
}

// The sides differ, 100 against 50, so besides the full turn just the half turn maps the outline
// onto itself. A square here would give four matrices instead of the two expected below.
std::vector<Point2D> const kRect{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
// The arms are unequal, 60 along x and 40 along y, so no rotation turns this outline into its own
// mirror image.
std::vector<Point2D> const kL{{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 40}, {0, 40}};

} // namespace

TEST(LoopComparison, SameShapeGivesEveryRigidMotionThatFits)
{
    // The same matrix builds both loop b and the target corners, so the checks hold whatever
    // position it produces.
    Matrix2D place;
    place.SetRotateBy(Point2D(0, 0), MathEx::PI / 2);
    place.Transfer(Vector2D(200, 0));
    IPatternLoopPtr const a = CacheFilled(IPatternLoopPtr(PointLoop(kRect)));
    IPatternLoopPtr const b = CacheFilled(IPatternLoopPtr(PointLoop(Moved(kRect, place))));

    std::vector<Matrix2D> matrices;
    bool circle = false;
    ASSERT_TRUE(PatternLoopProcessor::TwoCloseLoops_sameShape(*a, *b, matrices, circle));
    EXPECT_FALSE(circle);
    ASSERT_EQ(matrices.size(), 2u); // the half-turn symmetry
    std::vector<Point2D> const target = Moved(kRect, place);
    // Each matrix is tested in two independent ways: by moving the corners by hand, and by asking
    // the overlap test, which applies the matrix to the first loop.
    for (Matrix2D const& m : matrices) {
        for (Point2D p : kRect) {
            p *= m;
            // It is enough that a moved corner lands on some target corner, because the two
            // matrices send the same corner to opposite ends of the rectangle.
            bool onCorner = false;
            for (Point2D const& q : target)
                onCorner = onCorner || p.IsEqual(q, 1e-4);
            EXPECT_TRUE(onCorner) << p.X() << " " << p.Y();
        }
        EXPECT_TRUE(PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*a, *b, m));
    }
}

TEST(LoopComparison, ShapesThatDifferAreNotTheSame)
{
    // Each row breaks the match for one reason: a size off by 0.001, a reflection, a different
    // kind of loop, a radius off by 0.001. The mirrored L has the same side lengths as the
    // original, so lengths alone could not tell them apart.
    struct Case {
        char const* name;
        IPatternLoopPtr a, b;
    } const cases[] = {
        {"taller by 0.001", CacheFilled(IPatternLoopPtr(PointLoop(kRect))),
         CacheFilled(IPatternLoopPtr(PointLoop({{0, 0}, {100, 0}, {100, 50.001}, {0, 50.001}})))},
        {"the mirror of an L", CacheFilled(IPatternLoopPtr(PointLoop(kL))),
         CacheFilled(IPatternLoopPtr(PointLoop(Moved(kL, Matrix2D(-1, 0, 0, 0, 1, 0, 0, 0, 1)))))},
        {"a circle against a polygon", CircleLoop({0, 0}, 10), CacheFilled(IPatternLoopPtr(PointLoop(kRect)))},
        {"circles 0.001 apart in radius", CircleLoop({0, 0}, 10), CircleLoop({50, 5}, 10.001)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start fresh for each row, so the checks after the call show that a failed
        // comparison adds no matrix and leaves the flag unset.
        std::vector<Matrix2D> matrices;
        bool circle = false;
        EXPECT_FALSE(PatternLoopProcessor::TwoCloseLoops_sameShape(*c.a, *c.b, matrices, circle));
        EXPECT_TRUE(matrices.empty());
        EXPECT_FALSE(circle);
    }
}

TEST(LoopComparison, EqualCirclesGiveTheTranslationAndTheFlag)
{
    // The radii differ by 0.00005 and still count as equal, while the table above rejects a
    // difference of 0.001. The comparison tolerance lies between the two.
    IPatternLoopPtr const a = CircleLoop({1, 2}, 10), b = CircleLoop({31, -8}, 10.00005);
    std::vector<Matrix2D> matrices;
    bool circle = false;
    ASSERT_TRUE(PatternLoopProcessor::TwoCloseLoops_sameShape(*a, *b, matrices, circle));
    // A circle fits itself under any rotation, so the matrices can't be listed as for a polygon. A
    // single one comes back, and the flag tells the caller that the angle is free. Here it carries
    // (1, 2) to (31, -8), a shift of (30, -10).
    ASSERT_EQ(matrices.size(), 1u);
    EXPECT_TRUE(circle);
    Point2D c(1, 2);
    c *= matrices.front();
    EXPECT_TRUE(c.IsEqual(Point2D(31, -8), 1e-9));
    // The flag is only ever set.
    EXPECT_FALSE(PatternLoopProcessor::TwoCloseLoops_sameShape(*a, *CircleLoop({0, 0}, 11), matrices, circle));
    // The failed call against radius 11 left the flag from the earlier success standing. Code that
    // reuses one variable for several comparisons has to reset it before each call.
    EXPECT_TRUE(circle);
    EXPECT_TRUE(PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*a, *b, matrices.front()));
    // With the identity the centres stay about 31.6 apart, so equal radii alone do not make an
    // overlap.
    EXPECT_FALSE(PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*a, *b, Matrix2D()));
}

TEST(LoopComparison, TotalOverlapOfClosedAndOpenLoops)
{
    // Both loops run round the same square in the same direction, but the second starts at the
    // opposite corner. For closed loops the starting node must not matter.
    IPatternLoopPtr const square = CacheFilled(IPatternLoopPtr(SquareLoop({0, 0}, 10)));
    IPatternLoopPtr const otherStart =
        CacheFilled(IPatternLoopPtr(PointLoop({{10, 10}, {0, 10}, {0, 0}, {10, 0}})));
    EXPECT_TRUE(PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*square, *otherStart, Matrix2D()));

    std::vector<Point2D> const chain{{0, 0}, {10, 0}, {15, 5}};
    PolygonPatternLoopPtr const open = CacheFilled(PointLoop(chain, false));
    PolygonPatternLoopPtr const same = CacheFilled(PointLoop(chain, false));
    PolygonPatternLoopPtr const reversed = CacheFilled(PointLoop({{15, 5}, {10, 0}, {0, 0}}, false));
    EXPECT_TRUE(PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(*open, *same, Matrix2D()));
    // The open comparison depends on direction: the same three points walked backwards are no
    // overlap here. DeleteOverlappedLoops does treat such a pair as duplicates, so the two must
    // not be swapped for each other.
    EXPECT_FALSE(PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(*open, *reversed, Matrix2D()));
    Matrix2D shift;
    shift.SetTransfer(Vector2D(3, 0));
    EXPECT_FALSE(PatternLoopProcessor::TwoOpenLoops_totallyOverlapped(*open, *same, shift));
}

TEST(LoopComparison, ALoopWithoutPolygonIsReportedAndNoOverlap)
{
    // Messages go to this sink as long as the scope object lives, so the test can count them. The
    // echo is switched off to keep the expected warning out of the test output.
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    // Two lines doubling back: closed, but no polygon.
    IPatternLoopPtr const flat = CacheFilled(IPatternLoopPtr(LoopOf({Line({0, 0}, {10, 0}), Line({10, 0}, {0, 0})})));
    IPatternLoopPtr const square = CacheFilled(IPatternLoopPtr(SquareLoop()));
    EXPECT_FALSE(PatternLoopProcessor::TwoCloseLoops_totallyOverlapped(*flat, *square, Matrix2D()));
    // One message in all means that filling the caches of both loops reported nothing. The count
    // is taken before the shape comparison below, whose messages are not checked.
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text,
              DebugWarner::Text(std::string("pPoly2DList_1->size() is 0 in TwoCloseLoops_totallyOverlapped!")));
    std::vector<Matrix2D> matrices;
    bool circle = false;
    EXPECT_FALSE(PatternLoopProcessor::TwoCloseLoops_sameShape(*flat, *square, matrices, circle));
}

TEST(LoopComparison, DuplicatesGoOnlyWhenTheyReallyLieOnEachOther)
{
    // Three copies of one square: the first stays.
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    // The middle copy, k = 1, runs the other way round and must still go as a duplicate.
    for (int k = 0; k < 3; ++k)
        loops->push_back(SquareLoop({0, 0}, 10, k != 1));
    // The pointer is kept so that the test can tell which copy survived, since the three look
    // alike by geometry.
    IPatternLoopPtr const first = loops->front();
    loops->push_back(SquareLoop({30, 0}, 10));
    PatternLoopProcessor::UpdateCacheEx(loops);
    PatternLoopProcessor::DeleteOverlappedLoops(loops);
    ASSERT_EQ(loops->size(), 2u);
    EXPECT_EQ((*loops)[0], first);

    // Two equal ellipses crossed at +-30 degrees about one centre agree in box, length and
    // element count, yet lie elsewhere: both stay.
    PatternLoopListPtr crossed = boost::make_shared<PatternLoopList>();
    crossed->push_back(ShapeLoop(boost::make_shared<EllipsePattern>(Point2D(5, 5), MathEx::PI / 6, 40, 10)));
    crossed->push_back(ShapeLoop(boost::make_shared<EllipsePattern>(Point2D(5, 5), -MathEx::PI / 6, 40, 10)));
    // This overlap test is just a coarse one and answers true for the crossed ellipses. Asserting
    // it first proves that the pair passes the coarse test, so it is a finer comparison that keeps
    // both in the list.
    ASSERT_TRUE(PatternLoopProcessor::TwoLoopsOverlapped(*(*crossed)[0], *(*crossed)[1]));
    PatternLoopProcessor::DeleteOverlappedLoops(crossed);
    EXPECT_EQ(crossed->size(), 2u);

    // Open chains: the same one either way is a duplicate, a different one is not.
    PatternLoopListPtr open = boost::make_shared<PatternLoopList>();
    open->push_back(PointLoop({{0, 0}, {10, 0}, {10, 5}}, false));
    open->push_back(PointLoop({{10, 5}, {10, 0}, {0, 0}}, false));
    open->push_back(PointLoop({{0, 0}, {0, 5}, {10, 5}}, false)); // same box, length and count
    PatternLoopProcessor::UpdateCacheEx(open);
    PatternLoopProcessor::DeleteOverlappedLoops(open);
    EXPECT_EQ(open->size(), 2u);
}

TEST(LoopComparison, CopiesOfLoopsGoAsThePairwiseScanSays)
{
    // Seeded lists of circles, squares and open chains, each drawn many times (new objects
    // over new patterns), some reversed or a hair off: what goes is what testing every pair
    // in order removes.
    auto make = [](unsigned kind) -> IPatternLoopPtr {
        // Kinds 0 and 1 are circles with centres 0.00005 apart, 2 and 3 one square in both
        // directions, 4 and 5 one chain in both directions. New objects on every call mean that
        // duplicates are never the same pointer.
        switch (kind) {
        case 0: return ShapeLoop(boost::make_shared<CirclePattern>(Point2D(5, 5), 3));
        case 1: return ShapeLoop(boost::make_shared<CirclePattern>(Point2D(5, 5.00005), 3));
        case 2: return SquareLoop({0, 0}, 10, true);
        case 3: return SquareLoop({0, 0}, 10, false);
        case 4: return PointLoop({{0, 0}, {10, 0}, {10, 5}}, false);
        default: return PointLoop({{10, 5}, {10, 0}, {0, 0}}, false);
        }
    };
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
        // The list has 10 to 49 loops drawn from six kinds, so at least four of them repeat a kind
        // already present.
        int const n = 10 + static_cast<int>(rng() % 40);
        for (int k = 0; k < n; ++k)
            loops->push_back(make(static_cast<unsigned>(rng() % 6)));
        PatternLoopProcessor::UpdateCacheEx(loops);
        std::vector<IPatternLoopPtr> expected(loops->begin(), loops->end());
        // The identifiers are collected first and erased after the scan. A loop already marked
        // still takes part as the earlier one of later pairs, which matters where loops are a hair
        // apart.
        std::set<int64_t> gone;
        for (size_t i = 0; i < expected.size(); ++i)
            for (size_t j = i + 1; j < expected.size(); ++j) {
                // The pair list shares the loop objects with the full list and loses just its own
                // entry. The earlier loop comes first and is the one kept, so a size of 1 means
                // that loop j went.
                PatternLoopListPtr pair = boost::make_shared<PatternLoopList>();
                pair->push_back(expected[i]);
                pair->push_back(expected[j]);
                PatternLoopProcessor::DeleteOverlappedLoops(pair);
                if (pair->size() == 1)
                    gone.insert(expected[j]->GetID());
            }
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](IPatternLoopPtr const& l) { return gone.count(l->GetID()) != 0; }),
                       expected.end());
        // The whole list is reduced in one call and compared by pointer, so both the survivors and
        // their order have to agree with the scan.
        PatternLoopProcessor::DeleteOverlappedLoops(loops);
        EXPECT_EQ(std::vector<IPatternLoopPtr>(loops->begin(), loops->end()), expected);
    }
}
