// The arc array: positions and repeat data, the move angle, growth at either end and the
// closing of the circle, the property rows; the circle array beside it.
#include "support/ArrayDoubles.h"
#include "support/PatternDoubles.h"
#include "utility/MathEx.h"

#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/GeometryText.h"
#include "utility/NumberText.h"

#include <cmath>
#include <limits>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// An array of corner squares (side 2, corner at (50, 50)) around the origin.
template <typename Array>
struct ArcArrayFixture {
    explicit ArcArrayFixture(boost::shared_ptr<Array> a)
        : array(std::move(a)), control(boost::make_shared<CornerSquare>(Point2D(50, 50)))
    {
        Tie(control, array);
    }
    // Where instance k puts the control pattern's corner, read from the expansion.
    Point2D Instance(size_t k) const { return (*array->Calculate2DLineArcs())[4 * k]->GetStartPoint(); }

    boost::shared_ptr<Array> array;
    boost::shared_ptr<CornerSquare> control;
};

// The corner stands at distance r and angle a from the origin, the centre of the arcs it is
// offered to. The default side equals that of the fixture's square, so only an explicit side makes
// it another shape.
IPatternPtr SquareAtAngle(double r, double a, double side = 2.0)
{
    return boost::make_shared<CornerSquare>(Point2D(r * std::cos(a), r * std::sin(a)), side);
}

// A start angle of 0 and a step of PI/2 put three instances at 0, 90 and 180 degrees. The move
// angle spans the gaps between them, not the instances: 2 * PI/2 = PI.
TEST(ArcArrayPattern, PositionsRepeatDataAndMoveAngle)
{
    ArcArrayFixture<ArcArrayPattern> f(boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 10.0, 0.0, MathEx::PI / 2, 3));
    // Three instances of a four-sided square give twelve elements. Instance relies on this layout
    // when it reads element 4 * k.
    ASSERT_EQ(f.array->Calculate2DLineArcs()->size(), 12u);
    ExpectPoint(f.Instance(0), 10, 0);
    ExpectPoint(f.Instance(1), 0, 10);
    ExpectPoint(f.Instance(2), -10, 0);
    boost::shared_ptr<RepeatData> repeat = f.array->GetRepeatData();
    ASSERT_EQ(repeat->size(), 2u);
    // Each shift is measured from the first instance, not from the previous one: (0, 10) - (10, 0)
    // = (-10, 10), then (-10, 0) - (10, 0) = (-20, 0).
    ExpectPoint(Point2D() + Shift((*repeat)[0]), -10, 10);
    ExpectPoint(Point2D() + Shift((*repeat)[1]), -20, 0);
    EXPECT_NEAR(f.array->GetMoveAngle(), MathEx::PI, 1e-15);
    EXPECT_EQ(NumberText::Format("%.4f", f.array->GetProperty().GetItemByName(12108).GetValue().ToDouble()),
              "180.0000");

    Point2DList snaps;
    f.array->GetSnapPoints(snaps);
    // The centre comes first, followed by one point for each of the three instances.
    ASSERT_EQ(snaps.size(), 4u);
    ExpectPoint(snaps[0], 0, 0);
    ExpectPoint(snaps[1], 10, 0);
    ExpectPoint(snaps[2], 0, 10);
    ExpectPoint(snaps[3], -10, 0);

    f.array->SetRepeatNum(5);
    // The count stays and the step is derived from it: PI over the four gaps of five instances
    // gives PI/4.
    f.array->SetMoveAngle(MathEx::PI);
    EXPECT_NEAR(f.array->GetRepeatAngle(), MathEx::PI / 4, 1e-15);

    // The instances are translated copies: the square keeps its orientation.
    LineArc2DListPtr elems = f.array->Calculate2DLineArcs();
    // Element 4 is the first side of the second instance, now at 45 degrees. A copy turned with
    // the arc would run about (1.41, 1.41) here instead of (2, 0).
    Point2D const s = (*elems)[4]->GetStartPoint(), e = (*elems)[4]->GetEndPoint();
    EXPECT_NEAR(e.Y() - s.Y(), 0, 1e-12);
    EXPECT_NEAR(e.X() - s.X(), 2, 1e-12);
}

// One instance has no gap to divide an angle by, so neither the setter nor an edit of the sweep
// row may touch the step of 0.3, and the move angle reads 0.
TEST(ArcArrayPattern, OneInstanceHasNoStepToDerive)
{
    ArcArrayFixture<ArcArrayPattern> f(boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 10.0, 0.0, 0.3, 1));
    f.array->SetMoveAngle(MathEx::PI);
    EXPECT_EQ(f.array->GetRepeatAngle(), 0.3);
    DataPropItem sweep(GeometryText::Geometry, GeometryText::SweepAngle, Variant(90.0));
    f.array->UpdateProperty(sweep);
    EXPECT_EQ(f.array->GetRepeatAngle(), 0.3);
    EXPECT_EQ(f.array->GetMoveAngle(), 0.0);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    EXPECT_EQ(f.array->Calculate2DLineArcs()->size(), 4u);
    // No instance at all: no repeat data and nothing to expand.
    f.array->SetRepeatNum(0);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    EXPECT_TRUE(f.array->Calculate2DLineArcs()->empty());
}

TEST(ArcArrayPattern, AddPatternJoinsEitherEndOrClosesTheCircle)
{
    {
        // Instances at 0, 90 and 180 degrees leave one free place, at 270. The square at -90 fills
        // it, so the circle is reported closed. That place is also one step before the first
        // instance, yet the start angle has to stay 0.
        ArcArrayFixture<ArcArrayPattern> f(boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 10.0, 0.0, MathEx::PI / 2, 3));
        int closed = -1;
        EXPECT_EQ(f.array->AddPattern(SquareAtAngle(10, -MathEx::PI / 2), closed), 1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(f.array->GetRepeatNum(), 4);
        EXPECT_NEAR(f.array->GetStartAngle(), 0, 1e-15);
    }
    struct Case {
        const char* what;
        IPatternPtr p;
        int taken;
        double startAngle;
    };
    // The instances stand at 0, 45 and 90 degrees, so 135 is the next place after the last and -45
    // the one before the first. 180 is on the circle but two steps from the last, and a radius of
    // 10.001 is already too far off.
    std::vector<Case> const cases = {
        {"after the last", SquareAtAngle(10, 3 * MathEx::PI / 4), 1, 0.0},
        {"before the first", SquareAtAngle(10, -MathEx::PI / 4), 1, -MathEx::PI / 4},
        {"on the circle, next to neither end", SquareAtAngle(10, MathEx::PI), 0, 0.0},
        {"off the circle", SquareAtAngle(10.001, 3 * MathEx::PI / 4), 0, 0.0},
        {"another shape", SquareAtAngle(10, 3 * MathEx::PI / 4, 3.0), 0, 0.0},
        {"another type", boost::make_shared<TwoLegPattern>(PATTERN_CIRCLE), 0, 0.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ArcArrayFixture<ArcArrayPattern> f(boost::make_shared<ArcArrayPattern>(Point2D(0, 0), 10.0, 0.0, MathEx::PI / 4, 3));
        // Starting from -1 shows that the call writes 0 itself, even when it refuses the pattern.
        int closed = -1;
        EXPECT_EQ(f.array->AddPattern(c.p, closed), c.taken);
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(f.array->GetRepeatNum(), 3 + c.taken);
        EXPECT_NEAR(f.array->GetStartAngle(), c.startAngle, 1e-12);
        // Growth at the front moves the start back by one step, so instance 0 has to stand where
        // the added square was.
        if (c.taken && c.startAngle != 0.0)
            ExpectPoint(f.Instance(0), 10 * std::cos(c.startAngle), 10 * std::sin(c.startAngle));
    }
}

TEST(ArcArrayPattern, RowsAndEdits)
{
    ArcArrayPattern a(Point2D(1, 2), 10.0, MathEx::PI / 2, MathEx::PI / 6, 4);
    DataProperty props = a.GetProperty();
    ASSERT_EQ(props.Count(), 8);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Arc Array");
    int const names[] = {12101, 12102, 12106, 12107, 12108, 12122, 12124};
    // Angles are held in radians and shown in degrees. The start of PI/2 and the sweep of three
    // PI/6 steps both read 90.0000.
    const char* const shown[] = {"1.0000", "2.0000", "10.0000", "90.0000", "90.0000", "4", "30.0000"};
    for (int i = 0; i < 7; ++i) {
        // Row 0 holds the type name, so the numeric rows begin at index 1.
        DataPropItem const row = props.GetItem(i + 1);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(row.GetItemName(), names[i]);
        bool const count = names[i] == 12122;
        EXPECT_EQ(row.GetFormat(), count ? "%d" : "%.4f");
        std::string const text = count ? NumberText::Format("%d", row.GetValue().ToInt32())
                                       : NumberText::Format("%.4f", row.GetValue().ToDouble());
        EXPECT_EQ(text, shown[i]);
    }
    auto edit = [&a](int name, Variant v) {
        DataPropItem item(GeometryText::Geometry, name, v);
        a.UpdateProperty(item);
    };
    edit(12106, 20.0);
    edit(12107, 180.0);
    edit(12124, 45.0);
    edit(12122, int32_t(5));
    EXPECT_EQ(a.GetRadius(), 20.0);
    EXPECT_NEAR(a.GetStartAngle(), MathEx::PI, 1e-12);
    EXPECT_NEAR(a.GetBaseVector().Length(), 1.0, 1e-15);
    EXPECT_NEAR(a.GetRepeatAngle(), MathEx::PI / 4, 1e-12);
    // The sweep is spread over the four gaps of five instances: 120 / 4 = 30 degrees, which is
    // PI/6.
    edit(12108, 120.0);
    EXPECT_NEAR(a.GetRepeatAngle(), MathEx::PI / 6, 1e-12);
    EXPECT_EQ(a.GetRepeatNum(), 5);
    // A value that is not finite is refused and the last radius stays.
    edit(12106, std::numeric_limits<double>::infinity());
    EXPECT_EQ(a.GetRadius(), 20.0);
}

// The base vector has length 2 on purpose: a clone that normalised it, or rebuilt it from the
// start angle as a unit vector, would give 1 for Y.
TEST(ArcArrayPattern, CloneKeepsTheBaseVectorAsItIs)
{
    ArcArrayPattern a(Point2D(1, 2), Vector2D(0, 2), 10.0, 0.5, 3);
    auto clone = boost::dynamic_pointer_cast<ArcArrayPattern>(a.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetBaseVector().Y(), 2.0);
    EXPECT_EQ(clone->GetRadius(), 10.0);
    EXPECT_EQ(clone->GetRepeatAngle(), 0.5);
    EXPECT_EQ(clone->GetRepeatNum(), 3);
}

// The step follows from the count, as a full turn is shared by all instances: 2 * PI / 4 = PI/2.
// An arc array divides by the gaps instead.
TEST(CircleArrayPattern, PositionsRepeatDataSnapPointsAndStep)
{
    ArcArrayFixture<CircleArrayPattern> f(boost::make_shared<CircleArrayPattern>(Point2D(5, 5), 10.0, 0.0, 4));
    ExpectPoint(f.Instance(0), 15, 5);
    ExpectPoint(f.Instance(1), 5, 15);
    ExpectPoint(f.Instance(2), -5, 5);
    ExpectPoint(f.Instance(3), 5, -5);
    boost::shared_ptr<RepeatData> repeat = f.array->GetRepeatData();
    ASSERT_EQ(repeat->size(), 3u);
    ExpectPoint(Point2D() + Shift((*repeat)[0]), -10, 10);
    ExpectPoint(Point2D() + Shift((*repeat)[1]), -20, 0);
    ExpectPoint(Point2D() + Shift((*repeat)[2]), -10, -10);
    Point2DList snaps;
    f.array->GetSnapPoints(snaps);
    // Only the centre and the first two instances are snap points here, however many instances
    // follow.
    ASSERT_EQ(snaps.size(), 3u);
    ExpectPoint(snaps[0], 5, 5);
    ExpectPoint(snaps[1], 15, 5);
    ExpectPoint(snaps[2], 5, 15);
    EXPECT_NEAR(f.array->GetRepeatAngle(), MathEx::PI / 2, 1e-15);

    // A new count closes up the spacing to 2 * PI / 6 = PI/3 while the first instance stays in
    // place.
    f.array->SetRepeatNum(6);
    EXPECT_NEAR(f.array->GetRepeatAngle(), MathEx::PI / 3, 1e-15);
    ExpectPoint(f.Instance(0), 15, 5);
    ExpectPoint(f.Instance(1), 5 + 10 * std::cos(MathEx::PI / 3), 5 + 10 * std::sin(MathEx::PI / 3));
}

// The step divides by the count, so a count of 0 has to give a step of 0 rather than an infinite
// one. A negative count is expected to behave the same.
TEST(CircleArrayPattern, NoInstanceGivesNothingAndNoNaN)
{
    ArcArrayFixture<CircleArrayPattern> f(boost::make_shared<CircleArrayPattern>(Point2D(5, 5), 10.0, 0.0, 0));
    EXPECT_EQ(f.array->GetRepeatAngle(), 0.0);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    EXPECT_TRUE(f.array->Calculate2DLineArcs()->empty());
    Point2DList snaps;
    f.array->GetSnapPoints(snaps);
    // The number of snap points is left open; what matters is that no coordinate is infinite or
    // NaN.
    for (Point2D const& p : snaps)
        EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()));
    f.array->SetRepeatNum(-3);
    EXPECT_EQ(f.array->GetRepeatAngle(), 0.0);
    EXPECT_TRUE(f.array->Calculate2DLineArcs()->empty());
}

// Centre and radius are each finite, but 1e308 + 1e308 exceeds the largest double, about 1.8e308.
// Whichever of the two is set second has to be refused: the radius for the arc array, the centre
// for the circle array.
TEST(ArcArrayPattern, RadiusAndCentreStayFinite)
{
    ArcArrayPattern a(Point2D(1e308, 0), 10.0, 0.0, 0.5, 3);
    a.SetRadius(1e308);
    EXPECT_EQ(a.GetRadius(), 10.0);
    CircleArrayPattern c(Point2D(0, 0), 1e308, 0.0, 3);
    c.SetBasePoint(Point2D(1e308, 0));
    ExpectPoint(c.GetBasePoint(), 0, 0, 0);
    EXPECT_TRUE(c.HasFiniteExtent());
    c.SetRadius(std::numeric_limits<double>::infinity());
    EXPECT_EQ(c.GetRadius(), 1e308);
}

TEST(CircleArrayPattern, RowsAndEdits)
{
    CircleArrayPattern a(Point2D(0, 0), Vector2D(0, 1), 10.0, 4);
    DataProperty props = a.GetProperty();
    // Two rows fewer than the arc array: the sweep and the step have none, since the count alone
    // fixes the step.
    ASSERT_EQ(props.Count(), 6);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Circle Array");
    int const names[] = {12101, 12102, 12106, 12107, 12122};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(props.GetItem(i + 1).GetItemName(), names[i]);
    // The base vector (0, 1) points to 90 degrees, and the start angle row is derived from it.
    EXPECT_EQ(NumberText::Format("%.4f", props.GetItemByName(12107).GetValue().ToDouble()), "90.0000");
    EXPECT_EQ(props.GetItemByName(12122).CanNegative(), 0);

    auto edit = [&a](int name, Variant v) {
        DataPropItem item(GeometryText::Geometry, name, v);
        a.UpdateProperty(item);
    };
    edit(12122, int32_t(0));
    edit(12122, int32_t(-2));
    EXPECT_EQ(a.GetRepeatNum(), 4) << "a count below 1 is refused";
    edit(12122, int32_t(8));
    EXPECT_EQ(a.GetRepeatNum(), 8);
    edit(12107, 45.0);
    EXPECT_NEAR(a.GetStartAngle(), MathEx::PI / 4, 1e-12);
    edit(12106, 3.0);
    EXPECT_EQ(a.GetRadius(), 3.0);
}

} // namespace
