// The inspection dialog's scene and view logic, without a window.
#include "geometrybase/PolyViewModel.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"
#include "testsupport/GermanLocale.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <climits>

namespace Quorvant {
namespace {

// The add calls need a colour, but no test here reads it back, so its value does not affect any
// result.
constexpr COLORREF kCaptionRed = RGB(255, 0, 0);

// Takes both minimums before both maximums, unlike Rect2D, which takes the x pair and then the y
// pair: Rect2D(5, 15, -1, 1) spans the corners (5, -1) and (15, 1).
PolyViewRegion Region(double xMin, double yMin, double xMax, double yMax)
{
    PolyViewRegion r;
    r.xMin = xMin;
    r.yMin = yMin;
    r.xMax = xMax;
    r.yMax = yMax;
    return r;
}

TEST(PolyViewModel, TheRegionGrowsByEachAddAndStaysSquare)
{
    PolyViewModel empty;
    // The empty region is inside out, with its minimums far above its maximums, so the first add
    // replaces all four bounds.
    EXPECT_EQ(empty.Shown(), PolyViewRegion());
    EXPECT_GT(empty.Shown().xMin, empty.Shown().xMax) << "nothing added: the empty region";
    EXPECT_EQ(empty.Shown().xMin, 4294967295.0);
    EXPECT_EQ(empty.Shown().yMax, -4294967295.0);

    PolyViewModel one;
    one.AddPoint(boost::make_shared<Point2D>(3, 4), kCaptionRed);
    EXPECT_EQ(one.Shown(), Region(3, 4, 3, 4)) << "one point: zero extent";
    int px = 0, py = 0;
    // With no extent there is no scale to divide by, so the result is the middle of the 60 to 860
    // pixel range.
    one.TransformPoint(3, 4, px, py);
    EXPECT_EQ(px, 460) << "a zero extent maps to the middle of the picture";
    EXPECT_EQ(py, 460);

    PolyViewModel rect;
    rect.AddRectangle(boost::make_shared<Rect2D>(5, 15, -1, 1), kCaptionRed);
    EXPECT_EQ(rect.Shown(), Region(5, -1, 15, 9)) << "10 x 2 gives 10 x 10 at its lower left";
    EXPECT_EQ(rect.Home(), rect.Shown());

    PolyViewModel tall;
    // The larger extent sets the side and the lower left corner stays put: 1 x 7 becomes 7 x 7 by
    // moving xMax from 1 to 7.
    tall.AddLine(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 7)), kCaptionRed, 3);
    EXPECT_EQ(tall.Shown(), Region(0, 0, 7, 7));

    // An arc grows by its ends only: the half circle's top is outside the region.
    PolyViewModel arc;
    // The ends (5, 0) and (-5, 0) span 10 x 0, which squaring raises to yMax 10. The checks allow
    // 1e-9 because the sine of PI is not exactly zero in floating point.
    arc.AddArc(boost::make_shared<Arc2D>(Point2D(0, 0), 5, 0, MathEx::PI), kCaptionRed);
    EXPECT_NEAR(arc.Shown().xMin, -5, 1e-9);
    EXPECT_NEAR(arc.Shown().xMax, 5, 1e-9);
    EXPECT_NEAR(arc.Shown().yMin, 0, 1e-9);
    EXPECT_NEAR(arc.Shown().yMax, 10, 1e-9);

    auto polygon = boost::make_shared<Polygon2D>();
    polygon->push_back(Point2D(-2, -2));
    polygon->push_back(Point2D(2, -2));
    polygon->push_back(Point2D(0, 20));
    // The polygon joins the region already squared for the arc: y now runs from -2 to 20, a side
    // of 22, so xMax becomes -5 + 22 = 17.
    arc.AddPolygon(polygon, kCaptionRed);
    EXPECT_EQ(arc.Shown(), Region(-5, -2, 17, 20));
}

TEST(PolyViewModel, TransformPointFlipsYAndTruncates)
{
    PolyViewModel m;
    m.AddRectangle(boost::make_shared<Rect2D>(0, 100, 0, 100), kCaptionRed);
    struct Case {
        double x, y;
        int px, py;
    };
    // 100 world units cover 800 pixels, from 60 to 860. At 0.124 the offset is 0.992 pixels, so x
    // gives 60.992, cut to 60, and y gives 859.008, cut to 859. Coordinates far out are held at
    // INT_MAX / 2, since converting a double beyond the range of int is undefined.
    for (const Case& c : {Case{0, 0, 60, 860}, Case{100, 100, 860, 60}, Case{50, 25, 460, 660},
                          Case{0.124, 0.124, 60, 859}, Case{1e300, -1e300, INT_MAX / 2, INT_MAX / 2}}) {
        int px = 0, py = 0;
        m.TransformPoint(c.x, c.y, px, py);
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
    double x = 0, y = 0;
    // The inverse mapping: (460 - 60) / 8 = 50 and, counted up from the bottom, (860 - 660) / 8 =
    // 25.
    m.PixelToWorld(460, 660, x, y);
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 25);
}

// Under a decimal-comma locale the labels still use points.
class PolyViewLabels : public Testing::GermanLocale {};

TEST_F(PolyViewLabels, TwoOrSixDecimalsByTheShownWidth)
{
    PolyViewModel wide;
    wide.AddRectangle(boost::make_shared<Rect2D>(0, 1, 0, 1), kCaptionRed);
    PolyViewModel narrow;
    narrow.AddRectangle(boost::make_shared<Rect2D>(0, 0.5, 0, 0.5), kCaptionRed);
    struct Case {
        PolyViewModel const* model;
        std::optional<int> number;
        const char* text;
    };
    // A shown width of 1 gives two decimals and 0.5 gives six. The long form also has a space
    // after the comma, which the short one lacks.
    for (const Case& c : {Case{&wide, 7, "7(1.50,-2.25)"}, Case{&wide, std::nullopt, "(1.50,-2.25)"},
                          Case{&narrow, 7, "7(1.500000, -2.250000)"},
                          Case{&narrow, std::nullopt, "(1.500000, -2.250000)"}})
        EXPECT_EQ(c.model->CoordinateLabel(c.number, 1.5, -2.25), c.text);
    EXPECT_EQ(PolyViewModel::NumberLabel(12), "[12]");
    // At a shown width of 1 the limit lies above 0.03, and a length of exactly 1/30 still gets its
    // labels.
    EXPECT_TRUE(wide.IsTooShortForLabels(0.03));
    EXPECT_FALSE(wide.IsTooShortForLabels(1.0 / 30));
}

TEST(PolyViewModel, DragZoomsOnlyRightAndDownAndRightClickRestoresHome)
{
    PolyViewModel m;
    m.AddRectangle(boost::make_shared<Rect2D>(0, 100, 0, 100), kCaptionRed);
    const PolyViewRegion home = m.Home();

    // From lower right to upper left: no zoom.
    m.LeftDown(500, 500);
    EXPECT_TRUE(m.MouseMove(300, 300));
    EXPECT_TRUE(m.IsDragging());
    // The release still returns true, because it ends a drag even though the region stays as it
    // was.
    EXPECT_TRUE(m.LeftUp(300, 300));
    EXPECT_FALSE(m.IsDragging());
    EXPECT_EQ(m.Shown(), home);

    // Right and down: pixels (60, 460)-(260, 560) are world x 0..25, y 37.5..50, squared.
    m.LeftDown(60, 460);
    m.MouseMove(200, 500);
    int x0, y0, x1, y1;
    // Read in mid-drag, the rectangle's second corner follows the last mouse move, not the release
    // point.
    m.GetZoomRect(x0, y0, x1, y1);
    EXPECT_EQ(x1, 200);
    m.LeftUp(260, 560);
    // The dragged area is 25 x 12.5, so squaring from its lower left corner raises yMax from 50 to
    // 62.5.
    EXPECT_EQ(m.Shown(), Region(0, 37.5, 25, 62.5));
    EXPECT_EQ(m.Home(), home);

    // A later add makes the grown region the home one; the right click restores it.
    m.AddPoint(boost::make_shared<Point2D>(200, 0), kCaptionRed);
    const PolyViewRegion last = m.Home();
    m.LeftDown(100, 100);
    m.LeftUp(400, 400);
    EXPECT_NE(m.Shown(), last);
    EXPECT_TRUE(m.RightDown());
    EXPECT_EQ(m.Shown(), last);
    EXPECT_FALSE(m.LeftUp(1, 1)) << "no drag, nothing to do";
}

TEST(PolyViewModel, MiddleDragDriftsFromAFixedStart)
{
    PolyViewModel m;
    m.AddRectangle(boost::make_shared<Rect2D>(0, 100, 0, 100), kCaptionRed);
    EXPECT_FALSE(m.MouseMove(10, 10)) << "no pan without the middle button";
    m.MiddleDown(400, 400);
    // 80 pixels right and 40 down: x by -80/800 * 5 = -0.5, y by +40/800 * 5 = +0.25 per move.
    m.MouseMove(480, 440);
    EXPECT_NEAR(m.Shown().xMin, -0.5, 1e-12);
    EXPECT_NEAR(m.Shown().yMax, 100.25, 1e-12);
    // Each move adds the whole offset from the MiddleDown pixel, not the distance since the
    // previous move. A second event at the same pixel therefore shifts x by another -0.5 and y by
    // another 0.25.
    m.MouseMove(480, 440);
    EXPECT_NEAR(m.Shown().xMin, -1.0, 1e-12) << "the same offset again: the view keeps drifting";
    EXPECT_NEAR(m.Shown().xMax, 99.0, 1e-12);
    EXPECT_NEAR(m.Shown().yMin, 0.5, 1e-12);
    EXPECT_TRUE(m.MiddleUp());
    EXPECT_FALSE(m.MouseMove(600, 600));
    EXPECT_NEAR(m.Shown().xMin, -1.0, 1e-12);
}

// A curve of a kind the scene does not know.
class UnknownSceneCurve : public Line2D {
public:
    // The class is still a Line2D, so only a dispatch that goes by GetType, and not by the C++
    // class, leaves it out of the lines.
    LineArc2DType GetType() const override { return static_cast<LineArc2DType>(2); }
};

TEST(PolyViewModel, AddGeomDispatchesAndAnEmptyPolygonMarksTheCaption)
{
    PolyViewModel m("loops", 1);
    m.AddGeom(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 1)), kCaptionRed);
    m.AddGeom(boost::make_shared<Arc2D>(Point2D(0, 0), 1, 0, 1), kCaptionRed);
    m.AddGeom(boost::make_shared<UnknownSceneCurve>(), kCaptionRed);
    m.AddGeom(nullptr, kCaptionRed);
    // The unknown curve and the null pointer are both skipped without error, leaving one line and
    // one arc.
    ASSERT_EQ(m.Lines().size(), 1u);
    // A line added through AddGeom carries no number of its own and gets -1.
    EXPECT_EQ(m.Lines()[0].number, -1);
    EXPECT_EQ(m.Arcs().size(), 1u);
    EXPECT_EQ(m.Caption("Polygon View"), "Polygon View:  loops");

    m.AddPolygon(boost::make_shared<Polygon2D>(), kCaptionRed);
    EXPECT_TRUE(m.HasEmptyPolygon());
    EXPECT_EQ(m.Caption("Polygon View"), "Polygon View:  loops--polygon size error!");
}

TEST(PolyViewModel, CloneOwnsCopiesOfTheGeometry)
{
    PolyViewModel m("t", 0);
    auto line = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 1));
    m.AddLine(line, kCaptionRed, 4);
    auto point = boost::make_shared<Point2D>(2, 2);
    m.AddPoint(point, kCaptionRed);
    // The copy is taken before the originals change. If it shared their pointers, it would show
    // the line ending at x = 9 and the point at x = 7.
    const PolyViewModel copy = m.Clone();
    line->SetEndPoint(Point2D(9, 9));
    point->Components(7, 2);
    // This compares the pointers, not the coordinates: the copy must hold a line object of its
    // own.
    EXPECT_NE(copy.Lines()[0].geom, line);
    EXPECT_DOUBLE_EQ(copy.Lines()[0].geom->GetEndPoint().X(), 1);
    EXPECT_EQ(copy.Lines()[0].number, 4);
    EXPECT_DOUBLE_EQ(copy.Points()[0].geom->X(), 2);
    EXPECT_EQ(copy.Home(), m.Home());
    EXPECT_EQ(copy.GetShowCoordinates(), 0);
}

} // namespace
} // namespace Quorvant
