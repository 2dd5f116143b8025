// The draw assistor: a table of snapping scenarios on the off-screen viewport, the zoom
// dependence of the capture distance, and what DrawAssistInfo draws and leaves behind.
#include "support/EditorTestBed.h"

#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/DrawAssistor.h"
#include "options/QVOptionInfo.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Quorvant {

// Gives a DrawAssistor a few patterns, a base point and a cursor position, then reads back the
// snap point and assist lines it settled on. Map sets the zoom before a refresh, because the
// capture distance is fixed in pixels and so varies in world units. Init hands over the patterns
// and base point, RefreshAssistor the cursor, and only then do the getters or DrawAssistInfo have
// a result to show. The probe asks directly for the point where two assist lines cross.
struct DrawAssistorProbe {
    static boost::shared_ptr<Point2D> AssistLineCrossing(DrawAssistor const& a, PatternList const& patterns)
    {
        return a.CheckAssistLineCrossPt(*patterns.Calculate2DLineArcs(), a.CaptureDistance());
    }
};

namespace {

using Testing::EditorTestBed;

// Brings the pattern's cache in line with its geometry before an assistor sees it; the lines and
// the circle in the tests below are all built through here.
IPatternPtr Cached(IPatternPtr p)
{
    p->UpdateCache();
    return p;
}

IPatternPtr Line(double x1, double y1, double x2, double y2)
{
    return Cached(boost::make_shared<LinePattern>(Point2D(x1, y1), Point2D(x2, y2)));
}

struct Scenario {
    std::string name;
    // World width over the 1000 px of the bed: 1000 gives a capture of 5 units, 100 of 0.5.
    double worldWidth;
    double left;
    std::vector<IPatternPtr> patterns;
    std::optional<Point2D> base;
    Point2D cursor;
    std::optional<Point2D> snap;
    // 'h' and 'v' for the assist lines, in order.
    std::string lines;
};

class DrawAssistorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewPort = bed.ViewPort();
        ASSERT_TRUE(viewPort);
    }
    // The viewport is square and both offsets are equal, so the same world range shows on both
    // axes: Map(1000, -500) shows -500 to 500 each way.
    void Map(double worldWidth, double left)
    {
        viewPort->SetDrawingArea(worldWidth, EditorTestBed::kPixels, EditorTestBed::kPixels, left, left);
    }

    EditorTestBed bed;
    boost::shared_ptr<GlViewPort> viewPort;
};

// The test for level is exact, so a line that slopes even slightly counts as 'v'.
std::string LineKinds(Line2DList const& lines)
{
    std::string kinds;
    for (auto const& l : lines)
        kinds += l->GetDY() == 0.0 ? 'h' : 'v';
    return kinds;
}

TEST_F(DrawAssistorTest, SnapsByPriorityAndCaptureDistance)
{
    // Two long lines that pass near (100, 2) and (103, 2) and cross at (102, 60), with their
    // ends and middles far away.
    IPatternPtr const steep1 = Line(100 - 2.0 * 102 / 58, -100, 100 + 2.0 * 898 / 58, 900);
    // Along steep1 x goes from 100 at y = 2 to 102 at y = 60; along steep2 it goes from 103 to
    // 102. The 102 and 898 are the heights from y = 2 to the two ends.
    IPatternPtr const steep2 = Line(103 + 102.0 / 58, -100, 103 - 898.0 / 58, 900);
    // In the first scenario the capture is 0.5: the circle's centre lies about 0.42 from the
    // cursor and the crossing at (50, 50) only 0.14, yet the centre wins. In the last the capture
    // is 5: the crossing at (102, 60) is 58 units above the cursor but only 2 beside it, and it is
    // chosen over (102, 0), where the assist lines meet.
    std::vector<Scenario> const scenarios{
        {"a control point within 5 px beats a nearer crossing", 100, 0,
            {Line(40, 50, 70, 50), Line(50, 40, 50, 70), Cached(boost::make_shared<CirclePattern>(Point2D(50.4, 50.4), 10))},
            std::nullopt, Point2D(50.1, 50.1), Point2D(50.4, 50.4), ""},
        {"two elements crossing near the cursor", 100, 0, {Line(40, 50, 70, 50), Line(50, 40, 50, 70)},
            std::nullopt, Point2D(50.2, 50.1), Point2D(50, 50), ""},
        {"lined up horizontally with the base point", 1000, -500, {}, Point2D(0, 0), Point2D(100, 2),
            Point2D(100, 0), "h"},
        {"lined up vertically with the base point", 1000, -500, {}, Point2D(0, 0), Point2D(3, 100),
            Point2D(0, 100), "v"},
        {"lined up in both directions: no line", 1000, -500, {}, Point2D(0, 0), Point2D(1, 1), std::nullopt, ""},
        {"the same position at a smaller capture: no snap", 100, -50, {}, Point2D(0, 0), Point2D(40, 2),
            std::nullopt, ""},
        {"an element across the alignment line", 1000, -500, {Line(101, -50, 101, 150)}, Point2D(0, 0),
            Point2D(100, 2), Point2D(101, 0), "h"},
        {"two alignment lines: the pattern crossing keeps priority", 1000, -500, {steep1, steep2}, Point2D(0, 0),
            Point2D(100, 2), Point2D(102, 60), "hv"},
    };
    for (Scenario const& s : scenarios) {
        SCOPED_TRACE(s.name);
        Map(s.worldWidth, s.left);
        auto patterns = boost::make_shared<PatternList>();
        patterns->assign(s.patterns.begin(), s.patterns.end());
        DrawAssistor assistor(viewPort);
        assistor.Init(patterns, s.base ? boost::make_shared<Point2D>(*s.base) : boost::shared_ptr<Point2D>());
        assistor.RefreshAssistor(s.cursor.X(), s.cursor.Y());
        boost::shared_ptr<Point2D> const snap = assistor.GetSnapPt();
        // This check has to be fatal: with a snap found where none is expected, the code below
        // would read an empty optional. It ends the whole test, so later scenarios do not run.
        ASSERT_EQ(bool(snap), s.snap.has_value());
        if (snap) {
            EXPECT_NEAR(snap->X(), s.snap->X(), 1e-6);
            EXPECT_NEAR(snap->Y(), s.snap->Y(), 1e-6);
        }
        EXPECT_EQ(LineKinds(*assistor.GetAssistLines()), s.lines);
    }
}

TEST_F(DrawAssistorTest, TwoAlignmentLinesMeetAtTheirCrossing)
{
    Map(1000, -500);
    IPatternPtr const steep1 = Line(100 - 2.0 * 102 / 58, -100, 100 + 2.0 * 898 / 58, 900);
    IPatternPtr const steep2 = Line(103 + 102.0 / 58, -100, 103 - 898.0 / 58, 900);
    auto patterns = boost::make_shared<PatternList>();
    patterns->assign({steep1, steep2});
    DrawAssistor assistor(viewPort);
    assistor.Init(patterns, boost::make_shared<Point2D>(0, 0));
    assistor.RefreshAssistor(100, 2);
    ASSERT_EQ(assistor.GetAssistLines()->size(), 2u);
    // The horizontal line spans the visible width, the vertical one its height.
    Line2D const& h = *(*assistor.GetAssistLines())[0];
    EXPECT_DOUBLE_EQ(h.GetStartPoint().X(), -500);
    EXPECT_DOUBLE_EQ(h.GetEndPoint().X(), 500);
    Line2D const& v = *(*assistor.GetAssistLines())[1];
    EXPECT_NEAR(v.GetStartPoint().X(), 102, 1e-6);
    EXPECT_DOUBLE_EQ(v.GetStartPoint().Y(), -500);
    EXPECT_DOUBLE_EQ(v.GetEndPoint().Y(), 500);
    // The refresh prefers the pattern crossing at (102, 60), so the lines' own meeting point is
    // asked for here: x from the vertical line, y from the base point.
    boost::shared_ptr<Point2D> const crossing = DrawAssistorProbe::AssistLineCrossing(assistor, *patterns);
    ASSERT_TRUE(crossing);
    EXPECT_NEAR(crossing->X(), 102, 1e-6);
    EXPECT_NEAR(crossing->Y(), 0, 1e-6);
}

TEST_F(DrawAssistorTest, ZoomingChangesWhatSnaps)
{
    auto patterns = boost::make_shared<PatternList>();
    patterns->push_back(Line(10, 10, 30, 10));
    DrawAssistor assistor(viewPort);
    assistor.Init(patterns, {});
    Map(100, 0); // 5 px = 0.5
    assistor.RefreshAssistor(20.4, 10);
    ASSERT_TRUE(assistor.GetSnapPt()) << "the line's middle within 0.5";
    Map(50, 0); // 5 px = 0.25
    // The cursor is still 0.4 from the middle at (20, 10). Only the mapping has changed since the
    // last refresh, so the capture distance must not be kept from one refresh to the next.
    assistor.RefreshAssistor(20.4, 10);
    EXPECT_FALSE(assistor.GetSnapPt());
}

TEST_F(DrawAssistorTest, DrawsItsMarksAndLeavesWidthTwoStippleOffAndTheColour)
{
    Map(1000, -500);
    DrawAssistor assistor(viewPort);
    assistor.Init(boost::make_shared<PatternList>(), boost::make_shared<Point2D>(0, 0));
    assistor.RefreshAssistor(100, 2);
    ASSERT_TRUE(assistor.GetSnapPt());

    // Width 1 and an enabled stipple differ from what drawing leaves, so the checks can see the
    // change; colour, factor and pattern must come out as they are set here.
    viewPort->SetDrawColor(RGB(10, 20, 30));
    viewPort->SetLineWidth(1);
    viewPort->SetLineStipple(true, 3, 0x0F0F);
    std::vector<Testing::FeedbackPrimitive> const drawn = Testing::CaptureFeedback([&] { assistor.DrawAssistInfo(); });
    EXPECT_FALSE(drawn.empty()) << "the square, the cross of the base point and the line";

    COLORREF colour = 0;
    viewPort->GetDrawColor(colour);
    EXPECT_EQ(colour, RGB(10, 20, 30));
    EXPECT_EQ(viewPort->GetLineWidth(), 2);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLint factor = 0, pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(pattern, 0x0F0F);

    assistor.Reset();
    EXPECT_FALSE(assistor.GetSnapPt());
    EXPECT_TRUE(Testing::CaptureFeedback([&] { assistor.DrawAssistInfo(); }).empty());
    viewPort->SetLineWidth(1);
}

} // namespace
} // namespace Quorvant
