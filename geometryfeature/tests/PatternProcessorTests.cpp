// Clean-up of patterns and polylines: tiny entries, merging, overlapping polylines, moving to
// the origin, exploding by type, and the debug display.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternProcessor.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/tests/RecordingVisualizer.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"

#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternLists.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PolygonPatternPtr Polyline(std::vector<Point2D> const& pts)
{
    PolygonPatternPtr p = boost::make_shared<PolygonPattern>();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        p->GetConnectedLineArc2Ds()->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    p->UpdateCache();
    return p;
}

} // namespace

TEST(PatternProcessor, TinyMeansAtMostTheSizeBothWays)
{
    IPatternPtr const tiny = Line({0, 0}, {0.0001, 0});
    IPatternPtr const kept = Line({0, 0}, {0.00011, 0});
    IPatternPtr const big = Line({0, 0}, {5, 5});
    PatternListPtr list = ListOf({tiny, big, kept});
    PatternProcessor::RemoveTinyPatterns(list, 0.0001);
    EXPECT_EQ(*list, (PatternList(*ListOf({big, kept}))));

    std::vector<PolygonPatternPtr> polylines{Polyline({{0, 0}, {0, 0.0001}}), Polyline({{0, 0}, {0, 0.00011}})};
    PolygonPatternPtr const second = polylines[1];
    PatternProcessor::RemoveTinyPatterns(polylines, 0.0001);
    EXPECT_EQ(polylines, std::vector<PolygonPatternPtr>{second});
}

TEST(PatternProcessor, MergeAbsorbsDuplicatesAndTouchingLinesIntoTheFirst)
{
    LinePatternPtr const first = Line({0, 0}, {5, 0});
    IPatternPtr const twin = Line({5, 0}, {0, 0});
    IPatternPtr const arc = Arc({0, 0}, 5, 0, 1);
    IPatternPtr const next = Line({5, 0}, {10, 0});
    IPatternPtr const further = Line({10, 0}, {12, 0});
    IPatternPtr const apart = Line({0, 1}, {5, 1});
    PatternListPtr list = ListOf({first, twin, arc, next, further, apart});

    std::vector<int64_t> removed{42};
    PatternProcessor::MergePattern(list, 1e-4, removed);
    EXPECT_EQ(removed, (std::vector<int64_t>{42, twin->GetID(), next->GetID(), further->GetID()}));
    EXPECT_EQ(*list, (PatternList(*ListOf({first, arc, apart}))));
    ExpectPoint(first->GetStartPoint(), 0, 0);
    ExpectPoint(first->GetEndPoint(), 12, 0);

    // Arcs of one circle merge the same way.
    ArcPatternPtr const a1 = Arc({0, 0}, 5, 0, 1), a2 = Arc({0, 0}, 5, 1, 1);
    list = ListOf({a1, a2});
    removed.clear();
    PatternProcessor::MergePattern(list, 1e-4, removed);
    EXPECT_EQ(removed, std::vector<int64_t>{a2->GetID()});
    EXPECT_NEAR(a1->GetMoveAngle(), 2, 1e-9);
}

TEST(PatternProcessor, OverlappingPolylinesLeaveTheFirstOfEachGroup)
{
    std::vector<Point2D> const pts{{0, 0}, {10, 0}, {10, 10}};
    PolygonPatternPtr const a = Polyline(pts), b = Polyline(pts), other = Polyline({{0, 0}, {0, 10}});
    std::vector<Point2D> backwards(pts.rbegin(), pts.rend());
    PolygonPatternPtr const c = Polyline(backwards);
    EXPECT_TRUE(PatternProcessor::TwoPolygonPatOverlapped(*a, *c));
    EXPECT_FALSE(PatternProcessor::TwoPolygonPatOverlapped(*a, *other));

    std::vector<PolygonPatternPtr> polylines{a, other, b, c};
    PatternProcessor::DeleteOverlappedPolygonPats(polylines);
    EXPECT_EQ(polylines, (std::vector<PolygonPatternPtr>{a, other}));
}

TEST(PatternProcessor, APolylineLyingOnALongerOneIsRemoved)
{
    PolygonPatternPtr const whole = Polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    PolygonPatternPtr const half = Polyline({{0, 0}, {5, 0}, {10, 0}});
    PolygonPatternPtr const same = Polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}});
    PolygonPatternPtr const beside = Polyline({{0, 1}, {5, 1}, {10, 1}});
    EXPECT_TRUE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*half, *whole, 1e-3));
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*whole, *half, 1e-3));
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*same, *whole, 1e-3)) << "equal lengths";
    EXPECT_FALSE(PatternProcessor::PolygonPat1_isPartOf_polygonPat2(*beside, *whole, 1e-3));

    std::vector<PolygonPatternPtr> polylines{half, whole, same, beside};
    PatternProcessor::DeleteOverlappedPolygonPatsEx(polylines, 1e-3);
    EXPECT_EQ(polylines, (std::vector<PolygonPatternPtr>{whole, same, beside}));
}

TEST(PatternProcessor, AnEmptyPolylineWarnsAndDoesNotOverlap)
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink scope(sink);
    PolygonPatternPtr const empty = boost::make_shared<PolygonPattern>();
    empty->UpdateCache();
    EXPECT_FALSE(PatternProcessor::TwoPolygonPatOverlapped(*empty, *empty));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages().front().text, DebugWarner::Text(87094));
}

TEST(PatternProcessor, TheBoxIsMovedToTheOriginLeavingControlPatternsToTheirArrays)
{
    IPatternPtr const a = Line({10, 5}, {30, 20});
    IPatternPtr const b = Line({12, 7}, {20, 5});
    auto control = boost::make_shared<CirclePattern>(Point2D(-40, -40), 1);
    auto grid = boost::make_shared<GridArrayPattern>(Point2D(15, 10), 2.0, 2, 2.0, 2);
    RelationGuard guard{control, grid};
    Tie(control, grid);
    control->UpdateCache();
    grid->UpdateCache();
    PatternListPtr list = ListOf({a, b, control, grid});

    PatternProcessor::AdjustOriginToLB(list);
    ExpectPoint(a->GetStartPoint(), 0, 0);
    ExpectPoint(a->GetEndPoint(), 20, 15);
    ExpectPoint(b->GetStartPoint(), 2, 2);
    ExpectPoint(grid->GetBasePoint(), 5, 5);
    ExpectPoint(control->GetBasePoint(), -40, -40);

    PatternListPtr empty = boost::make_shared<PatternList>();
    PatternProcessor::AdjustOriginToLB(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(PatternProcessor, ExplodeRemovesEveryListedType)
{
    IPatternPtr const arc = Arc({0, 0}, 1, 0, 1);
    PatternListPtr list = ListOf({Line({0, 0}, {1, 0}), Line({1, 0}, {2, 0}), arc, Line({2, 0}, {3, 0})});
    IntegerListPtr types = boost::make_shared<IntegerList>();
    types->AddInt(200);
    PatternProcessor::Explode(list, types);
    EXPECT_EQ(*list, (PatternList(*ListOf({arc}))));
}

TEST(PatternProcessor, TinyPatternsOfOpenLoopsLeaveThePatternList)
{
    IPatternPtr const openTiny = Line({10, 0}, {10.001, 0});
    PatternVector open{Line({0, 0}, {10, 0}), openTiny};
    PatternVector closed = ChainOfPoints({{50, 0}, {60, 0}, {60, 0.001}, {50, 0.001}}, true);
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    loops->assign({LoopOf(open), LoopOf(closed)});
    PatternVector all = open;
    all.insert(all.end(), closed.begin(), closed.end());
    PatternListPtr list = ListOf(all);

    PatternProcessor::RemoveTinyPatInOpenLoops(list, loops, 0.01);
    EXPECT_EQ(list->size(), all.size() - 1);
    EXPECT_FALSE(list->GetPatternFromID(openTiny->GetID()));
    EXPECT_EQ(loops->front()->GetLoopNodes()->size(), 2u) << "the loops stay as they were";
}

TEST(PatternProcessor, TheDebugDisplayShowsOneChordPerPattern)
{
    PatternListPtr list = ListOf({Line({0, 0}, {1, 0}), Arc({0, 0}, 1, 0, 1),
                                  boost::make_shared<CirclePattern>(Point2D(5, 5), 1)});
    PatternProcessor::DisplayLineArcPatPt(list); // nothing installed: nothing happens
    PatternProcessor::PrintLineArcPatPt(list);

    RecordingVisualizer recorder;
    PatternProcessor::DisplayLineArcPatPt(list);
    std::vector<RecordedScene> const scenes = recorder.Scenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].title, "Display LineArc Pattern Pt");
    EXPECT_EQ(scenes[0].items, (std::vector<std::pair<std::string, COLORREF>>(3, {"line", 255})));
    EXPECT_EQ(scenes[0].shows, 1);
}
