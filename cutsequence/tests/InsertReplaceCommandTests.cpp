// The sequence editor's commands that put sequences into a cutting order or replace them: a
// loop sequence in front of a reference, a loop as the new root of a bridge tree, the merge
// of two bridge trees, the holes' sequences replaced by a fly cut, and the holes' sequences
// of one instance copied to the others. Each done, undone and done again on a row of plates,
// compared as a whole, with the sequence pane's notification.
#include "cutsequence/editor/InsertBridgeNodeCommand.h"
#include "cutsequence/editor/InsertLoopSequenceCommand.h"
#include "cutsequence/editor/LinkBridgeSequenceCommand.h"
#include "cutsequence/editor/ReplaceAsFlyCutSequenceCommand.h"
#include "cutsequence/editor/ReplaceHoleCutSequenceCommand.h"
#include "cutsequence/tests/support/PlateRowTest.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class SequenceInsertReplace : public PlateRowTest {};

} // namespace

TEST_F(SequenceInsertReplace, InsertLoopSequenceTakesThePlaceOfTheReferenceWhenItRuns)
{
    struct Case {
        const char* what;
        const char* list;
        const char* reference;
        const char* after;
    };
    Case const cases[] = {
        {"in front of the first", "B C D", "B", "a1 B C D"},
        {"in front of the last", "B C D", "D", "B C a1 D"},
        {"a reference no longer in the list: appended", "B C D", "E", "B C D a1"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list);
        InsertLoopSequenceCommand command(EditorData(), list, config, SeqOf(c.reference), SeqOf("a1"));
        EXPECT_EQ(command.GetCommandName(), "Insert Sequence");
        RoundTrip(command, list, c.after);
    }

    // The index is the reference's when Do runs: a redo after the list changed before it.
    CutSequenceListPtr const list = List("B C D");
    InsertLoopSequenceCommand command(EditorData(), list, config, SeqOf("C"), SeqOf("a1"));
    command.Do();
    command.UnDo();
    list->erase(list->begin());
    command.Do();
    EXPECT_EQ(Order(*list), "a1 C D");
}

TEST_F(SequenceInsertReplace, InsertBridgeNodeRootsTheTreeAtTheNewLoop)
{
    // The bridge A - B - C ("#"); D joins at C, a node that is not the root, and becomes the
    // root. D's holes' sequences (d) go directly in front of the bridge.
    struct Case {
        const char* what;
        const char* list;
        const char* after;
    };
    Case const cases[] = {
        {"the bridge after the loop's own sequence stays", "D E #", "E d d d B(D C B A)"},
        {"the bridge before it moves to its place", "# E D F", "E d d d B(D C B A) F"},
        {"the loop without a sequence of its own", "E #", "E d d d B(D C B A)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        BridgeSequencePtr const bridge = BridgeOf("AB", 30);
        Hang(*bridge, 'B', 'C');
        CutSequenceListPtr const list = List(c.list, {bridge});
        BridgePtPtr const onC = RightOf('C');
        BridgePtPtr const onD = LeftOf('D');
        InsertBridgeNodeCommand command(EditorData(), list, config, sheet.Instances(), bridge,
                                        NodeOf(*bridge, 'C'), onC, Loop("D"), onD);
        EXPECT_EQ(command.GetCommandName(), "Insert Bridge Sequence");
        // The holes' sequences of D are named alike: their order is sequencing's.
        alikeHoles = "D";
        RoundTrip(command, list, c.after, [&] {
            // The cut starts on D and runs to C over the link from D to C with the rule's width.
            BridgeNodePtr const nodeC = NodeOf(*bridge, 'C');
            EXPECT_EQ(bridge->GetRootBdgeNode(), command.GetNewRootNode());
            EXPECT_EQ(nodeC->GetParentBdgeNode(), command.GetNewRootNode());
            EXPECT_EQ(nodeC->GetBridgeLink()->GetOutBdgePt(), onD);
            EXPECT_EQ(nodeC->GetBridgeLink()->GetInBdgePt(), onC);
            EXPECT_EQ(nodeC->GetBridgeLink()->GetBdgeWidth(), BridgeWidth);
        });
    }
}

TEST_F(SequenceInsertReplace, InsertBridgeNodeTurnsTheTreeToTheNewLoopsDirection)
{
    // The tree of two plates (one loop of one part: its direction turns once, not once per
    // node) gets the ring, cut the other way, as its root.
    BridgeSequencePtr const bridge = BridgeOf("AB", 30);
    if (Dir(Loop("R")) == Dir(Loop("A")))
        Reverse(Loop("R"));
    tagDirection const tree = Dir(Loop("A"));
    tagDirection const ring = Dir(Loop("R"));
    CutSequenceListPtr const list = List("# R", {bridge});
    InsertBridgeNodeCommand command(EditorData(), list, config, sheet.Instances(), bridge, NodeOf(*bridge, 'B'),
                                    RightOf('B'), Loop("R"), LeftOf('R'));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        command.Do();
        EXPECT_EQ(Order(*list), "r1 B(R B A)");
        for (char const part : {'A', 'B', 'R'})
            EXPECT_EQ(Dir(Loop(std::string(1, part))), ring) << part;
        command.UnDo();
        EXPECT_EQ(Order(*list), "B(A B) R");
        for (char const part : {'A', 'B'})
            EXPECT_EQ(Dir(Loop(std::string(1, part))), tree) << part;
        EXPECT_EQ(Dir(Loop("R")), ring);
    }
}

TEST_F(SequenceInsertReplace, LinkBridgeSequenceHangsTheSecondTreeAndGivesItBackExactly)
{
    // The first tree the ring alone, the second C with the children D and E, in that order
    // ("#" the two). The second is merged through D, not its root, under the ring; its plates
    // run the other way and turn.
    auto const first = boost::make_shared<BridgeSequence>();
    first->SetID(30);
    first->SetRootBdgeNode(boost::make_shared<BridgeNode>(Loop("R")));
    BridgeSequencePtr const second = BridgeOf("CD", 31);
    Hang(*second, 'C', 'E');
    if (Dir(Loop("R")) == Dir(Loop("C")))
        Reverse(Loop("R"));
    tagDirection const plates = Dir(Loop("C"));
    CutSequenceListPtr const list = List("F # G # H", {first, second});
    BridgePtPtr const onRing = RightOf('R');
    BridgePtPtr const onD = LeftOf('D');
    LinkBridgeSequenceCommand command(EditorData(), list, config, first, first->GetRootBdgeNode(), onRing, second,
                                      NodeOf(*second, 'D'), onD);
    EXPECT_EQ(command.GetCommandName(), "Merge Bridge Sequence");
    RoundTrip(command, list, "F B(R D C E) G H");

    BridgeNodePtr const nodeD = NodeOf(*first, 'D');
    EXPECT_EQ(nodeD->GetParentBdgeNode(), first->GetRootBdgeNode());
    EXPECT_EQ(nodeD->GetBridgeLink()->GetOutBdgePt(), onRing);
    EXPECT_EQ(nodeD->GetBridgeLink()->GetInBdgePt(), onD);
    EXPECT_EQ(nodeD->GetBridgeLink()->GetBdgeWidth(), BridgeWidth);
    EXPECT_EQ(Dir(Loop("C")), Dir(Loop("R")));
    command.UnDo();
    // The second tree as built: C the root, its children D then E (the order it is cut in).
    EXPECT_EQ(second->GetRootBdgeNode(), NodeOf(*second, 'C'));
    EXPECT_EQ(Name(*second), "B(C D E)");
    EXPECT_EQ(Dir(Loop("C")), plates);
    EXPECT_NE(Dir(Loop("C")), Dir(Loop("R")));
}

TEST_F(SequenceInsertReplace, ReplaceAsFlyCutPutsOneFlyCutWhereTheFirstHoleSequenceStood)
{
    CutSequenceListPtr const list = List("A a1 B a2 a3");
    ReplaceAsFlyCutSequenceCommand command(EditorData(), list, config, sheet.Instances(), Loops("a1 a2 a3"), false);
    EXPECT_EQ(command.GetCommandName(), "Apply");
    EXPECT_EQ(command.LoopLeftOut(), LoopInstancePtr());
    RoundTrip(command, list, "A F(a1 a2 a3) B");
    auto const fly = boost::dynamic_pointer_cast<FlyCutSequence>((*list)[1]);
    EXPECT_TRUE(fly->IsVerticalCut());
    EXPECT_EQ(fly->GetMax_turing_radius(), 7.0);
}

TEST_F(SequenceInsertReplace, ReplaceAsFlyCutOnEveryInstanceWithSequencedHoles)
{
    // B's holes b1, b2 get their own fly cut at b1's place; the other plates have no holes'
    // sequences and keep theirs; a3 and b3 were not chosen.
    CutSequenceListPtr const list = List("A a1 B a2 a3 b3 b1 C b2");
    ReplaceAsFlyCutSequenceCommand command(EditorData(), list, config, sheet.Instances(), Loops("a1 a2"), true);
    EXPECT_EQ(command.LoopLeftOut(), LoopInstancePtr());
    RoundTrip(command, list, "A F(a1 a2) B a3 b3 F(b1 b2) C");
    auto const first = boost::dynamic_pointer_cast<FlyCutSequence>((*list)[1]);
    auto const copy = boost::dynamic_pointer_cast<FlyCutSequence>((*list)[5]);
    EXPECT_NE(first->GetID(), copy->GetID());
    EXPECT_EQ(copy->GetMax_turing_radius(), 7.0);
}

TEST_F(SequenceInsertReplace, ReplaceAsFlyCutFindsTheLoopsAReplacementWouldLeaveUncut)
{
    struct Case {
        const char* what;
        std::vector<ICutSequencePtr> given;
        const char* list;
        const char* holes;
        bool others;
        const char* leftOut;
    };
    Case const cases[] = {
        {"a chain of the hole and another plate", {ChainOf("a1 B")}, "A # a2", "a1 a2", false, "B"},
        {"the holes' own loop sequences", {}, "A a1 a2 a3", "a1 a2", false, ""},
        {"a fly cut of more holes", {boost::make_shared<FlyCutSequence>(Loops("a1 a2 a3"), RECT_LEFT_BOTTOM, false, 1.0)},
         "A #", "a1", false, "a2"},
        {"another instance's fly cut of more holes", {boost::make_shared<FlyCutSequence>(Loops("b1 b2 b3"), RECT_LEFT_BOTTOM, false, 1.0)},
         "a1 a2 #", "a1 a2", true, "b3"},
        {"the same without the other instances", {boost::make_shared<FlyCutSequence>(Loops("b1 b2 b3"), RECT_LEFT_BOTTOM, false, 1.0)},
         "a1 a2 #", "a1 a2", false, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list, c.given);
        SequenceSnapshot const before = SequenceSnapshot::Of(*list);
        ReplaceAsFlyCutSequenceCommand const command(EditorData(), list, config, sheet.Instances(), Loops(c.holes), c.others);
        LoopInstancePtr const outside = command.LoopLeftOut();
        EXPECT_EQ(outside ? Name(*outside) : std::string(), c.leftOut);
        EXPECT_EQ(SequenceSnapshot::Of(*list), before);
    }
}

TEST_F(SequenceInsertReplace, ReplaceHoleSequencesCopiesTheBlockToTheOtherInstances)
{
    struct Case {
        const char* what;
        std::vector<ICutSequencePtr> given;
        const char* list;
        const char* after;
    };
    Case const cases[] = {
        {"loop sequences, in the source's order where the first stood", {}, "A B a1 a2 a3 C b2 b1 D b3",
         "A B a1 a2 a3 C b1 b2 b3 D"},
        {"a fly cut and a loop sequence", {boost::make_shared<FlyCutSequence>(Loops("a1 a2"), RECT_RIGHT_TOP, true, 3.0)},
         "a3 # C b1 b2 b3", "a3 F(a1 a2) C b3 F(b1 b2)"},
        {"some holes sequenced: the others' remaining hole sequences go", {}, "a1 a2 C b3 b1 b2", "a1 a2 C b1 b2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list, c.given);
        PartInstanceListPtr const others = sheet.Instances()->GetPartInsts_brother(Instance('A'));
        EXPECT_EQ(ReplaceHoleCutSequenceCommand::RefusalText(*list, Instance('A'), *others), 0);
        ReplaceHoleCutSequenceCommand command(EditorData(), list, config, sheet.Instances(), Instance('A'), others);
        EXPECT_EQ(command.GetCommandName(), "Replace Hole Sequence");
        RoundTrip(command, list, c.after);
        for (ICutSequencePtr const& seq : *list)
            if (auto const fly = boost::dynamic_pointer_cast<FlyCutSequence>(seq)) {
                EXPECT_EQ(fly->GetStartCorner(), RECT_RIGHT_TOP);
            }
    }
}

TEST_F(SequenceInsertReplace, ReplaceHoleSequencesRefusals)
{
    BridgeSequencePtr const holesBridge = BridgeSequenceManager::BuildBdgeSeq(
        Loop("a1"), PointOn("a1", Point2D(125, 125)), Loop("a2"), PointOn("a2", Point2D(175, 125)), BridgeWidth);
    struct Case {
        const char* what;
        std::vector<ICutSequencePtr> given;
        const char* list;
        char source; // ' ' for none
        int text;
    };
    Case const cases[] = {
        {"no part", {}, "A", ' ', 15910},
        {"no inner loop", {}, "L", 'L', ReplaceHoleCutSequenceCommand::NoInnerLoopText},
        {"no hole sequenced", {}, "A B", 'A', 15911},
        {"not one after the other", {}, "a1 B a2 a3", 'A', 15913},
        {"a single hole passes, no other instance", {}, "r1 R", 'R', 15915},
        {"a bridge cuts the holes", {holesBridge}, "# a3 B", 'A', ReplaceHoleCutSequenceCommand::UncopyableText},
        {"another instance's chain cuts another plate", {ChainOf("b1 C")}, "a1 a2 a3 #", 'A',
         ReplaceHoleCutSequenceCommand::LoopsLeftOutText},
        {"the block at 3, 4, 5", {}, "B C D a3 a1 a2 E", 'A', 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list, c.given);
        PartInstancePtr const source = c.source == ' ' ? PartInstancePtr() : Instance(c.source);
        EXPECT_EQ(ReplaceHoleCutSequenceCommand::RefusalText(*list, source, *sheet.Instances()->GetPartInsts_brother(source)),
                  c.text);
    }
}
