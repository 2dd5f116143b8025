/*
 * Checks a shape of two arcs joined by two parallel flats, symmetrical about its centre. Most
 * cases start from radius 10 with flats 6 from the centre and look at the outline, the snap
 * points, edits, offsets and comparisons. The ratio of flat distance to radius, here 0.6, ties the
 * tests together: a new width changes it, a new radius keeps it. As the setters change a shape in
 * place, cases build their own.
 */
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The third argument is the distance from the centre to a flat and not the width, which is 12
// here.
DoubleDPatternPtr DoubleDShape(double angle = 0)
{
    return boost::make_shared<DoubleDPattern>(Point2D(0, 0), 10, 6, angle);
}

} // namespace

TEST(DoubleDPattern, Expansions)
{
    // The flat at y = 6 cuts the circle at x = sqrt(100 - 36) = 8. An arc therefore spans twice
    // asin(0.6), the same as pi - 2 * acos(0.6), about 1.287.
    double const sweep = MathEx::PI - 2 * std::acos(0.6);
    struct Case {
        const char* name;
        DoubleDPatternPtr shape;
        std::vector<Element> elements;
        std::vector<Point2D> snaps;
    };
    DoubleDPatternPtr full = DoubleDShape();
    full->SetOrthoRadio(1);
    // Above 1 the outline is that of ratio 1, while the snap points of the flats still follow the
    // ratio: 10 * 1.5 = 15 from the centre.
    DoubleDPatternPtr beyond = DoubleDShape();
    beyond->SetOrthoRadio(1.5);
    const Case cases[] = {
        {"(0,0)/10/6/0", DoubleDShape(),
         {ArcOf(Point2D(8, -6), Point2D(8, 6), Point2D(0, 0), sweep), LineOf(Point2D(8, 6), Point2D(-8, 6)),
          ArcOf(Point2D(-8, 6), Point2D(-8, -6), Point2D(0, 0), sweep), LineOf(Point2D(-8, -6), Point2D(8, -6))},
         {Point2D(0, 0), Point2D(0, -6), Point2D(0, 6), Point2D(-10, 0), Point2D(10, 0)}},
        {"at pi/2 the flats lie at x = -6 and x = 6", DoubleDShape(MathEx::PI / 2),
         {ArcOf(Point2D(6, 8), Point2D(-6, 8), Point2D(0, 0), sweep), LineOf(Point2D(-6, 8), Point2D(-6, -8)),
          ArcOf(Point2D(-6, -8), Point2D(6, -8), Point2D(0, 0), sweep), LineOf(Point2D(6, -8), Point2D(6, 8))},
         {Point2D(0, 0), Point2D(6, 0), Point2D(-6, 0), Point2D(0, -10), Point2D(0, 10)}},
        {"ratio 1: two half circles and lines of length 0", full,
         {ArcOf(Point2D(0, -10), Point2D(0, 10), Point2D(0, 0), MathEx::PI), LineOf(Point2D(0, 10), Point2D(0, 10)),
          ArcOf(Point2D(0, 10), Point2D(0, -10), Point2D(0, 0), MathEx::PI), LineOf(Point2D(0, -10), Point2D(0, -10))},
         {Point2D(0, 0), Point2D(0, -10), Point2D(0, 10), Point2D(-10, 0), Point2D(10, 0)}},
        {"a ratio above 1 draws the half circles too", beyond,
         {ArcOf(Point2D(0, -10), Point2D(0, 10), Point2D(0, 0), MathEx::PI), LineOf(Point2D(0, 10), Point2D(0, 10)),
          ArcOf(Point2D(0, 10), Point2D(0, -10), Point2D(0, 0), MathEx::PI), LineOf(Point2D(0, -10), Point2D(0, -10))},
         {Point2D(0, 0), Point2D(0, -15), Point2D(0, 15), Point2D(-10, 0), Point2D(10, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineArc2DListPtr elems = c.shape->Calculate2DLineArcs();
        ExpectElements(*elems, c.elements);
        ExpectSnaps(*c.shape, c.snaps);
    }
    // The front arc passes the end of the base vector.
    ExpectPoint(DoubleDShape()->Calculate2DLineArcs()->at(0)->GetPointByPercent(0.5), Point2D(10, 0), 1e-9);
}

TEST(DoubleDPattern, Accessors)
{
    DoubleDPatternPtr d = DoubleDShape();
    EXPECT_EQ(d->GetPatternType(), PATTERN_DOUBLED);
    EXPECT_EQ(d->IsStdPat(), 1);
    EXPECT_EQ(d->IsSmooth(), 0);
    EXPECT_DOUBLE_EQ(d->GetToChord(), 6);
    EXPECT_DOUBLE_EQ(d->GetWidth(), 12);
    EXPECT_DOUBLE_EQ(d->GetOrthoRatio(), 0.6);
    ExpectPoint(d->GetToChordVector(), Point2D(0, 6), 1e-12);
    // Turning the shape must leave its radius alone, which is read again after the angle.
    d->SetAngle(MathEx::PI / 2);
    EXPECT_NEAR(d->GetAngle(), MathEx::PI / 2, 1e-12);
    EXPECT_NEAR(d->GetRadius(), 10, 1e-12);

    DoubleDPattern def;
    EXPECT_EQ(def.GetOrthoRatio(), 1);
    DoubleDPattern loaded(12, Point2D(1, 1), 4, 2, 0);
    EXPECT_EQ(loaded.GetID(), 12);
    EXPECT_DOUBLE_EQ(loaded.GetOrthoRatio(), 0.5);
    // With radius 0 the quotient 3 / 0 has no use, so the ratio falls back to 1, as in a default
    // shape.
    DoubleDPattern zero(Point2D(0, 0), 0, 3, 0);
    EXPECT_EQ(zero.GetOrthoRatio(), 1);
}

TEST(DoubleDPattern, WidthsAndRadii)
{
    struct Case {
        const char* name;
        double width;
        double ratio;
    };
    const Case cases[] = {
        {"10 gives ratio 0.5", 10, 0.5},
        {"the diameter gives ratio 1", 20, 1},
        {"beyond the diameter is refused", 25, 0.6},
        {"0 is refused", 0, 0.6},
        {"a negative width is refused", -4, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleDPatternPtr d = DoubleDShape();
        // The property row and the setter must agree, so each width goes through both. Width 10
        // gives 5 / 10 = 0.5; a refused width leaves the old 0.6 in place.
        SetRow(*d, GeometryText::Width, c.width);
        EXPECT_DOUBLE_EQ(d->GetOrthoRatio(), c.ratio);
        DoubleDPatternPtr e = DoubleDShape();
        e->SetWidth(c.width);
        EXPECT_DOUBLE_EQ(e->GetOrthoRatio(), c.ratio);
        EXPECT_DOUBLE_EQ(e->GetRadius(), 10);
    }
    DoubleDPatternPtr d = DoubleDShape();
    SetRow(*d, GeometryText::Width, 10);
    // The radius keeps the ratio and lets the width follow: 2 * 20 * 0.5 = 20 here, and 2 * 20 *
    // 0.6 = 24 for the untouched shape below.
    SetRow(*d, GeometryText::Radius, 20);
    EXPECT_NEAR(d->GetWidth(), 20, 1e-12);
    DoubleDPatternPtr e = DoubleDShape();
    e->SetRadius(20);
    EXPECT_NEAR(e->GetWidth(), 24, 1e-12);
}

TEST(DoubleDPattern, Offsets)
{
    struct Case {
        int shrink;
        double d;
        int result;
        double radius;
        double width;
    };
    // An offset moves arcs and flats by the same distance: shrinking by 2 gives radius 8 and width
    // 12 - 2 * 2 = 8, growing by 1 gives 11 and 14. A shrink that leaves no flat distance returns
    // 0 and changes nothing.
    const Case cases[] = {
        {1, 2, 1, 8, 8},
        {1, 6, 0, 10, 12},  // reaches the flat
        {1, 10, 0, 10, 12}, // reaches the radius
        {0, 1, 1, 11, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shrink << " " << c.d);
        DoubleDPatternPtr d = DoubleDShape(0.5);
        EXPECT_EQ(d->OffsetStdPat(c.shrink, c.d), c.result);
        EXPECT_NEAR(d->GetRadius(), c.radius, 1e-12);
        EXPECT_NEAR(d->GetWidth(), c.width, 1e-12);
        EXPECT_NEAR(d->GetAngle(), 0.5, 1e-12);
    }
}

TEST(DoubleDPattern, ShapesAndDuplicates)
{
    DoubleDPatternPtr d = DoubleDShape();
    // The position does not count for the shape, but sizes are compared closely enough to tell 6
    // from 6.0000001. A half turn counts as different too, although it gives the same outline.
    EXPECT_EQ(d->IsSameShape(boost::make_shared<DoubleDPattern>(Point2D(5, 5), 10, 6, 0)), 1);
    EXPECT_EQ(d->IsSameShape(boost::make_shared<DoubleDPattern>(Point2D(0, 0), 10, 6.0000001, 0)), 0);
    EXPECT_EQ(d->IsSameShape(boost::make_shared<DoubleDPattern>(Point2D(0, 0), 10, 6, MathEx::PI)), 0);
    EXPECT_EQ(d->IsSameShape(boost::make_shared<CirclePattern>(Point2D(0, 0), 10)), 0);
    EXPECT_EQ(d->IsDuplicate(boost::make_shared<DoubleDPattern>(*d)), 0);
}
