/*
 * Checks how an ellipse given by centre, length vector and width ratio is broken into a closed
 * chain of arcs, and how it compares, offsets, copies and shows itself as property rows. Most
 * tests start from the same 20 x 10 ellipse at the origin and change one thing. The segment count
 * runs through them: it sets the number of elements, and the ways of copying a pattern treat it
 * differently. Flat and zero-length ellipses are covered too, where arcs give way to finite lines.
 */
#include "support/ShapeChecks.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Length and width are full extents, so the defaults give half axes of 10 along x and 5 along y.
// The angle is in radians.
EllipsePatternPtr EllipseShape(double angle = 0, double length = 20, double width = 10)
{
    return boost::make_shared<EllipsePattern>(Point2D(0, 0), angle, length, width);
}

// The modulo joins the last element to the first, so this demands a closed chain and not just a
// connected one. An empty list passes without a check, so callers assert the size first.
void ExpectChained(LineArc2DList const& elems, double tol = 1e-9)
{
    for (size_t i = 0; i < elems.size(); ++i) {
        SCOPED_TRACE("joint after element " + std::to_string(i));
        ExpectPoint(elems[i]->GetEndPoint(), elems[(i + 1) % elems.size()]->GetStartPoint(), tol);
    }
}

} // namespace

TEST(EllipsePattern, Expansion)
{
    EllipsePatternPtr e = EllipseShape();
    EXPECT_EQ(e->GetPatternType(), PATTERN_ELLIPSE);
    EXPECT_EQ(e->IsSmooth(), 1);
    EXPECT_EQ(e->GetSegCount(), 16);
    EXPECT_DOUBLE_EQ(e->GetWidth(), 10);
    ExpectSnaps(*e, {Point2D(0, 0), Point2D(10, 0), Point2D(-10, 0), Point2D(0, 5), Point2D(0, -5)}, 1e-12);
    LineArc2DListPtr elems = e->Calculate2DLineArcs();
    ASSERT_EQ(elems->size(), 16u);
    for (auto const& el : *elems)
        EXPECT_EQ(el->GetType(), ARC_2D);
    ExpectPoint(elems->at(0)->GetStartPoint(), Point2D(10, 0), 1e-9);
    // One of 16 segments spans 2 pi / 16 = pi / 8 of the parameter, so the first ends at (10 cos
    // 22.5°, 5 sin 22.5°) = (9.2388, 1.9134).
    ExpectPoint(elems->at(0)->GetEndPoint(), Point2D(9.2388, 1.9134));
    // The ellipse point halfway through the segment, at pi / 16, must also lie on the arc: each
    // arc meets the ellipse at its middle as well as at its ends.
    EXPECT_LT(elems->at(0)->Distance(Point2D(10 * std::cos(MathEx::PI / 16), 5 * std::sin(MathEx::PI / 16))), 1e-9);
    ExpectPoint(elems->back()->GetEndPoint(), Point2D(10, 0), 1e-9);
    ExpectChained(*elems);

    e->SetSegCount(4);
    elems = e->Calculate2DLineArcs();
    ASSERT_EQ(elems->size(), 4u);
    // With four segments the joints fall on the tips of the axes, taken counter-clockwise from
    // (10, 0), which agrees with the positive sweep checked below.
    const Point2D ends[] = {Point2D(0, 5), Point2D(-10, 0), Point2D(0, -5), Point2D(10, 0)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(elems->at(i)->GetEndPoint(), ends[i], 1e-9);
        EXPECT_GT(dynamic_cast<Arc2D const&>(*elems->at(i)).GetSweepAngle(), 0);
    }
    // One segment: the arc through P(0), P(pi) and P(2pi) = P(0) is the circle on the length axis.
    e->SetSegCount(1);
    ExpectElements(*e->Calculate2DLineArcs(), {ArcOf(Point2D(10, 0), Point2D(10, 0), Point2D(0, 0), 2 * MathEx::PI)}, 1e-9);
    // A negative ratio turns the direction round: the same full circle, now with a sweep of -2 pi.
    EllipsePattern cw(Point2D(0, 0), Vector2D(20, 0), -0.5);
    cw.SetSegCount(1);
    ExpectElements(*cw.Calculate2DLineArcs(), {ArcOf(Point2D(10, 0), Point2D(10, 0), Point2D(0, 0), -2 * MathEx::PI)}, 1e-9);
    // A count below 1 gives an empty list, not an error.
    for (int n : {0, -3}) {
        e->SetSegCount(n);
        EXPECT_TRUE(e->Calculate2DLineArcs()->empty());
    }
}

// Without width the three points of a segment lie on one line, so no arc passes through them and a
// line takes its place. With a single segment, start and end are both P(0), which gives a line of
// no length at the tip.
TEST(EllipsePattern, ZeroWidthGivesFiniteLines)
{
    for (double angle : {0.0, 0.3, 2.0}) {
        SCOPED_TRACE(angle);
        EllipsePatternPtr flat = EllipseShape(angle, 20, 0);
        flat->SetSegCount(1);
        ExpectElements(*flat->Calculate2DLineArcs(), {LineOf(Point2D(10 * std::cos(angle), 10 * std::sin(angle)),
                                                             Point2D(10 * std::cos(angle), 10 * std::sin(angle)))},
                       1e-9);
        EllipsePatternPtr e = EllipseShape(angle, 20, 0);
        LineArc2DListPtr elems = e->Calculate2DLineArcs();
        ASSERT_EQ(elems->size(), 16u);
        for (auto const& el : *elems) {
            EXPECT_EQ(el->GetType(), LINE_2D);
            EXPECT_TRUE(ShapeRules::Finite(el->GetStartPoint()) && ShapeRules::Finite(el->GetEndPoint()));
        }
        ExpectChained(*elems);
        // Element 7 closes the first half of the 16 segments, so it ends at parameter pi, the
        // opposite tip of the length axis.
        ExpectPoint(elems->at(7)->GetEndPoint(), Point2D(-10 * std::cos(angle), -10 * std::sin(angle)), 1e-9);
    }
    // Length and width are both zero here: the 16 elements remain, and the cached box shrinks to
    // the centre, so its right edge is at x = 1.
    EllipsePattern point(Point2D(1, 1), Vector2D(0, 0), 1);
    point.UpdateCache();
    EXPECT_EQ(point.GetCacheData()->GetLineArc2DList()->size(), 16u);
    EXPECT_EQ(point.GetCacheData()->GetRect().GetXMax(), 1);
}

// A 10 x 20 ellipse turned by a quarter covers the same outline as the 20 x 10 one, so swapped
// axes count as the same shape only together with that turn.
TEST(EllipsePattern, SameShape)
{
    EllipsePatternPtr e = EllipseShape();
    struct Case {
        const char* name;
        EllipsePatternPtr other;
        int same;
    };
    const Case cases[] = {
        {"the same", EllipseShape(), 1},
        {"axes swapped at a quarter turn", EllipseShape(MathEx::PI / 2, 10, 20), 1},
        {"axes swapped at minus a quarter turn", EllipseShape(-MathEx::PI / 2, 10, 20), 1},
        {"a half turn is not recognised", EllipseShape(MathEx::PI), 0},
        {"another width", EllipseShape(0, 20, 11), 0},
        {"swapped axes without the quarter turn", EllipseShape(0, 10, 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e->IsSameShape(c.other), c.same);
        EXPECT_EQ(e->IsDuplicate(c.other), c.same);
        // A shift of 0.0001 leaves the shape the same but is already enough to stop it being a
        // duplicate, since a duplicate must also share its position.
        c.other->SetBasePoint(Point2D(0.0001, 0));
        EXPECT_EQ(e->IsSameShape(c.other), c.same);
        EXPECT_EQ(e->IsDuplicate(c.other), 0);
    }
    EXPECT_EQ(e->IsSameShape(boost::make_shared<OBroundPattern>(Point2D(0, 0), 0, 20, 10)), 0);
}

TEST(EllipsePattern, Offsets)
{
    struct Case {
        int shrink;
        double d;
        int result;
        double length;
        double width;
    };
    // The distance applies on both sides, so lengths change by twice its value: shrinking by 2
    // gives 20 - 4 = 16 and 10 - 4 = 6. Shrinking by 5 would bring the width to 0; it returns 0
    // and leaves the size alone, as does 12.
    const Case cases[] = {
        {1, 2, 1, 16, 6},
        {1, 5, 0, 20, 10},
        {1, 12, 0, 20, 10},
        {0, 1, 1, 22, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shrink << " " << c.d);
        EllipsePatternPtr e = EllipseShape(0.25);
        e->SetSegCount(24);
        EXPECT_EQ(e->OffsetStdPat(c.shrink, c.d), c.result);
        EXPECT_NEAR(e->GetLength(), c.length, 1e-12);
        EXPECT_NEAR(e->GetWidth(), c.width, 1e-12);
        EXPECT_NEAR(e->GetAngle(), 0.25, 1e-12);
        EXPECT_EQ(e->GetSegCount(), 24);
    }
}

TEST(EllipsePattern, SegmentCountThroughCloneAndUpdateFrom)
{
    EllipsePatternPtr e = EllipseShape();
    e->SetSegCount(32);
    auto clone = boost::dynamic_pointer_cast<EllipsePattern>(e->Clone());
    ASSERT_TRUE(clone);
    // Clone goes back to the default of 16 segments, while the copy constructor keeps the 32.
    EXPECT_EQ(clone->GetSegCount(), 16);
    EXPECT_EQ(EllipsePattern(*e).GetSegCount(), 32);

    EllipsePattern loaded(5, Point2D(1, 2), Vector2D(0, 8), 0.5, 7);
    EXPECT_EQ(loaded.GetID(), 5);
    EXPECT_EQ(loaded.GetSegCount(), 7);
    // UpdateFrom takes over the dimensions, from 8 x 4 to 20 x 10, but the pattern keeps its own
    // ID and segment count.
    loaded.UpdateFrom(e);
    EXPECT_EQ(loaded.GetSegCount(), 7);
    EXPECT_EQ(loaded.GetLength(), 20);
    EXPECT_EQ(loaded.GetWidth(), 10);
    EXPECT_EQ(loaded.GetID(), 5);
}

TEST(EllipsePattern, Rows)
{
    EllipsePattern e(Point2D(1, 2), Vector2D(0, 20), 0.5);
    DataProperty const rows = e.GetProperty();
    ASSERT_EQ(rows.Count(), 7);
    EXPECT_EQ(rows.GetItem(0).GetValue().ToText(), "Ellipse");
    EXPECT_EQ(RowNames(e), (std::vector<int>{12109, 12110, 12105, 12118, 12117, 12132}));
    // The row shows degrees while GetAngle returns radians: the vector (0, 20) points straight up,
    // hence 90.
    EXPECT_NEAR(RowValue(e, GeometryText::Angle), 90, 1e-9);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.4f", RowValue(e, GeometryText::Angle));
    EXPECT_STREQ(shown, "90.0000");
    DataPropItem const count = rows.GetItem(6);
    EXPECT_EQ(count.GetValue().vt(), VT_I4);
    EXPECT_EQ(count.GetFormat(), "%d");
    EXPECT_EQ(count.GetValue().ToInt32(), 16);

    SetRow(e, GeometryText::Angle, 45);
    EXPECT_NEAR(e.GetAngle(), MathEx::PI / 4, 1e-12);
    EXPECT_NEAR(e.GetLength(), 20, 1e-12);
    SetRow(e, GeometryText::Length, 40);
    // A new length keeps the ratio and so scales the width: 0.5 * 40 = 20. A new width keeps the
    // length and changes the ratio instead, 10 / 40 = 0.25.
    EXPECT_NEAR(e.GetWidth(), 20, 1e-12);
    SetRow(e, GeometryText::Width, 10);
    EXPECT_NEAR(e.GetOrthoRatio(), 0.25, 1e-15);
    DataPropItem segments(GeometryText::Geometry, GeometryText::SegmentCount, Variant(8), "%d");
    e.UpdateProperty(segments);
    EXPECT_EQ(e.GetSegCount(), 8);
    // A count a part file cannot give back (below 1, or more than the loader reads) is refused.
    for (int refused : {0, -4, 1000001, 2000000000}) {
        SCOPED_TRACE(refused);
        DataPropItem bad(GeometryText::Geometry, GeometryText::SegmentCount, Variant(refused), "%d");
        e.UpdateProperty(bad);
        EXPECT_EQ(e.GetSegCount(), 8);
    }

    EllipsePattern flat(Point2D(0, 0), Vector2D(0, 0), 0.5);
    SetRow(flat, GeometryText::Width, 10); // no length to take a ratio of
    EXPECT_EQ(flat.GetOrthoRatio(), 0.5);
    SetRow(flat, GeometryText::Length, 4);
    // A zero vector has no direction to keep, so the new length is laid along the x axis.
    ExpectPoint(flat.GetBaseVector(), Point2D(4, 0), 0);
}
