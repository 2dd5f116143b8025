// Whole bridge sequences to cut nodes: one run from a single pierce through the tree, depth
// first, with two side lines per bridge; trees of three levels, a circle child, a root without
// children, and the separate-loops path when a bridge point lies off its loop.
#include "cutsequence/BridgeSequenceCutter.h"
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/tests/support/CutNodeReading.h"
#include "cutsequence/tests/support/GoldenFile.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstManager.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The bridge point of the loop at the sheet point (on the loop).
BridgePtPtr PointOn(const LoopInstancePtr& loop, const Point2D& pt)
{
    Point2D closest;
    int node = -1;
    loop->CachedLoop()->GetClosestPt(pt, closest, node, loop->GetTransformMat());
    return BridgeSequenceManager::BuildBdgePt(loop, node, pt);
}

int Count(const CutNodeList& nodes, CUTNODE_TYPE type)
{
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(),
                                          [type](const ICutNodePtr& n) { return n->GetCutNodeType() == type; }));
}

// Side lines and chain moves: cut lines of neither lead nor part.
int SideLines(const CutNodeList& nodes)
{
    return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [](const ICutNodePtr& n) {
        return n->GetCutNodeType() == CUTNODE_CUT_LINE && Flags(n) == std::array<int, 4>{LINE_SIDE_ON, 0, 0, 0};
    }));
}

LoopInfo_of_seqPtr InfoOf(const CutNodeList& nodes)
{
    for (const ICutNodePtr& n : nodes)
        if (auto info = boost::dynamic_pointer_cast<LoopInfo_of_seq>(n))
            return info;
    return LoopInfo_of_seqPtr();
}

std::vector<int64_t> Ids(const IntegerListPtr& list)
{
    return list ? std::vector<int64_t>(list->begin(), list->end()) : std::vector<int64_t>();
}

// Rectangles placed with their lower-left corner at the point: the root R (200 x 50) at the
// origin; A and B (80 x 50) 10 above R's top edge, bridged to it at x = 20 and x = 150; G
// (80 x 50) 10 above A, bridged to it at x = 40. A 100 x 50 plate and a disc of diameter 80
// (a standard-pattern circle) 10 above it for the one-child run. The ring (its boundary of
// diameter 80 cut with micro-joints) 10 above G.
class BridgeRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sheet.Layout().Place(SheetFixture::RectanglePart(200, 50), Point2D(0, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(80, 50), Point2D(0, 60));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(80, 50), Point2D(110, 60));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(80, 50), Point2D(0, 120));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(300, 0));
        m_sheet.Layout().Place(SheetFixture::CirclePart(80), Point2D(310, 60));
        m_sheet.Layout().Place(SheetPart::Ring, Point2D(0, 180));
        for (size_t i = 0; i < 7; ++i)
            m_loops.push_back(SequenceSheet::LoopOf(m_sheet.Instance(i), 0));
    }
    // The child of the loop under the parent node, bridged from parentPt to childPt.
    static BridgeNodePtr Attach(const BridgeNodePtr& parent, const LoopInstancePtr& loop, const Point2D& parentPt,
                                const Point2D& childPt, double width = 2.0)
    {
        auto node = boost::make_shared<BridgeNode>(loop);
        node->SetBridgeLink(boost::make_shared<BridgeLink>(PointOn(parent->GetLoopInst(), parentPt),
                                                           PointOn(loop, childPt), width));
        node->SetParentBdgeNode(parent);
        parent->GetSubBridgeNodes()->push_back(node);
        return node;
    }
    // R with B and A (in this list order) and G under A.
    BridgeSequencePtr Tree()
    {
        BridgeSequencePtr s = BridgeSequenceManager::BuildBdgeSeq(R(), PointOn(R(), Point2D(150, 50)), B(),
                                                                  PointOn(B(), Point2D(150, 60)), 2.0);
        const BridgeNodePtr root = s->GetRootBdgeNode();
        Attach(Attach(root, A(), Point2D(20, 50), Point2D(20, 60)), G(), Point2D(40, 110), Point2D(40, 120));
        s->SetID(77);
        return s;
    }
    CutNodeListPtr Cut(const BridgeSequencePtr& s, const LoopInstanceListPtr& cutLoops = LoopInstanceListPtr())
    {
        return BridgeSequenceCutter(s).BdgeSeq2CutNodes(Point2D(-20, -20), cutLoops);
    }
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& m : const_cast<SequenceSheet&>(m_sheet).Sink().Messages())
            texts.push_back(m.text);
        return texts;
    }
    // Which rectangle of the tree a contour move lies on (by its midpoint).
    static char Owner(const ICutNodePtr& node)
    {
        const Point2D a = StartOf(node), b = EndOf(node);
        const Point2D p((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2);
        if (p.Y() < 50.5)
            return 'R';
        if (p.Y() > 119.5)
            return 'G';
        return p.X() < 100 ? 'A' : 'B';
    }
    // The owners of the contour moves (no leads, no side lines) in path order, each run of one owner once: "RBRAGARG"...
    static std::string Visits(const CutNodeList& nodes)
    {
        std::string s;
        for (const ICutNodePtr& n : nodes) {
            const CUTNODE_TYPE t = n->GetCutNodeType();
            if ((t == CUTNODE_CUT_LINE || t == CUTNODE_CUT_ARC) && Flags(n)[2] == 0 && Flags(n)[3] == 1 &&
                (s.empty() || s.back() != Owner(n)))
                s += Owner(n);
        }
        return s;
    }

    LoopInstancePtr R() const { return m_loops[0]; }
    LoopInstancePtr A() const { return m_loops[1]; }
    LoopInstancePtr B() const { return m_loops[2]; }
    LoopInstancePtr G() const { return m_loops[3]; }
    LoopInstancePtr Plate() const { return m_loops[4]; }
    LoopInstancePtr Disc() const { return m_loops[5]; }
    LoopInstancePtr Ring() const { return m_loops[6]; }

    SequenceSheet m_sheet;
    std::vector<LoopInstancePtr> m_loops;
};

TEST_F(BridgeRun, PlateAndDiscInOneRunAgainstTheGoldenDump)
{
    // The disc (centre (350, 100), radius 40) bridged across the 10 gap at x = 350.
    BridgeSequencePtr s = BridgeSequenceManager::BuildBdgeSeq(Plate(), PointOn(Plate(), Point2D(350, 50)), Disc(),
                                                              PointOn(Disc(), Point2D(350, 60)), 2.0);
    s->SetID(5);
    CutNodeListPtr nodes = Cut(s);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    EXPECT_EQ(Count(*nodes, CUTNODE_DO_PIERCE), 1);
    EXPECT_EQ(Count(*nodes, CUTNODE_UN_PIERCE), 1);
    EXPECT_EQ(SideLines(*nodes), 2);
    ASSERT_TRUE(InfoOf(*nodes));
    EXPECT_EQ(Ids(InfoOf(*nodes)->GetPartIDs()), Ids(s->GetAllPartIDs()));
    EXPECT_EQ(Ids(s->GetAllPartIDs()).size(), 2u);
    // The circle is opened on its arc: it runs from the first in point round to the second.
    const auto in = BridgeSequenceManager::GetTwoInBdgePt(Point2D(350, 50), s->GetRootBdgeNode()->GetSubBridgeNodes()->at(0));
    size_t firstArc = 0;
    while (nodes->at(firstArc)->GetCutNodeType() != CUTNODE_CUT_ARC)
        ++firstArc;
    EXPECT_LT(StartOf(nodes->at(firstArc)).DistanceTo(in->at(0)), 1e-6);
    EXPECT_EQ(Warnings(), std::vector<std::string>());
    const std::string dump = PathDump(*nodes);
    EXPECT_EQ(dump, GoldenText("BridgePlateDisc.txt", dump));
}

TEST_F(BridgeRun, ATreeOfThreeLevelsIsCutDepthFirstInTheElementsDirection)
{
    BridgeSequencePtr s = Tree();
    auto cutLoops = boost::make_shared<LoopInstanceList>();
    cutLoops->push_back(Plate());
    CutNodeListPtr nodes = Cut(s, cutLoops);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    // R's cut reaches A (listed second) first on the top edge; G lies nested in A.
    EXPECT_EQ(Visits(*nodes), "RAGARBR");
    EXPECT_EQ(Count(*nodes, CUTNODE_DO_PIERCE), 1);
    EXPECT_EQ(Count(*nodes, CUTNODE_UN_PIERCE), 1);
    EXPECT_EQ(Count(*nodes, CUTNODE_SELECT_TOOL), 1);
    EXPECT_EQ(SideLines(*nodes), 6);
    EXPECT_EQ(Ids(InfoOf(*nodes)->GetPartIDs()), Ids(s->GetAllPartIDs()));
    EXPECT_EQ(Ids(s->GetAllPartIDs()).size(), 4u);
    for (const ICutNodePtr& n : *nodes)
        EXPECT_EQ(n->GetParentID(), 77);
    // The rapid move ends at the root's pierce point; the run ends where the sequence says.
    EXPECT_EQ(nodes->front()->GetCutNodeType(), CUTNODE_TRACE_LINE);
    EXPECT_LT(EndOf(nodes->front()).DistanceTo(LoopInstManager::GetPiercePt(R().get())), 1e-6);
    EXPECT_LT(EndOf(nodes->back()).DistanceTo(s->GetLastCutPt()), 1e-6);
    // The loops already cut keep their place; the tree's follow in pre-order.
    ASSERT_EQ(cutLoops->size(), 5u);
    EXPECT_EQ(cutLoops->at(0), Plate());
    LoopInstanceList tree;
    s->GetRootBdgeNode()->GetAllLoopInsts(tree);
    EXPECT_TRUE(std::equal(tree.begin(), tree.end(), cutLoops->begin() + 1));
    EXPECT_EQ(Warnings(), std::vector<std::string>());
}

TEST_F(BridgeRun, TheBridgeWidthStaysUncutOnParentAndChild)
{
    CutNodeListPtr nodes = Cut(Tree());
    // Every side line is a bridge edge: vertical, 10 long, at +-1 of its bridge's x.
    for (const ICutNodePtr& n : *nodes) {
        if (n->GetCutNodeType() != CUTNODE_CUT_LINE || Flags(n)[3] != 0 || Flags(n)[2] != 0)
            continue;
        const Point2D a = StartOf(n), b = EndOf(n);
        SCOPED_TRACE(std::to_string(a.X()) + " " + std::to_string(a.Y()));
        EXPECT_NEAR(a.X(), b.X(), 1e-6);
        EXPECT_NEAR(a.DistanceTo(b), 10, 1e-6);
        const double x = a.X();
        EXPECT_TRUE(std::abs(std::abs(x - 20) - 1) < 1e-6 || std::abs(std::abs(x - 150) - 1) < 1e-6 ||
                    std::abs(std::abs(x - 40) - 1) < 1e-6);
    }
}

TEST_F(BridgeRun, ChildrenAtACornerOnAShortPieceAndWithMicroJoints)
{
    struct Case {
        const char* name;
        LoopInstancePtr parent;
        Point2D parentPt;
        LoopInstancePtr child;
        Point2D childPt;
    };
    const std::vector<Case> cases = {
        // B's lower-left corner: the later of its two elements there is split.
        {"child at its corner", R(), Point2D(110, 50), B(), Point2D(110, 60)},
        // The out point before the bridge lies 0.00005 after the start of R's top edge: that
        // stretch is dropped and the side line leaves from the end of R's left edge; A's first
        // in point lies as close to its corner, and its tail of 0.00005 is left out too.
        {"parent piece under 1e-4", R(), Point2D(1.00005, 50), A(), Point2D(1.00005, 60)},
        // Off the ring's joints: their un-pierce, rapid move and pierce stay inside the run.
        {"ring with micro-joints", G(), Point2D(30, 170), Ring(), Point2D(30, 220 - std::sqrt(1500.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sheet.Sink().Clear();
        BridgeSequencePtr s = BridgeSequenceManager::BuildBdgeSeq(c.parent, PointOn(c.parent, c.parentPt), c.child,
                                                                  PointOn(c.child, c.childPt), 2.0);
        CutNodeListPtr nodes = Cut(s);
        EXPECT_EQ(PathChecker(*nodes).Check(), "");
        EXPECT_EQ(SideLines(*nodes), 2);
        EXPECT_EQ(Count(*nodes, CUTNODE_SELECT_TOOL), 1);
        EXPECT_EQ(Count(*nodes, CUTNODE_DO_PIERCE), Count(*nodes, CUTNODE_UN_PIERCE));
        for (const ICutNodePtr& n : *nodes)
            if (n->GetCutNodeType() == CUTNODE_CUT_LINE || n->GetCutNodeType() == CUTNODE_CUT_ARC) {
                EXPECT_GT(StartOf(n).DistanceTo(EndOf(n)), 1e-4);
            }
        EXPECT_EQ(Warnings(), std::vector<std::string>());
    }
}

TEST_F(BridgeRun, ARootWithoutChildIsCutAsItsLoopAlone)
{
    BridgeSequencePtr s = BridgeSequenceManager::BuildBdgeSeq(R(), PointOn(R(), Point2D(20, 50)), A(),
                                                              PointOn(A(), Point2D(20, 60)), 2.0);
    s->GetRootBdgeNode()->GetSubBridgeNodes()->clear();
    CutNodeListPtr nodes = Cut(s);
    EXPECT_EQ(PathChecker(*nodes).Check(), "");
    EXPECT_EQ(Visits(*nodes), "R");
    EXPECT_EQ(SideLines(*nodes), 0);
    EXPECT_EQ(Count(*nodes, CUTNODE_DO_PIERCE), 1);
    EXPECT_EQ(Ids(InfoOf(*nodes)->GetPartIDs()), Ids(s->GetAllPartIDs()));
    EXPECT_EQ(Warnings(), std::vector<std::string>());
}

TEST_F(BridgeRun, ABridgePointOffItsLoopCutsEveryLoopOnItsOwn)
{
    struct Case {
        const char* name;
        std::function<void(const BridgeSequencePtr&)> forge;
    };
    const std::vector<Case> cases = {
        // B's point on R 0.01 beyond the end of R's top edge (x = -0.01).
        {"out point beyond its element",
         [](const BridgeSequencePtr& s) {
             BridgePtPtr pt = s->GetRootBdgeNode()->GetSubBridgeNodes()->at(0)->GetBridgeLink()->GetOutBdgePt();
             pt->SetPatternPosition(PatternPosition(pt->GetPatternPosition().GetIndex(), 1.00005));
         }},
        // G's point on its own loop off every element of G.
        {"in point of a grandchild beyond its element",
         [](const BridgeSequencePtr& s) {
             BridgePtPtr pt =
                 s->GetRootBdgeNode()->GetSubBridgeNodes()->at(1)->GetSubBridgeNodes()->at(0)->GetBridgeLink()->GetInBdgePt();
             pt->SetPatternPosition(PatternPosition(pt->GetPatternPosition().GetIndex(), -0.000125));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sheet.Sink().Clear();
        BridgeSequencePtr s = Tree();
        c.forge(s);
        auto cutLoops = boost::make_shared<LoopInstanceList>();
        CutNodeListPtr nodes = Cut(s, cutLoops);
        EXPECT_EQ(PathChecker(*nodes).Check(), "");
        EXPECT_EQ(Visits(*nodes), "RBAG");
        EXPECT_EQ(Count(*nodes, CUTNODE_DO_PIERCE), 4);
        EXPECT_EQ(Count(*nodes, CUTNODE_UN_PIERCE), 4);
        EXPECT_EQ(SideLines(*nodes), 0);
        EXPECT_LT(EndOf(nodes->back()).DistanceTo(s->GetLastCutPt()), 1e-6);
        EXPECT_EQ(cutLoops->size(), 4u);
        for (const ICutNodePtr& n : *nodes)
            EXPECT_EQ(n->GetParentID(), 77);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find("sequence 77"), std::string::npos) << Warnings()[0];
    }
}

} // namespace
