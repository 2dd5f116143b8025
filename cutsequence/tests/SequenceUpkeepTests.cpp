// The upkeep of bridge and chain sequences: building, re-rooting, validity against the
// layout, the offset copy and the carrying over to a copied sheet, and the chain lookups.
#include "cutsequence/BridgeSequenceManager.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/SequenceUpkeep.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Gives each test its own layout with four part instances, addressed by index 0 to 3, and short
// builders for loops, bridge points and chains on them. Tests may spoil tools, directions or ids
// freely, because gtest makes a new fixture object for each test.
class Upkeep : public ::testing::Test {
protected:
    // Two rectangles of parts of their own, and a hole plate at index 2; a second plate part
    // of the same shape (new pattern and loop ids) at index 3: the "copied sheet".
    void SetUp() override
    {
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(0, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(50, 0));
        m_sheet.Layout().Place(SheetFixture::HolePlatePart(60, 40, HoleGrid()), Point2D(100, 0));
        m_sheet.Layout().Place(SheetFixture::HolePlatePart(60, 40, HoleGrid()), Point2D(100, 100));
    }
    // Loop 0 of a part is the default; on the hole plates index 1 is the first hole.
    LoopInstancePtr Loop(size_t instance, size_t loop = 0) { return SequenceSheet::LoopOf(m_sheet.Instance(instance), loop); }
    // Puts the sheet's own instances, not copies, into a new list in the order of the indexes.
    // That order matters for the update calls, which pair the source and target lists by position.
    PartInstanceListPtr Only(std::initializer_list<size_t> indexes)
    {
        auto list = boost::make_shared<PartInstanceList>();
        for (size_t i : indexes)
            list->push_back(m_sheet.Instance(i));
        return list;
    }
    // Takes the point on node 0 of the loop that is closest to (-100, -100), so the bridge point
    // belongs to the pattern at that node.
    static BridgePtPtr PointOn(const LoopInstancePtr& loop)
    {
        return BridgeSequenceManager::BuildBdgePt(loop, 0, loop->GetClosestPt(Point2D(-100, -100)));
    }
    // Puts one point node in front of each loop node, so n loops give 2n nodes and the loop with
    // index i sits at node 2i + 1.
    static ChainCutSequencePtr ChainOf(std::vector<LoopInstancePtr> const& loops)
    {
        auto nodes = boost::make_shared<ChainNodeList>();
        for (const LoopInstancePtr& l : loops) {
            nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(1, 1)));
            nodes->push_back(boost::make_shared<ChainLoopNode>(l));
        }
        return boost::make_shared<ChainCutSequence>(nodes);
    }

    SequenceSheet m_sheet;
};

} // namespace

// Checks the tree that joining two loops gives, then the question whether two loops may still be
// bridged. The answer is 0 when one bridge sequence already holds both and 1 in the other cases.
TEST_F(Upkeep, ABridgeSequenceOfTwoLoopsAndTheListForm)
{
    LoopInstancePtr const l1 = Loop(0), l2 = Loop(1), hole = Loop(2, 1), plate = Loop(2);
    BridgePtPtr const p1 = PointOn(l1), p2 = PointOn(l2);
    EXPECT_EQ(p1->m_iPatternID, l1->CachedLoop()->GetPatByNodeIdx(0)->GetID());
    EXPECT_EQ(p1->GetPatternPosition().GetIndex(), 0);
    BridgeSequencePtr const joined = BridgeSequenceManager::BuildBdgeSeq(l1, p1, l2, p2, -2.0);
    BridgeNodePtr const root = joined->GetRootBdgeNode();
    EXPECT_EQ(root->GetLoopInst(), l1);
    ASSERT_EQ(root->GetSubBridgeNodes()->size(), 1u);
    BridgeNodePtr const child = root->GetSubBridgeNodes()->at(0);
    EXPECT_EQ(child->GetLoopInst(), l2);
    EXPECT_EQ(child->GetParentBdgeNode(), root);
    // The link hangs on the child: its out point lies on the parent's loop and its in point on the
    // child's own loop.
    EXPECT_EQ(child->GetBridgeLink()->GetOutBdgePt(), p1);
    EXPECT_EQ(child->GetBridgeLink()->GetInBdgePt(), p2);
    // The width keeps its sign.
    EXPECT_EQ(child->GetBridgeLink()->GetBdgeWidth(), -2.0);

    CutSequenceList list;
    list.push_back(joined);
    // A second tree in the same list. With it l1 and the hole are both bridged, but in different
    // sequences, and may therefore still be joined.
    list.push_back(BridgeSequenceManager::BuildBdgeSeq(hole, PointOn(hole), Loop(3), PointOn(Loop(3)), 2.0));
    struct Case {
        const char* name;
        LoopInstancePtr a, b;
        int can;
    } const cases[] = {
        {"one bridge sequence", l1, l2, 0},
        {"one bridge sequence, through other loop objects", Loop(1), Loop(0), 0},
        {"two bridge sequences", l1, hole, 1},
        {"one loop in none", l2, plate, 1},
        {"both in none", plate, Loop(3, 1), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BridgeSequenceManager::TwoLoopCanBdge(list, c.a.get(), c.b.get()), c.can) << c.name;
    // Two loops of one loop sequence are no bridge.
    CutSequenceList loops;
    loops.push_back(SequenceSheet::SequenceOf(plate));
    EXPECT_EQ(BridgeSequenceManager::TwoLoopCanBdge(loops, plate.get(), plate.get()), 1);
}

TEST_F(Upkeep, SetAsParentTurnsThePathToTheOldRoot)
{
    // root - mid - leaf, and a second sub-node of root.
    BridgeSequencePtr const sequence = BridgeSequenceManager::BuildBdgeSeq(Loop(0), PointOn(Loop(0)), Loop(1), PointOn(Loop(1)), 2.0);
    BridgeNodePtr const root = sequence->GetRootBdgeNode(), mid = root->GetSubBridgeNodes()->at(0);
    // Ties a node in on both sides, with the parent pointer upwards and the sub-node list
    // downwards. Leaving out one of them would break either the way to the root or the way down to
    // the loops.
    auto const attach = [](const BridgeNodePtr& parent, const LoopInstancePtr& loop, double width) {
        auto node = boost::make_shared<BridgeNode>(loop);
        node->SetBridgeLink(boost::make_shared<BridgeLink>(PointOn(parent->GetLoopInst()), PointOn(loop), width));
        node->SetParentBdgeNode(parent);
        parent->GetSubBridgeNodes()->push_back(node);
        return node;
    };
    BridgeNodePtr const leaf = attach(mid, Loop(2), 3.0), side = attach(root, Loop(3), 4.0);
    // The old links are kept for the comparisons below, which hold only if SetAsParent leaves the
    // ends of these two objects as they were.
    BridgeLinkPtr const midLink = mid->GetBridgeLink(), leafLink = leaf->GetBridgeLink();
    EXPECT_EQ(BridgeSequenceManager::GetRootBdgeNode(leaf), root);

    BridgeSequenceManager::SetAsParent(root);
    EXPECT_EQ(root->GetSubBridgeNodes()->size(), 2u) << "a node without parent is unchanged";

    BridgeSequenceManager::SetAsParent(leaf);
    EXPECT_EQ(sequence->GetRootBdgeNode(), root) << "the sequence's root is the caller's";
    // Needed after the turn: from the old root only side can now be reached downwards, so the
    // sequence would lose mid and leaf if it still started there.
    sequence->SetRootBdgeNode(leaf);
    // A root has neither a parent nor a link, as there is nothing above it to bridge to.
    EXPECT_FALSE(leaf->GetParentBdgeNode());
    EXPECT_FALSE(leaf->GetBridgeLink());
    EXPECT_EQ(std::vector<BridgeNodePtr>(leaf->GetSubBridgeNodes()->begin(), leaf->GetSubBridgeNodes()->end()),
              std::vector<BridgeNodePtr>{mid});
    EXPECT_EQ(mid->GetParentBdgeNode(), leaf);
    EXPECT_EQ(std::vector<BridgeNodePtr>(mid->GetSubBridgeNodes()->begin(), mid->GetSubBridgeNodes()->end()),
              std::vector<BridgeNodePtr>{root});
    EXPECT_EQ(root->GetParentBdgeNode(), mid);
    EXPECT_EQ(std::vector<BridgeNodePtr>(root->GetSubBridgeNodes()->begin(), root->GetSubBridgeNodes()->end()),
              std::vector<BridgeNodePtr>{side});
    EXPECT_EQ(mid->GetBridgeLink()->GetOutBdgePt(), leafLink->GetInBdgePt());
    EXPECT_EQ(mid->GetBridgeLink()->GetInBdgePt(), leafLink->GetOutBdgePt());
    EXPECT_EQ(mid->GetBridgeLink()->GetBdgeWidth(), 3.0);
    EXPECT_EQ(root->GetBridgeLink()->GetOutBdgePt(), midLink->GetInBdgePt());
    EXPECT_EQ(root->GetBridgeLink()->GetInBdgePt(), midLink->GetOutBdgePt());
    EXPECT_EQ(root->GetBridgeLink()->GetBdgeWidth(), 2.0);
    EXPECT_EQ(side->GetBridgeLink()->GetBdgeWidth(), 4.0);
    // The way up now runs from side over root and mid to leaf.
    EXPECT_EQ(BridgeSequenceManager::GetRootBdgeNode(side), leaf);
    // All four loops are still reached from the new root, so the turn has lost none.
    EXPECT_EQ(sequence->GetLoopInstList()->size(), 4u);
}

// Takes one bridge between a rectangle and a hole through the three ways it meets a changed
// layout: the validity check, the offset copy, which leaves the source alone, and UpdateBdgeSeq,
// which changes the sequence itself.
TEST_F(Upkeep, ABridgeSequenceFollowsTheLayout)
{
    LoopInstancePtr const l1 = Loop(0), l2 = Loop(2, 1);
    BridgeSequencePtr const sequence = BridgeSequenceManager::BuildBdgeSeq(l1, PointOn(l1), l2, PointOn(l2), 2.0);
    PartInstanceListPtr const all = m_sheet.Instances();
    EXPECT_EQ(BridgeSequenceManager::IsBdgeSeqInvalid(sequence, all), 0);
    EXPECT_EQ(BridgeSequenceManager::IsBdgeSeqInvalid(sequence, Only({0, 1, 3})), 1) << "a part instance gone";
    // Reversing one of the two loops makes the directions differ. It is reversed back straight
    // after the check, so that the next check has the disabled tool as its one reason to fail.
    PatternLoopStartCutDataProcessor::ReverseCutDir(l1->CachedStartCut());
    EXPECT_EQ(BridgeSequenceManager::IsBdgeSeqInvalid(sequence, all), 1) << "mixed directions";
    PatternLoopStartCutDataProcessor::ReverseCutDir(l1->CachedStartCut());
    l2->GetCacheData()->GetLoopTool()->SetIsToolDiabled(true);
    EXPECT_EQ(BridgeSequenceManager::IsBdgeSeqInvalid(sequence, all), 1) << "a disabled tool";
    l2->GetCacheData()->GetLoopTool()->SetIsToolDiabled(false);
    // Valid again, which shows that the spoiling steps are undone before the sequence is copied.
    EXPECT_EQ(BridgeSequenceManager::IsBdgeSeqInvalid(sequence, all), 0);

    // The offset copy: the same id, new nodes, loops on the given (equal-id) instances.
    auto offset = boost::make_shared<PartInstanceList>();
    for (const PartInstancePtr& i : *all) {
        auto copy = boost::make_shared<PartInstance>(*i);
        offset->push_back(copy);
    }
    BridgeSequencePtr const moved = BridgeSequenceManager::ProcessOffset(sequence, m_sheet.Layout().Placements(), offset);
    EXPECT_EQ(moved->GetID(), sequence->GetID());
    EXPECT_NE(moved->GetRootBdgeNode()->GetID(), sequence->GetRootBdgeNode()->GetID());
    LoopInstanceListPtr const movedLoops = moved->GetLoopInstList();
    // Compares pointers: the copied loops must refer to the objects in the given list, not merely
    // to instances with equal ids.
    EXPECT_EQ(movedLoops->at(0)->GetPartInstance(), offset->at(0));
    EXPECT_EQ(movedLoops->at(1)->GetPartInstance(), offset->at(2));
    EXPECT_TRUE(movedLoops->at(1)->CachedLoop()) << "the cache is rebuilt";
    EXPECT_EQ(l2->GetPartInstance(), all->at(2)) << "the source is unchanged";
    // An instance missing from the offset list leaves that loop as it was.
    BridgeSequencePtr const partly = BridgeSequenceManager::ProcessOffset(sequence, nullptr, Only({0}));
    EXPECT_EQ(partly->GetLoopInstList()->at(1)->GetPartInstance(), all->at(2));

    // The copied sheet: the plate at index 2 becomes the plate part at index 3.
    BridgeNodePtr const child = sequence->GetRootBdgeNode()->GetSubBridgeNodes()->at(0);
    // Read before the update, which overwrites the id in the bridge point.
    int64_t const inPattern = child->GetBridgeLink()->GetInBdgePt()->m_iPatternID;
    PartPtr const from = SequenceUpkeep::PartOf(all->at(2)), into = SequenceUpkeep::PartOf(all->at(3));
    // Ids differ between the two plate parts, but their shape and order are the same, so the index
    // is what carries over: the pattern at index i of the old part becomes the pattern at index i
    // of the new one.
    int const patternIndex = from->GetCadData()->GetPatternList()->GetIndexByID(inPattern);
    int const loopIndex = from->GetCadData()->GetPatternLoopList()->GetPatLoopIndex(l2->GetLoopID());
    // GetIndexByID must have found the pattern, because the index is used for a lookup in the
    // other part below.
    ASSERT_GE(patternIndex, 0);
    ASSERT_EQ(loopIndex, 1);
    // Paired by position: instance 0 becomes 1 and instance 2 becomes 3. The loops are changed in
    // place, so l1 and l2 show the result.
    BridgeSequenceManager::UpdateBdgeSeq(sequence->GetRootBdgeNode(), Only({0, 2}), Only({1, 3}));
    EXPECT_EQ(l1->GetPartInstance(), all->at(1));
    EXPECT_EQ(l2->GetPartInstance(), all->at(3));
    EXPECT_EQ(l2->GetLoopID(), into->GetCadData()->GetPatternLoopList()->at(1)->GetID());
    EXPECT_EQ(child->GetBridgeLink()->GetInBdgePt()->m_iPatternID,
              into->GetCadData()->GetPatternList()->at(patternIndex)->GetID());
    // The out point lies on the rectangle: its pattern maps to the other rectangle part's.
    int64_t const outPattern = child->GetBridgeLink()->GetOutBdgePt()->m_iPatternID;
    // PointOn uses node 0, so the out point is expected on the first pattern of the rectangle.
    EXPECT_EQ(outPattern, SequenceUpkeep::PartOf(all->at(1))->GetCadData()->GetPatternList()->at(0)->GetID());
    // A target list too short leaves the loop alone.
    BridgeSequenceManager::UpdateBdgeSeq(sequence->GetRootBdgeNode(), Only({1, 3}), Only({0}));
    EXPECT_EQ(l1->GetPartInstance(), all->at(0));
    EXPECT_EQ(l2->GetPartInstance(), all->at(3));
}

// The chain is made from optional lead-up points and one loop. If a sequence in the list already
// cuts that loop, its trace points are taken over into the new chain.
TEST_F(Upkeep, BuildChainSeqCopiesTheLoopsTracePoints)
{
    LoopInstancePtr const loop = Loop(1);
    auto sequences = boost::make_shared<CutSequenceList>();
    LoopSequencePtr const current = SequenceSheet::SequenceOf(loop);
    current->GetTracePts()->assign({Point2D(7, 7), Point2D(8, 8)});
    sequences->push_back(current);

    // Without points the chain consists of the loop node alone.
    ChainCutSequencePtr const single = ChainCutSequenceManager::BuildChainSeq(sequences, nullptr, loop);
    ASSERT_EQ(single->GetChainNodes()->size(), 1u);
    EXPECT_EQ(single->GetFstLoopInst(), loop);
    EXPECT_EQ(*single->GetTracePts(), (Point2DList{Point2D(7, 7), Point2D(8, 8)}));
    // The points are equal but the list is another one, so editing the chain's trace points can't
    // change the sequence it was built from.
    EXPECT_NE(single->GetTracePts(), current->GetTracePts());
    EXPECT_EQ(sequences->size(), 1u) << "not added to the list";

    auto const points = boost::make_shared<Point2DList>(Point2DList{Point2D(1, 2), Point2D(3, 4)});
    ChainCutSequencePtr const chain = ChainCutSequenceManager::BuildChainSeq(sequences, points, Loop(0));
    // Two points and the loop give three nodes, with the loop last. The first cut point is
    // therefore the first given point, (1, 2), and no longer one on the loop.
    ASSERT_EQ(chain->GetChainNodes()->size(), 3u);
    EXPECT_EQ(chain->GetChainNodes()->at(0)->GetChainNodeType(), CHAIN_PT_NODE);
    EXPECT_EQ(chain->GetChainNodes()->at(1)->GetChainNodeType(), CHAIN_PT_NODE);
    EXPECT_EQ(chain->GetChainNodes()->at(2)->GetChainNodeType(), CHAIN_LOOP_NODE);
    EXPECT_EQ(chain->GetFirstCutPt(), Point2D(1, 2));
    EXPECT_TRUE(chain->GetTracePts()->empty()) << "no sequence cuts the loop yet";
}

// The chain counterpart of the bridge test: ProcessOffset returns a copy with the same sequence id
// and new node ids, and UpdateChainSeq changes the loops of the given chain in place.
TEST_F(Upkeep, AChainFollowsTheLayout)
{
    ChainCutSequencePtr const chain = ChainOf({Loop(0), Loop(2, 1)});
    PartInstanceListPtr const all = m_sheet.Instances();
    auto offset = boost::make_shared<PartInstanceList>();
    for (const PartInstancePtr& i : *all)
        offset->push_back(boost::make_shared<PartInstance>(*i));
    ChainCutSequencePtr const moved = ChainCutSequenceManager::ProcessOffset(chain, nullptr, offset);
    EXPECT_EQ(moved->GetID(), chain->GetID());
    for (size_t i = 0; i < chain->GetChainNodes()->size(); ++i)
        EXPECT_NE(moved->GetChainNodes()->at(i)->GetID(), chain->GetChainNodes()->at(i)->GetID()) << i;
    EXPECT_EQ(moved->GetPartInsts()->at(1), offset->at(2));
    EXPECT_TRUE(moved->GetLoopInstList()->at(1)->CachedLoop());

    PartPtr const into = SequenceUpkeep::PartOf(all->at(3));
    ChainCutSequenceManager::UpdateChainSeq(chain, Only({0, 2}), Only({1, 3}));
    // Holds the chain's own loop objects, so the list fetched here still shows the effect of the
    // second update.
    LoopInstanceListPtr const loops = chain->GetLoopInstList();
    EXPECT_EQ(loops->at(0)->GetPartInstance(), all->at(1));
    EXPECT_EQ(loops->at(1)->GetPartInstance(), all->at(3));
    EXPECT_EQ(loops->at(1)->GetLoopID(), into->GetCadData()->GetPatternLoopList()->at(1)->GetID());
    EXPECT_EQ(loops->at(1)->CachedLoop(), into->GetCadData()->GetPatternLoopList()->at(1)) << "the cache is refreshed";
    // Instances that cannot be mapped leave their loops as they were, and the rest goes on.
    ChainCutSequenceManager::UpdateChainSeq(chain, Only({3, 1}), Only({2}));
    EXPECT_EQ(loops->at(0)->GetPartInstance(), all->at(1));
    EXPECT_EQ(loops->at(1)->GetPartInstance(), all->at(2));
    // With no offset instances at all, the copied loops stay on the instances they had.
    ChainCutSequencePtr const partly = ChainCutSequenceManager::ProcessOffset(chain, nullptr, Only({}));
    EXPECT_EQ(partly->GetPartInsts()->at(0), all->at(1));
}

// Each row spoils a chain of two loops in one way and checks it under both rules. Mixed cutting
// directions are the one case where the rules differ: they make the chain invalid without software
// offset and are accepted with it.
TEST_F(Upkeep, WhenAChainIsInvalid)
{
    CutSequenceGenerationRule offsetRule, plainRule;
    offsetRule.IsSoftwareOffset(1);
    plainRule.IsSoftwareOffset(0);
    struct Case {
        const char* name;
        // The instance list is passed by reference because one row removes an instance from it;
        // the other spoilers work on the first loop.
        std::function<void(const LoopInstancePtr& first, PartInstanceListPtr& instances)> spoil;
        int withoutOffset, withOffset;
    } const cases[] = {
        {"fits", [](const LoopInstancePtr&, PartInstanceListPtr&) {}, 0, 0},
        {"a part instance gone", [](const LoopInstancePtr& first, PartInstanceListPtr& instances) {
             instances->DeletePartInstanceByID(first->GetPartInstanceID());
         }, 1, 1},
        {"a pattern loop gone", [](const LoopInstancePtr& first, PartInstanceListPtr&) { first->SetLoopID(-77); }, 1, 1},
        {"a disabled tool", [](const LoopInstancePtr& first, PartInstanceListPtr&) {
             first->GetCacheData()->GetLoopTool()->SetIsToolDiabled(true);
         }, 1, 1},
        {"mixed directions", [](const LoopInstancePtr& first, PartInstanceListPtr&) {
             PatternLoopStartCutDataProcessor::ReverseCutDir(first->CachedStartCut());
         }, 1, 0},
    };
    for (const Case& c : cases) {
        // Fresh parts for every row: the spoilers change the parts' cutting data.
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(300, 0));
        m_sheet.Layout().Place(SheetFixture::RectanglePart(40, 30), Point2D(350, 0));
        // Brings the two new rectangles into the instance list, where they come last. In the first
        // row the list grows from four to six, so the chain uses the indexes 4 and 5.
        m_sheet.RebuildInstances();
        // A list of the row's own, so that deleting an instance from it does not take it from the
        // sheet.
        PartInstanceListPtr instances = boost::make_shared<PartInstanceList>(*m_sheet.Instances());
        size_t const n = instances->size();
        LoopInstancePtr const first = Loop(n - 2);
        ChainCutSequencePtr const chain = ChainOf({first, Loop(n - 1)});
        c.spoil(first, instances);
        EXPECT_EQ(ChainCutSequenceManager::IsChainSeqInvalid(chain, instances, &plainRule), c.withoutOffset) << c.name;
        EXPECT_EQ(ChainCutSequenceManager::IsChainSeqInvalid(chain, instances, &offsetRule), c.withOffset) << c.name;
    }
}

// Nodes are collected across the whole list, in list order and then in chain order. The loop
// sequence at the front adds none, the first chain adds two and the second four, which makes six,
// and node 5 is the last of the second chain.
TEST_F(Upkeep, ChainsAndTheirNodesInAList)
{
    auto sequences = boost::make_shared<CutSequenceList>();
    sequences->push_back(SequenceSheet::SequenceOf(Loop(2)));
    EXPECT_TRUE(ChainCutSequenceManager::GetAllChainNode(sequences)->empty());
    ChainCutSequencePtr const first = ChainOf({Loop(0)}), second = ChainOf({Loop(1), Loop(3)});
    sequences->push_back(first);
    sequences->push_back(second);
    ChainNodeListPtr const nodes = ChainCutSequenceManager::GetAllChainNode(sequences);
    ASSERT_EQ(nodes->size(), 6u);
    EXPECT_EQ(nodes->at(0), first->GetChainNodes()->at(0));
    EXPECT_EQ(nodes->at(5), second->GetChainNodes()->at(3));
    EXPECT_EQ(ChainCutSequenceManager::SearchChainSeq(sequences, second->GetChainNodes()->at(2)), second);
    EXPECT_EQ(ChainCutSequenceManager::SearchChainSeq(sequences, first->GetChainNodes()->at(1)), first);
    // A node that belongs to no chain gives a null result, so callers have to test for it.
    EXPECT_FALSE(ChainCutSequenceManager::SearchChainSeq(sequences, boost::make_shared<ChainPtNode>()));
}

// A reset point stays if it lies on a cut node of its own chain, within a small tolerance. The
// values bracket that tolerance: 0.00005 off the path is kept, 0.001 is dropped.
TEST_F(Upkeep, ResetPointsOffTheCutPathAreDropped)
{
    // The parent id is what ties a cut node to its sequence.
    auto const cutFor = [](const ICutNodePtr& node, int64_t parent) {
        node->SetParentID(parent);
        return node;
    };
    ChainCutSequencePtr const chain = ChainOf({Loop(0)}), kept = ChainOf({Loop(1)}), bare = ChainOf({Loop(2)});
    // The first two points lie near the line from (0, 0) to (20, 0). The third is 0.00005 outside
    // the arc's start at (55, 0), since the centre is (50, 0) and the radius 5. The last is on
    // neither.
    chain->GetResetPtList()->assign({Point2D(10, 0.00005), Point2D(10, 0.001), Point2D(55.00005, 0), Point2D(30, 30)});
    kept->GetResetPtList()->assign({Point2D(5, 0)});
    // This point lies on the lines of the two other chains, yet it must go, because no cut node
    // carries the id of this chain.
    bare->GetResetPtList()->assign({Point2D(10, 0)});
    auto nodes = boost::make_shared<CutNodeList>();
    nodes->push_back(cutFor(boost::make_shared<CutLineNode>(Point2D(0, 0), Point2D(20, 0), LINE_SIDE_ON, 0, 0, 1), chain->GetID()));
    nodes->push_back(cutFor(boost::make_shared<CutArcNode>(Point2D(50, 0), 5, 0, M_PI, ARC_SIDE_ON, 0, 0, 1), chain->GetID()));
    // A line of another sequence through (30, 30) does not keep the chain's point.
    nodes->push_back(cutFor(boost::make_shared<CutLineNode>(Point2D(0, 30), Point2D(60, 30), LINE_SIDE_ON, 0, 0, 1), 4711));
    nodes->push_back(cutFor(boost::make_shared<CutLineNode>(Point2D(0, 0), Point2D(20, 0), LINE_SIDE_ON, 0, 0, 1), kept->GetID()));
    auto sequences = boost::make_shared<CutSequenceList>();
    // A sequence that is no chain stands in front, and the call has to pass over it.
    sequences->push_back(SequenceSheet::SequenceOf(Loop(3)));
    for (const ChainCutSequencePtr& c : {chain, kept, bare}) {
        // Cleared after the points are assigned, so a flag set later comes from the call under
        // test.
        c->SetModified(0);
        sequences->push_back(c);
    }
    ChainCutSequenceManager::DeleteResetPts_whichDeviateFromCutPath(sequences, nodes);
    EXPECT_EQ(*chain->GetResetPtList(), (Point2DList{Point2D(10, 0.00005), Point2D(55.00005, 0)}));
    EXPECT_EQ(chain->IsModified(), 1);
    EXPECT_EQ(*kept->GetResetPtList(), Point2DList{Point2D(5, 0)});
    // A chain that loses no point must not be marked as modified.
    EXPECT_EQ(kept->IsModified(), 0);
    EXPECT_TRUE(bare->GetResetPtList()->empty()) << "a chain without cut nodes";
    EXPECT_EQ(bare->IsModified(), 1);
}
