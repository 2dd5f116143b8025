// The pattern, loop and snap-point drawers on an off-screen viewport: what they draw (read
// back through GL feedback and the pixels), the level of detail of loops, the open-loop
// marks, control patterns, the options' colours, and the viewport state they leave.
#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternDrawer.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "geometryfeature/editor/SnapPtDrawer.h"

#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/Line2D.h"
#include "options/QVOptionInfo.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kSize = 200;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Options of the test's own, with colours that read back exactly.
QVOptionInfoPtr TestOptions()
{
    auto o = boost::make_shared<QVOptionInfo>();
    o->GetDisplayParam()->SetPatColor(RGB(255, 255, 255));
    o->GetDisplayParam()->SetActivePatColor(RGB(255, 255, 0));
    o->GetDisplayParam()->SetSelectPatColor(RGB(0, 255, 255));
    o->GetDisplayParam()->SetCtrlPtColor(RGB(0, 255, 0));
    return o;
}

// A closed polygon loop of four lines around the box (x0, y0) - (x0 + w, y0 + h), its cache
// filled.
PolygonPatternLoopPtr RectLoop(double x0, double y0, double w, double h)
{
    // Four points give four lines, because the side from the last point back to the first closes
    // the loop. The level-of-detail cases rely on that count.
    auto loop = PointLoop({Point2D(x0, y0), Point2D(x0 + w, y0), Point2D(x0 + w, y0 + h), Point2D(x0, y0 + h)});
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

// An open polygon loop over the patterns, its cache filled.
PolygonPatternLoopPtr OpenLoop(PatternVector const& chain)
{
    auto loop = LoopOf(chain);
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

IPatternPtr HorizontalLine(double y)
{
    IPatternPtr line = boost::make_shared<LinePattern>(Point2D(20, y), Point2D(180, y));
    line->UpdateCache();
    return line;
}

// Adds up the primitives whose token is one of those listed. A token listed twice would be counted
// twice.
int Count(std::vector<FeedbackPrimitive> const& prims, std::initializer_list<int> tokens)
{
    int n = 0;
    for (auto const& p : prims)
        for (int t : tokens)
            n += p.token == t ? 1 : 0;
    return n;
}

// GL feedback reports a segment that restarts the stipple pattern with its own token, so both
// tokens have to be counted to get the number of segments drawn.
int Lines(std::vector<FeedbackPrimitive> const& prims)
{
    return Count(prims, {GL_LINE_TOKEN, GL_LINE_RESET_TOKEN});
}

// A snapshot of the viewport settings that a draw may change, taken before and after it and
// compared as a whole. A setting added here has to be read in Of as well, or it compares equal by
// its default.
struct ViewState {
    COLORREF color = 0;
    int width = 0;
    bool stipple = false;
    int factor = 0;
    unsigned short pattern = 0;
    tagRopMode rop = ROP_NORMAL;

    static ViewState Of(GlViewPort& vp)
    {
        ViewState s;
        vp.GetDrawColor(s.color);
        s.width = vp.GetLineWidth();
        // Marks that no test sets as a stipple. If the viewport leaves factor and pattern
        // unwritten, both snapshots hold the same marks and the comparison does not fail over
        // them.
        s.factor = -1;
        s.pattern = 0x1234;
        vp.GetLineStipple(s.stipple, s.factor, s.pattern);
        vp.GetROP(s.rop);
        return s;
    }
    bool operator==(ViewState const&) const = default;
};

std::string Describe(ViewState const& s)
{
    return "colour " + std::to_string(s.color) + ", width " + std::to_string(s.width) + ", stipple " +
           std::to_string(s.stipple) + "/" + std::to_string(s.factor) + "/" + std::to_string(s.pattern) + ", rop " +
           std::to_string(s.rop);
}

// What DrawPatSeries is handed: the patterns in order, then none.
std::function<IPatternPtr()> Series(std::vector<IPatternPtr> const& patterns)
{
    // The lambda owns a copy of the patterns and its own position, hence mutable. Once the
    // patterns are used up each further call returns null, which ends the series. A supply that
    // has run out stays empty, so each draw needs a new one.
    return [patterns, next = size_t(0)]() mutable {
        return next < patterns.size() ? patterns[next++] : IPatternPtr();
    };
}

class EditorDrawers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fatal assert stops a test before it uses a null viewport. The background is set
        // before the clear so that each test starts on black, against which the colours are
        // counted.
        vp = MakeOffscreenViewPort(kSize, kSize);
        ASSERT_TRUE(vp);
        vp->SetBackgroundColor(kBlack);
        vp->ClearScreen();
    }
    PixelImage Read() const { return PixelImage::Read(kSize, kSize); }

    // Declared before vp, so the test's options are in place before the viewport is made and
    // outlive it. The colour test reaches them through QVOptionInfo::GetInstance().
    ScopedOptionInfo options{TestOptions()};
    boost::shared_ptr<GlViewPort> vp;
};

// The longer side of the loop's box after the matrix decides the form: the cases pin a point up to
// 3 pixels, a circle at 5 and 6, and the real lines from 7. Thus 5 x 2 is a circle although its
// short side is only 2.
TEST_F(EditorDrawers, ALoopIsDrawnByItsSizeOnScreen)
{
    struct Case {
        const char* name;
        double w, h;
        Matrix2D mat;
        int points, lines;
    };
    Matrix2D shift;
    shift.SetTransfer(Vector2D(30, 40));
    // The translation stands in the last row: x 50 goes to 7 * 50 - 300 = 50 and x 51 to 57.
    // Without the matrix the 1 x 2 box would be small enough for a point, so this case shows that
    // the size is measured after the transform.
    Matrix2D grow(7, 0, 0, 0, 1, 0, -300, 0, 1); // 1 x 2 at x 50 becomes 7 x 2 at x 50
    const std::vector<Case> cases = {
        {"2 x 2: one point", 2, 2, Matrix2D(), 1, 0},
        {"3 x 3: still one point", 3, 3, Matrix2D(), 1, 0},
        {"5 x 2: a circle of 100 segments", 5, 2, Matrix2D(), 0, 100},
        {"6 x 6: still a circle", 6, 6, Matrix2D(), 0, 100},
        {"7 x 2: its lines", 7, 2, Matrix2D(), 0, 4},
        {"placed by the matrix", 7, 2, shift, 0, 4},
        {"scaled by the matrix past 6 px", 1, 2, grow, 0, 4},
        {"off screen: nothing", 7, 2, [] { Matrix2D m; m.SetTransfer(Vector2D(500, 0)); return m; }(), 0, 0},
    };
    PatternLoopDrawer drawer(vp);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto loop = RectLoop(50, 50, c.w, c.h);
        const auto prims = CaptureFeedback([&] { drawer.DrawLoopData(loop, c.mat); });
        EXPECT_EQ(Count(prims, {GL_POINT_TOKEN}), c.points);
        EXPECT_EQ(Lines(prims), c.lines);
        // Rect2D takes both x bounds first and then both y bounds. The expected box goes through
        // the same matrix as the loop; under the shift, for example, the 7 x 2 box lands on x 80
        // to 87 and y 90 to 92.
        Rect2D placed(50, 50 + c.w, 50, 50 + c.h);
        placed.Transform(c.mat);
        const Point2D centre = placed.GetCenterPt();
        if (c.points == 1) {
            EXPECT_NEAR(prims[0].vertices[0].first, centre.X(), 1e-3);
            EXPECT_NEAR(prims[0].vertices[0].second, centre.Y(), 1e-3);
        }
        // Each vertex has to lie on a circle about the box's centre with half the box's width as
        // radius, which is 2.5 for 5 x 2 and 3 for 6 x 6. In both circle cases the width is the
        // longer side or equal to it.
        if (c.lines == 100) {
            for (auto const& p : prims)
                for (auto const& [x, y] : p.vertices)
                    EXPECT_NEAR(std::hypot(x - centre.X(), y - centre.Y()), c.w / 2, 1e-3);
        }
        if (c.lines == 4) {
            // The cached lines under the matrix: the placed box's corners.
            for (auto const& p : prims)
                for (auto const& [x, y] : p.vertices) {
                    EXPECT_TRUE(std::abs(x - placed.GetXMin()) < 1e-3 || std::abs(x - placed.GetXMax()) < 1e-3);
                    EXPECT_TRUE(std::abs(y - placed.GetYMin()) < 1e-3 || std::abs(y - placed.GetYMax()) < 1e-3);
                }
        }
    }
}

TEST_F(EditorDrawers, OpenLoopsGetARedXAtEachEndAndClosedOnesNone)
{
    // Two lines from (20, 30) to (120, 30) to (120, 150); the first node runs against its
    // pattern, so its start is the pattern's end.
    auto open = OpenLoop({Line(Point2D(120, 30), Point2D(20, 30)), Line(Point2D(120, 30), Point2D(120, 150))});
    // Guards the set-up: the flag 0 says that the node runs against its pattern. If the builder
    // turned the line round instead, the test would no longer show that the drawer takes the
    // loop's start from the pattern's end (20, 30).
    ASSERT_EQ(open->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 0);
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(open);
    loops->push_back(RectLoop(150, 30, 20, 20));                // closed
    loops->push_back(boost::make_shared<PolygonPatternLoop>()); // no nodes: no ends to mark

    PatternLoopDrawer drawer(vp);
    const auto prims = CaptureFeedback([&] { drawer.FlagOpenPatternLoops(loops); });
    // Fatal, because the loop below indexes eight primitives. Only the open loop adds to the
    // count: two ends with four arms each.
    ASSERT_EQ(Lines(prims), 8) << "two crosses of four arms";
    const std::pair<double, double> centres[] = {{20, 30}, {120, 150}};
    for (int k = 0; k < 8; ++k) {
        auto const& v = prims[static_cast<size_t>(k)].vertices;
        // Arms 0 to 3 belong to the first centre and 4 to 7 to the second, so the test also fixes
        // the order: the cross at the loop's start comes before the one at its end.
        const auto [cx, cy] = centres[k / 4];
        const double dx = v[1].first - v[0].first, dy = v[1].second - v[0].second;
        EXPECT_NEAR(v[0].first, cx, 0.51) << "each arm starts at the loop's end";
        EXPECT_NEAR(v[0].second, cy, 0.51);
        // An arm is half of the 13 pixels. Turned by 45 degrees it covers 6.5 / sqrt(2), about 4.6
        // pixels, in both x and y, which is why the next check compares the two distances.
        EXPECT_NEAR(std::hypot(dx, dy), 6.5, 0.01) << "13 pixels across";
        EXPECT_NEAR(std::abs(dx), std::abs(dy), 0.01) << "turned by 45 degrees: an X";
    }

    // Drawn a second time for the pixels, since GL in feedback mode returns primitives and leaves
    // the frame buffer as it was.
    drawer.FlagOpenPatternLoops(loops);
    const PixelImage image = Read();
    EXPECT_EQ(image.At(20, 30), kRed);
    EXPECT_EQ(image.At(120, 150), kRed);
    // The rectangle is the closed loop's box, x 150 to 170 and y 30 to 50, with a margin of 10
    // pixels. Its y bounds are turned over because Count takes rows from the top: y 20 to 60
    // becomes rows 140 to 180.
    EXPECT_EQ(image.Count(kRed, 140, kSize - 60, 180, kSize - 20), 0) << "nothing at the closed loop";
}

TEST_F(EditorDrawers, AnArraysControlPatternIsDrawnOnlyByTheArray)
{
    auto control = boost::make_shared<CirclePattern>(Point2D(30, 30), 5);
    auto array = boost::make_shared<LineArrayPattern>(Point2D(30, 30), 40, 0, 3);
    // Tie makes the circle the array's control pattern. From then on the circle draws nothing when
    // it is handed to a drawer itself, even though it also stands in the list below.
    Tie(control, array);
    control->UpdateCache();
    array->UpdateCache();
    auto list = boost::make_shared<PatternList>();
    list->push_back(array);
    list->push_back(control);
    const int arrayElems = static_cast<int>(array->GetCacheData()->GetLineArc2DList()->size());
    // With an empty array the comparisons of line counts further down would hold as 0 == 0 and
    // prove nothing.
    ASSERT_GT(arrayElems, 0);

    PatternDrawer patterns(vp);
    SnapPtDrawer snaps(vp);
    EXPECT_TRUE(CaptureFeedback([&] { patterns.DrawPat(control); }).empty());
    EXPECT_TRUE(CaptureFeedback([&] { patterns.DrawSelPat(control); }).empty());
    EXPECT_TRUE(CaptureFeedback([&] { snaps.DrawPatCtrlPt(control); }).empty());
    EXPECT_FALSE(CaptureFeedback([&] { patterns.DrawPat(array); }).empty());

    const auto all = CaptureFeedback([&] { patterns.DrawPatList(list); });
    const auto selected = CaptureFeedback([&] { patterns.DrawSelPatList(list); });
    const auto arrayOnly = CaptureFeedback([&] { patterns.DrawPat(array); });
    // The list holds the array and its control pattern, so an equal line count means that the
    // control pattern added nothing, in the plain and in the selected drawing.
    EXPECT_EQ(Lines(all), Lines(arrayOnly));
    EXPECT_EQ(Lines(selected), Lines(arrayOnly));

    Point2DList arrayPts;
    array->GetSnapPoints(arrayPts);
    const auto crosses = CaptureFeedback([&] { snaps.DrawPatListCtrlPt(list); });
    EXPECT_EQ(Lines(crosses), 4 * static_cast<int>(arrayPts.size())) << "an upright cross per array snap point";
    for (auto const& p : crosses) {
        auto const& v = p.vertices;
        const double dx = v[1].first - v[0].first, dy = v[1].second - v[0].second;
        // Each primitive is one arm running from the snap point outwards, so its length is 5, half
        // the width of the cross. An upright arm has either dx or dy at zero.
        EXPECT_NEAR(std::hypot(dx, dy), 5, 0.01) << "10 pixels across";
        EXPECT_TRUE(std::abs(dx) < 1e-3 || std::abs(dy) < 1e-3) << "upright";
    }
}

// A series draws the picture of its patterns drawn one by one, plain and stippled, also when
// it is long enough to run over the driver's vertex buffer, and skips control patterns.
TEST_F(EditorDrawers, ASeriesDrawsWhatItsPatternsDrawOneByOne)
{
    std::vector<IPatternPtr> circles;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            // 1600 circles with centres 5 apart and a diameter of 4.4, so neighbours do not touch.
            // The centres run from 3 to 198 and fill the viewport.
            IPatternPtr c = boost::make_shared<CirclePattern>(Point2D(3 + 5 * i, 3 + 5 * j), 2.2);
            c->UpdateCache();
            circles.push_back(c);
        }
    }
    auto control = boost::make_shared<CirclePattern>(Point2D(100, 100), 50);
    auto array = boost::make_shared<LineArrayPattern>(Point2D(100, 100), 40, 0, 2);
    Tie(control, array);
    control->UpdateCache();
    // Placed among the circles and not at the end, so that a series which stopped at a skipped
    // pattern would lose the circles after it. Were it drawn, its radius of 50 would show up in
    // the comparison.
    circles.insert(circles.begin() + 7, control);

    PatternDrawer patterns(vp);
    struct Start {
        const char* name;
        std::function<void()> set;
    };
    // The starting state has to survive batching. Stippling shows whether the dashes begin afresh
    // for each pattern, and under exclusive or a pixel hit twice goes black again, so the series
    // must touch pixels as often as single draws do.
    const std::vector<Start> starts = {
        {"plain", [&] { vp->SetLineStipple(false, 1, 0xFFFF); vp->SetROP(ROP_NORMAL); }},
        {"stippled", [&] { vp->SetLineStipple(true, 2, 0x0F0F); vp->SetROP(ROP_NORMAL); }},
        {"exclusive or", [&] { vp->SetLineStipple(false, 1, 0xFFFF); vp->SetROP(ROP_XOR); }},
    };
    for (Start const& start : starts) {
        SCOPED_TRACE(start.name);
        start.set();
        vp->ClearScreen();
        for (IPatternPtr const& c : circles)
            patterns.DrawPat(c);
        const PixelImage oneByOne = Read();
        vp->ClearScreen();
        patterns.DrawPatSeries(Series(circles));
        const PixelImage series = Read();
        // Two empty pictures would also be equal, so something white must be there first.
        EXPECT_GT(series.Count(RGB(255, 255, 255)), 0);
        EXPECT_TRUE(series == oneByOne);
    }
}

TEST_F(EditorDrawers, ColoursAndWidthsComeFromTheOptionsAtEveryDraw)
{
    auto display = QVOptionInfo::GetInstance()->GetDisplayParam();
    const IPatternPtr line = HorizontalLine(100.5);
    auto lineLoop = OpenLoop({line});
    auto list = boost::make_shared<PatternList>();
    list->push_back(line);
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(lineLoop);
    PatternDrawer patterns(vp);
    PatternLoopDrawer loopDrawer(vp);
    // Differs from the option colours of both rounds, so a loop drawn in an option's colour and
    // not in the one passed in would be noticed.
    const COLORREF given = RGB(255, 0, 255);

    struct Case {
        const char* name;
        std::function<void()> draw;
        // A function and not a value, so that the expected colour is read from the options at the
        // check and follows the change made after the first round.
        std::function<COLORREF()> color;
        int rows; // line thickness in pixels
    };
    const std::vector<Case> cases = {
        {"DrawPat", [&] { patterns.DrawPat(line); }, [&] { return display->GetPatColor(); }, 1},
        {"DrawPatSeries", [&] { patterns.DrawPatSeries(Series({line})); }, [&] { return display->GetPatColor(); }, 1},
        {"DrawPatList", [&] { patterns.DrawPatList(list); }, [&] { return display->GetPatColor(); }, 1},
        {"DrawActivePat", [&] { patterns.DrawActivePat(line); }, [&] { return display->GetActivePatColor(); }, 2},
        {"DrawSelPat (width in force)", [&] { patterns.DrawSelPat(line); }, [&] { return display->GetSelectPatColor(); }, 3},
        {"DrawSelPatList", [&] { patterns.DrawSelPatList(list); }, [&] { return display->GetSelectPatColor(); }, 3},
        {"DrawPatternLoop", [&] { loopDrawer.DrawPatternLoop(lineLoop, Matrix2D()); }, [&] { return display->GetPatColor(); }, 1},
        {"DrawPatternLoopList", [&] { loopDrawer.DrawPatternLoopList(loops, Matrix2D()); }, [&] { return display->GetPatColor(); }, 1},
        {"DrawActiveLoop", [&] { loopDrawer.DrawActiveLoop(lineLoop, given, Matrix2D()); }, [&] { return given; }, 2},
        {"DrawNormalStatusLoop", [&] { loopDrawer.DrawNormalStatusLoop(lineLoop, given, Matrix2D()); }, [&] { return given; }, 1},
    };
    for (int round = 0; round < 2; ++round) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round ? ", colours changed" : ""));
            vp->ClearScreen();
            // A width that most of the drawers must replace: rows of 1 or 2 show that the drawer
            // sets its own width, while the rows of 3 for the selected patterns show that the
            // width in force is kept.
            vp->SetLineWidth(3);
            c.draw();
            const PixelImage image = Read();
            const COLORREF expected = c.color();
            EXPECT_EQ(image.At(100, 100), expected);
            // Looks at the single pixel column x = 100 over the full height, so the number of
            // coloured pixels is the thickness of the horizontal line.
            EXPECT_EQ(image.Count(expected, 100, 0, 101, kSize), c.rows);
        }
        // A change of the options shows at the next draw: nothing keeps a colour.
        display->SetPatColor(RGB(255, 0, 0));
        display->SetActivePatColor(RGB(0, 0, 255));
        display->SetSelectPatColor(RGB(255, 128, 0));
    }
}

TEST_F(EditorDrawers, ASelectedLoopIsDashedAndErasesItselfAndASnapPointIsAFilledSquare)
{
    const IPatternPtr line = HorizontalLine(100.5);
    auto loop = OpenLoop({line});
    PatternLoopDrawer drawer(vp);
    const COLORREF given = RGB(0, 255, 0);

    drawer.DrawSelectedLoop(loop, given, Matrix2D());
    PixelImage image = Read();
    // Row 99 from the top is the pixel row of y 100.5. The wide limits of 40 and 120 around the
    // expected 80 leave the exact dash pattern open but rule out a solid line.
    const int ink = image.Count(given, 20, 99, 181, 100);
    EXPECT_GT(ink, 40);
    EXPECT_LT(ink, 120) << "dashed: about half of the 160 pixels";
    // The second draw has to put its dashes on exactly the same pixels, or some would remain or
    // new ones appear.
    drawer.DrawSelectedLoop(loop, given, Matrix2D());
    EXPECT_EQ(Read().Count(given), 0) << "exclusive or: drawn twice, it is gone";

    SnapPtDrawer snaps(vp);
    snaps.DrawSnapPt(boost::make_shared<Point2D>(50, 50), given);
    image = Read();
    // Counted over the whole picture, which works because the dashed line of the same colour has
    // just erased itself.
    EXPECT_EQ(image.Count(given), 100) << "a filled square of 10 x 10 pixels";
    EXPECT_EQ(image.At(50, 50), given);
}

TEST_F(EditorDrawers, EveryOperationLeavesTheViewportStateAsItWas)
{
    const IPatternPtr line = HorizontalLine(100.5);
    auto loop = OpenLoop({line});
    auto list = boost::make_shared<PatternList>();
    list->push_back(line);
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(loop);
    PatternDrawer patterns(vp);
    PatternLoopDrawer loopDrawer(vp);
    SnapPtDrawer snaps(vp);
    const COLORREF given = RGB(0, 255, 0);

    // Each entry is run once for each starting state. The series is built inside its lambda so
    // that the second run does not meet a supply already used up.
    const std::vector<std::pair<const char*, std::function<void()>>> operations = {
        {"DrawPat", [&] { patterns.DrawPat(line); }},
        {"DrawPatSeries", [&] { patterns.DrawPatSeries(Series({line, line})); }},
        {"DrawPatList", [&] { patterns.DrawPatList(list); }},
        {"DrawActivePat", [&] { patterns.DrawActivePat(line); }},
        {"DrawSelPat", [&] { patterns.DrawSelPat(line); }},
        {"DrawSelPatList", [&] { patterns.DrawSelPatList(list); }},
        {"DrawPatternLoop", [&] { loopDrawer.DrawPatternLoop(loop, Matrix2D()); }},
        {"DrawPatternLoopList", [&] { loopDrawer.DrawPatternLoopList(loops, Matrix2D()); }},
        {"DrawActiveLoop", [&] { loopDrawer.DrawActiveLoop(loop, given, Matrix2D()); }},
        {"DrawNormalStatusLoop", [&] { loopDrawer.DrawNormalStatusLoop(loop, given, Matrix2D()); }},
        {"DrawSelectedLoop", [&] { loopDrawer.DrawSelectedLoop(loop, given, Matrix2D()); }},
        {"DrawLoopData", [&] { loopDrawer.DrawLoopData(loop, Matrix2D()); }},
        {"FlagOpenPatternLoops", [&] { loopDrawer.FlagOpenPatternLoops(loops); }},
        {"DrawPatCtrlPt", [&] { snaps.DrawPatCtrlPt(line); }},
        {"DrawPatListCtrlPt", [&] { snaps.DrawPatListCtrlPt(list); }},
        {"DrawSnapPt", [&] { snaps.DrawSnapPt(boost::make_shared<Point2D>(50, 50), given); }},
    };
    // Two starting states: plain, and everything the drawers set already set otherwise.
    const std::vector<std::function<void()>> starts = {
        [&] {
            vp->SetDrawColor(RGB(255, 255, 255));
            vp->SetLineWidth(1);
            vp->SetLineStipple(false, 1, 0xFFFF);
            vp->SetROP(ROP_NORMAL);
        },
        [&] {
            // Colour, width, stipple and raster operation all differ from the plain state, so a
            // drawer that resets to defaults instead of restoring what it found passes the first
            // state and fails here.
            vp->SetDrawColor(RGB(255, 0, 255));
            vp->SetLineWidth(4);
            vp->SetLineStipple(true, 3, 0x00FF);
            vp->SetROP(ROP_XOR);
        },
    };
    for (auto const& start : starts) {
        for (auto const& [name, draw] : operations) {
            SCOPED_TRACE(name);
            // Set afresh before each operation, so a change left by one drawer is reported under
            // its own name and does not carry over to the next.
            start();
            const ViewState before = ViewState::Of(*vp);
            draw();
            const ViewState after = ViewState::Of(*vp);
            EXPECT_EQ(after, before) << Describe(before) << " became " << Describe(after);
        }
    }
}

} // namespace
