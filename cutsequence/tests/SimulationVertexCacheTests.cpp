// The simulation's vertex cache against the sequence drawer on the off-screen viewport (GL
// feedback): the same lines with the same vertices and colour, whether the cache was built
// in one go, tick by tick, or across a zoom; its batches and its rebuilds.
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/SimulationVertexCache.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "options/QVOptionInfo.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A line as feedback gives it: its two window vertices and its colour.
struct Stroke {
    std::vector<std::pair<double, double>> vertices;
    COLORREF color;
    bool operator<(const Stroke& other) const
    {
        return std::tie(vertices, color) < std::tie(other.vertices, other.color);
    }
    bool operator==(const Stroke& other) const = default;
};

std::vector<Stroke> Strokes(const std::vector<FeedbackPrimitive>& prims)
{
    std::vector<Stroke> strokes;
    for (const auto& p : prims)
        strokes.push_back({p.vertices, p.color});
    std::sort(strokes.begin(), strokes.end());
    return strokes;
}

class SimulationVertexCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bed.ViewPort());
        options->GetConcealConfig()->GetSimulateInfo()->SetArrowSize(10);
        // Rapid moves, lines and arcs both ways, a full circle, a cut along a part's loop.
        auto line = [](double x1, double y1, double x2, double y2) {
            return boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2));
        };
        auto cut = [this](boost::shared_ptr<ILineArc2D> curve, int cutPart) {
            shapes->push_back(boost::make_shared<CutSimulateShape>(curve, curve->GetRectBox(), cutPart));
        };
        auto rapid = [this](boost::shared_ptr<Line2D> l) {
            shapes->push_back(boost::make_shared<TraceLineSimulateShape>(l, l->GetRectBox()));
        };
        rapid(line(1, 1, 20, 15));
        cut(line(20, 15, 25, 15), 0);
        cut(boost::make_shared<Arc2D>(Point2D(30, 15), 5.0, M_PI, -M_PI * 0.75), 0);
        cut(boost::make_shared<Arc2D>(Point2D(30, 15), 5.0, M_PI / 4, M_PI * 1.3), 1);
        cut(line(35, 15, 35, 40), 1);
        rapid(line(35, 40, 60, 70));
        cut(boost::make_shared<Arc2D>(Point2D(70, 70), 8.0, 0.0, 2 * M_PI), 0);
        cut(line(70, 70, 70.2, 70), 0); // shorter than the arrow
        rapid(line(70, 70, 90, 90));
    }

    std::vector<Stroke> Drawer(size_t count)
    {
        SequenceSimulateShapeList part;
        part.assign(shapes->begin(), shapes->begin() + static_cast<long>(count));
        CutSequenceDrawer drawer(bed.ViewPort());
        return Strokes(CaptureColouredFeedback([&] { drawer.DrawSequenceSimulateShapes(&part, false); }));
    }
    std::vector<Stroke> Cached()
    {
        return Strokes(CaptureColouredFeedback([&] { cache.Draw(*bed.ViewPort()); }));
    }
    // The cache synced with the first `count` shapes of the path, as a tick leaves the list.
    void Tick(size_t count)
    {
        shown->assign(shapes->begin(), shapes->begin() + static_cast<long>(count));
        cache.Sync(shown.get(), *bed.ViewPort());
    }

    QVOptionInfoPtr options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo scope{options};
    EditorTestBed bed;
    SequenceSimulateShapeListPtr shapes = boost::make_shared<SequenceSimulateShapeList>();
    SequenceSimulateShapeListPtr shown = boost::make_shared<SequenceSimulateShapeList>();
    SimulationVertexCache cache;
};

} // namespace

TEST_F(SimulationVertexCacheTest, CachedRepaintDrawsTheDrawersLines)
{
    bed.ViewPort()->SetDrawColor(RGB(255, 0, 255));
    auto const expected = Drawer(shapes->size());
    ASSERT_GT(expected.size(), 150u) << "arcs, wings and lines";
    Tick(shapes->size());
    EXPECT_EQ(Cached(), expected);
    EXPECT_EQ(cache.StippledVertexCount(), 6u) << "the three rapid moves alone are stippled";
    EXPECT_EQ(cache.ShapeCount(), shapes->size());

    // Tick by tick, with a zoom between two ticks: the arrows follow the new scale.
    cache.Clear();
    for (size_t count : {2u, 3u, 5u}) {
        Tick(count);
        EXPECT_EQ(Cached(), Drawer(count)) << count << " shapes";
    }
    bed.UseZoomedMapping();
    EXPECT_NE(Drawer(5), Strokes({})) << "something to compare";
    Tick(7);
    EXPECT_EQ(Cached(), Drawer(7)) << "rebuilt at the new scale";
    Tick(shapes->size());
    EXPECT_EQ(Cached(), Drawer(shapes->size()));
}

// A new arrow size, an emptied list (the end of a run) and a new run rebuild the cache.
TEST_F(SimulationVertexCacheTest, RebuildsWhenTheListIsNoLongerTheOneItHolds)
{
    Tick(4);
    size_t const solid = cache.SolidVertexCount();
    options->GetConcealConfig()->GetSimulateInfo()->SetArrowSize(60);
    Tick(4);
    EXPECT_EQ(Cached(), Drawer(4));
    EXPECT_LT(cache.SolidVertexCount(), solid) << "the long arrows do not fit the short curves";

    shown->clear();
    cache.Sync(shown.get(), *bed.ViewPort());
    EXPECT_EQ(cache.ShapeCount(), 0u);
    EXPECT_TRUE(Cached().empty());

    // Another path of as many shapes: nothing of the first is kept.
    std::reverse(shapes->begin(), shapes->end());
    Tick(4);
    EXPECT_EQ(Cached(), Drawer(4));
}

TEST_F(SimulationVertexCacheTest, DrawingPutsTheStippleBack)
{
    Tick(shapes->size());
    auto& view = *bed.ViewPort();
    view.SetLineStipple(true, 3, 0x00FF);
    cache.Draw(view);
    bool on = false;
    int factor = 0;
    unsigned short pattern = 0;
    view.GetLineStipple(on, factor, pattern);
    EXPECT_TRUE(on);
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(pattern, 0x00FF);
    view.SetLineStipple(false, 1, 0xFFFF);
}
