// The sequence editor's commands that start a bridge sequence from two loops and hang a loop
// under a node of one: where the bridge and the holes' sequences go, what the loops' old
// sequences become, the cut direction of the joined loop, and a grid sequence that cut a
// joined loop. Each done, undone and done again on the row of plates, compared as a whole,
// with the sequence pane's notification.
#include "cutsequence/editor/AddBridgeNodeCommand.h"
#include "cutsequence/editor/AddBridgeSequenceCommand.h"
#include "cutsequence/tests/support/PlateRowTest.h"

#include "cutsequence/GridCutSequence.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class BridgeAddCommands : public PlateRowTest {
protected:
    // The bridge from the right edge of the first plate to the left edge of the second.
    boost::shared_ptr<AddBridgeSequenceCommand> NewBridge(const CutSequenceListPtr& list, char first, char second)
    {
        return boost::make_shared<AddBridgeSequenceCommand>(EditorData(), list, config, sheet.Instances(),
                                                            Loop(std::string(1, first)), RightOf(first),
                                                            Loop(std::string(1, second)), LeftOf(second));
    }
    // The plate hung under the parent plate's node of the bridge.
    boost::shared_ptr<AddBridgeNodeCommand> NewNode(const CutSequenceListPtr& list, const BridgeSequencePtr& bridge,
                                                    char parent, char child)
    {
        return boost::make_shared<AddBridgeNodeCommand>(EditorData(), list, config, sheet.Instances(), bridge,
                                                        NodeOf(*bridge, parent), RightOf(parent),
                                                        Loop(std::string(1, child)), LeftOf(child));
    }
    // A grid sequence of the plates' instances.
    GridCutSequencePtr GridOf(const std::string& plates)
    {
        auto const grid = boost::make_shared<GridCutSequence>();
        auto members = boost::make_shared<PartInstanceList>();
        for (char const plate : plates)
            members->push_back(Instance(plate));
        grid->SetPartInsts(members);
        return grid;
    }
    // The sub-nodes of the node, by their plates.
    std::string Children(const BridgeNode& node) const
    {
        std::string names;
        for (BridgeNodePtr const& sub : *node.GetSubBridgeNodes())
            names += (names.empty() ? "" : " ") + Name(*sub->GetLoopInst());
        return names;
    }
};

TEST_F(BridgeAddCommands, ANewBridgeTakesThePlaceOfTheLaterOldSequence)
{
    // Holes without sequences (every plate's here) get theirs directly in front of the bridge,
    // the first plate's first; the old sequences leave the list.
    struct Case {
        const char* what;
        const char* list;
        char first;
        char second;
        const char* after;
    };
    Case const cases[] = {
        {"neither loop sequenced: appended", "A B", 'E', 'F', "A B e e e f f f B(E F)"},
        {"the first later: at its place", "B C D E", 'D', 'B', "C d d d b b b B(D B) E"},
        {"the second later: at its place", "B C D E", 'B', 'D', "C b b b d d d B(B D) E"},
        {"the second directly behind the first", "C D E F", 'D', 'E', "C d d d e e e B(D E) F"},
        {"the first directly behind the second", "C E D F", 'D', 'E', "C d d d e e e B(D E) F"},
        {"only the first sequenced", "C D E", 'D', 'F', "C d d d f f f B(D F) E"},
        {"only the second sequenced, last", "C D", 'F', 'D', "C f f f d d d B(F D)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List(c.list);
        auto const command = NewBridge(list, c.first, c.second);
        EXPECT_EQ(command->GetCommandName(), "Add Bridge Sequence");
        alikeHoles = std::string{c.first, c.second};
        RoundTrip(*command, list, c.after, [&] {
            // The root the first loop, the second its one sub-node, linked with the rule's width.
            BridgeNodePtr const root = command->GetBridgeSequence()->GetRootBdgeNode();
            EXPECT_EQ(Name(*root->GetLoopInst()), std::string(1, c.first));
            EXPECT_EQ(Children(*root), std::string(1, c.second));
            EXPECT_EQ(root->GetSubBridgeNodes()->front()->GetBridgeLink()->GetBdgeWidth(), BridgeWidth);
        });
    }
}

TEST_F(BridgeAddCommands, OnlyUnsequencedHolesGetSequencesAndUndoTakesExactlyThose)
{
    // A's holes have their sequences, B's one of three: B's other two go in front of the bridge.
    CutSequenceListPtr const list = List("a1 a2 a3 A b2 B C");
    auto const command = NewBridge(list, 'A', 'B');
    alikeHoles = "B";
    RoundTrip(*command, list, "a1 a2 a3 b b b B(A B) C");
    EXPECT_EQ(command->GetInnerSequences()->size(), 2u);
}

TEST_F(BridgeAddCommands, TheSecondLoopRunsInTheFirstsDirectionWhileDone)
{
    if (Dir(Loop("R")) == Dir(Loop("A")))
        Reverse(Loop("R"));
    tagDirection const plate = Dir(Loop("A"));
    tagDirection const ring = Dir(Loop("R"));
    CutSequenceListPtr const list = List("A R");
    auto const command = boost::make_shared<AddBridgeSequenceCommand>(EditorData(), list, config, sheet.Instances(),
                                                                      Loop("A"), RightOf('A'), Loop("R"), LeftOf('R'));
    alikeHoles = "A";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        command->Do();
        EXPECT_EQ(Order(*list), "a a a r1 B(A R)");
        EXPECT_EQ(Dir(Loop("R")), plate);
        EXPECT_EQ(Dir(Loop("A")), plate);
        command->UnDo();
        EXPECT_EQ(Order(*list), "A R");
        EXPECT_EQ(Dir(Loop("R")), ring);
    }
}

TEST_F(BridgeAddCommands, AGridMemberTakesTheWholeGridOutUntilUndone)
{
    // Kept as sequencing has it: the other members of the grid (of B and C, "#") lose their
    // sequence while the bridge stands. One grid cutting both loops leaves once and comes back
    // once.
    struct Case {
        const char* what;
        char second;
        const char* after;
    };
    Case const cases[] = {
        {"the other loop after the grid", 'D', "A b b b d d d B(B D) E"},
        {"both loops in the grid", 'C', "A b b b c c c B(B C) D E"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = List("A # D E", {GridOf("BC")});
        alikeHoles = std::string{'B', c.second};
        RoundTrip(*NewBridge(list, 'B', c.second), list, c.after);
    }
}

TEST_F(BridgeAddCommands, ANodeHangsUnderItsParentAndTheBridgeMovesToTheLoopsPlace)
{
    // The bridge A - B ("#"); C joins under B, its holes' sequences directly in front of the
    // bridge.
    struct Case {
        const char* what;
        const char* list;
        const char* after;
    };
    Case const cases[] = {
        {"the loop's sequence later: the bridge moves there", "# D C E", "D c c c B(A B C) E"},
        {"the loop's sequence earlier: the bridge stays", "C D # E", "D c c c B(A B C) E"},
        {"the loop without a sequence", "D # E", "D c c c B(A B C) E"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        BridgeSequencePtr const bridge = BridgeOf("AB", 30);
        CutSequenceListPtr const list = List(c.list, {bridge});
        auto const command = NewNode(list, bridge, 'B', 'C');
        EXPECT_EQ(command->GetCommandName(), "Add Bridge Cut Node");
        alikeHoles = "C";
        RoundTrip(*command, list, c.after, [&] {
            BridgeNodePtr const nodeC = NodeOf(*bridge, 'C');
            ASSERT_TRUE(nodeC);
            EXPECT_EQ(nodeC->GetParentBdgeNode(), NodeOf(*bridge, 'B'));
            EXPECT_EQ(nodeC->GetBridgeLink()->GetBdgeWidth(), BridgeWidth);
        });
        // Undone and done again: one node of C, the same one, under B.
        EXPECT_EQ(Children(*NodeOf(*bridge, 'B')), "C");
        EXPECT_EQ(NodeOf(*bridge, 'C'), command->GetNewNode());
        command->UnDo();
        EXPECT_EQ(Children(*NodeOf(*bridge, 'B')), "");
    }
}

TEST_F(BridgeAddCommands, ANodeRunsInItsParentsDirectionWhileDone)
{
    if (Dir(Loop("R")) == Dir(Loop("A")))
        Reverse(Loop("R"));
    tagDirection const plate = Dir(Loop("A"));
    tagDirection const ring = Dir(Loop("R"));
    BridgeSequencePtr const bridge = BridgeOf("AB", 30);
    CutSequenceListPtr const list = List("# R", {bridge});
    auto const command = boost::make_shared<AddBridgeNodeCommand>(EditorData(), list, config, sheet.Instances(), bridge,
                                                                  NodeOf(*bridge, 'A'), RightOf('A'), Loop("R"),
                                                                  LeftOf('R'));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        command->Do();
        EXPECT_EQ(Order(*list), "r1 B(A B R)");
        EXPECT_EQ(Dir(Loop("R")), plate);
        command->UnDo();
        EXPECT_EQ(Order(*list), "B(A B) R");
        EXPECT_EQ(Dir(Loop("R")), ring);
    }
}

TEST_F(BridgeAddCommands, ANodeThatLaterCommandsBuiltOnComesBackOnRedo)
{
    // C under B, then D under C's new node; both undone and redone in turn leave the tree
    // of both, D under the very node C got.
    BridgeSequencePtr const bridge = BridgeOf("AB", 30);
    CutSequenceListPtr const list = List("# C D", {bridge});
    SequenceSnapshot const original = SequenceSnapshot::Of(*list);
    auto const first = NewNode(list, bridge, 'B', 'C');
    first->Do();
    auto const second = NewNode(list, bridge, 'C', 'D');
    second->Do();
    alikeHoles = "CD";
    EXPECT_EQ(Order(*list), "c c c d d d B(A B C D)");
    SequenceSnapshot const both = SequenceSnapshot::Of(*list);
    second->UnDo();
    first->UnDo();
    EXPECT_EQ(SequenceSnapshot::Of(*list), original);
    first->Do();
    second->Do();
    EXPECT_EQ(SequenceSnapshot::Of(*list), both);
    EXPECT_EQ(Children(*NodeOf(*bridge, 'C')), "D");
}

} // namespace
