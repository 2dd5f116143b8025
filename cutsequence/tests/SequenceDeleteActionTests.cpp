// The five deletion actions driven through the sequence editor on the sheet of every kind:
// what each picks, what a click deletes and refuses, the undo and redo of every deletion to the
// exact snapshot (also when deletions of different kinds are undone in turn), what each draws,
// and leaving them with the cancel key.
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/DeleteChainCutNodeAction.h"
#include "cutsequence/editor/DeleteCutSequenceAction.h"
#include "cutsequence/editor/DeleteMovePtAction.h"
#include "cutsequence/editor/DeleteRemnantCutlineAction.h"
#include "cutsequence/editor/DeleteResetInstructionAction.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutsequence/ChainCutSequence.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/QVOptionInfo.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Ids = std::vector<std::int64_t>;

// h is a member, so every test gets its own harness. A test may therefore delete, undo and swap
// sequences without putting anything back for the next one.
class DeleteActions : public ::testing::Test {
protected:
    // Switches the editor and hands back its new action. The cast is to a reference, so an action
    // of the wrong type throws std::bad_cast and fails the test there. The reference points at the
    // editor's own action object, so take it again after a further switch. The checks are EXPECT
    // because ASSERT needs a function that returns void.
    template <class Action>
    Action& Enter(int id)
    {
        EXPECT_EQ(h.Editor().SetAction(id), 1);
        EXPECT_EQ(h.CurrentType(), id);
        return dynamic_cast<Action&>(*h.Editor().GetActionObject());
    }
    // The same cast as in Enter but without a switch, for tests that call SetAction themselves
    // because the switch is what they check.
    template <class Action>
    Action& Current()
    {
        return dynamic_cast<Action&>(*h.Editor().GetActionObject());
    }
    int Prompt()
    {
        // An action that writes no id leaves -1 here, so -1 from this helper can mean "not set" as
        // well as "set to -1".
        int id = -1;
        h.Editor().GetActionObject()->GetPromptMessage(id);
        return id;
    }
    Ids IdsNow() const { return SequenceSnapshot::Ids(*h.Sequences()); }
    // Works on its own copy and keeps the order of what is left. A comparison with IdsNow
    // therefore shows both that the right sequences went and that the others kept their places. An
    // id that is not in the list changes nothing.
    static Ids Without(Ids ids, std::initializer_list<std::int64_t> gone)
    {
        for (std::int64_t const id : gone)
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        return ids;
    }
    // A click where the cursor already is: no move first.
    int ClickInPlace(const Point2D& at)
    {
        double x = at.X(), y = at.Y();
        // The press goes to the action itself and not through the editor, so the action's own
        // answer, such as the 0 of a refusal, reaches the test.
        int const down = h.Editor().GetActionObject()->LButtonDown(x, y);
        h.Up(x, y);
        return down;
    }
    // The colours the action's DrawBeforeFinish draws with; the viewport's colour and width put
    // back.
    std::set<COLORREF> DrawnColours()
    {
        auto const vp = h.ViewPort();
        // The colour and width are marks set just before drawing. Finding the same two values
        // afterwards shows that the action restored what it changed.
        vp->SetDrawColor(RGB(1, 2, 3));
        vp->SetLineWidth(3);
        std::set<COLORREF> colours;
        // The set holds each colour once, so the callers test which colours appear and not how
        // often or in what order they are drawn.
        for (FeedbackPrimitive const& prim : CaptureColouredFeedback([&] {
                 EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1);
             }))
            colours.insert(prim.color);
        COLORREF colour = 0;
        vp->GetDrawColor(colour);
        EXPECT_EQ(colour, RGB(1, 2, 3));
        EXPECT_EQ(vp->GetLineWidth(), 3);
        return colours;
    }
    // Expects exactly one message in the whole log, so it has to come last in a test and only
    // once. A failed ASSERT leaves this helper only, and the calling test runs on.
    void ExpectEscapeLeaves()
    {
        h.Key(SequenceEditorHarness::kEscape);
        EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
        ASSERT_EQ(h.Messenger().Log().size(), 1u);
        EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
    }

    SequenceEditorHarness h;
};

} // namespace

TEST_F(DeleteActions, TheHandedOverSelectionIsDeletedAtOnceAndComesBackInPlace)
{
    SequenceSnapshot const original = h.Snapshot();
    Ids const all = IdsNow();
    ASSERT_EQ(h.Editor().SetAction(SELECT_CUT_SEQUENCE), 1);
    auto selection = boost::make_shared<CutSequenceList>();
    // The positions are out of order and 0 comes twice. Three sequences must go, and undo must put
    // each back at its own position, not in the order of selection and not twice.
    for (size_t const at : {size_t(5), size_t(0), size_t(2), size_t(0)})
        selection->push_back(h.Sequences()->at(at));
    Current<SelectCutSequenceAction>().SelectedSeqUnit(selection);
    // The watcher starts right before the switch, so what it records comes from the deletion.
    ListWatcher watcher(h.Sequences());
    ASSERT_EQ(h.Editor().SetAction(DELETE_CUT_SEQUENCE), 1);
    EXPECT_EQ(IdsNow(), Without(all, {all[0], all[2], all[5]}));
    // One notice for three removed sequences: the list is reported once per deletion, not once per
    // sequence.
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->size(), 1u) << "one command";
    SequenceSnapshot const deleted = h.Snapshot();
    h.Undo();
    // The snapshot compares the whole sheet, so a sequence that came back at another position
    // would fail here.
    EXPECT_EQ(h.Snapshot(), original);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), deleted);
    // The selection that was handed over is used up, so the action has nothing left from it to
    // delete a second time.
    EXPECT_TRUE(Current<DeleteCutSequenceAction>().GetSelSeqUnits()->empty());
}

TEST_F(DeleteActions, AClickDeletesTheHoveredSequencesOrWarns)
{
    auto& action = Enter<DeleteCutSequenceAction>(DELETE_CUT_SEQUENCE);
    EXPECT_EQ(Prompt(), DeleteCutSequenceAction::PromptText);
    SequenceSnapshot const original = h.Snapshot();
    Ids const all = IdsNow();
    // Nothing hovered yet, nothing selected.
    ClickInPlace(h.Sheet().PointOn(SeqEditSheet::A, 2));
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{"No sequence was selected."});
    EXPECT_EQ(h.Snapshot(), original);

    // The whole of A (its four loop sequences) with the apply-part bar.
    h.Editor().GetApplyPartDlg()->SetApplyPart(1);
    // Click moves the cursor to the point before pressing, unlike ClickInPlace. That move fills
    // the hovered list which the press deletes.
    h.Click(h.Sheet().PointOn(SeqEditSheet::A, 2));
    EXPECT_EQ(IdsNow(), Without(all, {1, 2, 3, 4}));
    // The hovered list must be empty after the deletion, or the action would go on holding
    // sequences that have left the sheet.
    EXPECT_TRUE(action.GetActiveSeqUnits()->empty());
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_EQ(h.CurrentType(), DELETE_CUT_SEQUENCE) << "the action stays";
    ExpectEscapeLeaves();
}

// The chain starts with nodes 161 to 164. Once 164 is gone, D's boundary is the only loop node
// left and is refused, while the free point 161 can still be deleted, which leaves 162 and 163.
TEST_F(DeleteActions, AChainKeepsItsLastLoopNodeAndGivesUpTheOthers)
{
    auto& action = Enter<DeleteChainCutNodeAction>(DELETE_CHAIN_CUT_NODE);
    EXPECT_EQ(Prompt(), DeleteChainCutNodeAction::PromptText);
    auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(h.Sheet().Sequence(SeqEditSheet::ChainId));
    // Reads the nodes from the chain object fetched at the start. The checks after undo and redo
    // thus also require that this same object is changed back, not replaced by another one in the
    // list.
    auto nodeIds = [&] {
        Ids ids;
        for (IChainNodePtr const& node : *chain->GetChainNodes())
            ids.push_back(node->GetID());
        return ids;
    };
    SequenceSnapshot const original = h.Snapshot();
    ListWatcher watcher(h.Sequences());

    // The last node (E's boundary) deleted and undone is back at the end.
    h.Click(h.Sheet().PointOn(SeqEditSheet::E, 0));
    EXPECT_EQ(nodeIds(), (Ids{161, 162, 163}));
    EXPECT_FALSE(action.GetActiveNode());
    SequenceSnapshot const withoutE = h.Snapshot();
    h.Undo();
    EXPECT_EQ(nodeIds(), (Ids{161, 162, 163, 164}));
    EXPECT_EQ(h.Snapshot(), original);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), withoutE);
    // Covers the click, the undo and the redo together, since the watcher has been recording from
    // before the click.
    EXPECT_TRUE(watcher.Take().empty()) << "the pane lists no nodes";

    // Now D's boundary is the only loop node: refused with 0.
    Point2D const onD = h.Sheet().PointOn(SeqEditSheet::D, 0);
    // The move makes D's node the active one first, so the 0 below comes from the rule about the
    // last loop node and not from having nothing picked.
    h.Move(onD);
    EXPECT_EQ(ClickInPlace(onD), 0);
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>{"The chain cut sequence only have one loop chain node, cannot delete it."});
    // Its free point may go.
    h.Click(Point2D(580, 90));
    EXPECT_EQ(nodeIds(), (Ids{162, 163}));

    // What it draws: the active node, then the aim cursor in the cursor colour.
    h.Move(Point2D(580, 300));
    EXPECT_FALSE(DrawnColours().empty());
    ExpectEscapeLeaves();
}

TEST_F(DeleteActions, WithoutChainsNoNodeIsActive)
{
    // The list put in here holds no chain. Even after the move inside Click there is no node to
    // make active, so the press ends in the message.
    h.SetSequences(h.Sheet().Fixture().Sheet().SequenceAll());
    Enter<DeleteChainCutNodeAction>(DELETE_CHAIN_CUT_NODE);
    h.Click(Point2D(600, 100));
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{
                                        "No chain cut node was selected, please select the chain node which will be deleted."});
}

TEST_F(DeleteActions, MovePointsAreTheInnerPointsOfTheRapidMoves)
{
    // Without trace points every path has two points: nothing to pick.
    Enter<DeleteMovePtAction>(DELETE_MOVE_PT);
    EXPECT_EQ(Prompt(), DeleteMovePtAction::PromptText);
    h.Click(Point2D(350, 150));
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{
                                        "No movement point was selected, please select the movement point which will be deleted."});
    // Emptied so that the count of one message further down belongs to the second click alone.
    h.Messages().Clear();

    // The grid loop (5) gets two, the bridge (13) one.
    *h.Sheet().Sequence(5)->GetTracePts() = Point2DList{Point2D(280, 90), Point2D(290, 95)};
    *h.Sheet().Sequence(13)->GetTracePts() = Point2DList{Point2D(286, 95)};
    // The trace points above were written straight into the sequences, past the command stack. The
    // snapshot has to come after them, because undo takes back the deletion only.
    SequenceSnapshot const original = h.Snapshot();
    // Entered a second time so that the action takes its paths with the new trace points. Those of
    // the first entry had just two points each.
    auto& action = Enter<DeleteMovePtAction>(DELETE_MOVE_PT);
    // The cursor is about 1.4 from (286, 95) and about 3.2 from (290, 95), so sequence 13 wins
    // over 5.
    h.Move(Point2D(287, 96)); // (286, 95) of 13 is the nearest
    EXPECT_EQ(action.GetSelSeqID(), 13);
    // There is no catch radius: the nearest point is picked at any distance, here from more than
    // 3000 away.
    h.Move(Point2D(3000, 1500)); // far away: still the nearest of all, (290, 95)
    EXPECT_EQ(action.GetSelSeqID(), 5);
    EXPECT_TRUE(action.GetSelPt() == Point2D(290, 95));
    std::set<COLORREF> const colours = DrawnColours();
    EXPECT_TRUE(colours.count(QVOptionInfo::GetInstance()->GetDisplayParam()->GetMovePtColor()));
    // The move inside Click picks again: (290, 95) is 1 away and (286, 95) is 5 away, so the point
    // of sequence 5 goes.
    h.Click(Point2D(291, 95));
    EXPECT_EQ(*h.Sheet().Sequence(5)->GetTracePts(), (Point2DList{Point2D(280, 90)}));
    // -1 stands for no pick. Without this reset the press in place below would act on a point that
    // is already gone.
    EXPECT_EQ(action.GetSelSeqID(), -1);
    // The path of sequence 5 has its two ends plus its trace points: 2 + 2 = 4 before the
    // deletion, 3 after it.
    EXPECT_EQ(action.GetTracePtMap().at(5)->size(), 3u) << "the paths taken again";
    // A second click without moving finds nothing picked.
    ClickInPlace(Point2D(291, 95));
    EXPECT_EQ(h.Messages().Texts().size(), 1u);
    SequenceSnapshot const deleted = h.Snapshot();
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    // Undo runs while this action is current, so the action has to take the paths again and count
    // the returned point: back to 4.
    EXPECT_EQ(action.GetTracePtMap().at(5)->size(), 4u);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), deleted);
    ExpectEscapeLeaves();
}

TEST_F(DeleteActions, RemnantLinesGoOneByOne)
{
    auto& action = Enter<DeleteRemnantCutlineAction>(DELETE_REMNANT_CUTLINE);
    EXPECT_EQ(Prompt(), DeleteRemnantCutlineAction::PromptText);
    Ids const all = IdsNow();
    // A click before any move does nothing, without a message.
    ClickInPlace(Point2D(2000, 10));
    EXPECT_TRUE(h.Messages().Texts().empty());
    SequenceSnapshot const original = h.Snapshot();
    ListWatcher watcher(h.Sequences());
    // The move alone does the picking, which is why the click in place before it had nothing to
    // delete.
    h.Move(Point2D(10, 10)); // the only remnant line, however far
    ASSERT_TRUE(action.GetActiveRemnantLine());
    EXPECT_FALSE(DrawnColours().empty());
    h.Click(Point2D(10, 10));
    EXPECT_EQ(IdsNow(), Without(all, {SeqEditSheet::RemnantId}));
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    // The deleted line was the only one and nothing is picked any more. The press is again without
    // effect and, unlike in the other deletion actions, without a message.
    ClickInPlace(Point2D(10, 10));
    EXPECT_TRUE(h.Messages().Texts().empty());
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    // Undo brings the line back to the sheet but does not make it active; that takes another move.
    EXPECT_FALSE(action.GetActiveRemnantLine());
    ExpectEscapeLeaves();
}

TEST_F(DeleteActions, ResetPointsOfTheChains)
{
    auto& action = Enter<DeleteResetInstructionAction>(DELETE_RESET_INSTRUCTION);
    // Starts at 0 and not through Prompt, which starts at -1. Only so does the -1 below prove that
    // the action wrote it.
    int prompt = 0;
    action.GetPromptMessage(prompt);
    EXPECT_EQ(prompt, -1);
    auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(h.Sheet().Sequence(SeqEditSheet::ChainId));
    ASSERT_EQ(action.GetChainSeqs()->size(), 1u);
    EXPECT_FALSE(action.GetChainCutNodes()->empty());
    // Compares the contents of two lists, the action's own and the chain's. The sheet has one
    // chain, so they must be equal.
    EXPECT_EQ(*action.GetAllResetPts(), *chain->GetResetPtList());
    ASSERT_FALSE(chain->GetResetPtList()->empty()) << "a reset point on the chain's path";
    // A copy on purpose: the deletion below takes the element out of the list, and a reference to
    // it would dangle.
    Point2D const reset = chain->GetResetPtList()->front();
    SequenceSnapshot const original = h.Snapshot();

    // One unit off in both directions. The action must still give the exact reset point and not
    // the cursor position.
    h.Move(Point2D(reset.X() + 1, reset.Y() + 1));
    ASSERT_TRUE(action.GetActiveResetPt());
    EXPECT_TRUE(*action.GetActiveResetPt() == reset);
    std::set<COLORREF> const colours = DrawnColours();
    auto const display = QVOptionInfo::GetInstance()->GetDisplayParam();
    EXPECT_TRUE(colours.count(display->GetChainPathColor()));
    EXPECT_TRUE(colours.count(ColorSelector::GetColor(COLOR_YELLOW_GREEN)));
    EXPECT_TRUE(colours.count(display->GetCursorColor()));

    // No second move is sent: the press acts on the point that the move above made active.
    double x = reset.X(), y = reset.Y();
    EXPECT_EQ(action.LButtonDown(x, y), 1);
    EXPECT_FALSE(chain->GetResetPtList()->IsExist(reset, 1e-4));
    // The action's list must shrink together with the chain's, or the deleted point could be
    // picked again.
    EXPECT_EQ(action.GetAllResetPts()->size(), chain->GetResetPtList()->size());
    SequenceSnapshot const deleted = h.Snapshot();
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    EXPECT_EQ(*action.GetAllResetPts(), *chain->GetResetPtList());
    h.Redo();
    EXPECT_EQ(h.Snapshot(), deleted);
    ExpectEscapeLeaves();
}

TEST_F(DeleteActions, WithoutChainsTheResetActionHasNothing)
{
    h.SetSequences(h.Sheet().Fixture().Sheet().SequenceAll());
    auto& action = Enter<DeleteResetInstructionAction>(DELETE_RESET_INSTRUCTION);
    EXPECT_TRUE(action.GetChainSeqs()->empty());
    EXPECT_TRUE(action.GetChainCutNodes()->empty());
    EXPECT_TRUE(action.GetAllResetPts()->empty());
    // With no reset points the move picks nothing, so the press below is answered with 0, against
    // 1 for a real deletion.
    h.Move(Point2D(100, 100));
    double x = 100, y = 100;
    EXPECT_EQ(action.LButtonDown(x, y), 0);
}

TEST_F(DeleteActions, DeletionsOfEveryKindUndoneInTurnGiveTheSheetBack)
{
    // The reset action drops the reset points off the chain's path when it starts; then the
    // sheet as it is, with two trace points on the grid loop.
    ASSERT_EQ(h.Editor().SetAction(DELETE_RESET_INSTRUCTION), 1);
    *h.Sheet().Sequence(5)->GetTracePts() = Point2DList{Point2D(280, 90), Point2D(290, 95)};
    SequenceSnapshot const original = h.Snapshot();
    auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(h.Sheet().Sequence(SeqEditSheet::ChainId));
    // Must stop the test when it fails: the steps below call front() on this list, which is
    // undefined for an empty one.
    ASSERT_FALSE(chain->GetResetPtList()->empty());
    // One deletion or change: the action to enter and the clicks it needs. The change of order
    // takes two clicks, the other steps take one.
    struct Step {
        int action;
        std::vector<Point2D> clicks;
    };
    // The points are all worked out here, before the first step runs, so no step's click depends
    // on what an earlier step has changed.
    Step const steps[] = {
        {DELETE_CUT_SEQUENCE, {h.Sheet().PointOn(SeqEditSheet::F, 0)}}, // the last part sequence
        {DELETE_MOVE_PT, {Point2D(290, 95)}},
        {DELETE_RESET_INSTRUCTION, {chain->GetResetPtList()->front()}},
        {DELETE_CHAIN_CUT_NODE, {Point2D(580, 90)}},
        {CHANGE_CUT_SEQUENCE_ORDER_2, {h.Sheet().PointOn(SeqEditSheet::A, 3), h.Sheet().PointOn(SeqEditSheet::A, 1)}},
        {DELETE_REMNANT_CUTLINE, {Point2D(2000, 10)}},
    };
    for (Step const& step : steps) {
        ASSERT_EQ(h.Editor().SetAction(step.action), 1);
        // The bar may be absent, hence the test of the pointer. It is set to 0 here, in contrast
        // to the 1 with which a single click took four sequences of A.
        if (ApplyPartDlg* bar = h.Editor().GetApplyPartDlg())
            bar->SetApplyPart(0);
        for (Point2D const& at : step.clicks)
            h.Click(at);
    }
    // Six steps with seven clicks must give six commands, because the two clicks of the change of
    // order make one command.
    size_t const commands = std::size(steps);
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->size(), commands);
    EXPECT_TRUE(h.Messages().Texts().empty());
    SequenceSnapshot const deleted = h.Snapshot();
    // Guards the rounds below: if the steps had changed nothing, every comparison there would hold
    // without proving anything.
    EXPECT_NE(deleted, original);
    // Undone and redone with the reset action current, which takes its data again each time.
    ASSERT_EQ(h.Editor().SetAction(DELETE_RESET_INSTRUCTION), 1);
    EXPECT_EQ(h.Snapshot(), deleted);
    // The second round shows that a command which has been undone and redone can be undone once
    // more with the same result.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < commands; ++i)
            h.Undo();
        EXPECT_EQ(h.Snapshot(), original);
        for (size_t i = 0; i < commands; ++i)
            h.Redo();
        EXPECT_EQ(h.Snapshot(), deleted);
    }
}

TEST_F(DeleteActions, UndoAndRedoUnderTheResetActionKeepTheResetPoints)
{
    // D's boundary taken out of the chain and put back: the reset point on it leaves the path
    // in between.
    ASSERT_EQ(h.Editor().SetAction(DELETE_CHAIN_CUT_NODE), 1);
    // Deleted and undone before the reset action starts, so that the deletion waits to be redone
    // while that action is current.
    h.Click(h.Sheet().PointOn(SeqEditSheet::D, 0));
    h.Undo();
    auto& action = Enter<DeleteResetInstructionAction>(DELETE_RESET_INSTRUCTION);
    auto const chain = boost::dynamic_pointer_cast<ChainCutSequence>(h.Sheet().Sequence(SeqEditSheet::ChainId));
    // The point has to be there beforehand, or finding it after the redo would prove nothing.
    ASSERT_TRUE(chain->GetResetPtList()->IsExist(Point2D(640, 120), 1e-4));
    // Taken after the switch, since starting the reset action may itself drop reset points.
    SequenceSnapshot const before = h.Snapshot();
    h.Redo();
    EXPECT_TRUE(chain->GetResetPtList()->IsExist(Point2D(640, 120), 1e-4)) << "an undo or redo drops nothing";
    EXPECT_EQ(action.GetAllResetPts()->size(), chain->GetResetPtList()->size());
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
}
