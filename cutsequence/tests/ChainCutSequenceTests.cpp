// Chains: the cut points by the kind of the end nodes, the node list's edits and lookups by
// id, loop-node navigation with its warnings, and copies that share against clones that copy.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Each test gets a fresh sheet with three part instances, numbered from 0 in the order they are
// placed: two of the rectangle, then the plate with a hole. The tests address loops by that
// instance number, so a new placement belongs at the end.
class Chains : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_rect = SheetFixture::RectanglePart(40, 30);
        m_plate = SheetFixture::HolePlatePart(60, 40, HoleGrid());
        // Both rectangles come from the same part object, so instances 0 and 1 share a part ID
        // while being different part instances. The part list test depends on that.
        m_sheet.Layout().Place(m_rect, Point2D(0, 0));
        m_sheet.Layout().Place(m_rect, Point2D(50, 0));
        m_sheet.Layout().Place(m_plate, Point2D(100, 0));
    }

    // Loop 0 is the outline and, on the plate, loop 1 is a hole. Every call makes a new node
    // object, so a test that needs the same node twice has to keep the pointer.
    ChainLoopNodePtr LoopNode(size_t instance, size_t loop = 0)
    {
        return boost::make_shared<ChainLoopNode>(SequenceSheet::LoopOf(m_sheet.Instance(instance), loop));
    }
    static ChainPtNodePtr PointNode(double x, double y) { return boost::make_shared<ChainPtNode>(Point2D(x, y)); }
    static ChainArcNodePtr ArcNode() { return boost::make_shared<ChainArcNode>(Arc2D(Point2D(10, 10), 5, 0, M_PI / 2)); }
    // The list is new but holds the caller's node pointers, so results can be compared with the
    // nodes passed in. An empty vector gives a chain with an empty list, which is not the same as
    // a chain without a list.
    static ChainCutSequence ChainOf(std::vector<IChainNodePtr> const& nodes)
    {
        return ChainCutSequence(boost::make_shared<ChainNodeList>(nodes.begin(), nodes.end()));
    }
    // Returns the texts in the order the sink holds them. Tests compare the whole vector, so an
    // additional or reordered warning fails them too.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> texts;
        for (const MessageRequest& m : const_cast<SequenceSheet&>(m_sheet).Sink().Messages())
            texts.push_back(m.text);
        return texts;
    }

    SequenceSheet m_sheet;
    PartPtr m_rect, m_plate;
};

} // namespace

TEST_F(Chains, CutPointsByTheKindOfTheEndNodes)
{
    ChainLoopNodePtr const loop = LoopNode(0);
    const LoopInstance* const l = loop->GetLoopInst().get();
    Arc2D const arc = ArcNode()->GetArc();
    struct Case {
        const char* name;
        IChainNodePtr first, last;
        Point2D start, end;
    } const cases[] = {
        {"point ... point", PointNode(1, 2), PointNode(3, 4), Point2D(1, 2), Point2D(3, 4)},
        {"point ... loop", PointNode(1, 2), loop, Point2D(1, 2), LoopInstManager::GetUnPiercePt(l, 1)},
        {"loop ... point", loop, PointNode(3, 4), LoopInstManager::GetPiercePt(l), Point2D(3, 4)},
        {"arc ... arc", ArcNode(), ArcNode(), arc.GetStartPoint(), arc.GetEndPoint()},
        {"loop ... arc", loop, ArcNode(), LoopInstManager::GetPiercePt(l), arc.GetEndPoint()},
    };
    for (const Case& c : cases) {
        // The far-off middle point must not influence either result: only the end nodes count.
        ChainCutSequence const chain = ChainOf({c.first, PointNode(500, 500), c.last});
        EXPECT_EQ(chain.GetFirstCutPt(), c.start) << c.name;
        EXPECT_EQ(chain.GetLastCutPt(), c.end) << c.name;
    }
    // The arc has centre (10, 10), radius 5 and a quarter turn from angle 0, so it runs from (10 +
    // 5, 10) to (10, 10 + 5).
    EXPECT_EQ(arc.GetStartPoint(), Point2D(15, 10));
    EXPECT_EQ(arc.GetEndPoint(), Point2D(10, 15));
    // Without nodes, or without a node list: the origin, and every list empty.
    for (const ChainCutSequence& empty : {ChainCutSequence(), ChainOf({})}) {
        EXPECT_EQ(empty.GetFirstCutPt(), Point2D());
        EXPECT_EQ(empty.GetLastCutPt(), Point2D());
        EXPECT_TRUE(empty.GetLoopInstList()->empty());
        EXPECT_TRUE(empty.GetAllPartIDs()->size() == 0);
        EXPECT_FALSE(empty.GetFstLoopInst());
        EXPECT_EQ(empty.LoopHasBeenCut(l), 0);
    }
    // Asking an empty chain for its first loop instance is silent, unlike asking a chain of points
    // for its first loop node, which warns.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(Chains, TheNodeListEditsAndLooksUpById)
{
    ChainPtNodePtr const p1 = PointNode(0, 0), p2 = PointNode(10, 0), p3 = PointNode(20, 0);
    auto const ids = [](const ChainNodeList& list) {
        std::vector<int64_t> v;
        for (const IChainNodePtr& n : list)
            v.push_back(n->GetID());
        return v;
    };
    ChainNodeList list{p1, p2};
    // The ID -1 stands for the end of the list, so p3 is appended.
    list.InsertNode(-1, p3);
    EXPECT_EQ(ids(list), (std::vector<int64_t>{p1->GetID(), p2->GetID(), p3->GetID()}));
    // No node has this ID, so nothing is inserted and the size stays 3; only -1 appends.
    list.InsertNode(-12345, PointNode(5, 5));
    EXPECT_EQ(list.size(), 3u);
    ChainPtNodePtr const n1 = PointNode(1, 1), n2 = PointNode(2, 2);
    // The nodes go in front of the given node and keep their own order: p1, n1, n2, p2, p3.
    list.InsertNodes(p2.get(), boost::make_shared<ChainNodeList>(ChainNodeList{n1, n2}));
    EXPECT_EQ(ids(list), (std::vector<int64_t>{p1->GetID(), n1->GetID(), n2->GetID(), p2->GetID(), p3->GetID()}));
    ChainPtNode const stranger(Point2D(7, 7));
    // A node that is not in the list gives no place to insert, so the size stays 5.
    list.InsertNodes(&stranger, boost::make_shared<ChainNodeList>(ChainNodeList{PointNode(8, 8)}));
    EXPECT_EQ(list.size(), 5u);

    // Another object with p2's id is p2.
    ChainPtNode twin(Point2D(99, 99));
    twin.SetID(p2->GetID());
    // The match is by ID alone: the twin is another object at (99, 99), yet it is found at p2's
    // index, 3, behind p1, n1 and n2.
    EXPECT_EQ(list.GetNodeIndex(&twin), 3);
    EXPECT_EQ(list.GetNodeIndex(&stranger), -1);
    EXPECT_TRUE(list.IncludeNode(n1->GetID()));
    EXPECT_EQ(list.GetNextNodeID(p2.get()), p3->GetID());
    // The result -1 means either that the node is the last one or that it is not in the list; a
    // caller cannot tell the two apart.
    EXPECT_EQ(list.GetNextNodeID(p3.get()), -1);
    EXPECT_EQ(list.GetNextNodeID(&stranger), -1);
    list.DeleteNodeByID(n1->GetID());
    // For deletion -1 is just an ID that no node has, not the end of the list: p3 stays.
    list.DeleteNodeByID(-1);
    EXPECT_EQ(ids(list), (std::vector<int64_t>{p1->GetID(), n2->GetID(), p2->GetID(), p3->GetID()}));

    // (15, 0) is 5 from p2 and p3: the front one wins; an arc and a loop answer their distance.
    EXPECT_EQ(list.GetClosestNode(Point2D(15, 0)), p2);
    // n2 at (2, 2) is 0.5 away, while p1 at the origin is about 3.2 away.
    EXPECT_EQ(list.GetClosestNode(Point2D(2, 2.5)), n2);
    EXPECT_FALSE(ChainNodeList().GetClosestNode(Point2D()));
    EXPECT_NEAR(ArcNode()->DistanceTo(Point2D(10, 10)), 5.0, 1e-9);
    ChainLoopNodePtr const loop = LoopNode(0);
    EXPECT_DOUBLE_EQ(loop->DistanceTo(Point2D(-10, 15)), loop->GetLoopInst()->DistanceTo(Point2D(-10, 15)));
    EXPECT_EQ(ChainPtNode().GetPt(), Point2D(0, 0));
    EXPECT_EQ(loop->GetChainNodeType(), CHAIN_LOOP_NODE);
    EXPECT_EQ(p1->GetChainNodeType(), CHAIN_PT_NODE);
    EXPECT_EQ(ArcNode()->GetChainNodeType(), CHAIN_ARC_NODE);
}

TEST_F(Chains, LoopNodeNavigationWarnsOnlyWhatShouldNotOccur)
{
    // Without any loop node both lookups return null, and each reports its own code, in call
    // order.
    ChainCutSequence const points = ChainOf({PointNode(0, 0), ArcNode()});
    EXPECT_FALSE(points.GetFirst_chainLoopNode());
    EXPECT_FALSE(points.GetLast_chainLoopNode());
    EXPECT_EQ(Warnings(), (std::vector<std::string>{DebugWarner::Text("321027"), DebugWarner::Text("697402")}));
    // Cleared so that the next check for no warnings covers only the navigation below.
    m_sheet.Sink().Clear();

    ChainLoopNodePtr const first = LoopNode(0), second = LoopNode(1), stranger = LoopNode(2);
    // Points and an arc stand before, between and behind the loop nodes, so navigation has to skip
    // them in both directions.
    ChainCutSequence const chain = ChainOf({PointNode(0, 0), first, PointNode(45, 5), ArcNode(), second, PointNode(0, 400)});
    EXPECT_EQ(chain.GetFirst_chainLoopNode(), first);
    EXPECT_EQ(chain.GetLast_chainLoopNode(), second);
    EXPECT_EQ(chain.GetNext_chainLoopNode(first.get()), second);
    EXPECT_EQ(chain.GetPrevious_chainLoopNode(second.get()), first);
    // Running off either end is the normal way for a walk over the loops to stop, so it returns
    // null without a warning. A node foreign to the chain also returns null, but warns.
    EXPECT_FALSE(chain.GetNext_chainLoopNode(second.get()));
    EXPECT_FALSE(chain.GetPrevious_chainLoopNode(first.get()));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_FALSE(chain.GetNext_chainLoopNode(stranger.get()));
    EXPECT_FALSE(chain.GetPrevious_chainLoopNode(stranger.get()));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{DebugWarner::Text("210238"), DebugWarner::Text("541328")}));
    EXPECT_EQ(chain.GetFstLoopInst(), first->GetLoopInst());
}

TEST_F(Chains, LoopsAndPartsInNodeOrder)
{
    ChainLoopNodePtr const hole = LoopNode(2, 1), plate = LoopNode(2, 0), rect1 = LoopNode(0), rect2 = LoopNode(1);
    // The hole comes before its own plate outline, and the plate before the second rectangle, so
    // the results can only match if they follow node order rather than sheet order.
    ChainCutSequence const chain = ChainOf({hole, PointNode(1, 1), rect1, plate, rect2});
    EXPECT_EQ(chain.GetCutSequenceType(), CUTSEQ_CHAIN_CUT_SEQUENCE);
    EXPECT_FALSE(chain.GetLoopHasLead());
    LoopInstanceListPtr const loops = chain.GetLoopInstList();
    EXPECT_EQ(std::vector<LoopInstancePtr>(loops->begin(), loops->end()),
              (std::vector<LoopInstancePtr>{hole->GetLoopInst(), rect1->GetLoopInst(), plate->GetLoopInst(), rect2->GetLoopInst()}));
    // There is one entry per loop node without merging: instance 2 appears twice, for its hole and
    // its outline.
    PartInstanceListPtr const instances = chain.GetPartInsts();
    EXPECT_EQ(std::vector<PartInstancePtr>(instances->begin(), instances->end()),
              (std::vector<PartInstancePtr>{m_sheet.Instance(2), m_sheet.Instance(0), m_sheet.Instance(2), m_sheet.Instance(1)}));
    // Part IDs are merged and kept in order of first appearance: four loops give two IDs, the
    // plate first because its hole leads.
    IntegerListPtr const parts = chain.GetAllPartIDs();
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ(parts->at(0), m_plate->GetID());
    EXPECT_EQ(parts->at(1), m_rect->GetID());
    EXPECT_EQ(chain.LoopHasBeenCut(SequenceSheet::LoopOf(m_sheet.Instance(1), 0).get()), 1);
    // The hole and the outline belong to the same part instance, yet cutting the hole does not
    // count the outline as cut.
    EXPECT_EQ(ChainOf({hole}).LoopHasBeenCut(plate->GetLoopInst().get()), 0);
}

TEST_F(Chains, ACopySharesAndACloneCopies)
{
    ChainLoopNodePtr const loop = LoopNode(0);
    ChainCutSequence source = ChainOf({PointNode(0, 0), loop, ArcNode()});
    source.GetResetPtList()->push_back(Point2D(3, 3));
    source.GetTracePts()->assign({Point2D(1, 1)});
    source.SetTracePtState(1);
    // Copy and clone are both taken before the edits below; those edits tell shared lists from
    // separate ones.
    ChainCutSequence const copy(source);
    auto const clone = boost::dynamic_pointer_cast<ChainCutSequence>(source.Clone());
    ASSERT_TRUE(clone);

    source.GetChainNodes()->InsertNode(-1, PointNode(9, 9));
    source.GetResetPtList()->push_back(Point2D(4, 4));
    EXPECT_EQ(copy.GetID(), source.GetID());
    // The node added through the source shows up here, 3 + 1 = 4, and so does the second reset
    // point: the copy holds the same lists.
    EXPECT_EQ(copy.GetChainNodes()->size(), 4u);
    EXPECT_EQ(copy.GetResetPtList()->size(), 2u);

    EXPECT_NE(clone->GetID(), source.GetID());
    ASSERT_EQ(clone->GetChainNodes()->size(), 3u);
    EXPECT_EQ(*clone->GetResetPtList(), Point2DList{Point2D(3, 3)});
    EXPECT_EQ(*clone->GetTracePts(), Point2DList{Point2D(1, 1)});
    EXPECT_EQ(clone->GetTracePtState(), 1);
    // The source now has four nodes, but the extra one was appended, so the first three indices
    // still pair each node with its clone.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(clone->GetChainNodes()->at(i)->GetID(), source.GetChainNodes()->at(i)->GetID()) << i;
        EXPECT_EQ(clone->GetChainNodes()->at(i)->GetChainNodeType(), source.GetChainNodes()->at(i)->GetChainNodeType()) << i;
    }
    LoopInstancePtr const clonedLoop = clone->GetFstLoopInst();
    EXPECT_NE(clonedLoop, loop->GetLoopInst());
    EXPECT_NE(clonedLoop->GetID(), loop->GetLoopInst()->GetID());
    // The cloned loop differs in address and ID, yet the source counts it as cut, so the test for
    // a cut loop cannot rest on either of them.
    EXPECT_EQ(source.LoopHasBeenCut(clonedLoop.get()), 1);
    EXPECT_EQ(clone->GetFirstCutPt(), Point2D(0, 0));
    // The clone still ends with the arc, at (10, 15), although the source now ends with the point
    // (9, 9).
    EXPECT_EQ(clone->GetLastCutPt(), ArcNode()->GetArc().GetEndPoint());
    // A clone of an empty chain has a list of its own.
    auto const emptyClone = boost::dynamic_pointer_cast<ChainCutSequence>(ChainCutSequence().Clone());
    ASSERT_TRUE(emptyClone->GetChainNodes());
    EXPECT_TRUE(emptyClone->GetChainNodes()->empty());
}
