/*
 * Checks the obround, two half circles joined by two straight sides, against hand-worked numbers.
 * A helper builds it round the origin, and table rows put it through expansion, snap points and
 * offsetting. The last test edits one object through its property rows, so later expectations
 * there rest on the earlier edits.
 */
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Length runs between the arc centres and leaves out the caps: 20 by 10 gives centres at x = -10
// and x = 10 with radius 5, so the outline spans -15 to 15.
OBroundPatternPtr Shape(double angle = 0, double length = 20, double width = 10)
{
    return boost::make_shared<OBroundPattern>(Point2D(0, 0), angle, length, width);
}

} // namespace

TEST(OBroundPattern, Expansions)
{
    struct Case {
        const char* name;
        OBroundPatternPtr shape;
        std::vector<Element> elements;
        std::vector<Point2D> snaps;
    };
    // Elements run counter-clockwise from the cap at the negative end. Snaps are the centre, both
    // arc centres and both side midpoints; at width 0 the midpoints fall on the centre but are
    // still listed.
    const Case cases[] = {
        {"(0,0)/0/20/10", Shape(),
         {ArcOf(Point2D(-10, 5), Point2D(-10, -5), Point2D(-10, 0), MathEx::PI), LineOf(Point2D(-10, -5), Point2D(10, -5)),
          ArcOf(Point2D(10, -5), Point2D(10, 5), Point2D(10, 0), MathEx::PI), LineOf(Point2D(10, 5), Point2D(-10, 5))},
         {Point2D(0, 0), Point2D(10, 0), Point2D(-10, 0), Point2D(0, 5), Point2D(0, -5)}},
        {"at pi/2 the sides are vertical at x = -5 and x = 5", Shape(MathEx::PI / 2),
         {ArcOf(Point2D(-5, -10), Point2D(5, -10), Point2D(0, -10), MathEx::PI), LineOf(Point2D(5, -10), Point2D(5, 10)),
          ArcOf(Point2D(5, 10), Point2D(-5, 10), Point2D(0, 10), MathEx::PI), LineOf(Point2D(-5, 10), Point2D(-5, -10))},
         {Point2D(0, 0), Point2D(0, 10), Point2D(0, -10), Point2D(-5, 0), Point2D(5, 0)}},
        {"width 0 is a segment with points for arcs", Shape(0, 20, 0),
         {LineOf(Point2D(-10, 0), Point2D(-10, 0)), LineOf(Point2D(-10, 0), Point2D(10, 0)),
          LineOf(Point2D(10, 0), Point2D(10, 0)), LineOf(Point2D(10, 0), Point2D(-10, 0))},
         {Point2D(0, 0), Point2D(10, 0), Point2D(-10, 0), Point2D(0, 0), Point2D(0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectElements(*c.shape->Calculate2DLineArcs(), c.elements);
        ExpectSnaps(*c.shape, c.snaps);
    }
    OBroundPatternPtr o = Shape();
    EXPECT_EQ(o->GetPatternType(), PATTERN_OBROUND);
    EXPECT_EQ(o->IsStdPat(), 1);
    EXPECT_EQ(o->IsSmooth(), 1);
    ExpectPoint(o->GetWidthVector(), Point2D(0, 5), 1e-12);
    EXPECT_EQ(OBroundPattern().GetOrthoRatio(), 1);
    // The width vector reaches from the centre to a side, so its length of 4 means a width of 8.
    OBroundPattern loaded(31, Point2D(1, 1), Vector2D(0, 4), 2);
    EXPECT_EQ(loaded.GetID(), 31);
    EXPECT_DOUBLE_EQ(loaded.GetWidth(), 8);
}

TEST(OBroundPattern, Offsets)
{
    struct Case {
        const char* name;
        double length;
        double width;
        int shrink;
        double d;
        int result;
        double expectedWidth;
    };
    // An offset changes the width by 2d: 10 - 4 = 6. Inward, 2d must stay below the width and the
    // length, so length 4 refuses d = 2 although a width of 6 would remain. A refusal returns 0
    // and changes nothing.
    const Case cases[] = {
        {"inward 2", 20, 10, 1, 2, 1, 6},
        {"inward 5 reaches the width", 20, 10, 1, 5, 0, 10},
        {"outward 1", 20, 10, 0, 1, 1, 12},
        {"length 4 refuses inward 2", 4, 10, 1, 2, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OBroundPatternPtr o = Shape(0.5, c.length, c.width);
        EXPECT_EQ(o->OffsetStdPat(c.shrink, c.d), c.result);
        EXPECT_NEAR(o->GetWidth(), c.expectedWidth, 1e-12);
        EXPECT_NEAR(o->GetLength(), c.length, 1e-12);
        EXPECT_NEAR(o->GetAngle(), 0.5, 1e-12);
    }
}

TEST(OBroundPattern, ShapesAndRows)
{
    OBroundPatternPtr o = Shape();
    auto moved = boost::make_shared<OBroundPattern>(Point2D(7, 7), 0, 20, 10);
    EXPECT_EQ(o->IsSameShape(moved), 1);
    // Half a turn gives the same outline, but angles are compared as values; position is ignored.
    EXPECT_EQ(o->IsSameShape(Shape(MathEx::PI)), 0);
    EXPECT_EQ(o->IsSameShape(Shape(0, 20, 10.5)), 0);
    EXPECT_EQ(o->IsDuplicate(boost::make_shared<OBroundPattern>(*o)), 0);

    EXPECT_EQ(o->GetProperty().GetItem(0).GetValue().ToText(), "OBround");
    EXPECT_EQ(RowNames(*o), (std::vector<int>{12109, 12110, 12105, 12118, 12117}));
    // The ratio is width over length and is kept when the length changes: 40 * 0.5 = 20.
    SetRow(*o, GeometryText::Length, 40);
    EXPECT_NEAR(o->GetWidth(), 20, 1e-12);
    // A new width keeps the length and changes the ratio instead: 10 / 40 = 0.25.
    SetRow(*o, GeometryText::Width, 10);
    EXPECT_NEAR(o->GetOrthoRatio(), 0.25, 1e-15);
    // The row takes degrees, while GetAngle returns radians.
    SetRow(*o, GeometryText::Angle, 90);
    EXPECT_NEAR(o->GetAngle(), MathEx::PI / 2, 1e-12);
    EXPECT_NEAR(o->GetLength(), 40, 1e-12);
}
