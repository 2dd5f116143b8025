// The contract of the curve interface, run over both kinds.
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using Quorvant::Testing::Pi;

namespace {

// Together with ArcKind this is the type parameter of the typed tests, which reach a curve only
// through these static functions, so a further kind has to offer the same four.
struct LineKind {
    // A 10-long segment along x.
    static boost::shared_ptr<ILineArc2D> Make() { return boost::shared_ptr<Line2D>(new Line2D(Point2D(0, 0), Point2D(10, 0))); }
    static boost::shared_ptr<ILineArc2D> MakeDefault() { return boost::shared_ptr<Line2D>(new Line2D()); }
    // The cast is unchecked: pass only an element that came from this kind's own Make or
    // MakeDefault.
    static Vector2D BaseVector(ILineArc2D const& e) { return static_cast<Line2D const&>(e).GetBaseVector(); }
    // A point beside the middle, off the element.
    static Point2D Off() { return Point2D(5, 0.1); }
};

// Its ends are (10, 0) and (0, 10), and it runs counter-clockwise between them.
struct ArcKind {
    // The quarter arc of radius 10 about the origin.
    static boost::shared_ptr<ILineArc2D> Make() { return boost::shared_ptr<Arc2D>(new Arc2D(Point2D(0, 0), 10, 0, Pi / 2)); }
    static boost::shared_ptr<ILineArc2D> MakeDefault() { return boost::shared_ptr<Arc2D>(new Arc2D()); }
    static Vector2D BaseVector(ILineArc2D const& e) { return static_cast<Arc2D const&>(e).GetBaseVector(); }
    // On the circle, 2e-4 rad before the start.
    static Point2D Off() { return Point2D(10 * std::cos(-2e-4), 10 * std::sin(-2e-4)); }
};

// The fixture holds no state; each test makes its own elements through TypeParam.
template <typename Kind>
class CurveContract : public ::testing::Test {};

using Kinds = ::testing::Types<LineKind, ArcKind>;
TYPED_TEST_SUITE(CurveContract, Kinds);

} // namespace

TYPED_TEST(CurveContract, PercentsSnapToTheEnds)
{
    auto e = TypeParam::Make();
    EXPECT_EQ(e->GetPercentByPoint(e->GetStartPoint()), 0.0);
    EXPECT_EQ(e->GetPercentByPoint(e->GetEndPoint()), 1.0);
    // For the line this step goes sideways off the start; for the arc, whose tangent at (10, 0) is
    // vertical, it goes along the curve.
    Point2D nearStart = e->GetStartPoint() + Vector2D(0, 5e-5);
    // Here the line's point lies just inside the end, while the arc's, (-5e-5, 10), lies just past
    // it; both must snap to exactly 1.
    Point2D nearEnd = e->GetEndPoint() + Vector2D(-5e-5, 0);
    EXPECT_EQ(e->GetPercentByPoint(nearStart), 0.0);
    EXPECT_EQ(e->GetPercentByPoint(nearEnd), 1.0);
    // A point off the element gives -1. The arc's point is 10 * 2e-4 = 0.002 before the start, 40
    // times the offset that snapped above.
    EXPECT_EQ(e->GetPercentByPoint(TypeParam::Off()), -1.0);
    EXPECT_NEAR(e->GetPercentByPoint(e->GetPointByPercent(0.3)), 0.3, 1e-12);
}

TYPED_TEST(CurveContract, DefaultElementReportsEndAtOrigin)
{
    auto e = TypeParam::MakeDefault();
    EXPECT_EQ(e->GetEndPoint().X(), 0.0);
    EXPECT_EQ(e->GetEndPoint().Y(), 0.0);
    Vector2D v = TypeParam::BaseVector(*e);
    EXPECT_EQ(v.X(), 1.0);
    EXPECT_EQ(v.Y(), 0.0);
}

TYPED_TEST(CurveContract, CloneIsIndependentAndEqual)
{
    auto e = TypeParam::Make();
    auto c = e->Clone();
    EXPECT_EQ(c->GetType(), e->GetType());
    EXPECT_TRUE(c->GetStartPoint() == e->GetStartPoint());
    EXPECT_TRUE(c->GetEndPoint() == e->GetEndPoint());
    c->Reverse();
    EXPECT_TRUE(c->GetStartPoint() == e->GetEndPoint());
    EXPECT_TRUE(c->GetEndPoint() == e->GetStartPoint());
    // Compares with a freshly made element, so that reversing the clone is shown to leave the
    // source at its first position.
    EXPECT_TRUE(e->GetStartPoint() == TypeParam::Make()->GetStartPoint());
}

TYPED_TEST(CurveContract, CrossingResultsAreNeverNull)
{
    auto e = TypeParam::Make();
    Line2D far(Point2D(100, 100), Point2D(200, 100));
    boost::shared_ptr<Point2DList> none = e->GetCrossPt(&far, 1e-4);
    // Stops the test here on a null result, before the next line dereferences it.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    Arc2D farArc(Point2D(100, 100), 1, 0, Pi);
    ASSERT_TRUE(e->GetCrossPt(&farArc, 1e-4));
}

// The two setters of a line differ: a new start carries the whole segment along, (10, 0) becoming
// (11, 1), while a new end leaves the start in place and changes length and direction.
TEST(CurveContract, SetStartAndEndPoint)
{
    Line2D a(Point2D(0, 0), Point2D(10, 0));
    a.SetStartPoint(Point2D(1, 1));
    EXPECT_TRUE(a.GetStartPoint() == Point2D(1, 1));
    EXPECT_TRUE(a.GetEndPoint() == Point2D(11, 1));
    Line2D b(Point2D(0, 0), Point2D(10, 0));
    b.SetEndPoint(Point2D(1, 1));
    EXPECT_TRUE(b.GetStartPoint() == Point2D(0, 0));
    EXPECT_TRUE(b.GetEndPoint() == Point2D(1, 1));

    // an arc keeps its sweep and its other end; centre and radius follow
    Arc2D arc(Point2D(0, 0), 10, 0, Pi / 2);
    // The ends (20, 0) and (0, 10) with a quarter sweep put the centre at (5, -5) and the radius
    // at the root of 250, about 15.81. Checking the sweep and both ends therefore fixes centre and
    // radius too.
    arc.SetStartPoint(Point2D(20, 0));
    EXPECT_NEAR(arc.GetSweepAngle(), Pi / 2, 1e-12);
    EXPECT_NEAR(arc.GetEndPoint().X(), 0, 1e-9);
    EXPECT_NEAR(arc.GetEndPoint().Y(), 10, 1e-9);
    EXPECT_NEAR(arc.GetStartPoint().X(), 20, 1e-9);
    EXPECT_NEAR(arc.GetStartPoint().Y(), 0, 1e-9);
    Arc2D arc2(Point2D(0, 0), 10, 0, Pi / 2);
    arc2.SetEndPoint(Point2D(0, 20));
    EXPECT_NEAR(arc2.GetSweepAngle(), Pi / 2, 1e-12);
    EXPECT_NEAR(arc2.GetStartPoint().X(), 10, 1e-9);
    EXPECT_NEAR(arc2.GetStartPoint().Y(), 0, 1e-9);
    EXPECT_NEAR(arc2.GetEndPoint().X(), 0, 1e-9);
    EXPECT_NEAR(arc2.GetEndPoint().Y(), 20, 1e-9);
}

// The segments are collinear with a gap of 0.0005, half the first tolerance and far below the
// second, and still no crossing is reported.
TEST(CurveContract, LineLineCrossingIgnoresTol)
{
    Line2D a(Point2D(0, 0), Point2D(10, 0));
    Line2D b(Point2D(10.0005, 0), Point2D(20, 0));
    EXPECT_TRUE(a.GetCrossPt(&b, 1e-3)->empty());
    // the same pair through an arc-aware caller with a wide tol is still empty
    EXPECT_TRUE(b.GetCrossPt(&a, 1.0)->empty());
}
