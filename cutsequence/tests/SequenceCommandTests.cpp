// The sequence editor's commands on sheets of plates named by letters: the order change
// (behind a reference, to the front), the deletion of sequences, chain nodes, rapid-move
// points, remnant lines and reset points, each done, undone and done again, with the pane's
// notification where the list's membership or order changes; and the pick of the order-change
// actions.
#include "cutsequence/editor/ChangeCutSequenceOrderCommand.h"
#include "cutsequence/editor/CutSequencePicker.h"
#include "cutsequence/editor/DeleteChainCutNodeCommand.h"
#include "cutsequence/editor/DeleteCutSequenceCommand.h"
#include "cutsequence/editor/DeleteMovePtCommand.h"
#include "cutsequence/editor/DeleteRemnantCutlineCommand.h"
#include "cutsequence/editor/DeleteResetPtCommand.h"
#include "cutsequence/tests/support/LetterSequences.h"

#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/ChainLoopNode.h"
#include "cutsequence/ChainPtNode.h"
#include "partlayout/model/PartPlacement.h"
#include "uilib/CommandManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so changes one test makes to the
// sequences, such as rewritten trace points, do not reach the next test. State that does outlive a
// test, such as the CommandManager singleton, has to be cleared by the test that uses it.
class SequenceCommands : public ::testing::Test {
protected:
    // Each call builds a separate configuration object, so commands made in the same test share no
    // settings object.
    ConfigDataPtr Config() const
    {
        return boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM));
    }
    // Do gives after, UnDo the list as it was, Do after again; each notifies as asked.
    void RoundTrip(ICommand& command, const CutSequenceListPtr& list, const std::string& after, int notices = 1)
    {
        // The expected undo result is read from the list itself, so the caller must pass a command
        // that has not been done yet. The helper ends after a redo: the list is left in its
        // changed state, and a caller that wants the old order back calls UnDo itself.
        std::string const before = LetterSequences::Order(*list);
        ListWatcher watcher(list);
        // A notice shows up in the watcher as -1, so notices = 1 expects {-1} and notices = 0
        // expects an empty record. The same expectation serves all three steps because Take hands
        // over only what arrived since the previous Take.
        std::vector<int> const expected(static_cast<size_t>(notices), -1);
        command.Do();
        EXPECT_EQ(LetterSequences::Order(*list), after);
        EXPECT_EQ(watcher.Take(), expected);
        command.UnDo();
        EXPECT_EQ(LetterSequences::Order(*list), before);
        EXPECT_EQ(watcher.Take(), expected);
        command.Do();
        EXPECT_EQ(LetterSequences::Order(*list), after);
        EXPECT_EQ(watcher.Take(), expected);
    }

    // Eight sequences, A to H, with IDs counting from 1. The tests rely on this when they compare
    // IDs (A is 1, D is 4) and when a sequence given ID 9 is printed as I.
    LetterSequences seqs{8};
};

} // namespace

TEST_F(SequenceCommands, OrderChangeBuildsAChainOfMovesBehindTheReference)
{
    // The reference C; A moves behind it, then E behind A (the group moved before).
    CutSequenceListPtr const list = seqs.List("ABCDE");
    // A is lifted out first, leaving BCDE, and then goes in after C, which gives BCADE. The
    // reference is held as a sequence and not as an index, which the last part of this test
    // depends on.
    ChangeCutSequenceOrderCommand first(EditorData(), list, Config(), seqs.List("A"), seqs.Seq('C'), seqs.Sheet().Instances());
    EXPECT_EQ(first.GetCommandName(), "Change Sequence Order");
    RoundTrip(first, list, "BCADE");
    ChangeCutSequenceOrderCommand second(EditorData(), list, Config(), seqs.List("E"), seqs.Seq('A'), seqs.Sheet().Instances());
    RoundTrip(second, list, "BCAED");
    // Undo runs in reverse order of doing. The second command recorded a list in which A already
    // stood behind C, so it has to be taken back before the first.
    second.UnDo();
    first.UnDo();
    EXPECT_EQ(LetterSequences::Order(*list), "ABCDE");

    // A redo puts the group behind the reference where the reference stands at that time.
    list->erase(list->begin() + 1); // B, before the reference, gone meanwhile
    // The list is now ACDE. Taking A out leaves CDE, and behind C gives CADE. Had the command kept
    // index 2 from its first run, the result would have been CDAE.
    first.Do();
    EXPECT_EQ(LetterSequences::Order(*list), "CADE");
}

TEST_F(SequenceCommands, OrderChangeGroupsAndTheirTargets)
{
    // In the fourth case the group BBHD shrinks to B: the second B is a repeat, H is not in the
    // list and D is the reference. Removing B from ABCDE leaves ACDE, and behind D gives ACDBE.
    struct Case {
        const char* what;
        const char* list;
        const char* group;
        char reference; // ' ' for none
        const char* after;
    };
    Case const cases[] = {
        {"no reference: the group to the front, in its order", "ABCDEFG", "CEG", ' ', "CEGABDF"},
        {"three from 2, 4 and 6 behind the first", "ABCDEFG", "CEG", 'A', "ACEGBDF"},
        {"behind the last", "ABCDEFG", "BD", 'G', "ACEFGBD"},
        {"repeats, one not in the list and the reference itself are dropped", "ABCDE", "BBHD", 'D', "ACDBE"},
        {"only the reference: nothing moves", "ABC", "B", 'B', "ABC"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        CutSequenceListPtr const list = seqs.List(c.list);
        // A null reference is how the command is told to move the group to the front.
        ICutSequencePtr const reference = c.reference == ' ' ? ICutSequencePtr() : seqs.Seq(c.reference);
        ChangeCutSequenceOrderCommand command(EditorData(), list, Config(), seqs.List(c.group), reference,
                                              seqs.Sheet().Instances());
        // One notice per step is expected in every case, including the last one, where the order
        // stays ABC.
        RoundTrip(command, list, c.after);
    }
}

TEST_F(SequenceCommands, TheOrderChangePickTakesTheNearestLoopsSequenceOrItsWholePart)
{
    // A plate whose holes 1 and 3 and boundary stand at 2, 4 and 6 (hole 2 without a sequence),
    // between the letters' boundaries.
    PartPlacementPtr const plate = seqs.Sheet().Place(SeqPart::Plate, Point2D(100, 600));
    // Index 0 is the plate's boundary and the higher indices are its holes. Hole 2 gets no
    // sequence, so the pick of the whole part has to cope with a loop that nothing in the list
    // cuts.
    auto loop = [&](size_t i) { return seqs.Sheet().LoopOf(plate, i); };
    LoopSequencePtr const hole1 = SequenceSheet::SequenceOf(loop(1), 20);
    LoopSequencePtr const hole3 = SequenceSheet::SequenceOf(loop(3), 21);
    LoopSequencePtr const boundary = SequenceSheet::SequenceOf(loop(0), 22);
    CutSequenceListPtr const list = seqs.List("AB");
    for (ICutSequencePtr const& s : std::vector<ICutSequencePtr>{hole1, seqs.Seq('C'), hole3, seqs.Seq('D'), boundary})
        list->push_back(s);
    LoopInstanceListPtr const candidates = list->GetAllLoopInstances();
    Point2D const nearHole3 = loop(3)->GetStartCutPt();

    // The last argument chooses the extent of the pick: false gives the sequence of the nearest
    // loop alone, true gives the sequences of the whole part that loop belongs to.
    CutSequenceListPtr const one = CutSequencePicker::PickAt(*list, candidates, nearHole3, false);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->front()->GetID(), 21);
    CutSequenceListPtr const part = CutSequencePicker::PickAt(*list, candidates, nearHole3, true);
    std::vector<int64_t> ids;
    for (ICutSequencePtr const& s : *part)
        ids.push_back(s->GetID());
    // The part's sequences come back in list order although C and D stand between them, and the
    // boundary comes last. The order change below keeps this order when it moves them as a group.
    EXPECT_EQ(ids, (std::vector<int64_t>{20, 21, 22}));
    // Far from every part the nearest loop still counts; nothing to pick among no loops.
    EXPECT_EQ(CutSequencePicker::PickAt(*list, candidates, Point2D(2900, 1400), false)->size(), 1u);
    // The result is an empty list and not a null pointer, so a caller can use it without a null
    // check.
    EXPECT_TRUE(CutSequencePicker::PickAt(*list, boost::make_shared<LoopInstanceList>(), nearHole3, false)->empty());

    // The three, in their order, behind A.
    ChangeCutSequenceOrderCommand command(EditorData(), list, Config(), part, seqs.Seq('A'), seqs.Sheet().Instances());
    command.Do();
    ids.clear();
    for (ICutSequencePtr const& s : *list)
        ids.push_back(s->GetID());
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 20, 21, 22, 2, 3, 4}));
    command.UnDo();
    // The three moved sequences were not neighbours before, so the undo must return each to its
    // own index, 2, 4 and 6, and not put them back as one block.
    EXPECT_EQ(list->at(2)->GetID(), 20);
    EXPECT_EQ(list->at(4)->GetID(), 21);
    EXPECT_EQ(list->at(6)->GetID(), 22);
}

TEST_F(SequenceCommands, DeletedSequencesComeBackAtTheirIndices)
{
    // All cases share this one list. Original indices lead back to it when the lowest goes in
    // first: from BDEGH, A at 0, C at 2 and F at 5 give ABCDEFGH, while F at 5 first would land
    // behind H.
    CutSequenceListPtr const list = seqs.List("ABCDEFGH");
    struct Case {
        const char* what;
        const char* targets;
        const char* after;
    };
    Case const cases[] = {
        {"positions 0, 2 and 5", "ACF", "BDEGH"},
        {"handed as 5, 0, 2 with a repeat", "FACA", "BDEGH"},
        {"the last one", "H", "ABCDEFG"},
        {"everything", "HGFEDCBA", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteCutSequenceCommand command(EditorData(), list, Config(), seqs.List(c.targets));
        RoundTrip(command, list, c.after);
        // RoundTrip leaves the deletion done. Without this undo the next case would start from the
        // shortened list and its expected order would not hold.
        command.UnDo();
    }
    // A target no longer in the list is left out: its undo does not bring it in.
    CutSequenceListPtr const shorter = seqs.List("ABC");
    DeleteCutSequenceCommand command(EditorData(), shorter, Config(), seqs.List("BE"));
    // This is read before any Do, so the absent E has already been dropped when the command is
    // constructed.
    EXPECT_EQ(command.GetDeletedSeqs()->size(), 1u);
    RoundTrip(command, shorter, "AC");
}

TEST_F(SequenceCommands, DeletionsWithoutACommandBeforeAreNowUndoneInTurn)
{
    // The last sequence deleted, then a remnant line; two undos give the list exactly back.
    CommandManager::GetInstance()->ClearAll();
    // With the remnant at index 2 the list reads ABICD. Deleting D gives ABIC and deleting the
    // remnant gives ABC, and the undos pass through the same states backwards.
    CutSequenceListPtr const list = seqs.List("ABCD");
    RemnantLineSequencePtr const remnant =
        SequenceSheet::RemnantSequence({Point2D(2000, 0), Point2D(2000, 1500)}, 9);
    list->insert(list->begin() + 2, remnant);
    std::string const original = LetterSequences::Order(*list);
    auto run = [](const boost::shared_ptr<ICommand>& command) {
        command->Do();
        CommandManager::GetInstance()->AddCommand(command);
    };
    run(boost::make_shared<DeleteCutSequenceCommand>(EditorData(), list, Config(), seqs.List("D")));
    auto const dropRemnant = boost::make_shared<DeleteRemnantCutlineCommand>(EditorData(), list, Config(), remnant);
    EXPECT_EQ(dropRemnant->GetCommandName(), "Delete Sequence");
    run(dropRemnant);
    EXPECT_EQ(LetterSequences::Order(*list), "ABC");
    // The reference follows the manager's live list. Each Undo takes its command off that list, so
    // the second back() yields the earlier deletion.
    CommandList const& undo = *CommandManager::GetInstance()->GetUndoCommands();
    ASSERT_TRUE(CommandManager::GetInstance()->Undo(undo.back()));
    EXPECT_EQ(LetterSequences::Order(*list), "ABIC");
    ASSERT_TRUE(CommandManager::GetInstance()->Undo(undo.back()));
    EXPECT_EQ(LetterSequences::Order(*list), original);
    // This compares pointers: the undo must bring back the very same object, not an equal copy.
    EXPECT_EQ(list->at(2), remnant);
    CommandManager::GetInstance()->ClearAll();
}

TEST_F(SequenceCommands, AChainNodeLeavesAndComesBackAtItsIndex)
{
    // The test keeps its own pointer to the node list the chain is built on, so the command's
    // changes to the chain can be read directly from nodes.
    ChainNodeListPtr const nodes = boost::make_shared<ChainNodeList>();
    nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(0, 0)));
    nodes->push_back(boost::make_shared<ChainLoopNode>(seqs.Loop('A')));
    nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(150, 50)));
    nodes->push_back(boost::make_shared<ChainLoopNode>(seqs.Loop('B')));
    nodes->push_back(boost::make_shared<ChainPtNode>(Point2D(400, 50)));
    auto const chain = boost::make_shared<ChainCutSequence>(nodes);
    CutSequenceListPtr const list = boost::make_shared<CutSequenceList>();
    list->push_back(chain);
    auto ids = [&] {
        std::vector<int64_t> out;
        for (IChainNodePtr const& n : *nodes)
            out.push_back(n->GetID());
        return out;
    };
    std::vector<int64_t> const before = ids();
    // The last, an inner and the first node are each removed from the full five, since every round
    // ends with an undo.
    for (size_t const at : {size_t(4), size_t(1), size_t(0)}) {
        SCOPED_TRACE(at);
        IChainNodePtr const node = nodes->at(at);
        DeleteChainCutNodeCommand command(EditorData(), list, Config(), chain, node);
        EXPECT_EQ(command.GetCommandName(), "Delete Chain Node");
        ListWatcher watcher(list);
        list->SetModified(0);
        command.Do();
        EXPECT_EQ(nodes->size(), 4u);
        EXPECT_EQ(nodes->GetNodeIndex(node.get()), -1);
        EXPECT_EQ(list->IsModified(), 1);
        // The flag is reset before each step, so a value of 1 afterwards can only come from that
        // step.
        list->SetModified(0);
        command.UnDo();
        EXPECT_EQ(ids(), before);
        EXPECT_EQ(list->IsModified(), 1);
        EXPECT_TRUE(watcher.Take().empty()); // the pane lists no nodes
    }
}

TEST_F(SequenceCommands, PointsLeaveTheirListsAndComeBackAtTheirIndex)
{
    CutSequenceListPtr const list = seqs.List("AB");
    LoopSequencePtr const b = seqs.Seq('B');
    // Two equal points: the one at the given index goes.
    *b->GetTracePts() = Point2DList{Point2D(250, 10), Point2D(260, 20), Point2D(250, 10), Point2D(280, 30)};
    // Copies by value, since the commands change the live lists. The cases compare the live list
    // against these copies.
    Point2DList const trace = *b->GetTracePts();
    auto const chain = boost::make_shared<ChainCutSequence>(boost::make_shared<ChainNodeList>());
    *chain->GetResetPtList() = Point2DList{Point2D(1, 1), Point2D(2, 2), Point2D(3, 3)};
    Point2DList const resets = *chain->GetResetPtList();
    list->push_back(chain);

    // The third case names index 1, where (260, 20) stands and not (5, 5), so an index alone does
    // not remove a point. The lookup without an index accepts 30.00001 for 30, so it compares with
    // a tolerance.
    struct Case {
        const char* what;
        std::function<boost::shared_ptr<ICommand>()> make;
        boost::shared_ptr<Point2DList> points;
        Point2DList const* original;
        size_t gone; // the index that leaves; past the end: nothing does
        const char* name;
    };
    Case const cases[] = {
        {"the second of two equal trace points",
         [&] { return boost::make_shared<DeleteMovePtCommand>(EditorData(), list, Config(), b, Point2D(250, 10), 2); },
         b->GetTracePts(), &trace, 2, "Delete Movement Point"},
        {"a trace point looked up",
         [&] { return boost::make_shared<DeleteMovePtCommand>(EditorData(), list, Config(), b, Point2D(280, 30.00001)); },
         b->GetTracePts(), &trace, 3, "Delete Movement Point"},
        {"a point that is not there",
         [&] { return boost::make_shared<DeleteMovePtCommand>(EditorData(), list, Config(), b, Point2D(5, 5), 1); },
         b->GetTracePts(), &trace, 99, "Delete Movement Point"},
        {"the last reset point",
         [&] { return boost::make_shared<DeleteResetPtCommand>(EditorData(), list, Config(), chain, Point2D(3, 3)); },
         chain->GetResetPtList(), &resets, 2, "Delete Reset-instruction"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<ICommand> const command = c.make();
        EXPECT_EQ(command->GetCommandName(), c.name);
        Point2DList expected = *c.original;
        if (c.gone < expected.size())
            expected.erase(expected.begin() + static_cast<ptrdiff_t>(c.gone));
        ListWatcher watcher(list);
        // The second round checks that a redo after an undo finds the same point again, which
        // matters for the two equal points at 0 and 2.
        for (int round = 0; round < 2; ++round) {
            command->Do();
            EXPECT_EQ(*c.points, expected);
            command->UnDo();
            EXPECT_EQ(*c.points, *c.original);
        }
        EXPECT_TRUE(watcher.Take().empty());
    }
    // For points the flag is read on the sequence that owns them, where the chain node test reads
    // it on the list.
    EXPECT_EQ(b->IsModified(), 1);
    EXPECT_EQ(chain->IsModified(), 1);
}
