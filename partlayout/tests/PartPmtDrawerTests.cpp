// The placement drawer on an off-screen viewport (one unit per pixel unless a test zooms),
// read back through GL feedback with colours: copies of grids, features of small and
// off-screen loops, the no-cutting colour in every style, open-loop crosses, instance copies,
// and the viewport state every operation leaves.
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartPmtDrawer.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/QVOptionInfo.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Three colours that differ from each other and from the flag colour, so that counting primitives
// by colour tells contours, disabled tools and leads apart.
constexpr COLORREF kTool = RGB(0, 0, 200);
constexpr COLORREF kNoCut = RGB(90, 100, 110);
constexpr COLORREF kLead = RGB(0, 255, 0);
using Prims = std::vector<FeedbackPrimitive>;

// Matches the colour exactly, so a primitive in a slightly different shade does not count.
size_t CountOf(const Prims& prims, COLORREF color)
{
    size_t n = 0;
    for (const FeedbackPrimitive& p : prims)
        n += p.color == color ? 1 : 0;
    return n;
}

// For tests that care about which colours appear at all. Comparing the set with a single colour
// also fails when nothing was drawn.
std::set<COLORREF> ColoursOf(const Prims& prims)
{
    std::set<COLORREF> out;
    for (const FeedbackPrimitive& p : prims)
        out.insert(p.color);
    return out;
}

// The viewport and the options live for one test, so zoom and switches do not carry over to the
// next.
class PlacementDrawer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view = MakeOffscreenViewPort(kSize, kSize);
        ASSERT_TRUE(m_view);
        auto d = m_options->GetDisplayParam();
        d->SetDisabledToolColor(kNoCut);
        d->SetLeadColor(kLead);
        // All switches start at 0, which leaves the contours alone in the capture; a test turns on
        // what it needs.
        Switches(0, 0);
    }

    // The five feature switches and the open-loop flag.
    void Switches(int features, int flagOpen)
    {
        // These members set the switch when they are given a value. The object is changed in
        // place, so a switch can also be flipped between two captures.
        auto d = m_options->GetDisplayParam();
        d->IsShowCutDir(features);
        d->IsShowEndCutPt(features);
        d->IsShowLead(features);
        d->IsShowMicroJoint(features);
        d->IsShowCorner(features);
        d->IsFlagOpenPath(flagOpen);
    }

    // A placement with a private set whose tools draw in kTool.
    PartPlacementPtr Own(SheetPart kind, const Point2D& at) const
    {
        // The clone has its own CAM data set, so the new tool colour stays with this placement.
        const PartPlacementPtr p = PartPmtManager::ClonePartPmt(m_sheet.Make(kind, at).get());
        for (const PatternLoopCutFeaturePtr& f : *p->GetCamData()->GetLoopFeatureList())
            f->GetLoopTool()->SetToolColor(kTool);
        return p;
    }

    // Builds a new drawer for each capture, but on the same viewport. Whatever an operation leaves
    // behind in the viewport is therefore still there afterwards and can be checked.
    Prims Capture(const std::function<void(PartPmtDrawer&)>& draw)
    {
        PartPmtDrawer drawer(m_view);
        return CaptureColouredFeedback([&] { draw(drawer); });
    }

    static constexpr int kSize = 400;
    SheetFixture m_sheet;
    QVOptionInfoPtr m_options = boost::make_shared<QVOptionInfo>();
    // Puts m_options in force for as long as the fixture lives; it is initialised from that member
    // and must stay below it.
    ScopedOptionInfo m_scope{m_options};
    boost::shared_ptr<GlViewPort> m_view;
};

} // namespace

TEST_F(PlacementDrawer, EveryGridCopyIsDrawnAndOffScreenCopiesShowNoFeatures)
{
    const PartPlacementPtr single = Own(SheetPart::R, Point2D(10, 10));
    const PartPlacementPtr grid = Own(SheetPart::R, Point2D(10, 10));
    grid->IsGrid(1);
    grid->SetRowCount(3);
    grid->SetColCount(4);
    // Keeps all four columns in the 400 pixel view: the last one ends at 10 + 3 * 95 + 100 = 395.
    grid->SetSpacingX(95);
    grid->SetSpacingY(60);
    const size_t once = CountOf(Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(single.get()); }), kTool);
    // Without this, two empty captures would satisfy 12 * 0 = 0 below. The lead count is guarded
    // in the same way.
    ASSERT_GT(once, 0u);
    EXPECT_EQ(CountOf(Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(grid.get()); }), kTool), 12 * once);

    // With features on: the copies inside the 400 x 400 view show leads, those beyond it not.
    Switches(1, 0);
    const size_t leadsOfOne = CountOf(Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(single.get()); }), kLead);
    ASSERT_GT(leadsOfOne, 0u);
    // Columns 1 to 3 lie beyond the 400 pixels of the view.
    grid->SetSpacingX(400);
    EXPECT_EQ(CountOf(Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(grid.get()); }), kLead), 3 * leadsOfOne)
        << "only the first column is on screen";
}

// The limit is in pixels and not in units: the same loop is drawn twice, and only the zoom changes
// in between.
TEST_F(PlacementDrawer, FeaturesOfSmallLoopsShowOnlyAbove15Pixels)
{
    Switches(1, 0);
    const PartPlacementPtr s = Own(SheetPart::S, Point2D(50, 50)); // 10 x 10 units
    auto leads = [&] { return CountOf(Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(s.get()); }), kLead); };
    EXPECT_EQ(leads(), 0u) << "10 x 10 pixels";
    // 400 / 1.6 = 250 units across 400 pixels. The 10 unit loop becomes 16 pixels, just over the
    // limit, and at (50, 50) it is still in view.
    ASSERT_TRUE(m_view->SetDrawingArea(kSize / 1.6, kSize, kSize, 0, 0)); // 1.6 px per unit
    EXPECT_GT(leads(), 0u) << "16 x 16 pixels";
}

// The tools still have their own colour set, so the expected single colour shows that the disabled
// state wins over both the tool colour and any highlight of the style.
TEST_F(PlacementDrawer, ADisabledToolDrawsInTheNoCuttingColourInEveryStyle)
{
    const PartPlacementPtr p = Own(SheetPart::P, Point2D(10, 10));
    // All tools have to be disabled, since one that still cuts would bring its own colour into the
    // set.
    for (const PatternLoopCutFeaturePtr& f : *p->GetCamData()->GetLoopFeatureList())
        f->GetLoopTool()->SetIsToolDiabled(true);
    const PartInstance instance(p);
    const std::function<void(PartPmtDrawer&)> styles[] = {
        [&](PartPmtDrawer& d) { d.DrawPartPlacement(p.get()); },
        [&](PartPmtDrawer& d) { d.DrawActivePartPlacement(p.get()); },
        [&](PartPmtDrawer& d) { d.DrawSelectedPartPlacement(p.get()); },
        [&](PartPmtDrawer& d) { d.DrawActivePartInstance(&instance); },
    };
    for (const auto& draw : styles)
        EXPECT_EQ(ColoursOf(Capture(draw)), std::set<COLORREF>{kNoCut});
}

// First checks that no cross appears with the flag off, then takes the crosses apart by position,
// size and direction.
TEST_F(PlacementDrawer, OpenLoopsGetTwoRedCrossesPerCopyWhenSwitchedOn)
{
    const PartPlacementPtr open = Own(SheetPart::Open, Point2D(20, 20));
    open->IsGrid(1);
    open->SetRowCount(1);
    open->SetColCount(2);
    // The second copy starts at x = 120, so its ends are those of the first copy moved by 100.
    open->SetSpacingX(100);
    auto red = [&] { return Capture([&](PartPmtDrawer& d) { d.DrawPartPlacement(open.get()); }); };
    EXPECT_EQ(CountOf(red(), PartPmtDrawer::kFlagColor), 0u);
    Switches(0, 1);
    Prims prims = red();
    Prims crosses;
    for (const FeedbackPrimitive& p : prims)
        if (p.color == PartPmtDrawer::kFlagColor)
            crosses.push_back(p);
    ASSERT_FALSE(crosses.empty());
    // A cross at both ends of the loop, (0, 0) and (30, 20), in both copies: its strokes are
    // diagonals of 13 pixels through the end.
    size_t near = 0;
    for (const auto& end : {std::pair{20.0, 20.0}, {50.0, 40.0}, {120.0, 20.0}, {150.0, 40.0}}) {
        SCOPED_TRACE(end.first);
        std::vector<std::pair<double, double>> at;
        // Half a stroke is 13 / 2 = 6.5 pixels, so a radius of 8 takes in a whole cross. The
        // closest two ends are about 36 pixels apart, so no vertex is counted for two of them.
        for (const FeedbackPrimitive& c : crosses)
            for (const auto& v : c.vertices)
                if (std::hypot(v.first - end.first, v.second - end.second) < 8.0)
                    at.push_back(v);
        ASSERT_FALSE(at.empty());
        near += at.size();
        // The greatest distance between two vertices near one end is the full length of a diagonal
        // stroke.
        double extent = 0;
        for (const auto& u : at) {
            for (const auto& v : at)
                extent = std::max(extent, std::hypot(u.first - v.first, u.second - v.second));
            // On a diagonal through the end, the horizontal and vertical offsets are equal; the
            // tolerance of one pixel leaves room for rounding.
            EXPECT_NEAR(std::abs(u.first - end.first), std::abs(u.second - end.second), 1.0) << "diagonal";
        }
        EXPECT_NEAR(extent, 13.0, 1.5);
    }
    size_t all = 0;
    for (const FeedbackPrimitive& c : crosses)
        all += c.vertices.size();
    // Each vertex was counted at one end at most, so equal sums mean that none lies anywhere else.
    EXPECT_EQ(near, all) << "no cross elsewhere";
}

// Draws one instance of a 2x2 grid and compares it with the whole grid, then tries an instance
// whose row the grid does not have.
TEST_F(PlacementDrawer, AnInstanceDrawsOnlyItsOwnCopy)
{
    const PartPlacementPtr grid = Own(SheetPart::R, Point2D(10, 10));
    grid->IsGrid(1);
    grid->SetRowCount(2);
    grid->SetColCount(2);
    grid->SetSpacingX(120);
    grid->SetSpacingY(60);
    PartInstanceList instances;
    instances.AddPartInstanceByPartPlacement(grid);
    const size_t all = CountOf(Capture([&](PartPmtDrawer& d) { d.DrawSelectedPartPlacement(grid.get()); }), kTool);
    const size_t one = CountOf(Capture([&](PartPmtDrawer& d) { d.DrawActivePartInstance(instances.at(3).get()); }), kTool);
    // The two sides use different styles, active and selected, so this also needs both styles to
    // draw a copy with the same number of primitives in the tool colour.
    EXPECT_EQ(4 * one, all);
    PartInstance stray(grid);
    // Row 7 is outside the two rows of the grid. Such an instance draws nothing, both alone and in
    // a list.
    stray.SetRow(7);
    EXPECT_TRUE(Capture([&](PartPmtDrawer& d) { d.DrawActivePartInstance(&stray); }).empty());
    PartInstanceList strays;
    strays.push_back(boost::make_shared<PartInstance>(stray));
    EXPECT_TRUE(Capture([&](PartPmtDrawer& d) { d.DrawSelectedPartInstances(&strays); }).empty());
}

// The operations share the viewport with other drawing, so each must put back the colour and line
// width it found.
TEST_F(PlacementDrawer, EveryOperationLeavesColourAndWidthAndReadsTheSwitchesAfresh)
{
    Switches(1, 1);
    auto list = boost::make_shared<PartPlacementList>();
    list->push_back(Own(SheetPart::P, Point2D(10, 10)));
    list->push_back(Own(SheetPart::Open, Point2D(250, 250)));
    PartInstanceList instances;
    instances.AddPartInstanceByPartPlacement(list->at(0));
    // The order counts: index 5, the intersecting placements, and index 0, the whole list, are
    // used again after the loop.
    const std::function<void(PartPmtDrawer&)> operations[] = {
        [&](PartPmtDrawer& d) { d.DrawPartPlacements(list.get()); },
        [&](PartPmtDrawer& d) { d.DrawPartPlacement(list->at(1).get()); },
        [&](PartPmtDrawer& d) { d.DrawActivePartPlacement(list->at(0).get()); },
        [&](PartPmtDrawer& d) { d.DrawSelectedPartPlacement(list->at(0).get()); },
        [&](PartPmtDrawer& d) { d.DrawSelectedPartPlacements(list.get()); },
        [&](PartPmtDrawer& d) { d.DrawIntersectingPartPmts(list.get()); },
        [&](PartPmtDrawer& d) { d.DrawSelectedPartInstances(&instances); },
        [&](PartPmtDrawer& d) { d.DrawActivePartInstance(instances.at(0).get()); },
    };
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        // Set again on each pass, so that every operation is judged alone. The colour is one that
        // no operation here is expected to use.
        ASSERT_TRUE(m_view->SetDrawColor(RGB(7, 8, 9)));
        ASSERT_TRUE(m_view->SetLineWidth(3));
        // An operation that drew nothing would leave the state unchanged without proving anything.
        EXPECT_FALSE(Capture(operations[i]).empty());
        COLORREF color = 0;
        ASSERT_TRUE(m_view->GetDrawColor(color));
        EXPECT_EQ(color, RGB(7, 8, 9));
        EXPECT_EQ(m_view->GetLineWidth(), 3);
    }
    // Intersecting placements appear in the flag colour alone, even with leads and the other
    // features switched on.
    EXPECT_EQ(ColoursOf(Capture(operations[5])), std::set<COLORREF>{PartPmtDrawer::kFlagColor});

    const size_t withLeads = CountOf(Capture(operations[0]), kLead);
    EXPECT_GT(withLeads, 0u);
    // Only the options object changes here; nothing tells the viewport about it.
    m_options->GetDisplayParam()->IsShowLead(0);
    EXPECT_EQ(CountOf(Capture(operations[0]), kLead), 0u) << "the switch is read at the next draw";
}
