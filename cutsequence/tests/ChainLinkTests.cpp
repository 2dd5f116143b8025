// Chain links: the corridor filters, the crossings along a link and their pairing, the four
// detour builders on hand-made zones (with their warnings when a zone does not cut in two),
// the three links on rows of rectangles with and without avoid distance and software offset,
// the readers of a stored link, and a seeded property test that every link is connected.
#include "cutsequence/tests/support/ChainCutSequenceManagerProbe.h"
#include "cutsequence/tests/support/ChainPathChecks.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/geometry.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;
using Probe = ChainCutSequenceManagerProbe;
using Path = boost::shared_ptr<LineArc2DList>;

namespace {

// A closed (or, with close false, open) chain of lines through the points.
boost::shared_ptr<GeomLoop> Polyline(std::vector<Point2D> const& pts, bool close = true)
{
    auto loop = boost::make_shared<GeomLoop>();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        loop->GetLineArc2Ds()->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    if (close)
        loop->GetLineArc2Ds()->push_back(boost::make_shared<Line2D>(pts.back(), pts.front()));
    return loop;
}

boost::shared_ptr<GeomLoop> SquareLoop(double x0, double y0, double x1, double y1)
{
    return Polyline({Point2D(x0, y0), Point2D(x1, y0), Point2D(x1, y1), Point2D(x0, y1)});
}

void ExpectVertices(const Path& path, std::vector<Point2D> const& expected, const std::string& what)
{
    std::vector<Point2D> const got = Vertices(path);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].DistanceTo(expected[i]), 1e-6) << what << " vertex " << i << " (" << got[i].X() << ", "
                                                        << got[i].Y() << ")";
}

// No point of the path comes nearer to the box than the margin (less 1e-3).
::testing::AssertionResult ClearOf(const Path& path, const Rect2D& box, double margin)
{
    for (size_t i = 0; path && i < path->size(); ++i) {
        for (int k = 0; k <= 40; ++k) {
            Point2D const p = (*path)[i]->GetPointByPercent(k / 40.0);
            if (box.DistanceToPt_3(p) < margin - 1e-3)
                return ::testing::AssertionFailure() << "element " << i << " passes (" << p.X() << ", " << p.Y() << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

CrossPtList_withGeomLoopPtr Crossings(std::vector<std::pair<int64_t, double>> const& keyAndX)
{
    auto list = boost::make_shared<CrossPtList_withGeomLoop>();
    for (const auto& [key, x] : keyAndX)
        list->push_back(boost::make_shared<CrossPt_withGeomLoop>(key, Point2D(x, 0)));
    return list;
}

class ChainLinks : public ::testing::Test {
protected:
    // A w x h rectangle with its lower-left corner at (x, y), cut from the middle of its
    // bottom side without leads.
    void Rect(double x, double y, double w, double h)
    {
        m_sheet.Layout().Place(SheetFixture::RectanglePart(w, h, NoLeads()), Point2D(x, y));
        m_sheet.RebuildInstances();
    }
    LoopInstancePtr Outer(size_t index) { return SequenceSheet::LoopOf(m_sheet.Instance(index), 0); }
    LoopInstanceListPtr Outers() { return LoopInstManager::GetOuterLoopInsts(m_sheet.Instances()); }
    static CutSequenceGenerationRulePtr Rule(double avoid, bool alongContour = false, bool softwareOffset = false)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        auto param = boost::make_shared<ChainCutParam>();
        param->SetAvoidDis(avoid);
        param->IsCutAlongContour(alongContour);
        rule->SetChainCutParam(param);
        rule->IsSoftwareOffset(softwareOffset ? 1 : 0);
        return rule;
    }
    std::vector<std::string> Warnings()
    {
        std::vector<std::string> texts;
        for (const MessageRequest& m : m_sheet.Sink().Messages())
            texts.push_back(m.text);
        return texts;
    }
    bool Warned(const std::string& code)
    {
        std::vector<std::string> const texts = Warnings();
        return std::find(texts.begin(), texts.end(), DebugWarner::Text(code)) != texts.end();
    }
    // A loop instance over the box whose loop gives no geometry (no pattern loop cached).
    static LoopInstancePtr WithoutGeometry(const LoopInstancePtr& like, const Rect2D& box)
    {
        auto broken = boost::make_shared<LoopInstance>(like->GetPartInstance());
        broken->SetLoopID(like->GetLoopID());
        auto cache = boost::make_shared<LoopInstanceCache>(*like->GetCacheData());
        cache->SetPatLoop(IPatternLoopPtr());
        cache->SetOuterRect(box);
        broken->SetCacheData(cache);
        return broken;
    }

    SequenceSheet m_sheet;
};

} // namespace

TEST_F(ChainLinks, CorridorsTakeTheGrownBoxesAndLeaveOutTheMovingParts)
{
    Rect(0, 0, 40, 30);     // 0
    Rect(100, 0, 40, 30);   // 1
    Rect(50, 100, 20, 20);  // 2: above the corridors
    Rect(45, 5, 10, 10);    // 3: between 0 and 1
    LoopInstanceListPtr const all = Outers();
    auto ids = [](const LoopInstanceListPtr& list) {
        std::vector<int64_t> out;
        for (const LoopInstancePtr& l : *list)
            out.push_back(l->GetPartInstanceID());
        return out;
    };
    ChainCutParam near, wide, wideAlong;
    wide.SetAvoidDis(40);
    wideAlong.SetAvoidDis(40);
    wideAlong.IsCutAlongContour(true);
    struct Case {
        const char* name;
        LoopInstanceListPtr got;
        std::vector<int64_t> expected;
    } const cases[] = {
        {"two loops", Probe::InRange4(Outer(0).get(), Outer(1).get(), all.get(), &near), {4}},
        {"two loops, wide", Probe::InRange4(Outer(0).get(), Outer(1).get(), all.get(), &wide), {3, 4}},
        // The avoid distance widens the corridor also when links run along the contours.
        {"two loops, wide along", Probe::InRange4(Outer(0).get(), Outer(1).get(), all.get(), &wideAlong), {3, 4}},
        {"point and loop", Probe::InRange3(Point2D(0, 50), Outer(1).get(), all.get(), &near), {1, 4}},
        {"point and loop, far point", Probe::InRange3(Point2D(0, 110), Outer(1).get(), all.get(), &near), {1, 3, 4}},
        {"two points", Probe::InRange5(Point2D(140, 30), Point2D(0, 0), all.get(), &near), {1, 2, 4}},
        {"two points, none near", Probe::InRange5(Point2D(500, 300), Point2D(600, 400), all.get(), &near), {}},
        {"two points, no candidates", Probe::InRange5(Point2D(0, 0), Point2D(140, 30), nullptr, &near), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(c.got), c.expected) << c.name;

    // From a prepared map: only the entries it holds with a loop, and the map is not changed.
    GeomLoopMap prepared{{1, SquareLoop(0, 0, 40, 30)}, {4, boost::shared_ptr<GeomLoop>()}, {3, SquareLoop(0, 0, 1, 1)}};
    GeomLoopMap const picked = Probe::GeomsInRange1(Outer(0).get(), Outer(1).get(), all.get(), prepared, &wide);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.begin()->first, 3);
    EXPECT_EQ(prepared.size(), 3u);
    GeomLoopMap const fromPoint = Probe::GeomsInRange2(Point2D(0, 50), Outer(1).get(), all.get(), prepared, &near);
    ASSERT_EQ(fromPoint.size(), 1u);
    EXPECT_EQ(fromPoint.begin()->first, 1);
    EXPECT_EQ(prepared.size(), 3u);
}

TEST_F(ChainLinks, CrossingsAlongALineAreOrderedAndPaired)
{
    // Two squares sharing a side: the shared crossing keeps the key order.
    GeomLoopMap const squares{{3, SquareLoop(0, 0, 10, 10)}, {5, SquareLoop(10, 0, 20, 10)}, {7, boost::shared_ptr<GeomLoop>()}};
    CrossPtList_withGeomLoopPtr const along = Probe::CrossPts(Line2D(Point2D(25, 5), Point2D(-5, 5)), squares);
    std::vector<std::pair<int64_t, double>> got;
    for (const CrossPt_withGeomLoopPtr& c : *along)
        got.emplace_back(c->GetGeomLoopID(), c->GetCrossPt().X());
    EXPECT_EQ(got, (std::vector<std::pair<int64_t, double>>{{5, 20}, {3, 10}, {5, 10}, {3, 0}}));

    using Records = std::vector<std::tuple<int64_t, double, double>>;
    auto flat = [](std::vector<PassedGeomLoopInfo> const& records) {
        Records out;
        for (const auto& [key, in, out_] : records)
            out.emplace_back(key, in.X(), out_.X());
        return out;
    };
    Point2D const F(0, 0), T(100, 0);
    boost::shared_ptr<GeomLoop> const endZone = SquareLoop(50, -5, 60, 5);
    boost::shared_ptr<GeomLoop> const aroundT = SquareLoop(95, -5, 105, 5);
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, double>> crossings;
        const GeomLoop* end;
        Records expected;
    } const cases[] = {
        {"interleaved A B A B: around A only", {{1, 10}, {2, 20}, {1, 30}, {2, 40}}, nullptr, {{1, 10, 30}}},
        {"three of one loop: first to last", {{1, 10}, {1, 20}, {1, 30}, {2, 35}, {2, 45}}, nullptr, {{1, 10, 30}, {2, 35, 45}}},
        {"a crossing at the start is ignored", {{1, 0.00005}, {1, 10}, {1, 20}}, nullptr, {{1, 10, 20}}},
        {"unpaired and off the segment", {{1, -10}, {1, 10}, {3, 15}, {1, 20}, {1, 110}}, nullptr, {{1, 10, 20}}},
        {"the end at T stays in", {{1, 10}, {1, 100}}, nullptr, {{1, 10, 100}}},
        {"stop at the entry into the end zone", {{1, 10}, {1, 30}, {2, 40}, {2, 70}}, endZone.get(), {{1, 10, 30}}},
        {"an end zone crossed once does not stop", {{1, 10}, {1, 30}, {2, 40}, {2, 70}}, aroundT.get(),
         {{1, 10, 30}, {2, 40, 70}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flat(Probe::Passed(Crossings(c.crossings), F, T, c.end)), c.expected) << c.name;
    // Without an end zone the whole segment counts.
    EXPECT_EQ(flat(Probe::Passed2(Crossings({{1, 10}, {1, 30}, {2, 40}, {2, 70}}), F, T)),
              (Records{{1, 10, 30}, {2, 40, 70}}));
}

TEST_F(ChainLinks, StartAndEndDetoursOnHandMadeZones)
{
    // The U open to the top; the start point in its gap, nearer to the right arm.
    boost::shared_ptr<GeomLoop> const U = Polyline({Point2D(0, 0), Point2D(100, 0), Point2D(100, 100), Point2D(70, 100),
                                                    Point2D(70, 30), Point2D(30, 30), Point2D(30, 100), Point2D(0, 100)});
    Point2D out;
    // Crossed twice ahead: first back to the right arm (behind the start), then the shorter
    // way round to the crossing nearest to the target.
    Path const behind = Probe::CutStart(U.get(), Point2D(55, 60), Point2D(-50, 60), out);
    ExpectVertices(behind,
                   {Point2D(55, 60), Point2D(70, 60), Point2D(70, 30), Point2D(30, 30), Point2D(30, 100), Point2D(0, 100),
                    Point2D(0, 60)},
                   "behind");
    EXPECT_EQ(out, Point2D(0, 60));
    // Crossed once: no path and the point stays.
    out = Point2D(-1, -1);
    EXPECT_TRUE(Probe::CutStart(SquareLoop(0, 0, 10, 10).get(), Point2D(5, 5), Point2D(50, 5), out)->empty());
    EXPECT_EQ(out, Point2D(5, 5));
    out = Point2D(-1, -1);
    EXPECT_TRUE(Probe::CutStart(nullptr, Point2D(5, 5), Point2D(50, 5), out)->empty());
    EXPECT_EQ(out, Point2D(5, 5));

    boost::shared_ptr<GeomLoop> const box = SquareLoop(0, 0, 10, 10);
    struct Case {
        const char* name;
        const GeomLoop* zone;
        Point2D current, target;
        std::vector<Point2D> expected;
    } const ends[] = {
        {"crossed once: the line to the target", box.get(), Point2D(-10, 5), Point2D(5, 5), {Point2D(-10, 5), Point2D(5, 5)}},
        // Two equal ways: the one along the loop's direction (down the left side).
        {"crossed twice: round to the last crossing", box.get(), Point2D(-10, 5), Point2D(20, 5),
         {Point2D(-10, 5), Point2D(0, 5), Point2D(0, 0), Point2D(10, 0), Point2D(10, 5)}},
        {"the shorter way", box.get(), Point2D(-10, 8), Point2D(20, 8),
         {Point2D(-10, 8), Point2D(0, 8), Point2D(0, 10), Point2D(10, 10), Point2D(10, 8)}},
        {"no zone", nullptr, Point2D(-10, 5), Point2D(20, 5), {Point2D(-10, 5), Point2D(20, 5)}},
        {"at the target", box.get(), Point2D(20, 5), Point2D(20, 5), {}},
    };
    for (const Case& c : ends)
        ExpectVertices(Probe::CutEnd(c.zone, Point2D(), c.target, c.current), c.expected, c.name);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ChainLinks, AZoneThatDoesNotCutInTwoWarnsAndIsCrossedStraight)
{
    // An open chain: the cut at its free end (10, 10) gives no pieces.
    boost::shared_ptr<GeomLoop> const open = Polyline({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)}, false);
    Point2D out;
    Path const start = Probe::CutStart(open.get(), Point2D(20, 20), Point2D(-5, -5), out);
    ExpectVertices(start, {Point2D(20, 20), Point2D(10, 10), Point2D(0, 0)}, "start");
    EXPECT_EQ(out, Point2D(0, 0));
    EXPECT_TRUE(Warned("654320"));

    m_sheet.Sink().Clear();
    Path const end = Probe::CutEnd(open.get(), Point2D(), Point2D(-5, -5), Point2D(20, 20));
    ExpectVertices(end, {Point2D(20, 20), Point2D(10, 10), Point2D(0, 0)}, "end");
    // The text byte for byte.
    std::string const text =
        "ChainCutSequenceManager::CutEndGeomLoop: CutGeomLoop_at_startEndPt did not cut the loop in two.";
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], DebugWarner::Text(text));

    // Around a passed loop: the same straight fallback, without a warning.
    m_sheet.Sink().Clear();
    Point2D current(20, 20);
    Path const passed = Probe::CutPassed2({{1, open}}, Point2D(20, 20), Point2D(-5, -5), current);
    ExpectVertices(passed, {Point2D(20, 20), Point2D(10, 10), Point2D(0, 0)}, "passed");
    EXPECT_EQ(current, Point2D(0, 0));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ChainLinks, OnePartInTheWayIsGoneAroundTheShorterWay)
{
    // From (60, 120) and from the un-pierce point (20, 100) of part 0 the straight link to the
    // pierce point (220, 200) of part 2 enters part 1 on its left side at (100, 140) and
    // leaves it on its right side at (140, 160).
    struct Case {
        const char* name;
        double obstacleY;
        double aroundY;
    } const cases[] = {
        {"below is shorter", 135, 135},
        {"equal: along the loop's direction", 130, 130},
        {"above is shorter", 125, 165},
    };
    for (const Case& c : cases) {
        SequenceSheet sheet;
        sheet.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(0, 100));
        sheet.Layout().Place(SheetFixture::RectanglePart(40, 40, NoLeads()), Point2D(100, c.obstacleY));
        sheet.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(200, 200));
        LoopInstanceListPtr const all = LoopInstManager::GetOuterLoopInsts(sheet.Instances());
        CutSequenceGenerationRulePtr const rule = Rule(0);
        std::vector<Point2D> const around = {Point2D(100, 140), Point2D(100, c.aroundY), Point2D(140, c.aroundY),
                                             Point2D(140, 160), Point2D(220, 200)};

        Path const fromPoint = ChainCutSequenceManager::Calc_avoidPath_1(Point2D(60, 120), all->at(2).get(), all.get(),
                                                                         sheet.Instances().get(), rule.get());
        std::vector<Point2D> expected = {Point2D(60, 120)};
        expected.insert(expected.end(), around.begin(), around.end());
        ExpectVertices(fromPoint, expected, std::string(c.name) + ", from a point");

        // Between loops: first along part 0 from the un-pierce point to where the link leaves it.
        Path const between = ChainCutSequenceManager::Calc_avoidPath_2(all->at(0).get(), all->at(2).get(), all.get(),
                                                                       sheet.Instances().get(), rule.get());
        expected = {Point2D(20, 100), Point2D(40, 100), Point2D(40, 110)};
        expected.insert(expected.end(), around.begin(), around.end());
        ExpectVertices(between, expected, std::string(c.name) + ", between loops");
        EXPECT_TRUE(sheet.Sink().Messages().empty()) << c.name;
    }
}

TEST_F(ChainLinks, TheAvoidDistanceGrowsTheZonesUnlessTheyOverlap)
{
    Rect(0, 100, 40, 30);   // 0
    Rect(100, 135, 40, 40); // 1: in the way
    Rect(200, 200, 40, 30); // 2
    LoopInstanceListPtr const all = Outers();
    auto link = [&](const CutSequenceGenerationRulePtr& rule) {
        return ChainCutSequenceManager::Calc_avoidPath_1(Point2D(60, 120), Outer(2).get(), all.get(),
                                                         m_sheet.Instances().get(), rule.get());
    };
    Path const plain = link(Rule(0));
    ASSERT_EQ(plain->size(), 5u);
    // Avoid mode off: along the contour, or an avoid distance of 1e-4 or less.
    for (const CutSequenceGenerationRulePtr& off : {Rule(2, true), Rule(1e-4), Rule(0)})
        ExpectVertices(link(off), Vertices(plain), "avoid mode off");

    Path const grown = link(Rule(2));
    EXPECT_TRUE(Connected(grown));
    EXPECT_TRUE(ClearOf(grown, Rect2D(100, 140, 135, 175), 2.0));
    EXPECT_EQ(grown->front()->GetStartPoint(), Point2D(60, 120));
    EXPECT_LT(grown->back()->GetEndPoint().DistanceTo(Point2D(220, 200)), 1e-6);
    EXPECT_GT(grown->GetTotalLength(), plain->GetTotalLength());

    // Part 3 three units above part 1: their grown zones overlap, so the link into part 3
    // falls back to the plain contours.
    Rect(120, 178, 40, 30); // 3
    LoopInstanceListPtr const more = Outers();
    auto into3 = [&](const CutSequenceGenerationRulePtr& rule) {
        return ChainCutSequenceManager::Calc_avoidPath_1(Point2D(60, 120), Outer(3).get(), more.get(),
                                                         m_sheet.Instances().get(), rule.get());
    };
    Path const plain3 = into3(Rule(0));
    ASSERT_GE(plain3->size(), 3u);
    ExpectVertices(into3(Rule(2)), Vertices(plain3), "fallback");
    ExpectVertices(into3(Rule(1.6)), Vertices(plain3), "still overlapping at 1.6");
    Rect2D const obstacle(100, 140, 135, 175);
    EXPECT_FALSE(ClearOf(plain3, obstacle, 0.5));
    EXPECT_TRUE(ClearOf(into3(Rule(0.5)), obstacle, 0.5)) << "zones apart at 0.5";
}

TEST_F(ChainLinks, StartZoneCrossedOnceAndSoftwareOffsetPoints)
{
    Rect(0, 100, 40, 30); // 0
    // 1: below to the right, its lead-in inside: the link leaves part 0 at once and enters
    // part 1 once on its way to the pierce point.
    m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(200, 0));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const all = Outers();
    Point2D const T = LoopInstManager::GetPiercePt(Outer(1).get());
    ASSERT_TRUE(LoopInstManager::Point_is_insidePartInst(T, all.get()));
    Path const once = ChainCutSequenceManager::Calc_avoidPath_2(Outer(0).get(), Outer(1).get(), all.get(),
                                                                m_sheet.Instances().get(), Rule(0).get());
    ExpectVertices(once, {Point2D(20, 100), T}, "crossed once");

    // With software offset the points come from the instances of the same ids in the given
    // list: here a layout with both parts moved up by 10.
    SequenceSheet offset;
    offset.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(0, 110));
    offset.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(200, 10));
    CutSequenceGenerationRulePtr const rule = Rule(0, false, true);
    Path const moved = ChainCutSequenceManager::Calc_avoidPath_2(Outer(0).get(), Outer(1).get(), all.get(),
                                                                 offset.Instances().get(), rule.get());
    ASSERT_FALSE(moved->empty());
    EXPECT_EQ(moved->front()->GetStartPoint(), Point2D(20, 110));
    EXPECT_TRUE(Connected(moved));
    Path const intoMoved = ChainCutSequenceManager::Calc_avoidPath_1(Point2D(500, 400), Outer(1).get(), all.get(),
                                                                     offset.Instances().get(), rule.get());
    ExpectVertices(intoMoved, {Point2D(500, 400), Point2D(220, 10)}, "pierce point of the moved instance");
    // An id the list lacks: the loop's own points.
    auto none = boost::make_shared<PartInstanceList>();
    ExpectVertices(ChainCutSequenceManager::Calc_avoidPath_1(Point2D(500, 400), Outer(1).get(), all.get(), none.get(),
                                                             rule.get()),
                   {Point2D(500, 400), T}, "own pierce point");
}

TEST_F(ChainLinks, PointToPointLinksEndAtTheLastExit)
{
    Rect(100, 100, 40, 40); // 0
    LoopInstanceListPtr const all = Outers();
    CutSequenceGenerationRulePtr const rule = Rule(0);
    auto link = [&](const Point2D& p, const Point2D& q) {
        return ChainCutSequenceManager::Calc_avoidPath_3(p, q, all.get(), m_sheet.Instances().get(), rule.get());
    };
    // Across the part: round it, ending where the link leaves it.
    ExpectVertices(link(Point2D(50, 110), Point2D(200, 110)),
                   {Point2D(50, 110), Point2D(100, 110), Point2D(100, 100), Point2D(140, 100), Point2D(140, 110)},
                   "across");
    EXPECT_TRUE(link(Point2D(50, 300), Point2D(200, 300))->empty()) << "nothing in the corridor";
    EXPECT_TRUE(link(Point2D(50, 150), Point2D(200, 145))->empty()) << "in the corridor, not passed";
    EXPECT_TRUE(link(Point2D(120, 120), Point2D(200, 110))->empty()) << "from inside the part";
    EXPECT_TRUE(ChainCutSequenceManager::Calc_avoidPath_1(Point2D(120, 120), Outer(0).get(), all.get(),
                                                          m_sheet.Instances().get(), rule.get())
                    ->empty());
}

TEST_F(ChainLinks, OfTwoLoopsOfOneInstanceTheLaterIsGoneAround)
{
    // The plate of the fixture: the boundary (300..500, 100..200), the rectangular hole and,
    // last, the round hole about (470, 150).
    m_sheet.Layout().Place(SheetPart::P, Point2D(300, 100));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(m_sheet.Instance(0));
    ASSERT_EQ(loops->size(), 3u);
    auto boundaryOnly = boost::make_shared<LoopInstanceList>();
    boundaryOnly->push_back(loops->at(0));
    auto link = [&](const LoopInstanceListPtr& candidates) {
        return ChainCutSequenceManager::Calc_avoidPath_3(Point2D(250, 150), Point2D(600, 150), candidates.get(),
                                                         m_sheet.Instances().get(), Rule(0).get());
    };
    Path const around = link(boundaryOnly);
    ASSERT_FALSE(around->empty());
    EXPECT_LT(around->back()->GetEndPoint().DistanceTo(Point2D(500, 150)), 1e-6);
    Path const hole = link(loops);
    ASSERT_FALSE(hole->empty());
    EXPECT_LT(hole->front()->GetEndPoint().DistanceTo(Point2D(460, 150)), 1e-6);
    EXPECT_LT(hole->back()->GetEndPoint().DistanceTo(Point2D(480, 150)), 1e-6);
    EXPECT_TRUE(Connected(hole));
}

TEST_F(ChainLinks, AnInstanceWithoutGeometryIsNeitherGoneAroundNorACrash)
{
    Rect(0, 100, 40, 30);   // 0
    Rect(200, 200, 40, 30); // 1
    Rect(800, 400, 10, 10); // 2
    LoopInstanceListPtr const all = Outers();
    // A loop of part 2 in the way whose contour and offsets give nothing.
    LoopInstancePtr const broken = WithoutGeometry(Outer(2), Rect2D(100, 140, 135, 175));
    auto withBroken = boost::make_shared<LoopInstanceList>(*all);
    withBroken->push_back(broken);
    for (double avoid : {0.0, 2.0}) {
        for (bool offset : {false, true}) {
            CutSequenceGenerationRulePtr const rule = Rule(avoid, false, offset);
            Path const a = ChainCutSequenceManager::Calc_avoidPath_1(Point2D(60, 120), Outer(1).get(), withBroken.get(),
                                                                     m_sheet.Instances().get(), rule.get());
            EXPECT_TRUE(Connected(a));
            EXPECT_FALSE(a->empty());
            Path const b = ChainCutSequenceManager::Calc_avoidPath_3(Point2D(60, 120), Point2D(300, 240), withBroken.get(),
                                                                     m_sheet.Instances().get(), rule.get());
            EXPECT_TRUE(Connected(b));
            // As start and end loop: no start or end detour.
            Path const c = ChainCutSequenceManager::Calc_avoidPath_2(broken.get(), Outer(1).get(), withBroken.get(),
                                                                     m_sheet.Instances().get(), rule.get());
            EXPECT_TRUE(Connected(c));
            Path const d = ChainCutSequenceManager::Calc_avoidPath_2(Outer(0).get(), broken.get(), withBroken.get(),
                                                                     m_sheet.Instances().get(), rule.get());
            EXPECT_TRUE(Connected(d));
        }
    }
    // The straight link passes the broken loop's box untouched.
    Path const straight = ChainCutSequenceManager::Calc_avoidPath_1(Point2D(60, 120), Outer(1).get(), withBroken.get(),
                                                                    m_sheet.Instances().get(), Rule(0).get());
    ExpectVertices(straight, {Point2D(60, 120), Point2D(220, 200)}, "straight");
}

TEST_F(ChainLinks, TheReadersRebuildAStoredLink)
{
    Rect(0, 100, 40, 30);   // 0
    Rect(100, 135, 40, 40); // 1
    Rect(200, 200, 40, 30); // 2
    LoopInstanceListPtr const all = Outers();
    Path const link = ChainCutSequenceManager::Calc_avoidPath_2(Outer(0).get(), Outer(2).get(), all.get(),
                                                                m_sheet.Instances().get(), Rule(0).get());
    auto first = boost::make_shared<ChainLoopNode>(Outer(0));
    auto last = boost::make_shared<ChainLoopNode>(Outer(2));
    auto nodes = boost::make_shared<ChainNodeList>();
    nodes->push_back(first);
    ChainNodeListPtr const between = ChainCutSequenceManager::CutPath_2_ChainNodes(link, true);
    nodes->insert(nodes->end(), between->begin(), between->end());
    nodes->push_back(last);
    ChainCutSequence const chain(nodes);
    Path const read = Probe::LinkBetween(first.get(), last.get(), &chain);
    EXPECT_TRUE(Connected(read));
    // The same vertices, and the closing line to the pierce point (here of no length).
    std::vector<Point2D> expected = Vertices(link);
    expected.push_back(LoopInstManager::GetPiercePt(Outer(2).get()));
    ExpectVertices(read, expected, "read back");
    EXPECT_TRUE(Probe::LinkBetween(last.get(), first.get(), &chain)->empty());
    auto stranger = boost::make_shared<ChainLoopNode>(Outer(1));
    EXPECT_TRUE(Probe::LinkBetween(first.get(), stranger.get(), &chain)->empty());
    EXPECT_TRUE(Probe::FirstLink(Point2D(), stranger.get(), &chain)->empty());

    // Arcs are rebuilt from their centre, radius, start angle and sweep; adjacent loop nodes
    // give one line, also with the loop cut with software offset elsewhere.
    Arc2D const arc(Point2D(60, 60), 10, 0.0, M_PI / 2);
    auto arcChain = boost::make_shared<ChainNodeList>(std::initializer_list<IChainNodePtr>{
        boost::make_shared<ChainPtNode>(Point2D(50, 50)), boost::make_shared<ChainArcNode>(arc), first, last});
    ChainCutSequence const second(arcChain);
    Path const lead = Probe::FirstLink(Point2D(0, 0), first.get(), &second);
    ASSERT_EQ(lead->size(), 4u);
    EXPECT_EQ((*lead)[2]->GetType(), ARC_2D);
    EXPECT_LT((*lead)[2]->GetStartPoint().DistanceTo(Point2D(70, 60)), 1e-9);
    EXPECT_LT((*lead)[2]->GetEndPoint().DistanceTo(Point2D(60, 70)), 1e-9);
    EXPECT_EQ((*lead)[3]->GetEndPoint(), LoopInstManager::GetPiercePt(Outer(0).get()));
    EXPECT_TRUE(Connected(lead));
    Path const adjacent = Probe::LinkBetween(first.get(), last.get(), &second);
    ExpectVertices(adjacent, {LoopInstManager::GetUnPiercePt(Outer(0).get(), 1), LoopInstManager::GetPiercePt(Outer(2).get())},
                   "adjacent");
}

// The first part (other than the two given) whose inside, 0.01 within its box, the path meets
// (Boost.Geometry on the path sampled along its elements); -1 for none.
int64_t CrossedPart(const Path& path, const LoopInstanceList& parts, int64_t except1, int64_t except2)
{
    namespace bg = boost::geometry;
    using BgPoint = bg::model::d2::point_xy<double>;
    bg::model::linestring<BgPoint> line;
    for (size_t i = 0; path && i < path->size(); ++i)
        for (int k = (i == 0 ? 0 : 1); k <= 16; ++k) {
            Point2D const p = (*path)[i]->GetPointByPercent(k / 16.0);
            line.emplace_back(p.X(), p.Y());
        }
    if (line.size() < 2)
        return -1;
    for (const LoopInstancePtr& part : parts) {
        int64_t const id = part->GetPartInstanceID();
        Rect2D const r = part->GetCacheData()->GetOuterRect();
        bg::model::box<BgPoint> const inside(BgPoint(r.GetXMin() + 0.01, r.GetYMin() + 0.01),
                                            BgPoint(r.GetXMax() - 0.01, r.GetYMax() - 0.01));
        if (id != except1 && id != except2 && bg::intersects(line, inside))
            return id;
    }
    return -1;
}

TEST_F(ChainLinks, EveryLinkIsConnectedAndKeepsOutOfOtherParts)
{
    // Seeded rows of rectangles of random sizes in random cells; links between random pairs,
    // from random points and to random points, over the avoid distances and offset modes. A
    // line meets a rectangle in one stretch, so every crossing pairs up and no link may pass
    // through a part other than its own two.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SequenceSheet sheet(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> size(10, 60), shift(0, 20), coord(0, 1000);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 6; ++col) {
                CutSetup setup;
                setup.leadIn = setup.leadOut = (rng() % 2) == 0;
                sheet.Layout().Place(SheetFixture::RectanglePart(size(rng), size(rng), setup),
                                     Point2D(col * 110 + shift(rng), row * 110 + shift(rng)));
            }
        LoopInstanceListPtr const all = LoopInstManager::GetOuterLoopInsts(sheet.Instances());
        std::uniform_int_distribution<size_t> pick(0, all->size() - 1);
        for (int k = 0; k < 8; ++k) {
            CutSequenceGenerationRulePtr const rule = Rule(k % 2 ? 1.5 : 0.0, false, k % 4 == 3);
            const LoopInstance* const a = all->at(pick(rng)).get();
            const LoopInstance* const b = all->at(pick(rng)).get();
            Point2D const p(coord(rng) * 0.7, coord(rng) * 0.35);
            Path const paths[] = {
                ChainCutSequenceManager::Calc_avoidPath_2(a, b, all.get(), sheet.Instances().get(), rule.get()),
                ChainCutSequenceManager::Calc_avoidPath_1(p, b, all.get(), sheet.Instances().get(), rule.get()),
                ChainCutSequenceManager::Calc_avoidPath_3(p, Point2D(coord(rng) * 0.7, coord(rng) * 0.35), all.get(),
                                                          sheet.Instances().get(), rule.get()),
            };
            for (const Path& path : paths)
                EXPECT_TRUE(Connected(path)) << "seed " << seed << " link " << k;
            int64_t const ia = a->GetPartInstanceID(), ib = b->GetPartInstanceID();
            EXPECT_EQ(CrossedPart(paths[0], *all, ia, ib), -1) << "seed " << seed << " link " << k;
            EXPECT_EQ(CrossedPart(paths[1], *all, ib, ib), -1) << "seed " << seed << " link " << k;
            EXPECT_EQ(CrossedPart(paths[2], *all, -1, -1), -1) << "seed " << seed << " link " << k;
            if (a != b && !paths[0]->empty()) {
                EXPECT_LT(paths[0]->front()->GetStartPoint().DistanceTo(LoopInstManager::GetUnPiercePt(a, 1)), 1e-4);
            }
        }
    }
}
