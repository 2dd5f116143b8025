// The sequence drawer on the off-screen viewport: arrows at the middle of lines and arcs, the
// colours of the three states, the cuts along a part's loops, the drawing state left as it
// was, the warnings of disabled tools and the stippled rapid move on the picture.
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/ChainArcNode.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "cutsequence/CutNodeHighlight.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/LoopSequenceCutter.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/Arc2D.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "options/QVOptionInfo.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "utility/DebugWarner.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Prims = std::vector<FeedbackPrimitive>;

// The three colours differ from each other and from the green given to the tool in SetUp. A
// captured primitive can thus be traced by colour alone to the path or to the loop.
constexpr COLORREF kSeq = RGB(0, 0, 255);
constexpr COLORREF kActive = RGB(255, 255, 0);
constexpr COLORREF kSelected = RGB(0, 255, 255);

// A set drops repeats, so comparing it with the expected colours also shows that no further colour
// was used, however many primitives there are.
std::set<COLORREF> ColoursOf(const Prims& prims)
{
    std::set<COLORREF> colours;
    for (const auto& p : prims)
        colours.insert(p.color);
    return colours;
}

// Wraps one curve as a list of shapes. A cutPart of 0 marks a cut that may carry arrows, as for a
// lead; 1 marks a cut along a part's loop, which is drawn without them or left out.
SequenceSimulateShapeList OneCut(boost::shared_ptr<ILineArc2D> curve, int cutPart = 0)
{
    SequenceSimulateShapeList shapes;
    shapes.push_back(boost::make_shared<CutSimulateShape>(curve, curve->GetRectBox(), cutPart));
    return shapes;
}

class CutSequenceDrawerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.ViewPort());
        auto const d = options->GetDisplayParam();
        d->SetSeqColor(kSeq);
        d->SetActivePatColor(kActive);
        d->SetSelectPatColor(kSelected);
        // The arrow size is in pixels. The arrow test relies on it for the wing length of 10 and
        // for deciding which curves are too short to carry an arrow.
        options->GetConcealConfig()->GetSimulateInfo()->SetArrowSize(10);

        // A ring near the origin, cut from (0, 0) without leads: a rapid move, then the contour.
        auto const ring = sheet.Place(SeqPart::Ring, Point2D(30, 30));
        sheet.Sheet().RebuildInstances();
        loop = sheet.LoopOf(ring, 0);
        sequence = SequenceSheet::SequenceOf(loop, 42);
        nodes = LoopSequenceCutter(sequence).LoopSeq2CutNodes(Point2D(1, 1), boost::make_shared<LoopInstanceList>(), 0);
        sequences.push_back(sequence);
        tool = loop->GetCacheData()->GetLoopTool();
        tool->SetToolColor(RGB(0, 255, 0));
    }

    // Builds a new drawer for each capture, so nothing that one drawer holds can carry over into
    // the next. The result is the list of primitives with their colours and window coordinates, in
    // drawing order, not an image.
    Prims Capture(const std::function<void(CutSequenceDrawer&)>& draw)
    {
        CutSequenceDrawer drawer(bed.ViewPort());
        return CaptureColouredFeedback([&] { draw(drawer); });
    }

    // The options come first because the scope below puts them in force, and they have to be so
    // before the sheet and the bed are built. They are also released last, after all that may read
    // them.
    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope{options};
    SeqSheetFixture sheet{SeqSheetFixture::Leads::None};
    // After the sheet, so that the bed's message sink is the one in force.
    EditorTestBed bed;
    LoopInstancePtr loop;
    LoopSequencePtr sequence;
    CutNodeListPtr nodes;
    CutSequenceList sequences;
    PatternLoopToolPtr tool;
};

} // namespace

// Each wing runs from the middle of the curve backwards against the travel, 30 degrees off it,
// as long as the arrow size.
TEST_F(CutSequenceDrawerTest, ArrowsSitAtTheMiddleAndPointAlongTheTravel)
{
    // The middle is given in world units and the travel as a unit vector. Both stay 0 for the rows
    // without wings, where the loop that reads them does not run.
    struct Row {
        const char* name;
        boost::shared_ptr<ILineArc2D> curve;
        double worldWidth; // over 1000 pixels
        size_t wings;
        double midX = 0, midY = 0, travelX = 0, travelY = 0;
    };
    // The sine and cosine of 45 degrees, about 0.707: the middle of a quarter arc lies at that
    // angle.
    double const h = std::sqrt(0.5);
    // What counts is the length in pixels against the arrow's 10. The line of 5 units is 5 pixels
    // long at the first scale and 20 at the second. A quarter of radius 2 is about 3.14 units, or
    // 12.6 pixels, and gets wings; one of radius 0.5 is about 3.1 pixels and gets none. The two
    // larger quarters share a middle at 21.41, 21.41 but travel in opposite directions.
    std::vector<Row> const rows = {
        {"5-unit line at 1 unit per pixel", boost::make_shared<Line2D>(Point2D(10, 10), Point2D(15, 10)), 1000, 0},
        {"5-unit line at 0.25 units per pixel", boost::make_shared<Line2D>(Point2D(10, 10), Point2D(15, 10)), 250, 2,
         12.5, 10, 1, 0},
        {"counter-clockwise quarter", boost::make_shared<Arc2D>(Point2D(20, 20), 2.0, 0.0, M_PI / 2), 250, 2,
         20 + 2 * h, 20 + 2 * h, -h, h},
        {"clockwise quarter", boost::make_shared<Arc2D>(Point2D(20, 20), 2.0, M_PI / 2, -M_PI / 2), 250, 2,
         20 + 2 * h, 20 + 2 * h, h, -h},
        {"quarter shorter than the arrow", boost::make_shared<Arc2D>(Point2D(20, 20), 0.5, 0.0, M_PI / 2), 250, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bed.ViewPort()->SetDrawingArea(row.worldWidth, 1000, 1000, 0, 0);
        double const perPixel = row.worldWidth / 1000;
        // The curve alone gives the number of primitives to skip, as an arc may be drawn in
        // several pieces. The wings follow the curve, so they are whatever comes after that
        // number.
        auto const curveOnly = Capture([&](CutSequenceDrawer& d) { d.DrawLineArc2D(row.curve.get(), Matrix2D()); });
        auto const shapes = OneCut(row.curve);
        auto const all = Capture([&](CutSequenceDrawer& d) { d.DrawSequenceSimulateShapes(&shapes, true); });
        ASSERT_EQ(all.size(), curveOnly.size() + row.wings);
        for (size_t i = curveOnly.size(); i < all.size(); ++i) {
            ASSERT_EQ(all[i].vertices.size(), 2u);
            auto const [sx, sy] = all[i].vertices[0];
            auto const [ex, ey] = all[i].vertices[1];
            // World units are divided by units per pixel: for the line, 12.5 / 0.25 puts the
            // middle at pixel 50. The tolerance of 0.6 leaves room for a shift of half a pixel.
            EXPECT_NEAR(sx, row.midX / perPixel, 0.6);
            EXPECT_NEAR(sy, row.midY / perPixel, 0.6);
            double const wx = ex - sx, wy = ey - sy;
            EXPECT_NEAR(std::hypot(wx, wy), 10.0, 0.05);
            // Behind the middle, 30 degrees off the backward direction.
            double const along = -(wx * row.travelX + wy * row.travelY) / 10.0;
            // For the line the travel is 1, 0, so a wing of 10 pixels should reach about 8.66 back
            // and 5 to the side; minus wx over 10 is then 0.866, the cosine of 30 degrees. A wing
            // pointing forwards would give the same number with a minus sign.
            EXPECT_NEAR(along, std::cos(M_PI / 6), 1e-3);
        }
        if (row.wings == 2) {
            // One wing on each side of the path.
            auto side = [&](const FeedbackPrimitive& p) {
                // The cross product of wing and travel: its sign tells on which side of the path
                // the wing ends. Two wings on one side would pass the checks on length and angle,
                // but the product of their signs would not be negative.
                return (p.vertices[1].first - p.vertices[0].first) * row.travelY -
                       (p.vertices[1].second - p.vertices[0].second) * row.travelX;
            };
            EXPECT_LT(side(all[all.size() - 1]) * side(all[all.size() - 2]), 0.0);
        }
    }
}

TEST_F(CutSequenceDrawerTest, LoopCutsAreLeftOutOrDrawnWithoutArrows)
{
    SequenceSimulateShapeList shapes;
    auto const lead = boost::make_shared<Line2D>(Point2D(10, 10), Point2D(30, 10));
    // At 30 units the contour is longer than the lead, which does get its wings. Their absence
    // here therefore comes from the 1 passed to the shape, not from the curve being too short.
    auto const contour = boost::make_shared<Line2D>(Point2D(30, 10), Point2D(30, 40));
    shapes.push_back(boost::make_shared<CutSimulateShape>(lead, lead->GetRectBox(), 0));
    shapes.push_back(boost::make_shared<CutSimulateShape>(contour, contour->GetRectBox(), 1));
    // The lead with its two wings; the contour only when shown, and without wings.
    EXPECT_EQ(Capture([&](CutSequenceDrawer& d) { d.DrawSequenceSimulateShapes(&shapes, true); }).size(), 3u);
    EXPECT_EQ(Capture([&](CutSequenceDrawer& d) { d.DrawSequenceSimulateShapes(&shapes, false); }).size(), 4u);
}

TEST_F(CutSequenceDrawerTest, StatesDrawThePathInTheirColourAndTheLoopInItsTools)
{
    // Each row pairs the form for one sequence with the form for a list. Both are pointers to
    // const members, so the same checks run over all three states.
    struct Row {
        const char* name;
        void (CutSequenceDrawer::*one)(const ICutSequence*, const CutNodeList*) const;
        void (CutSequenceDrawer::*list)(const CutSequenceList*, const CutNodeList*) const;
        COLORREF path;
    };
    std::vector<Row> const rows = {
        {"normal", &CutSequenceDrawer::DrawCutSequence, &CutSequenceDrawer::DrawCutSequences, kSeq},
        {"active", &CutSequenceDrawer::DrawActiveCutSequence, &CutSequenceDrawer::DrawActiveCutSequences, kSeq},
        {"selected", &CutSequenceDrawer::DrawSelectedCutSequence, &CutSequenceDrawer::DrawSelectedCutSequences,
         kSelected},
    };
    // Without nodes there is no path to draw, so this capture shows what the loop alone
    // contributes: the tool's colour and nothing else.
    auto const loopOnly = Capture([&](CutSequenceDrawer& d) {
        d.DrawCutSequence(sequence.get(), nullptr);
    });
    ASSERT_FALSE(loopOnly.empty());
    EXPECT_EQ(ColoursOf(loopOnly), std::set<COLORREF>{RGB(0, 255, 0)}) << "no nodes: the loop alone";

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The extra brackets around the member pointer are needed, since a call binds more tightly
        // than the pointer operator.
        auto const one = Capture([&](CutSequenceDrawer& d) { (d.*row.one)(sequence.get(), nodes.get()); });
        auto const list = Capture([&](CutSequenceDrawer& d) { (d.*row.list)(&sequences, nodes.get()); });
        EXPECT_EQ(ColoursOf(one), (std::set<COLORREF>{row.path, RGB(0, 255, 0)}));
        // The rapid move and its wings in the path colour; the contour only as the loop.
        size_t pathPrims = 0;
        // A comparison adds 1 when it holds. The expected 3 is one line for the rapid move plus
        // two wings; a contour drawn once more as part of the path would raise it.
        for (const auto& p : one)
            pathPrims += p.color == row.path;
        EXPECT_EQ(pathPrims, 3u);
        EXPECT_EQ(list.size(), one.size()) << "the list form hands the sequence its nodes";
    }
}

TEST_F(CutSequenceDrawerTest, EveryCallLeavesTheDrawingStateAsItFoundIt)
{
    // With the tool disabled, the calls that draw the loop also take the way that issues a
    // warning, so the state must be put back there too.
    tool->SetIsToolDiabled(true);
    auto const vp = bed.ViewPort();
    // Colour, width, raster mode and stipple are set once for all the calls below and not renewed
    // between them. A call that leaks a change can thus make the later ones fail too; the first
    // name reported is the one to look at.
    vp->SetDrawColor(RGB(10, 20, 30));
    vp->SetLineWidth(3);
    vp->SetROP(ROP_XOR);
    vp->SetLineStipple(true, 3, 0xF0F0);
    auto const shapes = CutNodeManager::CutNode2SimShape(nodes);
    ChainPtNode const point(Point2D(5, 5));
    ChainArcNode const arc(Arc2D(Point2D(20, 20), 3.0, 0.5, -1.0));
    ChainLoopNode const loopNode(loop);
    std::vector<std::pair<const char*, std::function<void(CutSequenceDrawer&)>>> const calls = {
        {"normal", [&](auto& d) { d.DrawCutSequence(sequence.get(), nodes.get()); }},
        {"normal list", [&](auto& d) { d.DrawCutSequences(&sequences, nodes.get()); }},
        {"active", [&](auto& d) { d.DrawActiveCutSequence(sequence.get(), nodes.get()); }},
        {"active list", [&](auto& d) { d.DrawActiveCutSequences(&sequences, nodes.get()); }},
        {"selected", [&](auto& d) { d.DrawSelectedCutSequence(sequence.get(), nodes.get()); }},
        {"selected list", [&](auto& d) { d.DrawSelectedCutSequences(&sequences, nodes.get()); }},
        {"shapes hiding loop cuts", [&](auto& d) { d.DrawSequenceSimulateShapes(shapes.get(), true); }},
        {"shapes with loop cuts", [&](auto& d) { d.DrawSequenceSimulateShapes(shapes.get(), false); }},
        {"active point", [&](auto& d) { d.DrawActiveChainNode(&point); }},
        {"selected arc", [&](auto& d) { d.DrawSelectedChainNode(&arc); }},
        {"active loop", [&](auto& d) { d.DrawActiveChainNode(&loopNode); }},
        {"selected loop", [&](auto& d) { d.DrawSelectedChainNode(&loopNode); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The checks run while the drawer is still alive. The state must be put back by the call
        // itself; leaving that to the drawer's destructor would fail here.
        CutSequenceDrawer drawer(vp);
        call(drawer);
        // The locals start with values other than the expected ones, so a getter that reports
        // success without writing anything is caught as well.
        COLORREF colour = 0;
        tagRopMode rop = ROP_NORMAL;
        bool on = false;
        int factor = 0;
        unsigned short pattern = 0;
        ASSERT_TRUE(vp->GetDrawColor(colour));
        ASSERT_TRUE(vp->GetROP(rop));
        ASSERT_TRUE(vp->GetLineStipple(on, factor, pattern));
        EXPECT_EQ(colour, RGB(10, 20, 30));
        EXPECT_EQ(vp->GetLineWidth(), 3);
        EXPECT_EQ(rop, ROP_XOR);
        EXPECT_TRUE(on);
        EXPECT_EQ(factor, 3);
        EXPECT_EQ(pattern, 0xF0F0);
    }
}

TEST_F(CutSequenceDrawerTest, DisabledToolsAreReportedAndTheLoopDrawnAllTheSame)
{
    tool->SetIsToolDiabled(true);
    ChainLoopNode const loopNode(loop);
    // Each way of drawing has a warning code of its own, so the text shows which of them raised
    // it.
    std::vector<std::pair<int, std::function<void(CutSequenceDrawer&)>>> const rows = {
        {574632, [&](auto& d) { d.DrawCutSequence(sequence.get(), nodes.get()); }},
        {312072, [&](auto& d) { d.DrawActiveCutSequence(sequence.get(), nodes.get()); }},
        {684521, [&](auto& d) { d.DrawSelectedCutSequence(sequence.get(), nodes.get()); }},
        {650123, [&](auto& d) { d.DrawActiveChainNode(&loopNode); }},
        {579830, [&](auto& d) { d.DrawSelectedChainNode(&loopNode); }},
    };
    for (const auto& [code, call] : rows) {
        SCOPED_TRACE(code);
        // Cleared for each row, so that the comparison below demands exactly one message, from
        // this call.
        bed.Messages().Clear();
        auto const prims = Capture(call);
        EXPECT_EQ(bed.Messages().Texts(), std::vector<std::string>{DebugWarner::Text(code)});
        EXPECT_TRUE(ColoursOf(prims).count(RGB(0, 255, 0))) << "the loop is drawn";
    }
}

// 0xCCCC at factor 1: two pixels on, two off along the move; the wings drawn after the stipple
// is put back are whole.
TEST_F(CutSequenceDrawerTest, RapidMoveIsStippledAndItsWingsAreWhole)
{
    auto const vp = bed.ViewPort();
    vp->SetBackgroundColor(RGB(0, 0, 0));
    vp->ClearScreen();
    vp->SetDrawColor(RGB(255, 255, 255));
    // One pixel wide, so that the move fills a single row and the pixels beside it belong to the
    // wings.
    vp->SetLineWidth(1);
    SequenceSimulateShapeList shapes;
    // The view has 10 pixels to a unit here: 50.05 falls on 500.5, the centre of pixel row 500,
    // and the middle of the line, 40.05, on 400.5. Ends placed on a pixel's edge could make the
    // choice of row depend on rounding.
    auto const line = boost::make_shared<Line2D>(Point2D(10.05, 50.05), Point2D(70.05, 50.05));
    shapes.push_back(boost::make_shared<TraceLineSimulateShape>(line, line->GetRectBox()));
    CutSequenceDrawer(vp).DrawSequenceSimulateShapes(&shapes, true);
    // Waits until the drawing is complete before the pixels are read back.
    glFinish();
    auto const image = PixelImage::Read(1000, 1000);
    int const row = 500;
    // Count takes its rows from the opposite edge to At, so row 500 becomes 1000 - 500 - 1 = 499.
    // This stops the test early if nothing was drawn where the scan below looks.
    ASSERT_GT(image.Count(RGB(255, 255, 255), 100, 1000 - row - 1, 700, 1000 - row), 0);
    // Runs along the first half, away from the wings at x = 400.
    std::vector<int> runs;
    // Measures the lengths of alternating lit and dark stretches. A length is stored when the
    // state changes, so the stretch still open at the end of the scan is not stored.
    bool lit = image.At(120, row) == RGB(255, 255, 255);
    int length = 0;
    for (int x = 120; x < 360; ++x) {
        bool const now = image.At(x, row) == RGB(255, 255, 255);
        if (now != lit) {
            runs.push_back(length);
            length = 0;
            lit = now;
        }
        ++length;
    }
    // Some 240 pixels in runs of 2 give well over 20 runs. Without this check, a solid or empty
    // line would leave the loop below with nothing to compare, and it would pass.
    ASSERT_GT(runs.size(), 20u);
    // Begins at 1 because the scan may start in the middle of a run, which makes the first length
    // 1 or 2.
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], 2) << i;
    // Each wing, about 8.7 pixels wide, lights a pixel in nearly every column above and below.
    int const above = image.Count(RGB(255, 255, 255), 391, 1000 - row - 6, 400, 1000 - row - 1);
    int const below = image.Count(RGB(255, 255, 255), 391, 1000 - row, 400, 1000 - row + 6);
    // A wing of 10 pixels at 30 degrees is 10 * 0.866 = 8.66 wide. Of the nine columns searched,
    // seven must be lit on each side; a stippled wing would light only about half of them.
    EXPECT_GE(above, 7);
    EXPECT_GE(below, 7);
}

// The cut-node bar's highlight as the view's host draws it over the frame: the selected
// colour, the cuts along the part's loops left out, colour and raster mode put back; nothing
// on another view.
TEST_F(CutSequenceDrawerTest, HighlightOverlayDrawsOnItsViewInTheSelectedColour)
{
    auto const vp = bed.ViewPort();
    vp->SetDrawColor(RGB(10, 20, 30));
    vp->SetROP(ROP_XOR);
    // The highlight is a shared object that outlives the test, so what is set here stays until
    // Clear is called.
    auto* const highlight = CutNodeHighlight::GetInstance();
    highlight->SetShapes(vp, CutNodeManager::CutNode2SimShape(nodes));
    auto const prims = CaptureColouredFeedback([&] { highlight->Draw(vp); });
    // The contour would add more primitives, in the tool's colour or the selected one. Three
    // leaves room only for the move and its two wings.
    EXPECT_EQ(prims.size(), 3u) << "the rapid move and its wings";
    EXPECT_EQ(ColoursOf(prims), std::set<COLORREF>{kSelected});
    COLORREF colour = 0;
    tagRopMode rop = ROP_NORMAL;
    ASSERT_TRUE(vp->GetDrawColor(colour));
    ASSERT_TRUE(vp->GetROP(rop));
    EXPECT_EQ(colour, RGB(10, 20, 30));
    EXPECT_EQ(rop, ROP_XOR);

    // An empty view pointer is not the view the shapes were set for, so nothing may be drawn, even
    // though the shapes are still held.
    EXPECT_TRUE(CaptureColouredFeedback([&] { highlight->Draw(boost::shared_ptr<GlViewPort>()); }).empty());
    highlight->Clear();
    // After Clear the highlight's own view gets nothing either, and no shapes are left behind for
    // the next test.
    EXPECT_TRUE(CaptureColouredFeedback([&] { highlight->Draw(vp); }).empty());
}
