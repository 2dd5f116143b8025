// The line array: repeat data, snap points, growth by one pattern at the far end, the
// spacing setters and the property rows.
#include "support/ArrayDoubles.h"
#include "support/PatternDoubles.h"
#include "utility/MathEx.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/LineArrayPattern.h"
#include "utility/NumberText.h"

#include <cmath>
#include <limits>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A line array of corner squares of side 2 at base, with the given spacing vector and count.
struct LineArrayFixture {
    // The control square lies at (50, 50), far from the bases used in the tests. An instance found
    // at the base was therefore placed by the array and not left where the control is.
    LineArrayFixture(Point2D base, Vector2D spacing, int n)
        : array(boost::make_shared<LineArrayPattern>(base, spacing, n)),
          control(boost::make_shared<CornerSquare>(Point2D(50, 50)))
    {
        Tie(control, array);
    }
    LineArrayPatternPtr array;
    boost::shared_ptr<CornerSquare> control;
};

IPatternPtr SquareAt(double x, double y, double side = 2.0)
{
    return boost::make_shared<CornerSquare>(Point2D(x, y), side);
}

// The pattern reports whatever type it is given, so a test can vary the type apart from the shape.
IPatternPtr TwoLegAt(tagPatternType type, double x, double y)
{
    auto p = boost::make_shared<TwoLegPattern>(type);
    p->SetBasePoint(Point2D(x, y));
    return p;
}

TEST(LineArrayPattern, RepeatDataSnapPointsAndExpansion)
{
    // Three instances give two shifts, because the first instance is the base itself and needs
    // none.
    LineArrayFixture f(Point2D(0, 0), Vector2D(10, 0), 3);
    boost::shared_ptr<RepeatData> repeat = f.array->GetRepeatData();
    ASSERT_EQ(repeat->size(), 2u);
    ExpectPoint(Point2D() + Shift((*repeat)[0]), 10, 0);
    ExpectPoint(Point2D() + Shift((*repeat)[1]), 20, 0);

    Point2DList snaps;
    f.array->GetSnapPoints(snaps);
    ASSERT_EQ(snaps.size(), 3u);
    // The order is base, last instance, then the place one spacing after the base. With three
    // instances that is 0, 20, 10.
    ExpectPoint(snaps[0], 0, 0);
    ExpectPoint(snaps[1], 20, 0);
    ExpectPoint(snaps[2], 10, 0);

    LineArc2DListPtr elems = f.array->Calculate2DLineArcs();
    // Each instance adds the four sides of the square, so instance k begins at index 4 * k.
    ASSERT_EQ(elems->size(), 12u);
    for (int k = 0; k < 3; ++k)
        ExpectPoint((*elems)[4 * k]->GetStartPoint(), 10.0 * k, 0);

    // One instance: no repeat data, still three snap points.
    f.array->SetRepeatNum(1);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    snaps.clear();
    f.array->GetSnapPoints(snaps);
    // With one instance the last one coincides with the base, and the third point still lies one
    // spacing on, at a place where no instance stands.
    ASSERT_EQ(snaps.size(), 3u);
    ExpectPoint(snaps[1], 0, 0);
    ExpectPoint(snaps[2], 10, 0);
    // No instance at all: nothing to expand.
    f.array->SetRepeatNum(0);
    // This differs from the grid array, where a count of 0 still expands to the first instance.
    EXPECT_TRUE(f.array->Calculate2DLineArcs()->empty());
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
}

TEST(LineArrayPattern, ParameterFormTurnsSpacingAndAngleIntoTheVector)
{
    // The angle of the 3-4-5 triangle with a length of 5 gives the spacing (3, 4).
    LineArrayPattern a(Point2D(1, 2), 5.0, std::atan2(4.0, 3.0), 7);
    EXPECT_NEAR(a.GetXSpace(), 3, 1e-12);
    EXPECT_NEAR(a.GetYSpace(), 4, 1e-12);
    EXPECT_EQ(a.GetRepeatNum(), 7);
    LineArrayPattern loaded(int64_t(77), Point2D(1, 2), 5.0, 0.0, 2);
    EXPECT_EQ(loaded.GetID(), 77);
    auto relations = boost::make_shared<PatternRelationList>();
    LineArrayPattern edited(relations, Point2D(1, 2), 5.0, 0.0, 2);
    // The pointers are compared: the array must hold the list that was passed in, not a copy.
    EXPECT_EQ(edited.GetPatRelationList(), relations);
}

TEST(LineArrayPattern, AddPatternTakesOnlyTheNextInstanceAtTheFarEnd)
{
    struct Case {
        const char* what;
        IPatternPtr p;
        int taken;
    };
    // The instances stand at x = 0, 10 and 20, so only a like square at 30 continues the array.
    // The other cases change one thing each, such as the place, the side of 3 instead of 2, or the
    // type.
    std::vector<Case> const cases = {
        {"the next instance", SquareAt(30, 0), 1},
        {"a step off the line", SquareAt(30, 0.01), 0},
        {"one step too far", SquareAt(40, 0), 0},
        {"before the first", SquareAt(-10, 0), 0},
        {"between instances", SquareAt(10, 0), 0},
        {"another shape", SquareAt(30, 0, 3.0), 0},
        {"another type", TwoLegAt(PATTERN_CIRCLE, 30, 0), 0},
        {"a circle", boost::make_shared<CirclePattern>(Point2D(30, 0), 1.0), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A pattern that is taken moves the far end on by one step, so each case starts with a new
        // array.
        LineArrayFixture f(Point2D(0, 0), Vector2D(10, 0), 3);
        EXPECT_EQ(f.array->AddPattern(c.p), c.taken);
        EXPECT_EQ(f.array->GetRepeatNum(), 3 + c.taken);
    }
    LineArrayFixture f(Point2D(0, 0), Vector2D(10, 0), 3);
    EXPECT_EQ(f.array->AddPattern(IPatternPtr()), 0);
}

// The angles are compared as atan2 gives them: along -x, a pattern a hair below the axis
// lies at -pi while the array points at +pi, and is refused.
TEST(LineArrayPattern, AddPatternComparesRawAngles)
{
    // The array direction is atan2(0, -10) = pi. For the pattern at y = -1e-9 atan2 gives about
    // -pi, so the two differ by nearly 2 pi although the directions almost agree. At y = 1e-9 both
    // are close to pi.
    LineArrayFixture f(Point2D(0, 0), Vector2D(-10, 0), 3);
    EXPECT_EQ(f.array->AddPattern(SquareAt(-30, -1e-9)), 0);
    EXPECT_EQ(f.array->AddPattern(SquareAt(-30, 1e-9)), 1);
}

TEST(LineArrayPattern, SpacingSetters)
{
    LineArrayPattern a(Point2D(0, 0), Vector2D(3, 4), 2);
    // Turning keeps the length: (3, 4) has length 5 and becomes (0, 5).
    a.SetAngle(MathEx::PI / 2);
    EXPECT_NEAR(a.GetXSpace(), 0, 1e-12);
    EXPECT_NEAR(a.GetYSpace(), 5, 1e-12);

    LineArrayPattern b(Point2D(0, 0), Vector2D(3, 4), 2);
    // The new spacing keeps the direction, so (3, 4) is scaled by 10 / 5 = 2 to (6, 8).
    b.SetSpace(10);
    EXPECT_NEAR(b.GetXSpace(), 6, 1e-12);
    EXPECT_NEAR(b.GetYSpace(), 8, 1e-12);
    EXPECT_NEAR(b.GetSpace(), 10, 1e-12);

    // A zero vector has no direction: it stays zero whatever the setters ask.
    LineArrayPattern z(Point2D(0, 0), Vector2D(0, 0), 2);
    z.SetSpace(10);
    z.SetAngle(1.0);
    EXPECT_EQ(z.GetXSpace(), 0);
    EXPECT_EQ(z.GetYSpace(), 0);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // The three calls must leave b at (6, 8), the state from SetSpace(10) above.
    b.SetSpace(nan);
    b.SetAngle(nan);
    b.SetXSpace(std::numeric_limits<double>::infinity());
    EXPECT_NEAR(b.GetXSpace(), 6, 1e-12);
    EXPECT_NEAR(b.GetYSpace(), 8, 1e-12);
}

// No setter takes the array past the finite numbers: the last instance, the snap points and
// the spacing stay finite.
TEST(LineArrayPattern, SettersKeepTheArrayFinite)
{
    // The last of ten instances would lie at 9 * 1e308, which overflows. The constructor keeps the
    // value all the same, and HasFiniteExtent is the way to find out.
    LineArrayPattern a(Point2D(0, 0), Vector2D(1e308, 0), 10);
    EXPECT_FALSE(a.HasFiniteExtent()) << "a constructor takes what it is given";
    LineArrayPattern b(Point2D(0, 0), Vector2D(1, 0), 10);
    ASSERT_TRUE(b.HasFiniteExtent());
    b.SetXSpace(1e308);  // the last instance lies at 9e308
    b.SetYSpace(1e200);  // finite components, but no finite length
    b.SetSpace(1e308);
    // One check covers the three refused calls, since each of them has to leave the spacing at (1,
    // 0).
    EXPECT_EQ(b.GetXSpace(), 1.0);
    EXPECT_EQ(b.GetYSpace(), 0.0);
    // This is large but allowed: the last instance lies at 9e150, and the square of that, about
    // 8e301, is still finite, so the length can be computed.
    b.SetXSpace(1e150);
    EXPECT_EQ(b.GetXSpace(), 1e150);
    b.SetRepeatNum(2000000000);  // a spacing of 2e159 has no finite length
    EXPECT_EQ(b.GetRepeatNum(), 10);
    EXPECT_TRUE(b.HasFiniteExtent());
    Point2DList snaps;
    b.GetSnapPoints(snaps);
    for (Point2D const& p : snaps)
        EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()));
}

TEST(LineArrayPattern, PropertyRows)
{
    LineArrayPattern a(Point2D(1, 2), Vector2D(3, 4), 6);
    DataProperty props = a.GetProperty();
    // The eight rows are the type, six doubles and the count.
    ASSERT_EQ(props.Count(), 8);
    EXPECT_EQ(props.GetItem(0).GetItemName(), GeometryText::Type);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Line Array");
    EXPECT_EQ(props.GetItem(0).IsReadOnly(), 1);
    struct Row {
        int name;
        const char* shown;
    };
    // The angle is shown in degrees, while SetAngle takes radians: atan2(4, 3) is 53.1301 degrees.
    // The last value, 5, is the length of (3, 4).
    Row const rows[] = {{12101, "1.0000"}, {12102, "2.0000"}, {12117, "53.1301"}, {12119, "3.0000"},
                        {12120, "4.0000"}, {12121, "5.0000"}};
    for (int i = 0; i < 6; ++i) {
        DataPropItem const row = props.GetItem(i + 1);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(row.GetItemName(), rows[i].name);
        EXPECT_EQ(row.GetCategoryName(), GeometryText::Geometry);
        EXPECT_EQ(row.GetValue().vt(), VT_R8);
        EXPECT_EQ(row.GetFormat(), "%.4f");
        // The comparison is made on the formatted text, so it checks what four decimals show and
        // not the last bits of the double.
        EXPECT_EQ(NumberText::Format("%.4f", row.GetValue().ToDouble()), rows[i].shown);
    }
    DataPropItem const count = props.GetItem(7);
    EXPECT_EQ(count.GetItemName(), 12122);
    EXPECT_EQ(count.GetValue().vt(), VT_I4);
    EXPECT_EQ(count.GetValue().ToInt32(), 6);
    EXPECT_EQ(count.GetFormat(), "%d");
    EXPECT_EQ(count.CanNegative(), 0);
}

TEST(LineArrayPattern, EditingRows)
{
    LineArrayPattern a(Point2D(1, 2), Vector2D(3, 4), 6);
    auto edit = [&a](int name, Variant v) {
        DataPropItem item(GeometryText::Geometry, name, v);
        a.UpdateProperty(item);
    };
    edit(12101, 7.0);
    edit(12102, 8.0);
    ExpectPoint(a.GetBasePoint(), 7, 8);
    // The row takes degrees, so 90 points the array straight up and keeps the length of 5.
    edit(12117, 90.0);
    EXPECT_NEAR(a.GetXSpace(), 0, 1e-9);
    EXPECT_NEAR(a.GetYSpace(), 5, 1e-9);
    // The x and y rows set one component each, and together they give (6, 8) with length 10.
    edit(12119, 6.0);
    edit(12120, 8.0);
    EXPECT_NEAR(a.GetSpace(), 10, 1e-12);
    // Halving the length from 10 to 5 scales both components, so x goes from 6 to 3.
    edit(12121, 5.0);
    EXPECT_NEAR(a.GetXSpace(), 3, 1e-12);
    edit(12122, int32_t(9));
    EXPECT_EQ(a.GetRepeatNum(), 9);
    // A non-finite value and an unknown row change nothing.
    edit(12119, std::numeric_limits<double>::quiet_NaN());
    edit(GeometryText::Type, 1.0);
    edit(12106, 1.0);
    // The x space is still 3 after the NaN, and the base is still the one from the first two
    // edits.
    EXPECT_NEAR(a.GetXSpace(), 3, 1e-12);
    ExpectPoint(a.GetBasePoint(), 7, 8);
}

} // namespace
