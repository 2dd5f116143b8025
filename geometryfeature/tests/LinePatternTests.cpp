/*
 * Checks a line stored as a base point and a vector: its geometry queries, its property rows,
 * duplicate detection, merging, cloning and visiting. Many checks are tables whose rows carry a
 * name, and SCOPED_TRACE puts that name into a failure message. The small helpers build lines from
 * four numbers, compare both end points, and write or read one property row by its number. Edits
 * go in through UpdateProperty and are judged by the state of the line afterwards, so a refused
 * edit shows as an unchanged start and vector.
 */
#include "support/PatternDoubles.h"

#include "basedata/testing/FakeTranslator.h"
#include "geometryfeature/GeometryText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

LinePatternPtr LineFrom(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<LinePattern>(Point2D(x1, y1), Point2D(x2, y2));
}

// The tolerance applies to each coordinate on its own, not to the distance between points. Merge
// results are compared at 1e-9 instead of the default.
void ExpectLine(LinePattern const& l, double x1, double y1, double x2, double y2, double tol = 1e-12)
{
    EXPECT_NEAR(l.GetStartPoint().X(), x1, tol);
    EXPECT_NEAR(l.GetStartPoint().Y(), y1, tol);
    EXPECT_NEAR(l.GetEndPoint().X(), x2, tol);
    EXPECT_NEAR(l.GetEndPoint().Y(), y2, tol);
}

// Nothing is returned, so a caller learns whether the edit was taken by reading the line again.
void SetRow(LinePattern& l, int name, double value)
{
    DataPropItem item(GeometryText::Geometry, name, Variant(value), 4);
    l.UpdateProperty(item);
}

// Reads the stored double, not text cut to the four decimals of the row's format. The angle round
// trip depends on this: rounding at the fourth decimal could shift its vector by about 4e-6, far
// beyond its 1e-10 limit.
double RowValue(LinePattern const& l, int name)
{
    return l.GetProperty().GetItemByName(name).GetValue().ToDouble();
}

} // namespace

TEST(LinePattern, GeometryTable)
{
    struct Case {
        const char* name;
        // Each check is a function of its own, so a failed ASSERT leaves that one check and the
        // loop still runs the remaining cases.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"(1,2)->(4,6): vector (3,4), length 5, three snaps in order", [] {
             LinePattern l(Point2D(1, 2), Point2D(4, 6));
             EXPECT_EQ(l.GetPatternType(), PATTERN_LINE);
             EXPECT_DOUBLE_EQ(l.GetBaseVector().X(), 3);
             EXPECT_DOUBLE_EQ(l.GetBaseVector().Y(), 4);
             EXPECT_DOUBLE_EQ(l.GetBaseVector().Length(), 5);
             Point2DList snaps;
             l.GetSnapPoints(snaps);
             ASSERT_EQ(snaps.size(), 3u);
             // The order is start, middle, end. The middle is ((1+4)/2, (2+6)/2) = (2.5, 4).
             EXPECT_TRUE(snaps[0].IsEqual(Point2D(1, 2), 1e-12));
             EXPECT_TRUE(snaps[1].IsEqual(Point2D(2.5, 4), 1e-12));
             EXPECT_TRUE(snaps[2].IsEqual(Point2D(4, 6), 1e-12));
         }},
        {"SetStartPoint keeps the end", [] {
             LinePattern l(Point2D(1, 2), Point2D(4, 6));
             l.SetStartPoint(Point2D(0, 0));
             ExpectLine(l, 0, 0, 4, 6);
             // Keeping the end while the start moves means the vector must be worked out anew:
             // (4,6) - (0,0) = (4,6). With the old vector (3,4) the end would have slid to (3,4).
             EXPECT_DOUBLE_EQ(l.GetBaseVector().X(), 4);
             EXPECT_DOUBLE_EQ(l.GetBaseVector().Y(), 6);
         }},
        {"SetEndPoint keeps the start", [] {
             LinePattern l(Point2D(1, 2), Point2D(4, 6));
             l.SetEndPoint(Point2D(0, 0));
             ExpectLine(l, 1, 2, 0, 0);
             // The vector is end minus start: (0,0) - (1,2) = (-1,-2).
             EXPECT_DOUBLE_EQ(l.GetBaseVector().X(), -1);
             EXPECT_DOUBLE_EQ(l.GetBaseVector().Y(), -2);
         }},
        {"distances: before the start, beyond the end, beside the middle", [] {
             LinePattern l(Point2D(0, 0), Point2D(10, 0));
             // The point projects before the start, so the distance is taken to the start itself:
             // sqrt(3*3 + 4*4) = 5. Measuring to the endless line would give 4. The next check is
             // the same beyond the end.
             EXPECT_DOUBLE_EQ(l.DistanceTo(Point2D(-3, 4)), 5);
             EXPECT_DOUBLE_EQ(l.DistanceTo(Point2D(13, -4)), 5);
             EXPECT_DOUBLE_EQ(l.DistanceTo(Point2D(5, -2)), 2);
             // Exact: the cache was never filled.
             EXPECT_TRUE(l.GetCacheData()->GetLineArc2DList()->empty());
         }},
        {"a zero-length line measures from its start", [] {
             LinePattern l(Point2D(1, 1), Vector2D(0, 0));
             // A zero vector has no direction to project on, and dividing by its squared length
             // would give NaN. The result is the plain distance from (1,1) to (4,5), sqrt(9 + 16)
             // = 5.
             EXPECT_DOUBLE_EQ(l.DistanceTo(Point2D(4, 5)), 5);
             EXPECT_DOUBLE_EQ(l.DistanceTo(Point2D(1, 1)), 0);
         }},
        {"the expansion is one Line2D, percent 0 at S and 1 at E", [] {
             LinePattern l(Point2D(1, 2), Point2D(4, 6));
             // The expansion list stays empty until this call, as the distance case above shows,
             // so it has to come before the list and the rectangle are read.
             l.UpdateCache();
             LineArc2DListPtr e = l.GetCacheData()->GetLineArc2DList();
             ASSERT_EQ(e->size(), 1u);
             EXPECT_EQ(e->at(0)->GetType(), LINE_2D);
             EXPECT_TRUE(l.GetPointByPatPos(PatternPosition(0, 1)).IsEqual(Point2D(4, 6), 1e-12));
             Rect2D const r = l.GetCacheData()->GetRect();
             EXPECT_DOUBLE_EQ(r.GetXMin(), 1);
             EXPECT_DOUBLE_EQ(r.GetYMax(), 6);
         }},
        {"the id constructor keeps the given id", [] {
             // This form takes a vector as its last argument, not an end point, so the end is
             // (1+3, 2+4) = (4,6).
             LinePattern l(77, Point2D(1, 2), Vector2D(3, 4));
             EXPECT_EQ(l.GetID(), 77);
             ExpectLine(l, 1, 2, 4, 6);
         }},
        {"the default line runs (0,0)->(1,0)", [] {
             LinePattern l;
             ExpectLine(l, 0, 0, 1, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(LinePattern, Duplicates)
{
    struct Case {
        const char* name;
        LinePatternPtr other;
        int expected;
    };
    // Both ends must match, in the same or in swapped order. The 0.00006 row tells a summed test
    // from a per-axis one: each difference is below 0.0001, but together they make 0.00012 and the
    // lines count as different. The 0.00008 sum still passes.
    const Case cases[] = {
        {"the same line", LineFrom(1, 2, 4, 6), 1},
        {"the reversed line", LineFrom(4, 6, 1, 2), 1},
        {"shifted 0.00004 in both coordinates (sum 0.00008)", LineFrom(1.00004, 2.00004, 4.00004, 6.00004), 1},
        {"shifted 0.00006 in both coordinates (sum 0.00012)", LineFrom(1.00006, 2.00006, 4, 6), 0},
        {"one common end only", LineFrom(1, 2, 4, 7), 0},
    };
    LinePattern const l(Point2D(1, 2), Point2D(4, 6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(l.IsDuplicate(c.other), c.expected);
    }
}

TEST(LinePattern, AnotherClassChangesNothing)
{
    LinePattern l(Point2D(1, 2), Point2D(4, 6));
    // The double is given the type code of a line and the same base point, so a check of the type
    // code alone would accept it. The line has to look at the real class.
    auto legs = boost::make_shared<TwoLegPattern>(PATTERN_LINE);
    legs->SetBasePoint(Point2D(1, 2));
    EXPECT_EQ(l.IsDuplicate(legs), 0);
    EXPECT_EQ(l.IsSameShape(legs), 0);
    l.UpdateFrom(legs);
    l.UpdateFrom(IPatternPtr());
    EXPECT_EQ(l.IsDuplicate(IPatternPtr()), 0);
    ExpectLine(l, 1, 2, 4, 6);

    // The counterpart to the two ignored calls: with a real line, UpdateFrom does take over both
    // points.
    l.UpdateFrom(LineFrom(7, 8, 9, 10));
    ExpectLine(l, 7, 8, 9, 10);
}

TEST(LinePattern, PropertyRows)
{
    // Has to be in place before GetProperty runs, because the type text is translated while the
    // table is built. It is not referred to again.
    FakeTranslator translator({{GeometryText::Line, "Linie"}});
    // Pointing straight down makes the angle row show its sign convention: -90, not 270. The
    // length is 1 and the end is (0,-1).
    LinePattern l(Point2D(0, 0), Vector2D(0, -1));
    DataProperty props = l.GetProperty();
    ASSERT_EQ(props.Count(), 7);
    DataPropItem const type = props.GetItem(0);
    EXPECT_EQ(type.GetCategoryName(), 11801);
    EXPECT_EQ(type.GetItemName(), 12007);
    EXPECT_EQ(type.GetValue().vt(), VT_BSTR);
    EXPECT_EQ(type.GetValue().ToText(), "Linie");
    EXPECT_EQ(type.IsReadOnly(), 1);
    // Rows are checked by position as well as by number, so reordering the table breaks this test.
    // The numbers are not continuous: 12117 follows 12105.
    const int names[] = {12101, 12102, 12103, 12104, 12105, 12117};
    const double values[] = {0, 0, 0, -1, 1, -90};
    for (int i = 0; i < 6; ++i) {
        DataPropItem const row = props.GetItem(i + 1);
        SCOPED_TRACE(row.GetItemName());
        EXPECT_EQ(row.GetCategoryName(), 12099);
        EXPECT_EQ(row.GetItemName(), names[i]);
        EXPECT_EQ(row.GetValue().vt(), VT_R8);
        EXPECT_EQ(row.IsNumber(), 1);
        EXPECT_EQ(row.GetFormat(), "%.4f");
        EXPECT_EQ(row.IsReadOnly(), 0);
        EXPECT_NEAR(row.GetValue().ToDouble(), values[i], 1e-9);
    }
}

TEST(LinePattern, TypeRowFallsBackToEnglish)
{
    // No translator is set up in this test, so the built-in English word must appear.
    LinePattern l;
    EXPECT_EQ(l.GetProperty().GetItem(0).GetValue().ToText(), "Line");
}

TEST(LinePattern, EditingRows)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Point2D start;
        Vector2D vector;
        int row;
        double value;
        Point2D expStart;
        Vector2D expVector;
        // Zero demands exact equality and is used for plain moves and for refused edits. The
        // length and angle rows pass through a scale factor or trigonometry and get a small
        // allowance.
        double tol;
    };
    // An end row changes the vector: End X 0 with start X 1 gives 0 - 1 = -1. Length 10 on (3,4)
    // scales by 10/5 = 2. The last two rows enter finite values whose results are not: 1e308 -
    // (-1e308) = 2e308 and 1e300 / 1e-300 both exceed a double, so testing the input alone is not
    // enough.
    const Case cases[] = {
        {"Start X moves the whole line", Point2D(1, 2), Vector2D(3, 4), 12101, 10, Point2D(10, 2), Vector2D(3, 4), 0},
        {"Start Y moves the whole line", Point2D(1, 2), Vector2D(3, 4), 12102, -5, Point2D(1, -5), Vector2D(3, 4), 0},
        {"End X keeps the start", Point2D(1, 2), Vector2D(3, 4), 12103, 0, Point2D(1, 2), Vector2D(-1, 4), 0},
        {"End Y keeps the start", Point2D(1, 2), Vector2D(3, 4), 12104, 2, Point2D(1, 2), Vector2D(3, 0), 0},
        {"Length 10 on (3,4) gives (6,8)", Point2D(0, 0), Vector2D(3, 4), 12105, 10, Point2D(0, 0), Vector2D(6, 8), 1e-12},
        {"Length on a zero line leaves it", Point2D(1, 1), Vector2D(0, 0), 12105, 10, Point2D(1, 1), Vector2D(0, 0), 0},
        {"Angle 90 on length 2 gives (0,2)", Point2D(0, 0), Vector2D(2, 0), 12117, 90, Point2D(0, 0), Vector2D(0, 2), 1e-11},
        {"an unknown row is ignored", Point2D(1, 2), Vector2D(3, 4), 12106, 99, Point2D(1, 2), Vector2D(3, 4), 0},
        {"NaN is refused", Point2D(1, 2), Vector2D(3, 4), 12101, nan, Point2D(1, 2), Vector2D(3, 4), 0},
        {"infinity is refused", Point2D(1, 2), Vector2D(3, 4), 12105, inf, Point2D(1, 2), Vector2D(3, 4), 0},
        {"an end past the range of doubles is refused", Point2D(-1e308, 0), Vector2D(1, 0), 12103, 1e308,
         Point2D(-1e308, 0), Vector2D(1, 0), 0},
        {"a length overflowing the vector is refused", Point2D(0, 0), Vector2D(1e-300, 0), 12105, 1e300,
         Point2D(0, 0), Vector2D(1e-300, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinePattern l(c.start, c.vector);
        SetRow(l, c.row, c.value);
        EXPECT_NEAR(l.GetBasePoint().X(), c.expStart.X(), c.tol);
        EXPECT_NEAR(l.GetBasePoint().Y(), c.expStart.Y(), c.tol);
        EXPECT_NEAR(l.GetBaseVector().X(), c.expVector.X(), c.tol);
        EXPECT_NEAR(l.GetBaseVector().Y(), c.expVector.Y(), c.tol);
        EXPECT_TRUE(std::isfinite(l.GetBaseVector().X()) && std::isfinite(l.GetBaseVector().Y()));
    }
}

TEST(LinePattern, AngleRowRoundTripAgreesToTheConstants)
{
    LinePattern l(Point2D(0, 0), Vector2D(3, 4));
    // The angle of (3,4) is about 53.13 degrees. Writing it back rebuilds the vector at the same
    // length of 5, so only rounding in the degree conversion and the trigonometry may remain.
    double const angle = RowValue(l, 12117);
    SetRow(l, 12117, angle);
    EXPECT_NEAR(l.GetBaseVector().X(), 3, 1e-10);
    EXPECT_NEAR(l.GetBaseVector().Y(), 4, 1e-10);
}

TEST(LinePattern, PointSettersRefuseNonFiniteValues)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    LinePattern l(Point2D(1, 2), Point2D(4, 6));
    // One NaN coordinate is enough to refuse the whole point; the valid one is not applied alone.
    l.SetStartPoint(Point2D(nan, 0));
    l.SetEndPoint(Point2D(0, nan));
    l.SetEndPoint(Point2D(1e308, 0)); // fine: 1e308 - 1 is finite
    // Neighbouring doubles near 1e308 lie far more than 1 apart, so this tolerance still demands
    // an exact X there.
    ExpectLine(l, 1, 2, 1e308, 0, 1);
    LinePattern m(Point2D(-1e308, 0), Point2D(0, 0));
    m.SetEndPoint(Point2D(1e308, 0)); // the vector would overflow
    ExpectLine(m, -1e308, 0, 0, 0);
}

TEST(LinePattern, MergeWith)
{
    struct Case {
        const char* name;
        LinePatternPtr self;
        LinePatternPtr other;
        double tol;
        int expected;
        double x1, y1, x2, y2;
    };
    // A successful merge spans both lines: 0 to 5 with 3 to 8 gives 0 to 8. Sharing a single point
    // is enough, and a contained line counts as merged although nothing moves. Refused rows expect
    // the original ends.
    const Case cases[] = {
        {"overlap", LineFrom(0, 0, 5, 0), LineFrom(3, 0, 8, 0), 1e-4, 1, 0, 0, 8, 0},
        {"touching", LineFrom(0, 0, 1, 0), LineFrom(1, 0, 2, 0), 1e-4, 1, 0, 0, 2, 0},
        {"a gap", LineFrom(0, 0, 1, 0), LineFrom(2, 0, 3, 0), 1e-4, 0, 0, 0, 1, 0},
        {"parallel at distance 1 with tol 0.1", LineFrom(0, 0, 5, 0), LineFrom(0, 1, 5, 1), 0.1, 0, 0, 0, 5, 0},
        {"contained", LineFrom(0, 0, 10, 0), LineFrom(2, 0, 3, 0), 1e-4, 1, 0, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t const modifiedStamp = c.self->GetLatestModifyTimeStamp();
        // Cleared so that a merge setting the flag would be noticed. The time stamp was read
        // before this call, so clearing the flag must not move it either.
        c.self->SetModified(0);
        EXPECT_EQ(c.self->MergeWith(c.other, c.tol) != 0, c.expected != 0);
        ExpectLine(*c.self, c.x1, c.y1, c.x2, c.y2, 1e-9);
        // The other line, the flag and the cache are left alone.
        EXPECT_EQ(c.self->IsModified(), 0);
        EXPECT_EQ(c.self->GetLatestModifyTimeStamp(), modifiedStamp);
        EXPECT_TRUE(c.self->GetCacheData()->GetLineArc2DList()->empty());
    }
    LinePatternPtr other = LineFrom(3, 0, 8, 0);
    LineFrom(0, 0, 5, 0)->MergeWith(other, 1e-4);
    ExpectLine(*other, 3, 0, 8, 0);
    EXPECT_EQ(LineFrom(0, 0, 1, 0)->MergeWith(IPatternPtr(), 1e-4), 0);
}

TEST(LinePattern, CloneAndAccept)
{
    LinePatternPtr l = LineFrom(1, 2, 4, 6);
    // Layer and colour get values other than the defaults, so the empty name and -1 found on the
    // clone prove that they are not carried over.
    l->SetLayerName("L1");
    l->SetColorIndex(5);
    auto array = boost::make_shared<FakeArray>();
    l->SetBeControlPat(array);

    auto clone = boost::dynamic_pointer_cast<LinePattern>(l->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), l->GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->GetLayerName(), "");
    EXPECT_EQ(clone->GetColorIndex(), -1);
    ExpectLine(*clone, 1, 2, 4, 6);
    // Unlike layer and colour, the relation to the array does carry over, and the clone's list
    // holds the very same relation as the original.
    ASSERT_EQ(clone->GetPatRelationList()->GetCount(), 1);
    EXPECT_EQ(clone->GetPatRelationList()->GetPatRelationByIndex(0),
              l->GetPatRelationList()->GetPatRelationByIndex(0));

    auto visitor = boost::make_shared<CountingVisitor>();
    EXPECT_EQ(l->Accept(visitor), 101);
    EXPECT_EQ(visitor->lines, 1);
    // Accept must reach the line callback alone; a visit under another kind would raise one of
    // these counters.
    EXPECT_EQ(visitor->others + visitor->polygons, 0);
    ASSERT_EQ(visitor->order.size(), 1u);
    EXPECT_EQ(visitor->order[0], l->GetID());
}
