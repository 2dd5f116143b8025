// Chain generation: paths into chain nodes, the chain of one, three and five rectangles with
// its links, software offset points found by id, the part-order optimisation per global cut
// direction, the cut-direction flip against the approach, the cut-off to the nearest border,
// the warnings of the steps, and the validity of a chain whose directions end mixed.
#include "cutsequence/tests/support/ChainCutSequenceManagerProbe.h"
#include "cutsequence/tests/support/ChainPathChecks.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "cutfeature/PatternLoopStartCutPtProcessor.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;
using Probe = ChainCutSequenceManagerProbe;
using Path = boost::shared_ptr<LineArc2DList>;

namespace {

// "P(x,y)" per point node, "A" per arc node, "L<part instance id>" per loop node.
std::string Describe(const ChainNodeList& nodes)
{
    std::ostringstream out;
    for (const IChainNodePtr& node : nodes) {
        if (!out.str().empty())
            out << ' ';
        if (const auto pt = boost::dynamic_pointer_cast<ChainPtNode>(node))
            out << "P(" << std::round(pt->GetPt().X() * 1000) / 1000 << ',' << std::round(pt->GetPt().Y() * 1000) / 1000
                << ')';
        else if (boost::dynamic_pointer_cast<ChainArcNode>(node))
            out << 'A';
        else if (const auto loop = boost::dynamic_pointer_cast<ChainLoopNode>(node))
            out << 'L' << loop->GetLoopInst()->GetPartInstanceID();
    }
    return out.str();
}

std::vector<int64_t> LoopOrder(const ChainCutSequence& chain)
{
    std::vector<int64_t> ids;
    LoopInstanceListPtr const loops = chain.GetLoopInstList();
    for (const LoopInstancePtr& loopInst : *loops)
        ids.push_back(loopInst->GetPartInstanceID());
    return ids;
}

// The y of the cutting direction at the loop's start-cut point, on the sheet.
double vy(const LoopInstancePtr& loopInst)
{
    Vector2D v = PatternLoopStartCutPtProcessor::CalcStartCutVect(loopInst->CachedStartCut().get());
    v *= loopInst->GetTransformMat();
    return v.Y();
}

class ChainGeneration : public ::testing::Test {
protected:
    // A w x h rectangle with its lower-left box corner at (x, y), turned about it by angle, cut
    // from the middle of its first side without leads.
    void Rect(double x, double y, double w = 40, double h = 30, double angle = 0.0)
    {
        m_sheet.Layout().Place(SheetFixture::RectanglePart(w, h, NoLeads()), Point2D(x, y), angle);
        m_sheet.RebuildInstances();
    }
    LoopInstancePtr Outer(size_t index) { return m_all->at(index); }
    void Collect() { m_all = LoopInstManager::GetOuterLoopInsts(m_sheet.Instances()); }
    LoopInstanceListPtr Chain(std::vector<size_t> const& indices)
    {
        auto list = boost::make_shared<LoopInstanceList>();
        for (size_t i : indices)
            list->push_back(Outer(i));
        return list;
    }
    static CutSequenceGenerationRulePtr Rule(double avoid = 0.0)
    {
        auto rule = boost::make_shared<CutSequenceGenerationRule>();
        auto param = boost::make_shared<ChainCutParam>();
        param->SetAvoidDis(avoid);
        rule->SetChainCutParam(param);
        return rule;
    }
    ChainCutSequencePtr Generate(const LoopInstanceListPtr& chainLoops, const CutSequenceGenerationRulePtr& rule,
                                 bool startPath = false, const Point2D& start = Point2D(),
                                 PartInstanceListPtr partInsts = PartInstanceListPtr())
    {
        return ChainCutSequenceManager::GenerateChainCutSeq(partInsts ? partInsts : m_sheet.Instances(), startPath, start,
                                                            m_all.get(), chainLoops.get(),
                                                            PartPmtManager::CalcOutLoopGeom(m_sheet.Instances()),
                                                            rule.get(), SheetFixture::SheetSize().get());
    }
    bool Warned(const std::string& code)
    {
        for (const MessageRequest& m : m_sheet.Sink().Messages())
            if (m.text == DebugWarner::Text(code))
                return true;
        return false;
    }
    // The loop node of the chain for the part instance.
    static ChainLoopNodePtr NodeOf(const ChainCutSequence& chain, int64_t partInstanceID)
    {
        for (const IChainNodePtr& node : *chain.GetChainNodes())
            if (const auto loop = boost::dynamic_pointer_cast<ChainLoopNode>(node);
                loop && loop->GetLoopInst()->GetPartInstanceID() == partInstanceID)
                return loop;
        return ChainLoopNodePtr();
    }
    // Every link of the chain read back, from the start point into the first loop.
    static std::vector<Path> Links(const ChainCutSequence& chain, const Point2D& start)
    {
        std::vector<Path> links;
        ChainLoopNodePtr previous = chain.GetFirst_chainLoopNode();
        links.push_back(Probe::FirstLink(start, previous.get(), &chain));
        for (ChainLoopNodePtr node = chain.GetNext_chainLoopNode(previous.get()); node;
             previous = node, node = chain.GetNext_chainLoopNode(node.get()))
            links.push_back(Probe::LinkBetween(previous.get(), node.get(), &chain));
        return links;
    }

    SequenceSheet m_sheet;
    LoopInstanceListPtr m_all;
};

} // namespace

TEST(ChainNodesOfAPath, LinesAndArcsBecomePointAndArcNodes)
{
    auto line = [](double x0, double y0, double x1, double y1) -> boost::shared_ptr<ILineArc2D> {
        return boost::make_shared<Line2D>(Point2D(x0, y0), Point2D(x1, y1));
    };
    // From (10, 0) round (10, 5) to (10, 10).
    boost::shared_ptr<ILineArc2D> const arc = boost::make_shared<Arc2D>(Point2D(10, 5), 5, -M_PI / 2, M_PI);
    auto path = [](std::vector<boost::shared_ptr<ILineArc2D>> const& elements) {
        return boost::make_shared<LineArc2DList>(elements.begin(), elements.end());
    };
    struct Case {
        const char* name;
        Path path;
        bool skipFirst;
        std::string expected;
    } const cases[] = {
        {"three lines", path({line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1)}), false, "P(0,0) P(1,0) P(1,1) P(0,1)"},
        {"three lines, skip first", path({line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1)}), true,
         "P(1,0) P(1,1) P(0,1)"},
        {"line arc line", path({line(0, 0, 10, 0), arc, line(10, 10, 0, 10)}), false, "P(0,0) A P(0,10)"},
        {"line arc line, skip first", path({line(0, 0, 10, 0), arc, line(10, 10, 0, 10)}), true, "A P(0,10)"},
        {"arc line", path({arc, line(10, 10, 0, 10)}), false, "A P(0,10)"},
        {"one line", path({line(0, 0, 5, 5)}), false, "P(0,0) P(5,5)"},
        {"one line, skip first", path({line(0, 0, 5, 5)}), true, "P(5,5)"},
        {"ends with an arc", path({line(0, 0, 10, 0), arc}), false, "P(0,0) A"},
        {"empty", path({}), false, ""},
        {"none", Path(), true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(*ChainCutSequenceManager::CutPath_2_ChainNodes(c.path, c.skipFirst)), c.expected) << c.name;
    // An arc node holds a copy of the arc.
    ChainNodeListPtr const nodes = ChainCutSequenceManager::CutPath_2_ChainNodes(path({arc}), false);
    EXPECT_EQ(boost::dynamic_pointer_cast<ChainArcNode>(nodes->at(0))->GetArc().GetEndPoint(), arc->GetEndPoint());
}

TEST_F(ChainGeneration, TheLoopNodesAreTheChainLoopsInOrderWithConnectedLinks)
{
    // Five parts on a zigzag; the straight link from part 0 to part 2 passes part 1.
    Rect(0, 100);
    Rect(100, 135, 40, 40);
    Rect(200, 200);
    Rect(320, 60);
    Rect(420, 260);
    Collect();
    Point2D const start(0, 400);
    for (double avoid : {0.0, 2.0}) {
        struct Case {
            std::vector<size_t> loops;
            bool startPath;
        } const cases[] = {{{0}, false}, {{0}, true}, {{0, 2, 4}, false}, {{4, 0, 2}, true}, {{0, 1, 2, 3, 4}, true}};
        for (const Case& c : cases) {
            ChainCutSequencePtr const chain = Generate(Chain(c.loops), Rule(avoid), c.startPath, start);
            ASSERT_TRUE(chain);
            std::vector<int64_t> expected;
            for (size_t i : c.loops)
                expected.push_back(static_cast<int64_t>(i) + 1);
            EXPECT_EQ(LoopOrder(*chain), expected);
            // The loop nodes hold the given loop instances themselves.
            EXPECT_EQ(chain->GetFstLoopInst(), Outer(c.loops.front()));
            EXPECT_TRUE(chain->GetResetPtList()->empty());
            IChainNodePtr const first = chain->GetChainNodes()->front();
            if (c.startPath) {
                // The lead from the start point begins with a line: a point node at the start.
                auto const pt = boost::dynamic_pointer_cast<ChainPtNode>(first);
                ASSERT_TRUE(pt);
                EXPECT_EQ(pt->GetPt(), start);
            } else {
                EXPECT_EQ(first->GetChainNodeType(), CHAIN_LOOP_NODE);
            }
            for (const Path& link : Links(*chain, start))
                EXPECT_TRUE(Connected(link));
        }
    }
    // Plain contours: the link from part 0 to part 2 is the public link, around part 1.
    ChainCutSequencePtr const chain = Generate(Chain({0, 2}), Rule());
    EXPECT_EQ(Describe(*chain->GetChainNodes()),
              "L1 P(40,100) P(40,110) P(100,140) P(100,135) P(140,135) P(140,160) P(220,200) L3");
    Path const link = ChainCutSequenceManager::Calc_avoidPath_2(Outer(0).get(), Outer(2).get(), m_all.get(),
                                                                m_sheet.Instances().get(), Rule().get());
    EXPECT_EQ(Describe(*chain->GetChainNodes()),
              "L1 " + Describe(*ChainCutSequenceManager::CutPath_2_ChainNodes(link, true)) + " L3");
    // Empty entries are passed over; no chain loops: no chain.
    LoopInstanceListPtr const withEmpty = Chain({0, 2});
    withEmpty->insert(withEmpty->begin() + 1, LoopInstancePtr());
    EXPECT_EQ(Describe(*Generate(withEmpty, Rule())->GetChainNodes()), Describe(*chain->GetChainNodes()));
    EXPECT_FALSE(Generate(boost::make_shared<LoopInstanceList>(), Rule()));
    auto onlyEmpty = boost::make_shared<LoopInstanceList>();
    onlyEmpty->push_back(LoopInstancePtr());
    EXPECT_FALSE(Generate(onlyEmpty, Rule()));
    EXPECT_FALSE(ChainCutSequenceManager::GenerateChainCutSeq(m_sheet.Instances(), true, start, m_all.get(), nullptr, {},
                                                              Rule().get(), nullptr));
}

TEST_F(ChainGeneration, WithSoftwareOffsetThePointsComeFromTheInstancesOfTheSameIds)
{
    Rect(0, 100);
    Rect(200, 100);
    Collect();
    // The offset copies stand 10 higher.
    SequenceSheet offset;
    offset.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(0, 110));
    offset.Layout().Place(SheetFixture::RectanglePart(40, 30, NoLeads()), Point2D(200, 110));
    CutSequenceGenerationRulePtr const rule = Rule();
    rule->IsSoftwareOffset(1);
    ChainCutSequencePtr const chain = Generate(Chain({0, 1}), rule, true, Point2D(20, 300), offset.Instances());
    EXPECT_EQ(Describe(*chain->GetChainNodes()), "P(20,300) P(20,110) L1 P(220,110) L2");
    // Without software offset the first link ends at the loop's own pierce point.
    ChainCutSequencePtr const own = Generate(Chain({0, 1}), Rule(), true, Point2D(20, 300), offset.Instances());
    ChainNodeListPtr const nodes = own->GetChainNodes();
    int const first = nodes->GetNodeIndex(own->GetFirst_chainLoopNode().get());
    ASSERT_GE(first, 1);
    EXPECT_EQ(boost::dynamic_pointer_cast<ChainPtNode>(nodes->at(static_cast<size_t>(first) - 1))->GetPt(), Point2D(20, 100));
}

TEST_F(ChainGeneration, AnOutlineWithoutLoopOrGeometryIsLeftOut)
{
    Rect(0, 100);
    Rect(100, 135, 40, 40);
    Rect(200, 200);
    Collect();
    // Part 1 without its outline: the link runs straight through it; an outline of an id that
    // no outer loop has, and one that does not close, change nothing.
    auto outlines = PartPmtManager::CalcOutLoopGeom(m_sheet.Instances());
    outlines.erase(2);
    outlines[99] = outlines[1];
    auto open = boost::make_shared<LineArc2DList>();
    open->push_back(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(1, 1)));
    outlines[3] = open;
    for (double avoid : {0.0, 2.0}) {
        ChainCutSequencePtr const chain = ChainCutSequenceManager::GenerateChainCutSeq(
            m_sheet.Instances(), true, Point2D(0, 400), m_all.get(), Chain({0, 2}).get(), outlines, Rule(avoid).get(),
            nullptr);
        ASSERT_TRUE(chain);
        EXPECT_EQ(LoopOrder(*chain), (std::vector<int64_t>{1, 3}));
        for (const Path& link : Links(*chain, Point2D(0, 400)))
            EXPECT_TRUE(Connected(link));
    }
    ChainCutSequencePtr const plain = ChainCutSequenceManager::GenerateChainCutSeq(
        m_sheet.Instances(), false, Point2D(), m_all.get(), Chain({0, 2}).get(), outlines, Rule().get(), nullptr);
    EXPECT_EQ(Describe(*plain->GetChainNodes()), "L1 P(40,100) P(40,110) P(220,200) L3");
}

TEST_F(ChainGeneration, CutOffEndsOnTheNearestBorder)
{
    Collect();
    CutSequenceGenerationRulePtr const rule = Rule();
    struct Case {
        const char* name;
        Point2D last;
        std::string expected;
    } const cases[] = {
        {"nearer the bottom", Point2D(500, 100), "P(500,0)"},
        {"nearer the top", Point2D(500, 450), "P(500,500)"},
        {"nearer the left", Point2D(30, 200), "P(0,200)"},
        {"nearer the right", Point2D(990, 200), "P(1000,200)"},
        {"up and down tie: up", Point2D(500, 250), "P(500,500)"},
        {"down and left tie: down", Point2D(50, 50), "P(50,0)"},
    };
    for (const Case& c : cases) {
        auto chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>());
        Probe::CutOff(chain, c.last, SheetFixture::SheetSize().get(), m_sheet.Instances(), m_all.get(), rule.get());
        EXPECT_EQ(Describe(*chain->GetChainNodes()), c.expected) << c.name;
    }
    EXPECT_TRUE(m_sheet.Sink().Messages().empty());

    // A ray that misses the border: its code, and no cut-off.
    struct Miss {
        Point2D last;
        const char* code;
    } const misses[] = {{Point2D(500, 600), "546856"}, {Point2D(500, -10), "320145"}};
    for (const Miss& m : misses) {
        m_sheet.Sink().Clear();
        auto chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>());
        Probe::CutOff(chain, m.last, SheetFixture::SheetSize().get(), m_sheet.Instances(), m_all.get(), rule.get());
        EXPECT_TRUE(chain->GetChainNodes()->empty()) << m.code;
        EXPECT_TRUE(Warned(m.code)) << m.code;
    }
}

TEST_F(ChainGeneration, CutOffGoesAroundAPartInTheWay)
{
    Rect(480, 150);          // 0: the last loop, cut from (500, 150)
    Rect(470, 40, 60, 40);   // 1: below it
    Collect();
    CutSequenceGenerationRulePtr const rule = Rule();
    rule->GetChainCutParam()->SetIsCutOffMaterial(true);
    // One loop: the loop node, the way round part 1 and the point on the bottom border.
    ChainCutSequencePtr const chain = Generate(Chain({0}), rule);
    EXPECT_EQ(Describe(*chain->GetChainNodes()), "L1 P(500,150) P(500,80) P(470,80) P(470,40) P(500,40) P(500,0)");
    // Nothing in the way: the single point node.
    ChainCutSequencePtr const free = Generate(Chain({1}), rule);
    EXPECT_EQ(Describe(*free->GetChainNodes()), "L2 P(500,0)");
}

TEST_F(ChainGeneration, PartOrderMovesAPartBehindNextForward)
{
    // Layout A: current lower left, next upper right, the candidate between them; layout B
    // the other way round. Directions: 0 -x, 1 +x, 2 +y, 3 -y.
    struct Case {
        bool layoutB;
        int direction;
        double includeRatio;
        std::vector<int64_t> expected;
    } const cases[] = {
        {false, 1, 0.8, {1, 3, 2}}, {false, 2, 0.8, {1, 3, 2}}, {false, 0, 0.8, {1, 2, 3}}, {false, 3, 0.8, {1, 2, 3}},
        {true, 0, 0.8, {1, 3, 2}},  {true, 3, 0.8, {1, 3, 2}},  {true, 1, 0.8, {1, 2, 3}},  {true, 2, 0.8, {1, 2, 3}},
        {false, 1, 1.0, {1, 2, 3}}, // wholly inside is not more than wholly
    };
    for (const Case& c : cases) {
        SequenceSheet sheet;
        auto part = SheetFixture::RectanglePart(20, 20, NoLeads());
        sheet.Layout().Place(part, c.layoutB ? Point2D(200, 100) : Point2D(0, 0));
        sheet.Layout().Place(part, c.layoutB ? Point2D(0, 0) : Point2D(200, 100));
        sheet.Layout().Place(part, Point2D(100, 40));
        LoopInstanceListPtr const all = LoopInstManager::GetOuterLoopInsts(sheet.Instances());
        auto rule = Rule();
        rule->GetChainCutParam()->SetIncludeRatio(c.includeRatio);
        bool const alongY = c.direction == 0 || c.direction == 1;
        rule->SetPartSeqDir(alongY ? SEQ_POLICY_Y : SEQ_POLICY_X);
        rule->SetStartCorner(c.direction == 0 ? RECT_RIGHT_BOTTOM : c.direction == 3 ? RECT_LEFT_TOP : RECT_LEFT_BOTTOM);
        ASSERT_EQ(static_cast<int>(rule->GetGlobalCutDirection()), c.direction);
        auto nodes = boost::make_shared<ChainNodeList>();
        for (const LoopInstancePtr& loopInst : *all)
            nodes->push_back(boost::make_shared<ChainLoopNode>(loopInst));
        auto chain = boost::make_shared<ChainCutSequence>(nodes);
        Probe::OptimisePartOrder(chain, sheet.Instances(), all.get(), rule.get());
        EXPECT_EQ(LoopOrder(*chain), c.expected) << "layout " << (c.layoutB ? 'B' : 'A') << " direction " << c.direction;
        Point2D const start;
        for (const Path& link : Links(*chain, start))
            EXPECT_TRUE(Connected(link));
        // Below three loop nodes nothing moves.
        auto two = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>(
            std::initializer_list<IChainNodePtr>{nodes->at(0), boost::make_shared<ChainLoopNode>(all->at(2))}));
        size_t const before = two->GetChainNodes()->size();
        Probe::OptimisePartOrder(two, sheet.Instances(), all.get(), rule.get());
        EXPECT_EQ(two->GetChainNodes()->size(), before);
    }
}

TEST_F(ChainGeneration, PartOrderThroughGenerationAndTwoStackedPartsEnd)
{
    Rect(0, 0, 20, 20);
    Rect(200, 100, 20, 20);
    Rect(100, 40, 20, 20);
    // Two parts on the same spot lie each in the other's region: the moves stop.
    Rect(300, 300, 20, 20);
    Rect(300, 300, 20, 20);
    Rect(0, 400, 20, 20);
    Collect();
    auto rule = Rule();
    rule->GetChainCutParam()->SetIsOptimaizePartOrderInChainCutSequence(true);
    ChainCutSequencePtr const chain = Generate(Chain({0, 1, 2}), rule);
    EXPECT_EQ(LoopOrder(*chain), (std::vector<int64_t>{1, 3, 2}));
    for (const Path& link : Links(*chain, Point2D()))
        EXPECT_TRUE(Connected(link));
    ChainCutSequencePtr const stacked = Generate(Chain({5, 3, 4}), rule);
    std::vector<int64_t> order = LoopOrder(*stacked);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], 6);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int64_t>{4, 5, 6}));
}

TEST_F(ChainGeneration, StepsWarnOnNodesThatAreNotWhereTheyShouldBe)
{
    Rect(0, 0);
    Rect(200, 0);
    Rect(400, 0);
    Collect();
    auto nodes = boost::make_shared<ChainNodeList>();
    for (const LoopInstancePtr& loopInst : *m_all)
        nodes->push_back(boost::make_shared<ChainLoopNode>(loopInst));
    auto chain = boost::make_shared<ChainCutSequence>(nodes);
    auto const first = boost::dynamic_pointer_cast<ChainLoopNode>(nodes->at(0));
    auto const stranger = boost::make_shared<ChainLoopNode>(Outer(1));
    // No path between current and a node of another chain.
    EXPECT_FALSE(Probe::MoveNode(first, stranger, chain, m_sheet.Instances(), m_all.get(), Rule().get()));
    EXPECT_TRUE(Warned("645130"));
    // The node to move has no loop node before it.
    m_sheet.Sink().Clear();
    Probe::MoveForward(first, boost::dynamic_pointer_cast<ChainLoopNode>(nodes->at(1)), first, chain, m_sheet.Instances(),
                       m_all.get(), Rule().get());
    EXPECT_TRUE(Warned("210798"));
    EXPECT_EQ(LoopOrder(*chain), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(nodes->size(), 3u);
    // Clearing between two nodes in the wrong order leaves the chain.
    nodes->insert(nodes->begin() + 1, boost::make_shared<ChainPtNode>(Point2D(5, 5)));
    Probe::ClearBetween(boost::dynamic_pointer_cast<ChainLoopNode>(nodes->at(2)).get(), first.get(), chain.get());
    EXPECT_EQ(nodes->size(), 4u);
    Probe::ClearBetween(first.get(), boost::dynamic_pointer_cast<ChainLoopNode>(nodes->at(2)).get(), chain.get());
    EXPECT_EQ(nodes->size(), 3u);
}

TEST_F(ChainGeneration, CutDirectionTurnsLoopsThatRunAwayFromTheApproach)
{
    // The cut starts in the middle of the first side: turned back a quarter it runs up there,
    // turned a quarter down.
    Rect(100, 100, 40, 30, -M_PI / 2); // 0: v.y > 0
    Rect(300, 100, 40, 30, M_PI / 2);  // 1: v.y < 0
    Collect();
    ASSERT_GT(vy(Outer(0)), 0.5);
    ASSERT_LT(vy(Outer(1)), -0.5);
    auto approach = [](double y) {
        auto path = boost::make_shared<LineArc2DList>();
        path->push_back(boost::make_shared<Line2D>(Point2D(0, y - 10), Point2D(10, y + 10)));
        return path;
    };
    struct Case {
        const char* name;
        size_t loop;
        double approachY; // relative to the loop's box centre
        bool reversed;
    } const cases[] = {
        {"above, running up", 0, -50, true},    {"below, running up", 0, 50, false},
        {"level, running up", 0, 0, false},     {"below, running down", 1, 50, true},
        {"above, running down", 1, -50, false},
    };
    for (const Case& c : cases) {
        m_sheet.RebuildInstances();
        Collect();
        LoopInstancePtr const loopInst = Outer(c.loop);
        double const before = vy(loopInst);
        ChainLoopNode const node(loopInst);
        double const centre = loopInst->GetCacheData()->GetOuterRect().GetCenterPt().Y();
        Probe::CheckCutDirection(&node, approach(centre + c.approachY));
        // The start cut of the placement's CAM data itself: a new loop instance shows it.
        LoopInstancePtr const fresh = LoopInstManager::GetOuterLoopInst(loopInst->GetPartInstance());
        EXPECT_NEAR(vy(fresh), c.reversed ? -before : before, 1e-9) << c.name;
        if (c.reversed) // back as it was for the next case
            Probe::CheckCutDirection(&node, approach(centre + (before > 0 ? 50 : -50)));
    }
}

TEST_F(ChainGeneration, MixedDirectionsAfterTheFlipMakeTheChainInvalidWithoutSoftwareOffset)
{
    // Both start running down; the first, approached from above, is turned, and the second,
    // above the link from the first, is not.
    Rect(100, 100, 40, 30, M_PI / 2);
    Rect(150, 300, 40, 30, M_PI / 2);
    Collect();
    auto rule = Rule();
    rule->GetChainCutParam()->SetIsOptimaizeCutDirection(true);
    ASSERT_LT(vy(Outer(0)), -0.5);
    ASSERT_LT(vy(Outer(1)), -0.5);
    ChainCutSequencePtr const chain = Generate(Chain({0, 1}), rule, true, Point2D(500, 450));
    ASSERT_EQ(LoopOrder(*chain), (std::vector<int64_t>{1, 2}));
    EXPECT_GT(vy(Outer(0)), 0.5);
    EXPECT_LT(vy(Outer(1)), -0.5);
    EXPECT_EQ(LoopInstManager::CloseLoopSameDir(chain->GetLoopInstList()), 0);
    EXPECT_EQ(ChainCutSequenceManager::IsChainSeqInvalid(chain, m_sheet.Instances(), rule.get()), 1);
    rule->IsSoftwareOffset(1);
    EXPECT_EQ(ChainCutSequenceManager::IsChainSeqInvalid(chain, m_sheet.Instances(), rule.get()), 0);
}
