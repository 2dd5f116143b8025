// The grid array: the serpentine instance order, snap points, its own transform, growth by
// one column and the property rows.
#include "support/ArrayDoubles.h"
#include "utility/MathEx.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/GridArrayPattern.h"

#include <cmath>
#include <limits>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct GridArrayFixture {
    // The base is (0, 0), the rows are 5 apart and the columns 10. The control square sits at (-4,
    // 9), away from the base, so a test can tell whether the instances are placed by the array or
    // by the control.
    GridArrayFixture(int rows, int columns)
        : array(boost::make_shared<GridArrayPattern>(Point2D(0, 0), 5.0, rows, 10.0, columns)),
          control(boost::make_shared<CornerSquare>(Point2D(-4, 9)))
    {
        Tie(control, array);
    }
    GridArrayPatternPtr array;
    boost::shared_ptr<CornerSquare> control;
};

LineArrayPatternPtr Column(Point2D base, double spacing, double angle, int n)
{
    return boost::make_shared<LineArrayPattern>(base, spacing, angle, n);
}

// Instance 0 has no entry in the repeat data, so 3 rows by 2 columns give 5 shifts. Column 0 runs
// upwards and column 1 back down, which is why (10, 10) follows (0, 10).
TEST(GridArrayPattern, SerpentineRepeatDataAndSnapPoints)
{
    GridArrayFixture f(3, 2);
    boost::shared_ptr<RepeatData> repeat = f.array->GetRepeatData();
    double const expected[][2] = {{0, 5}, {0, 10}, {10, 10}, {10, 5}, {10, 0}};
    ASSERT_EQ(repeat->size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ExpectPoint(Point2D() + Shift((*repeat)[k]), expected[k][0], expected[k][1], 0);
    }
    Point2DList snaps;
    f.array->GetSnapPoints(snaps);
    // The first four points go round the corners of the grid. The fifth, (10, 5), lies one column
    // and one row from the base.
    double const snapPts[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, 5}};
    ASSERT_EQ(snaps.size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        ExpectPoint(snaps[k], snapPts[k][0], snapPts[k][1], 0);

    // The expansion runs in the same order: instance 3 is column 1, row 2.
    LineArc2DListPtr elems = f.array->Calculate2DLineArcs();
    // Six instances of a square with four sides give 24 elements. Instance 3 therefore begins at
    // index 3 * 4 = 12.
    ASSERT_EQ(elems->size(), 24u);
    ExpectPoint((*elems)[12]->GetStartPoint(), 10, 10);
}

TEST(GridArrayPattern, OneByOneAndEmptyCounts)
{
    GridArrayFixture f(1, 1);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    EXPECT_EQ(f.array->Calculate2DLineArcs()->size(), 4u);
    // Kept as it is: a count of 0 still expands to the first instance.
    f.array->SetColumnCount(0);
    EXPECT_TRUE(f.array->GetRepeatData()->empty());
    EXPECT_EQ(f.array->Calculate2DLineArcs()->size(), 4u);
}

TEST(GridArrayPattern, TransformScalesTheSpacingsByTheFirstElement)
{
    GridArrayPattern g(Point2D(1, 2), 5.0, 3, 10.0, 2);
    Matrix2D scale;
    scale.SetScale(2.0);
    // The base goes from (1, 2) to (2, 4), and the spacings double from 5 to 10 and from 10 to 20.
    g.Transform(scale);
    ExpectPoint(g.GetBasePoint(), 2, 4);
    EXPECT_EQ(g.GetRowSpace(), 10.0);
    EXPECT_EQ(g.GetColumnSpace(), 20.0);
    EXPECT_EQ(g.GetBaseVector().X(), 1.0) << "the base vector is not used";

    Matrix2D move;
    move.SetTransfer(Vector2D(3, -1));
    // The first element of a pure move is 1, so only the base changes: (2 + 3, 4 - 1) = (5, 3).
    g.Transform(move);
    ExpectPoint(g.GetBasePoint(), 5, 3);
    EXPECT_EQ(g.GetRowSpace(), 10.0);
    EXPECT_EQ(g.GetColumnSpace(), 20.0);
}

TEST(GridArrayPattern, SettersAndTransformKeepTheGridFinite)
{
    GridArrayPattern g(Point2D(1, 2), 5.0, 3, 10.0, 2);
    // The third row would lie at 2 * 1e308, above the largest double of about 1.8e308, so the old
    // spacing of 5 stays.
    g.SetRowSpace(1e308);
    g.SetColumnSpace(-1e308);
    EXPECT_EQ(g.GetRowSpace(), 5.0);
    g.SetColumnSpace(1e300);
    // At a spacing of 1e300 the last column would lie near 2e309, which is not finite, so the
    // count stays 2.
    g.SetColumnCount(2000000000);
    EXPECT_EQ(g.GetColumnCount(), 2);
    g.SetColumnSpace(10.0);
    Matrix2D huge;
    huge.SetScale(1e308);
    // A column spacing of 10 * 1e308 overflows. The transform is then dropped as a whole: the base
    // stays exactly (1, 2), and no half of the change is kept.
    g.Transform(huge);
    EXPECT_EQ(g.GetColumnSpace(), 10.0);
    ExpectPoint(g.GetBasePoint(), 1, 2, 0);
    EXPECT_TRUE(g.HasFiniteExtent());
}

TEST(GridArrayPattern, AddPatternLineTakesTheNextColumn)
{
    struct Case {
        const char* what;
        LineArrayPatternPtr column;
        int taken;
    };
    // The columns of the grid stand at x = 0 and 10, so the next one belongs at distance 20. The y
    // space has to match exactly: a value one ulp above 5 is refused.
    double const up = MathEx::PI / 2;
    std::vector<Case> const cases = {
        {"the next column", Column(Point2D(20, 0), 5.0, up, 3), 1},
        {"a y space one ulp off", boost::make_shared<LineArrayPattern>(Point2D(20, 0), Vector2D(0, std::nextafter(5.0, 6.0)), 3), 0},
        {"one instance more", Column(Point2D(20, 0), 5.0, up, 4), 0},
        {"pointing down", Column(Point2D(20, 0), 5.0, -up, 3), 0},
        {"at the wrong distance", Column(Point2D(30, 0), 5.0, up, 3), 0},
        // Only the distance is compared: a column as far on the left is taken as well.
        {"as far on the left", Column(Point2D(-20, 0), 5.0, up, 3), 1},
        {"none", LineArrayPatternPtr(), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own grid, because a column that was taken would change the place and
        // the count for the case after it.
        GridArrayPattern g(Point2D(0, 0), 5.0, 3, 10.0, 2);
        EXPECT_EQ(g.AddPatternLine(c.column), c.taken);
        EXPECT_EQ(g.GetColumnCount(), 2 + c.taken);
    }
}

TEST(GridArrayPattern, RowsAndEdits)
{
    GridArrayPattern g(Point2D(1, 2), 5.0, 3, 10.0, 2);
    DataProperty props = g.GetProperty();
    ASSERT_EQ(props.Count(), 7);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Grid Array");
    // The names and the values below run in parallel: base x and y, row space, column space, row
    // count, column count. The first four rows hold doubles and the two counts integers.
    int const names[] = {12101, 12102, 12120, 12119, 12126, 12125};
    double const values[] = {1, 2, 5, 10, 3, 2};
    for (int i = 0; i < 6; ++i) {
        DataPropItem const row = props.GetItem(i + 1);
        EXPECT_EQ(row.GetItemName(), names[i]);
        EXPECT_EQ(row.GetValue().ToDouble(), values[i]);
        EXPECT_EQ(row.GetValue().vt(), i < 4 ? VT_R8 : VT_I4);
    }
    auto edit = [&g](int name, Variant v) {
        DataPropItem item(GeometryText::Geometry, name, v);
        g.UpdateProperty(item);
    };
    edit(12120, 6.0);
    edit(12119, 7.0);
    edit(12126, int32_t(4));
    edit(12125, int32_t(5));
    // The column spacing was set to 7 before, and the NaN must not replace it.
    edit(12119, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(g.GetRowSpace(), 6.0);
    EXPECT_EQ(g.GetColumnSpace(), 7.0);
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(g.GetColumnCount(), 5);

    // The clone is made after the edits, so it has to carry the edited values and not those of the
    // constructor.
    auto clone = boost::dynamic_pointer_cast<GridArrayPattern>(g.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetRowCount(), 4);
    EXPECT_EQ(clone->GetColumnSpace(), 7.0);
    ExpectPoint(clone->GetBasePoint(), 1, 2, 0);
}

} // namespace
