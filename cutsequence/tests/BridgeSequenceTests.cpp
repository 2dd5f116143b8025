// Bridge trees: pre-order walks, the same-loop lookups, the sub-node removals, the deep copy
// and the release of a discarded tree.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A sub-node of the loop under the parent, its link from a point on the parent's pattern to
// one on its own.
BridgeNodePtr Attach(const BridgeNodePtr& parent, const LoopInstancePtr& loop, double width = 2.0)
{
    // The link's first point is its out end, on the parent (pattern 11, position index 0), and the
    // second its in end, on the new node (pattern 22, index 2). The numbers differ so that a test
    // can tell the two ends apart.
    auto node = boost::make_shared<BridgeNode>(loop);
    node->SetBridgeLink(boost::make_shared<BridgeLink>(boost::make_shared<BridgePt>(11, PatternPosition(0, 0.5)),
                                                       boost::make_shared<BridgePt>(22, PatternPosition(2, 0.5)), width));
    // The tie is made in both directions by hand: the walks go down through the parent's list,
    // while GetParentBdgeNode answers from this link. The link up must not own the parent, or it
    // would form a cycle with that list and the tree would never be released.
    node->SetParentBdgeNode(parent);
    parent->GetSubBridgeNodes()->push_back(node);
    return node;
}

// The root R (a rectangle) with A and A1 (the boundary and the hole of one plate, A1 under A)
// and B (a second rectangle).
class BridgeTrees : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One rectangle part is placed twice, as instances 0 and 2, so the root and B share a part
        // but not a part instance.
        m_rect = SheetFixture::RectanglePart(40, 30);
        m_plate = SheetFixture::HolePlatePart(60, 40, HoleGrid());
        m_sheet.Layout().Place(m_rect, Point2D(0, 0));
        m_sheet.Layout().Place(m_plate, Point2D(50, 0));
        m_sheet.Layout().Place(m_rect, Point2D(120, 0));
        root = boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(m_sheet.Instance(0), 0));
        // The order of the attachments is the order of the siblings, and so of the walks: R, A,
        // A1, B.
        a = Attach(root, SequenceSheet::LoopOf(m_sheet.Instance(1), 0));
        a1 = Attach(a, SequenceSheet::LoopOf(m_sheet.Instance(1), 1));
        b = Attach(root, SequenceSheet::LoopOf(m_sheet.Instance(2), 0));
        // Attach gives each link the out pattern 11; 33 marks B's, so that it can be told from
        // A's.
        b->GetBridgeLink()->GetOutBdgePt()->m_iPatternID = 33;
        sequence = boost::make_shared<BridgeSequence>();
        sequence->SetRootBdgeNode(root);
    }

    SequenceSheet m_sheet;
    PartPtr m_rect, m_plate;
    // These pointers own their nodes beside the sequence, so a test of the release has to reset
    // them first.
    BridgeNodePtr root, a, a1, b;
    BridgeSequencePtr sequence;
};

// Keeps the order of the list, so comparing two results checks the order of a walk as well as its
// members.
std::vector<int64_t> IdsOf(const LoopInstanceList& loops)
{
    std::vector<int64_t> ids;
    for (const LoopInstancePtr& l : loops)
        ids.push_back(l->GetID());
    return ids;
}

} // namespace

TEST_F(BridgeTrees, WalksArePreOrder)
{
    EXPECT_EQ(sequence->GetCutSequenceType(), CUTSEQ_BRIDGE_SEQUENCE);
    // A1 comes before B although B hangs directly on the root; a walk level by level would give R,
    // A, B, A1.
    EXPECT_EQ(IdsOf(*sequence->GetLoopInstList()),
              (std::vector<int64_t>{root->GetLoopInst()->GetID(), a->GetLoopInst()->GetID(), a1->GetLoopInst()->GetID(),
                                    b->GetLoopInst()->GetID()}));
    PartInstanceListPtr const instances = sequence->GetPartInsts();
    // One entry per node, repeats included: the plate's instance stands at 1 for its boundary and
    // at 2 for its hole.
    ASSERT_EQ(instances->size(), 4u);
    EXPECT_EQ(instances->at(1), m_sheet.Instance(1));
    EXPECT_EQ(instances->at(2), m_sheet.Instance(1));
    IntegerListPtr const parts = sequence->GetAllPartIDs();
    // Part ids are listed once each, in the order first met: rectangle, plate, plate, rectangle
    // becomes rectangle, plate.
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ(parts->at(0), m_rect->GetID());
    EXPECT_EQ(parts->at(1), m_plate->GetID());

    // Only the links of the direct sub-nodes count, in their order. A1's link leaves from A, so
    // the root has two out points, not three.
    BridgePtListPtr const outs = root->GetOutBridgePts();
    ASSERT_EQ(outs->size(), 2u);
    EXPECT_EQ(outs->at(0), a->GetBridgeLink()->GetOutBdgePt());
    EXPECT_EQ(outs->at(1)->m_iPatternID, 33);
    EXPECT_EQ(sequence->GetLoopHasLead(), root->GetLoopInst());
    EXPECT_EQ(a1->GetParentBdgeNode(), a);
    // The search covers the whole subtree and the starting node itself, but not its siblings: A
    // does not include B.
    EXPECT_EQ(sequence->IncludeBdgeNode(a1.get()), 1);
    EXPECT_EQ(sequence->IncludeBdgeNode(root.get()), 1);
    EXPECT_EQ(a->IncludeBdgeNode(b.get()), 0);
}

TEST_F(BridgeTrees, TheCutPointsComeFromTheRootAlone)
{
    const LoopInstance* const rootLoop = root->GetLoopInst().get();
    BridgeSequence alone;
    // A new node around the same loop object, without sub-nodes. If both sequences give the same
    // points, the branches have no influence on them.
    alone.SetRootBdgeNode(boost::make_shared<BridgeNode>(root->GetLoopInst()));
    for (const BridgeSequence* s : {sequence.get(), &alone}) {
        EXPECT_EQ(s->GetFirstCutPt(), LoopInstManager::GetPiercePt(rootLoop));
        EXPECT_EQ(s->GetLastCutPt(), LoopInstManager::GetUnPiercePt(rootLoop, 1));
    }
    // A root alone.
    const BridgeNodePtr lone = alone.GetRootBdgeNode();
    EXPECT_TRUE(lone->GetOutBridgePts()->empty());
    EXPECT_EQ(alone.GetLoopInstList()->size(), 1u);
    // The node's lookup searches only below itself, whereas the sequence's lookup starts with the
    // root and finds it.
    EXPECT_FALSE(lone->GetSubNodeByLoopInst(rootLoop));
    EXPECT_EQ(alone.GetBdgeNodeByLoopInst(rootLoop), lone);
    EXPECT_EQ(alone.LoopHasBeenCut(rootLoop), 1);
}

TEST_F(BridgeTrees, TheSameLoopIsThePartInstanceAndPatternLoop)
{
    // Builds a separate loop object, so a lookup that compared pointers would not find it.
    auto const named = [](const PartInstancePtr& instance, int64_t loopID) {
        auto l = boost::make_shared<LoopInstance>(instance);
        l->SetLoopID(loopID);
        return l;
    };
    LoopInstancePtr const sameAsA1 = named(m_sheet.Instance(1), a1->GetLoopInst()->GetLoopID());
    EXPECT_EQ(sequence->GetBdgeNodeByLoopInst(sameAsA1.get()), a1);
    // A1 is two levels down, so the lookup from the root must descend beyond the direct sub-nodes.
    EXPECT_EQ(root->GetSubNodeByLoopInst(sameAsA1.get()), a1);
    EXPECT_EQ(sequence->LoopHasBeenCut(sameAsA1.get()), 1);
    // The boundary of the rectangle is the same pattern loop on the root and on B: only the
    // part instance tells them apart.
    LoopInstancePtr const otherRect = named(m_sheet.Instance(2), root->GetLoopInst()->GetLoopID());
    EXPECT_EQ(sequence->GetBdgeNodeByLoopInst(otherRect.get()), b);
    // Both halves of this key occur in the tree, but on different nodes; a match on either half
    // alone would be wrong.
    LoopInstancePtr const unknown = named(m_sheet.Instance(0), a1->GetLoopInst()->GetLoopID());
    EXPECT_FALSE(sequence->GetBdgeNodeByLoopInst(unknown.get()));
    EXPECT_EQ(sequence->LoopHasBeenCut(unknown.get()), 0);
}

TEST_F(BridgeTrees, RemovalMovesTheLastIntoTheGap)
{
    BridgeNodeList list;
    auto const node = [&](size_t instance) {
        return boost::make_shared<BridgeNode>(SequenceSheet::LoopOf(m_sheet.Instance(instance), 0));
    };
    BridgeNodePtr const na = node(0), nb = node(1), nc = node(2);
    // The parent and the link are set only to show, after all the removals, that taking a node out
    // of a list leaves both untouched.
    na->SetParentBdgeNode(root);
    na->SetBridgeLink(a->GetBridgeLink());
    // The plate's hole: same part instance as nb but another loop, so a removal that looked at the
    // instance alone would wrongly drop nb.
    LoopInstancePtr const foreign = SequenceSheet::LoopOf(m_sheet.Instance(1), 1);
    // Removing the first of {na, nb, nc} puts nc into slot 0 and gives {nc, nb}, not {nb, nc}.
    // Removing the last only shortens the list, and an unknown id, an unknown loop or null leaves
    // it as it was.
    struct Case {
        const char* name;
        std::function<void(BridgeNodeList&)> remove;
        std::vector<BridgeNodePtr> left;
    } const cases[] = {
        {"A by id", [&](BridgeNodeList& l) { l.RemoveNodeByID(na->GetID()); }, {nc, nb}},
        {"A by loop", [&](BridgeNodeList& l) { l.RemoveNodeByLoopInst(na->GetLoopInst().get()); }, {nc, nb}},
        {"C by id", [&](BridgeNodeList& l) { l.RemoveNodeByID(nc->GetID()); }, {na, nb}},
        {"C by loop", [&](BridgeNodeList& l) { l.RemoveNodeByLoopInst(nc->GetLoopInst().get()); }, {na, nb}},
        {"an unknown id", [&](BridgeNodeList& l) { l.RemoveNodeByID(-7); }, {na, nb, nc}},
        {"an unknown loop", [&](BridgeNodeList& l) { l.RemoveNodeByLoopInst(foreign.get()); }, {na, nb, nc}},
        {"no loop", [&](BridgeNodeList& l) { l.RemoveNodeByLoopInst(nullptr); }, {na, nb, nc}},
    };
    for (const Case& c : cases) {
        // Refilled for each case, since a removal changes both the length and the order.
        list.assign({na, nb, nc});
        c.remove(list);
        EXPECT_EQ(std::vector<BridgeNodePtr>(list.begin(), list.end()), c.left) << c.name;
    }
    EXPECT_EQ(na->GetParentBdgeNode(), root);
    EXPECT_EQ(na->GetBridgeLink(), a->GetBridgeLink());
}

TEST_F(BridgeTrees, ACopySharesAndACloneCopies)
{
    BridgeNode const copyOfA(*a);
    EXPECT_EQ(copyOfA.GetID(), a->GetID());
    // This compares the list pointers: copy and original have one list of sub-nodes, so a change
    // through either shows in both.
    EXPECT_EQ(copyOfA.GetSubBridgeNodes(), a->GetSubBridgeNodes());
    EXPECT_EQ(copyOfA.GetParentBdgeNode(), root);

    sequence->GetTracePts()->assign({Point2D(1, 2), Point2D(3, 4)});
    sequence->SetTracePtState(1);
    auto const clone = boost::dynamic_pointer_cast<BridgeSequence>(sequence->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), sequence->GetID());
    // The pointers must differ while the points behind them, compared next, are equal.
    EXPECT_NE(clone->GetTracePts(), sequence->GetTracePts());
    EXPECT_EQ(*clone->GetTracePts(), *sequence->GetTracePts());
    EXPECT_EQ(clone->GetTracePtState(), 1);

    BridgeNodePtr const cr = clone->GetRootBdgeNode();
    EXPECT_FALSE(cr->GetParentBdgeNode());
    EXPECT_FALSE(cr->GetBridgeLink());
    ASSERT_EQ(cr->GetSubBridgeNodes()->size(), 2u);
    BridgeNodePtr const ca = cr->GetSubBridgeNodes()->at(0);
    ASSERT_EQ(ca->GetSubBridgeNodes()->size(), 1u);
    BridgeNodePtr const ca1 = ca->GetSubBridgeNodes()->at(0);
    // Each parent must be the cloned node; a link left on the original would lead out of the new
    // tree.
    EXPECT_EQ(ca->GetParentBdgeNode(), cr);
    EXPECT_EQ(ca1->GetParentBdgeNode(), ca);
    EXPECT_EQ(cr->GetSubBridgeNodes()->at(1)->GetParentBdgeNode(), cr);

    // Both lists come from the same pre-order walk, so index i pairs an original with its clone,
    // as do the two vectors below.
    LoopInstanceListPtr const from = sequence->GetLoopInstList(), to = clone->GetLoopInstList();
    std::vector<BridgeNodePtr> const nodes{root, a, a1, b};
    std::vector<BridgeNodePtr> const cloned{cr, ca, ca1, cr->GetSubBridgeNodes()->at(1)};
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NE(cloned[i]->GetID(), nodes[i]->GetID()) << i;
        EXPECT_NE(to->at(i)->GetID(), from->at(i)->GetID()) << i;
        // The cloned loops have new ids but still count as the same loops, whereas IncludeBdgeNode
        // goes by the node and does not find the originals in the clone.
        EXPECT_EQ(sequence->LoopHasBeenCut(to->at(i).get()), 1) << i;
        EXPECT_EQ(clone->IncludeBdgeNode(nodes[i].get()), 0) << i;
    }
    EXPECT_EQ(ca1->GetBridgeLink()->GetBdgeWidth(), 2.0);
    // Writing through the clone's in point and reading 22 and index 2 back from the original shows
    // that the link's points are copied too, not just the link.
    ca1->GetBridgeLink()->GetInBdgePt()->m_iPatternID = 99;
    ca1->GetBridgeLink()->GetInBdgePt()->SetPatternPosition(PatternPosition(5, 0.25));
    EXPECT_EQ(a1->GetBridgeLink()->GetInBdgePt()->m_iPatternID, 22);
    EXPECT_EQ(a1->GetBridgeLink()->GetInBdgePt()->GetPatternPosition().GetIndex(), 2);
}

TEST_F(BridgeTrees, ADiscardedTreeIsReleased)
{
    // Weak pointers watch the deepest node and the root without keeping them alive.
    boost::weak_ptr<BridgeNode> const leaf = a1, top = root;
    boost::weak_ptr<IData> cloneLeaf;
    // With the fixture's own pointers gone, the sequence is the tree's last owner.
    a.reset();
    a1.reset();
    b.reset();
    root.reset();
    {
        auto const clone = boost::dynamic_pointer_cast<BridgeSequence>(sequence->Clone());
        cloneLeaf = clone->GetRootBdgeNode()->GetSubBridgeNodes()->at(0)->GetSubBridgeNodes()->at(0);
        // The copy constructor takes over the same root, so the tree outlives the reset of the
        // sequence below.
        BridgeSequence const copy(*sequence);
        sequence.reset();
        ASSERT_FALSE(leaf.expired()) << "the copy still holds the tree";
        EXPECT_EQ(copy.GetRootBdgeNode(), top.lock());
        EXPECT_TRUE(leaf.lock()->GetParentBdgeNode());
        EXPECT_FALSE(cloneLeaf.expired());
    }
    // The block's end destroyed the copy and the clone, the last owners of the two trees. A cycle
    // of owning pointers in either would leave its leaf alive here.
    EXPECT_TRUE(leaf.expired());
    EXPECT_TRUE(top.expired());
    EXPECT_TRUE(cloneLeaf.expired());
}
