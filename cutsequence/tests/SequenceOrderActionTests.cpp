// The order changes by reference (action 103) and to the front (102) driven through the
// sequence editor on the sheet of every kind: the reference, the chain of moves behind it, undo
// and redo of each, the whole part with the apply-part bar, a reference that an undo takes
// away, and leaving the action.
#include "cutsequence/editor/AddLoopSequenceCommand.h"
#include "cutsequence/editor/ChangeCutSequenceOrderAction_1.h"
#include "cutsequence/editor/ChangeCutSequenceOrderAction_2.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/DeleteCutSequenceCommand.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/QVOptionInfo.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Ids = std::vector<std::int64_t>;

// The fixture of one order-change action, entered by its id.
template <int Id, class OrderAction>
class OrderActionTest : public ::testing::Test {
protected:
    void Enter()
    {
        ASSERT_EQ(h.Editor().SetAction(Id), 1);
        ASSERT_EQ(h.CurrentType(), Id);
    }
    OrderAction& Action() { return dynamic_cast<OrderAction&>(*h.Editor().GetActionObject()); }
    int Prompt()
    {
        int id = -1;
        Action().GetPromptMessage(id);
        return id;
    }
    // The first n ids of the list.
    Ids Front(size_t n) const
    {
        Ids const all = SequenceSnapshot::Ids(*h.Sequences());
        return Ids(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
    }
    // A click on a point of the loop (its start-cut point): the loop's own sequence.
    void ClickOn(SeqEditSheet::Placement which, size_t loop) { h.Click(h.Sheet().PointOn(which, loop)); }
    void ApplyPart(bool on) { h.Editor().GetApplyPartDlg()->SetApplyPart(on ? 1 : 0); }
    std::vector<std::string> UndoNames()
    {
        std::vector<std::string> names;
        for (auto const& command : *h.Bed().Commands().GetUndoCommands())
            names.push_back(command->GetCommandName());
        return names;
    }

    SequenceEditorHarness h;
};

class OrderChangeAction : public OrderActionTest<CHANGE_CUT_SEQUENCE_ORDER_2, ChangeCutSequenceOrderAction_2> {};
class FrontOrderAction : public OrderActionTest<CHANGE_CUT_SEQUENCE_ORDER_1, ChangeCutSequenceOrderAction_1> {};

} // namespace

TEST_F(OrderChangeAction, ClicksBuildAChainOfMovesBehindTheReference)
{
    // S1 .. S5 are the sequences 1, 2, 3 (the holes of A), 4 (its boundary), 5 (G's array).
    Enter();
    EXPECT_EQ(Prompt(), ChangeCutSequenceOrderAction_2::PromptReference);
    SequenceSnapshot const original = h.Snapshot();
    ListWatcher watcher(h.Sequences());

    ClickOn(SeqEditSheet::A, 3); // S3 becomes the reference, nothing moves
    EXPECT_EQ(h.Snapshot(), original);
    ASSERT_TRUE(Action().GetReference());
    EXPECT_EQ(Action().GetReference()->GetID(), 3);
    EXPECT_TRUE(watcher.Take().empty());
    // Drawn: the reference as selected (and the pick under the cursor, S3 again, as active).
    std::set<COLORREF> colours;
    for (FeedbackPrimitive const& prim : CaptureColouredFeedback([&] { EXPECT_EQ(Action().DrawBeforeFinish(), 1); }))
        colours.insert(prim.color);
    EXPECT_TRUE(colours.count(QVOptionInfo::GetInstance()->GetDisplayParam()->GetSelectPatColor()));

    ClickOn(SeqEditSheet::A, 1); // S1 behind S3
    EXPECT_EQ(Front(5), (Ids{2, 3, 1, 4, 5}));
    EXPECT_EQ(Action().GetReference()->GetID(), 1);
    EXPECT_EQ(h.LastPrompt(), ChangeCutSequenceOrderAction_2::PromptBehind);
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    SequenceSnapshot const afterFirst = h.Snapshot();

    ClickOn(SeqEditSheet::G, 1); // S5 behind S1
    EXPECT_EQ(Front(5), (Ids{2, 3, 1, 5, 4}));
    SequenceSnapshot const afterSecond = h.Snapshot();

    h.Undo();
    EXPECT_EQ(h.Snapshot(), afterFirst);
    EXPECT_EQ(watcher.Take(), (std::vector<int>{-1, -1}));
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), afterFirst);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), afterSecond);
    EXPECT_EQ(Action().GetPickedSeqs()->size(), 0u) << "the pick is dropped after undo and redo";

    // A click on the reference itself (S5, the last moved) changes nothing and answers 0.
    ASSERT_EQ(Action().GetReference()->GetID(), 5);
    Point2D at = h.Sheet().PointOn(SeqEditSheet::G, 1);
    h.Move(at);
    double x = at.X(), y = at.Y();
    EXPECT_EQ(Action().LButtonDown(x, y), 0);
    EXPECT_EQ(h.Snapshot(), afterSecond);
}

TEST_F(OrderChangeAction, WithApplyPartTheWholePartMovesInItsOrder)
{
    // F's three sequences (17 fly cut, 18 rectangular hole, 19 boundary) at 2, 4 and 6.
    CutSequenceListPtr const list = h.Sequences();
    Ids const order{1, 2, 17, 3, 18, 4, 19, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20};
    CutSequenceList reordered;
    for (std::int64_t const id : order)
        reordered.push_back(list->GetCutSequenceByID(id));
    list->assign(reordered.begin(), reordered.end());
    Enter();
    ClickOn(SeqEditSheet::A, 1); // the reference: 1
    ASSERT_NE(h.Editor().GetApplyPartDlg(), nullptr);
    h.Editor().GetApplyPartDlg()->SetApplyPart(1);
    ClickOn(SeqEditSheet::F, 3);
    EXPECT_EQ(Front(8), (Ids{1, 17, 18, 19, 2, 3, 4, 5}));
    EXPECT_EQ(Action().GetReference()->GetID(), 19);
    h.Undo();
    EXPECT_EQ(SequenceSnapshot::Ids(*list), order);
}

TEST_F(OrderChangeAction, AReferenceThatAnUndoTookAwayIsDropped)
{
    // S3 deleted and the deletion undone, so that a redo takes it away again.
    CutSequenceListPtr const s3 = boost::make_shared<CutSequenceList>();
    s3->push_back(h.Sheet().Sequence(3));
    auto const command = boost::make_shared<DeleteCutSequenceCommand>(EditorData(), h.Sequences(),
                                                                      boost::make_shared<ConfigData>(), s3);
    command->Do();
    h.Bed().Commands().AddCommand(command);
    h.Undo();
    Enter();
    ClickOn(SeqEditSheet::A, 3);
    ASSERT_EQ(Action().GetReference()->GetID(), 3);
    h.Redo();
    EXPECT_FALSE(Action().GetReference());
    int prompt = -1;
    Action().GetPromptMessage(prompt);
    EXPECT_EQ(prompt, ChangeCutSequenceOrderAction_2::PromptReference);
    // The next click sets a reference again instead of sending S1 to the front.
    SequenceSnapshot const before = h.Snapshot();
    ClickOn(SeqEditSheet::A, 1);
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_EQ(Action().GetReference()->GetID(), 1);
}

TEST_F(OrderChangeAction, NothingUnderTheCursorWarnsAndEscapeLeaves)
{
    h.SetSequences(boost::make_shared<CutSequenceList>());
    Enter();
    h.Click(Point2D(100, 100));
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{"No sequence was selected."});
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
}

// ---- the order change to the front (action 102) ----------------------------------------

TEST_F(FrontOrderAction, TheFirstClickMovesToTheFrontTheNextBehindIt)
{
    Enter();
    EXPECT_EQ(Prompt(), ChangeCutSequenceOrderAction_1::PromptFront);
    SequenceSnapshot const original = h.Snapshot();
    ListWatcher watcher(h.Sequences());

    ClickOn(SeqEditSheet::A, 3); // S3 to the front
    EXPECT_EQ(Front(5), (Ids{3, 1, 2, 4, 5}));
    ASSERT_TRUE(Action().GetReference());
    EXPECT_EQ(Action().GetReference()->GetID(), 3);
    EXPECT_EQ(h.LastPrompt(), ChangeCutSequenceOrderAction_1::PromptBehind);
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    SequenceSnapshot const afterFirst = h.Snapshot();

    ClickOn(SeqEditSheet::G, 1); // S5 just behind S3
    EXPECT_EQ(Front(6), (Ids{3, 5, 1, 2, 4, 6}));
    SequenceSnapshot const afterSecond = h.Snapshot();
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Change Sequence Order", "Change Sequence Order"}));

    // Drawn: the reference as selected.
    h.Move(h.Sheet().PointOn(SeqEditSheet::A, 1));
    std::set<COLORREF> colours;
    for (FeedbackPrimitive const& prim : CaptureColouredFeedback([&] { EXPECT_EQ(Action().DrawBeforeFinish(), 1); }))
        colours.insert(prim.color);
    DisplayParam const& display = *QVOptionInfo::GetInstance()->GetDisplayParam();
    EXPECT_TRUE(colours.count(display.GetSelectPatColor()));

    h.Undo();
    EXPECT_EQ(h.Snapshot(), afterFirst);
    h.Undo();
    EXPECT_EQ(h.Snapshot(), original);
    h.Redo();
    h.Redo();
    EXPECT_EQ(h.Snapshot(), afterSecond);

    // Empty space takes the nearest sequenced loop anyway: A's boundary (S4).
    h.Click(Point2D(50, 50));
    EXPECT_EQ(Front(4), (Ids{3, 5, 4, 1}));
}

TEST_F(FrontOrderAction, WithApplyPartAPartOrItsWholeBridgeMovesInItsOrder)
{
    Enter();
    ApplyPart(true);
    ClickOn(SeqEditSheet::F, 3); // F's hole: 17, 18, 19 to the front
    EXPECT_EQ(Front(4), (Ids{17, 18, 19, 1}));
    // B's hole: B's boundary is in the bridge 13, so B's and C's sequences all go behind 19.
    ClickOn(SeqEditSheet::B, 2);
    EXPECT_EQ(Front(11), (Ids{17, 18, 19, 7, 8, 9, 10, 11, 12, 13, 1}));
    EXPECT_EQ(Action().GetReference()->GetID(), 13);

    // A click on the reference's group answers 0 and records nothing.
    SequenceSnapshot const before = h.Snapshot();
    Point2D const at = h.Sheet().PointOn(SeqEditSheet::C, 1);
    h.Move(at);
    double x = at.X(), y = at.Y();
    EXPECT_EQ(Action().LButtonDown(x, y), 0);
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_EQ(UndoNames().size(), 2u);
}

TEST_F(FrontOrderAction, AReferenceThatAnUndoTookAwaySendsTheNextClickToTheFront)
{
    // A's boundary (S4) added again by a command, then moved to the front by the action.
    CutSequenceListPtr const list = h.Sequences();
    ICutSequencePtr const s4 = h.Sheet().Sequence(4);
    list->erase(list->begin() + list->GetCutSequenceIndex(s4));
    auto added = boost::make_shared<CutSequenceList>();
    added->push_back(s4);
    auto const command = boost::make_shared<AddLoopSequenceCommand>(EditorData(), list, boost::make_shared<ConfigData>(), added);
    command->Do();
    h.Bed().Commands().AddCommand(command);
    Enter();
    ClickOn(SeqEditSheet::A, 0);
    EXPECT_EQ(Front(2), (Ids{4, 1}));
    h.Undo(); // the move
    h.Undo(); // the addition: the reference is gone
    EXPECT_FALSE(Action().GetReference());
    EXPECT_EQ(Prompt(), ChangeCutSequenceOrderAction_1::PromptFront);
    ClickOn(SeqEditSheet::A, 2); // to the front, not behind a lost reference
    EXPECT_EQ(Front(3), (Ids{2, 1, 3}));
}

TEST_F(FrontOrderAction, NothingUnderTheCursorWarnsAndEscapeLeaves)
{
    h.SetSequences(boost::make_shared<CutSequenceList>());
    Enter();
    h.Click(Point2D(100, 100));
    EXPECT_EQ(h.Messages().Texts(), std::vector<std::string>{"No sequence was selected."});
    EXPECT_TRUE(UndoNames().empty());
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
}
