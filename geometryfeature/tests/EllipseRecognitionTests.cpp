// Ellipse recognition from chains of chords: the vertex and chord tests, the axis direction,
// the segment counts, and the chain lengths that reach the fit.
#include "geometryfeature/PatternGrouper.h"

#include "support/OutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Quorvant {
namespace {

using namespace Testing;

// The ellipse of semi-axes a (along x) and b about c, turned by angle, through n vertices:
// each quarter from one axis end to the next holds about n / 4 of them, at
// t = tau - squeeze * sin(2 tau) for evenly spaced tau, so every axis end is a vertex.
// Squeeze 0 gives equal parameter steps, a positive one crowds the vertices near the major
// vertices. Offsets from c within 1e-12 of 0 are snapped to 0.
std::vector<Point2D> EllipsePoints(double a, double b, int n, double squeeze, Point2D const& c = Point2D(),
                                   double angle = 0)
{
    std::vector<Point2D> pts;
    for (int q = 0; q < 4; ++q) {
        int const count = n / 4 + (q < n % 4 ? 1 : 0);
        for (int j = 0; j < count; ++j) {
            double const tau = MathEx::PI / 2 * (q + static_cast<double>(j) / count);
            double const t = tau - squeeze * std::sin(2 * tau);
            double const x = a * std::cos(t), y = b * std::sin(t);
            double dx = x * std::cos(angle) - y * std::sin(angle), dy = x * std::sin(angle) + y * std::cos(angle);
            if (std::fabs(dx) < 1e-12)
                dx = 0;
            if (std::fabs(dy) < 1e-12)
                dy = 0;
            pts.emplace_back(c.X() + dx, c.Y() + dy);
        }
    }
    return pts;
}

boost::shared_ptr<Line2DList> Chords(std::vector<Point2D> const& pts)
{
    boost::shared_ptr<Line2DList> chords = boost::make_shared<Line2DList>();
    for (size_t i = 0; i < pts.size(); ++i)
        chords->push_back(boost::make_shared<Line2D>(pts[i], pts[(i + 1) % pts.size()]));
    return chords;
}

// What the recognition leaves of one loop through the points: the new pattern, or empty.
IPatternPtr Recognise(std::vector<Point2D> const& pts)
{
    Drawing d({PointLoop(pts)});
    PatternGrouper::BuildStdPatterns(d.patterns, d.loops);
    return d.loops->front()->GetLoopType() == LOOP_STD ? d.patterns->back() : IPatternPtr();
}

TEST(EllipseRecognition, CircleOfEqualChordsFailsTheChordTest)
{
    // Each chord middle lies about 0.0761 short in focal sum; the bound is about 0.0386.
    EXPECT_FALSE(PatternGrouper::GroupEllipse(Chords(EllipsePoints(10, 10, 36, 0))));
}

TEST(EllipseRecognition, ChainDenseAtTheMajorVerticesIsAccepted)
{
    EllipsePatternPtr e = PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, 40, 0.25, Point2D(3, -2))));
    ASSERT_TRUE(e);
    ExpectPoint(e->GetBasePoint(), Point2D(3, -2), 1e-9);
    EXPECT_NEAR(e->GetLength(), 40, 1e-9);
    EXPECT_NEAR(e->GetWidth(), 10, 1e-9);
    EXPECT_NEAR(e->GetAngle(), 0, 1e-9);
    EXPECT_EQ(e->GetSegCount(), 36);
    // Equal parameter steps sag too much near the major vertices (about 0.112 > 0.0625).
    EXPECT_FALSE(PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, 40, 0))));
}

TEST(EllipseRecognition, SegmentCountFollowsTheChordCount)
{
    struct Row { int n; int segments; };
    for (Row row : {Row{21, 18}, Row{22, 24}, Row{26, 24}, Row{27, 30}, Row{32, 30}, Row{33, 36}, Row{47, 36}, Row{48, 60},
                    Row{66, 60}, Row{67, 72}, Row{80, 72}, Row{81, 90}, Row{104, 90}, Row{105, 120}, Row{499, 120}}) {
        EllipsePatternPtr e = PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, row.n, 0.25)));
        ASSERT_TRUE(e) << row.n;
        EXPECT_EQ(e->GetSegCount(), row.segments) << row.n;
    }
}

TEST(EllipseRecognition, TurnedEllipseKeepsItsAxis)
{
    EllipsePatternPtr e = PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, 48, 0.25, Point2D(1, 1), 0.6)));
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->GetAngle(), 0.6, 1e-9);
    EXPECT_NEAR(e->GetOrthoRatio(), 0.25, 1e-9);
}

TEST(EllipseRecognition, MajorVertexStraightAboveTheCentre)
{
    // The major vertex (0, 20) lies exactly above c (the slope has no value): the axis is
    // exactly upright, so the foci lie on it and the upright ellipse passes the vertex test.
    EllipsePatternPtr e = PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, 40, 0.25, Point2D(), MathEx::PI / 2)));
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->GetAngle(), MathEx::PI / 2);
    EXPECT_NEAR(e->GetLength(), 40, 1e-9);
}

TEST(EllipseRecognition, MajorVertexStraightBelowTheCentreGivesTheSameUprightAxis)
{
    // Turned the other way the chain starts at (0, -20): the axis is still a quarter turn up.
    EllipsePatternPtr e =
        PatternGrouper::GroupEllipse(Chords(EllipsePoints(20, 5, 40, 0.25, Point2D(), -MathEx::PI / 2)));
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->GetAngle(), MathEx::PI / 2);
    EXPECT_NEAR(e->GetLength(), 40, 1e-9);
    EXPECT_NEAR(e->GetOrthoRatio(), 0.25, 1e-9);
}

TEST(EllipseRecognition, NoVertexAtTheAxisEndsFailsTheVertexTest)
{
    // Vertices at half steps: none at (+-20, 0), so the box centre and the largest distance
    // no longer describe the ellipse.
    std::vector<Point2D> pts;
    for (int k = 0; k < 41; ++k) {
        double const t = MathEx::TWO_PI * (k + 0.3) / 41;
        pts.emplace_back(20 * std::cos(t), 5 * std::sin(t));
    }
    EXPECT_FALSE(PatternGrouper::GroupEllipse(Chords(pts)));
}

TEST(EllipseRecognition, OnlyLoopsOfTwentyOneToFourHundredNinetyNineReachTheFit)
{
    for (int n : {20, 500}) {
        std::vector<Point2D> const pts = EllipsePoints(20, 5, n, 0.25);
        // The chain itself would pass the fit.
        ASSERT_TRUE(PatternGrouper::GroupEllipse(Chords(pts))) << n;
        EXPECT_FALSE(Recognise(pts)) << n;
    }
    for (int n : {21, 499}) {
        IPatternPtr e = Recognise(EllipsePoints(20, 5, n, 0.25));
        ASSERT_TRUE(e) << n;
        EXPECT_EQ(e->GetPatternType(), PATTERN_ELLIPSE);
    }
}

TEST(EllipseRecognition, DegenerateChainsGiveNothing)
{
    EXPECT_FALSE(PatternGrouper::GroupEllipse(boost::make_shared<Line2DList>()));
    EXPECT_FALSE(PatternGrouper::GroupEllipse(Chords(std::vector<Point2D>(30, Point2D(4, 4)))));
}

} // namespace
} // namespace Quorvant
