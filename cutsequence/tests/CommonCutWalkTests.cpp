// The edge walk of the common-cut cutter: which edges one sequence cuts, the over-cut stubs it
// records in the neighbours' edges, C-style cutting, the way round enclosed scrap, the bound on
// a broken partner link, and the part instances recorded cut by other sequences.
#include "cutsequence/ComEdge.h"
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/ScrapEdge.h"
#include "cutsequence/tests/support/CommonCutGroups.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Line2D.h"
#include "partlayout/model/LoopInstManager.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// "whole", "start" or "end", then the edge's ends.
std::vector<std::string> DescribePath(const EdgeCutNodeList& path)
{
    static const char* const kinds[] = {"start", "end", "whole"};
    std::vector<std::string> out;
    for (const EdgeCutNodePtr& node : path) {
        boost::shared_ptr<ILineArc2D> const g = node->GetEdge()->GetLineArc();
        out.push_back(std::string(kinds[node->m_cutType]) + " " + PointText(g->GetStartPoint()) + " " + PointText(g->GetEndPoint()));
    }
    return out;
}

class CommonCutWalk : public ::testing::Test {
protected:
    EdgeLoopListPtr Build() { return EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, m_sheet.Instances()); }
    EdgeLoopPtr LoopOf(const EdgeLoopListPtr& loops, size_t instance)
    {
        return loops->GetEdgeLoopByPartInstID(m_sheet.Instance(instance)->GetID());
    }
    ComCutGroupPtr Group(bool cStyle, double overCut = 1.0)
    {
        return boost::make_shared<ComCutGroup>(m_sheet.Instances(), AvoidDataPtr(), DIRECTION_CCW, overCut, kKerf, cStyle);
    }
    // Squares A (0, 0)-(10, 10) and B (10, 0)-(20, 10).
    void PlaceTwoSquares()
    {
        PartPtr const square = SheetFixture::RectanglePart(10, 10);
        m_sheet.Layout().Place(square, Point2D(0, 0));
        m_sheet.Layout().Place(square, Point2D(10, 0));
    }
    std::vector<std::string> Codes()
    {
        std::vector<std::string> codes;
        for (const MessageRequest& m : m_sheet.Sink().Messages())
            codes.push_back(m.text);
        return codes;
    }
    SequenceSheet m_sheet;
};

} // namespace

TEST_F(CommonCutWalk, TheWorkedOrderCutsTheSharedSideOnceWithStubsIntoTheNeighbour)
{
    PlaceTwoSquares();
    EdgeLoopListPtr const loops = Build();
    EdgeLoopPtr const a = LoopOf(loops, 0), b = LoopOf(loops, 1);
    EdgeCutNodeListPtr const first =
        CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(a, EdgeFrom(a, Point2D(0, 0)), nullptr, false, 1.0);
    EXPECT_EQ(DescribePath(*first), (std::vector<std::string>{"whole 0,0 10,0", "start 10,0 20,0", "whole 10,0 10,10",
                                                          "end 20,10 10,10", "whole 10,10 0,10", "whole 0,10 0,0"}));
    IEdgePtr const shared = EdgeFrom(b, Point2D(10, 10));
    EXPECT_EQ(shared->IsCut(), 1) << "the partner is flagged with the shared side";
    EXPECT_EQ(EdgeFrom(b, Point2D(10, 0))->GetOverCutState(), 1);
    EXPECT_EQ(EdgeFrom(b, Point2D(20, 10))->GetOverCutState(), 2);

    EdgeCutNodeListPtr const second =
        CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(b, EdgeFrom(b, Point2D(20, 0)), nullptr, false, 1.0);
    EXPECT_EQ(DescribePath(*second),
              (std::vector<std::string>{"whole 20,0 20,10", "whole 20,10 10,10", "whole 10,0 20,0"}));
    for (const EdgeLoopPtr& loop : *loops)
        EXPECT_TRUE(loop->GetUncutEdges()->empty());
}

TEST_F(CommonCutWalk, OverCutDecidesTheStubs)
{
    // Each case walks A from its bottom after presetting the over-cut state of A's shared side.
    struct Case {
        const char* name;
        double overCut;
        int sharedState;
        std::vector<std::string> path;
    } const cases[] = {
        {"no over-cut: every edge whole, no stub", 0.0, 0,
         {"whole 0,0 10,0", "whole 10,0 10,10", "whole 10,10 0,10", "whole 0,10 0,0"}},
        {"a stub already into the shared side's end: none at that vertex", 1.0, 2,
         {"whole 0,0 10,0", "start 10,0 20,0", "whole 10,0 10,10", "whole 10,10 0,10", "whole 0,10 0,0"}},
        {"stubs into both ends", 1.0, 3,
         {"whole 0,0 10,0", "start 10,0 20,0", "whole 10,0 10,10", "whole 10,10 0,10", "whole 0,10 0,0"}},
        {"a stub into the start alone changes nothing at the end", 1.0, 1,
         {"whole 0,0 10,0", "start 10,0 20,0", "whole 10,0 10,10", "end 20,10 10,10", "whole 10,10 0,10",
          "whole 0,10 0,0"}},
    };
    for (const Case& c : cases) {
        SequenceSheet sheet;
        PartPtr const square = SheetFixture::RectanglePart(10, 10);
        sheet.Layout().Place(square, Point2D(0, 0));
        sheet.Layout().Place(square, Point2D(10, 0));
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, sheet.Instances());
        EdgeLoopPtr const a = loops->GetEdgeLoopByPartInstID(sheet.Instance(0)->GetID());
        EdgeFrom(a, Point2D(10, 0))->SetOverCutState(c.sharedState);
        EdgeCutNodeListPtr const path =
            CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(a, EdgeFrom(a, Point2D(0, 0)), nullptr, false, c.overCut);
        EXPECT_EQ(DescribePath(*path), c.path) << c.name;
    }
}

TEST_F(CommonCutWalk, CStyleLeavesTheSharedSideToTheNeighbour)
{
    PlaceTwoSquares();
    EdgeLoopListPtr const loops = Build();
    EdgeLoopPtr const a = LoopOf(loops, 0), b = LoopOf(loops, 1);
    ComCutGroupPtr const group = Group(true);
    auto const cut = boost::make_shared<LoopInstanceList>();

    EdgeCutNodeListPtr const first =
        CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(a, EdgeFrom(a, Point2D(0, 0)), cut.get(), true, 1.0);
    EXPECT_EQ(DescribePath(*first), (std::vector<std::string>{"whole 0,0 10,0", "start 10,0 20,0", "whole 10,10 0,10",
                                                          "whole 0,10 0,0"}));
    EXPECT_EQ(EdgeFrom(a, Point2D(10, 0))->IsCut(), 0);
    // A's only uncut edge faces B, not cut yet: A counts as cut, B does not.
    CommonCutSequenceCutter::CheckWhetherCutAnotherLoopInstance(group.get(), loops.get(), cut);
    ASSERT_EQ(cut->size(), 1u);
    EXPECT_EQ(cut->front()->GetPartInstanceID(), m_sheet.Instance(0)->GetID());

    EdgeCutNodeListPtr const second =
        CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(b, EdgeFrom(b, Point2D(20, 0)), cut.get(), true, 1.0);
    EXPECT_EQ(DescribePath(*second),
              (std::vector<std::string>{"whole 20,0 20,10", "whole 20,10 10,10", "whole 10,10 10,0", "whole 10,0 20,0"}));
    EXPECT_EQ(EdgeFrom(a, Point2D(10, 0))->IsCut(), 1);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(CommonCutWalk, GroupsEndWithEveryEdgeCutAndEverySharedStretchCutOnce)
{
    for (bool const cStyle : {false, true}) {
        for (const CommonCutGroupFixture& f : CommonCutGroupFixtures(kKerf)) {
            std::string const name = std::string(f.name) + (cStyle ? ", C-style" : "");
            SequenceSheet sheet;
            f.place(sheet.Layout());
            PartInstanceListPtr const instances = sheet.Instances();
            EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, instances);
            ComCutGroup const group(instances, AvoidDataPtr(), DIRECTION_CCW, 0.0, kKerf, cStyle);
            auto const cut = boost::make_shared<LoopInstanceList>();
            std::map<int64_t, int> wholeCuts;
            double length = 0.0;
            for (const PartInstancePtr& instance : *instances) {
                EdgeLoopPtr const loop = loops->GetEdgeLoopByPartInstID(instance->GetID());
                ASSERT_TRUE(loop) << name;
                EdgeCutNodeListPtr const path = CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(
                    loop, loop->GetEdgeByIndex(0), cut.get(), cStyle, 0.0);
                for (const EdgeCutNodePtr& node : *path) {
                    EXPECT_EQ(node->m_cutType, EDGE_CUT_REGULAR) << name;
                    IEdgePtr const edge = node->GetEdge();
                    length += edge->GetLineArc()->GetType() == LINE_2D
                                  ? boost::static_pointer_cast<Line2D>(edge->GetLineArc())->GetLength()
                                  : 0.0;
                    ++wholeCuts[edge->GetID()];
                    if (auto common = boost::dynamic_pointer_cast<ComEdge>(edge))
                        ++wholeCuts[common->GetPartnerEdge()->GetID()];
                }
                if (cut->GetLoopInstance_ByPartInstance(instance->GetID())->empty())
                    cut->push_back(LoopInstManager::GetOuterLoopInst(instance));
                CommonCutSequenceCutter::CheckWhetherCutAnotherLoopInstance(&group, loops.get(), cut);
            }
            for (const EdgeLoopPtr& loop : *loops)
                for (const IEdgePtr& edge : *loop->GetEdgeList()) {
                    EXPECT_EQ(edge->IsCut(), 1) << name;
                    EXPECT_EQ(wholeCuts[edge->GetID()], 1) << name << ": every edge, a shared one for both parts";
                }
            EXPECT_EQ(cut->size(), instances->size()) << name;
            for (const PartInstancePtr& instance : *instances)
                EXPECT_EQ(cut->GetLoopInstance_ByPartInstance(instance->GetID())->size(), 1u) << name;
            EXPECT_NEAR(length, f.perimeters - f.shared, 1e-3) << name;
            EXPECT_TRUE(sheet.Sink().Messages().empty()) << name;
        }
    }
}

TEST(CommonCutWalkBound, ABrokenPartnerLinkStopsTheWalkAtItsBoundWithAWarning)
{
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    auto const segment = [](double x1, double y1, double x2, double y2) {
        return boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2));
    };
    // a: a scrap edge, then two common edges towards b; b: two common edges towards a. The
    // links point round in a circle (a's second edge -> b's first -> a's first common edge ->
    // ...), so the way round the scrap never ends.
    auto const a = boost::make_shared<EdgeLoop>(), b = boost::make_shared<EdgeLoop>();
    a->SetPartInstID(1);
    b->SetPartInstID(2);
    IEdgePtr const x = boost::make_shared<ScrapEdge>(segment(0, 0, 10, 0));
    auto const n = boost::make_shared<ComEdge>(segment(10, 0, 10, 10), b);
    auto const m = boost::make_shared<ComEdge>(segment(10, 10, 0, 0), b);
    auto const p = boost::make_shared<ComEdge>(segment(10, 10, 10, 0), a);
    auto const q = boost::make_shared<ComEdge>(segment(10, 0, 20, 0), a);
    a->GetEdgeList()->assign({x, n, m});
    b->GetEdgeList()->assign({p, q});
    n->SetPartnerEdge(p);
    m->SetPartnerEdge(p);
    p->SetPartnerEdge(m);
    q->SetPartnerEdge(n);

    EdgeCutNodeListPtr const path = CommonCutSequenceCutter::EdgeLoop2EdgeCutNodes(a, x, nullptr, false, 1.0, 4242);
    std::vector<std::string> warnings;
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& message : *log)
        if (message->GetTaskName() == CommonCutSequenceCutter::LogTaskName)
            warnings.push_back(message->GetMsgContent());
    QvFolderHelper::SetProductPath({});
    ASSERT_FALSE(path->empty());
    EXPECT_EQ(path->front()->GetEdge()->GetID(), x->GetID());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find(" 4242 "), std::string::npos) << warnings.front();
}

TEST_F(CommonCutWalk, APartAlreadyInTheCutListWarnsAndIsNotAddedTwice)
{
    PlaceTwoSquares();
    struct Case {
        const char* name;
        bool cStyle;
        std::function<void(const EdgeLoopPtr&)> prepare;
        const char* code;
    } const cases[] = {
        {"no uncut edge", false, [](const EdgeLoopPtr& l) { for (const IEdgePtr& e : *l->GetEdgeList()) e->IsCut(1); },
         "589788"},
        {"only edges towards a neighbour not yet cut", true,
         [](const EdgeLoopPtr& l) {
             for (const IEdgePtr& e : *l->GetEdgeList())
                 e->IsCut(e->GetEdgeType() == EDGE_COMMON ? 0 : 1);
         },
         "636741"},
    };
    for (const Case& c : cases) {
        m_sheet.Sink().Clear();
        EdgeLoopListPtr const built = Build();
        EdgeLoopPtr const a = LoopOf(built, 0);
        c.prepare(a);
        // The same part instance's loop twice: the second sees the outer loop the first added.
        EdgeLoopList const loops{a, a};
        auto const cut = boost::make_shared<LoopInstanceList>();
        CommonCutSequenceCutter::CheckWhetherCutAnotherLoopInstance(Group(c.cStyle).get(), &loops, cut);
        ASSERT_EQ(cut->size(), 1u) << c.name;
        std::vector<std::string> const codes = Codes();
        ASSERT_EQ(codes.size(), 1u) << c.name;
        EXPECT_NE(codes.front().find(c.code), std::string::npos) << c.name << ": " << codes.front();
    }
}
