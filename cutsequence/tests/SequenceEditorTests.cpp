// The sequence editor: switching by id over its registry, the hand-over to the delete action,
// the view action's refusal, the action bars, event routing and the cancel key.
#include "cutsequence/CutNodeSimulator.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/GenerateRemCutLineDlg.h"
#include "cutsequence/editor/SelectCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"
#include "cutsequence/tests/support/editor/StubSequenceActions.h"
#include "uilib/DummyAction.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {
namespace {

constexpr int kPromptMessage = 2587;

// The stubs record what the editor passes to them, so the tests see the editor's side alone. The
// select action stays real because the hand-over to the delete action reads its selection.
class SequenceEditorTest : public ::testing::Test {
protected:
    // The editor alone: every action but the select action a stub.
    SequenceEditorTest() { h.UseRegistry(StubsExcept({SELECT_CUT_SEQUENCE})); }

    // A bar that has not been made yet is null and counts as not shown, so tests can ask for any
    // kind at any time.
    bool Shown(SequenceBarKind kind)
    {
        RecordingSequenceBar* bar = h.Bar(kind);
        return bar && bar->IsBarVisible();
    }
    // Gives null when the current action is not a stub, which callers use as a test. Ask again
    // after each switch, since the pointer belongs to the action current at the time of the call.
    StubSequenceAction* Stub() { return dynamic_cast<StubSequenceAction*>(h.Editor().GetActionObject().get()); }
    SelectCutSequenceAction* Select()
    {
        return dynamic_cast<SelectCutSequenceAction*>(h.Editor().GetActionObject().get());
    }

    SequenceEditorHarness h;
};

TEST_F(SequenceEditorTest, EveryTableIdMakesItsActionWithItsBar)
{
    for (int id : SequenceActionRegistry::TableIds()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(h.Editor().SetAction(id), 1);
        EXPECT_EQ(h.CurrentType(), id);
        SequenceBarKind const bar = TableBar(id);
        // All three bars are checked for every id, so a switch must hide the bar of the id before
        // it as well as show its own.
        EXPECT_EQ(Shown(SequenceBarKind::ApplyPart), bar == SequenceBarKind::ApplyPart);
        EXPECT_EQ(Shown(SequenceBarKind::InsertPos), bar == SequenceBarKind::InsertPos);
        EXPECT_EQ(Shown(SequenceBarKind::GenerateRemCutLine), bar == SequenceBarKind::GenerateRemCutLine);
        // Null for the select action, the one real action here, so its inputs are not looked at.
        if (StubSequenceAction* stub = Stub()) {
            // The rules of the call and the bar of the table.
            ASSERT_TRUE(stub->inputs.configData);
            EXPECT_NE(stub->inputs.configData->GetSeqConfigItem(), nullptr);
            EXPECT_NE(stub->inputs.configData->GetLeadConfigItem(), nullptr);
            EXPECT_EQ(stub->inputs.configData->GetMatSize(), h.Editor().GetMatSize().get());
            EXPECT_EQ(stub->inputs.applyPartDlg != nullptr, bar == SequenceBarKind::ApplyPart);
            EXPECT_EQ(stub->inputs.insertPosDlg != nullptr, bar == SequenceBarKind::InsertPos);
            EXPECT_EQ(stub->inputs.remCutLineDlg != nullptr, bar == SequenceBarKind::GenerateRemCutLine);
        }
    }
    // The select action is the real one; every bar was made once.
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    EXPECT_NE(Select(), nullptr);
    // Many ids share a bar. One making per kind over the whole loop shows that bars are reused and
    // not built at each switch.
    for (SequenceBarKind kind : {SequenceBarKind::ApplyPart, SequenceBarKind::InsertPos, SequenceBarKind::GenerateRemCutLine})
        EXPECT_EQ(h.Bars().Made(kind), 1);
    // SetAction sends no prompt.
    EXPECT_TRUE(h.Prompts().Ids().empty());
}

TEST_F(SequenceEditorTest, EachCallBuildsItsOwnRules)
{
    h.Editor().SetAction(CHANGE_CUT_SEQUENCE_ORDER_2);
    // Kept in a variable because the next switch replaces the action it was read from.
    ConfigDataPtr const first = Stub()->inputs.configData;
    h.Editor().SetAction(ADD_MOVE_PT);
    EXPECT_NE(Stub()->inputs.configData, first);
}

TEST_F(SequenceEditorTest, AnIdOutsideTheTableOrWithoutARowChangesNothing)
{
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    boost::shared_ptr<IAction> const select = h.Editor().GetActionObject();
    // The answer is 1 although nothing changes, so a caller cannot tell from the return value
    // whether a switch took place.
    EXPECT_EQ(h.Editor().SetAction(105), 1);
    EXPECT_EQ(h.Editor().GetActionObject(), select);

    // The program's registry: an id whose action has not landed keeps the action too.
    h.UseRegistry(SequenceActionRegistry::Program());
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    for (int id : SequenceActionRegistry::TableIds()) {
        if (SequenceActionRegistry::Program()->Find(id))
            continue;
        boost::shared_ptr<IAction> const before = h.Editor().GetActionObject();
        EXPECT_EQ(h.Editor().SetAction(id), 1) << id;
        EXPECT_EQ(h.Editor().GetActionObject(), before) << id;
    }
}

TEST_F(SequenceEditorTest, ViewOnAnEmptyListIsRefusedAfterStoppingTheSimulation)
{
    // An action with the apply-part bar is current, so the refusal can be seen to leave both the
    // action and its bar in place.
    h.Editor().SetAction(CHANGE_CUT_SEQUENCE_ORDER_2);
    boost::shared_ptr<IAction> const before = h.Editor().GetActionObject();
    h.SetSequences(boost::make_shared<CutSequenceList>());
    CutNodeSimulator* simulator = CutNodeSimulator::GetInstance();
    simulator->Init(h.ViewPort(), boost::make_shared<CutNodeList>(), boost::make_shared<SequenceSimulateShapeList>());
    // The simulation must be running at this point, or the later check that it has finished would
    // hold without any stop.
    ASSERT_FALSE(simulator->IsFinished());
    h.Messages().Clear();

    // The simulation is stopped before the empty list is refused, so a refused switch still has
    // this one effect.
    EXPECT_EQ(h.Editor().SetAction(VIEW_CUT_SEQUENCE), 0);
    EXPECT_TRUE(simulator->IsFinished());
    EXPECT_EQ(h.Editor().GetActionObject(), before);
    EXPECT_TRUE(Shown(SequenceBarKind::ApplyPart));
    auto const boxes = h.Messages().Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(boxes[0].text.empty());
    EXPECT_FALSE(boxes[0].caption.empty());

    // With sequences the view action is made.
    h.SetSequences(h.Sheet().Sequences());
    EXPECT_EQ(h.Editor().SetAction(VIEW_CUT_SEQUENCE), 1);
    EXPECT_EQ(h.CurrentType(), VIEW_CUT_SEQUENCE);
}

TEST_F(SequenceEditorTest, DeleteReceivesTheSelectionOnceEach)
{
    CutSequenceList const& sheet = *h.Sequences();
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    CutSequenceListPtr const selected = Select()->GetSelSeqUnits();
    // Positions 5, 0, 2, a repeat of 0 and a sequence of no list.
    selected->push_back(sheet[5]);
    selected->push_back(sheet[0]);
    selected->push_back(sheet[2]);
    selected->push_back(sheet[0]);
    // A sequence with id 999 that is in no list. It must be dropped from what the delete action
    // receives.
    auto stranger = SequenceSheet::SequenceOf(h.Sheet().LoopAt(SeqEditSheet::A, 1), 999);
    selected->push_back(stranger);

    EXPECT_EQ(h.Editor().SetAction(DELETE_CUT_SEQUENCE), 1);
    ASSERT_NE(Stub(), nullptr);
    ASSERT_EQ(Stub()->received.size(), 1u);
    // Five entries go in and three arrive, in the order of selection, 5, 0, 2, and not in sheet
    // order.
    EXPECT_EQ(SequenceSnapshot::Ids(*Stub()->received[0]),
              (std::vector<std::int64_t>{sheet[5]->GetID(), sheet[0]->GetID(), sheet[2]->GetID()}));
}

TEST_F(SequenceEditorTest, DeleteOnlySwitchesWithoutASelection)
{
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    h.Editor().SetAction(DELETE_CUT_SEQUENCE);
    ASSERT_NE(Stub(), nullptr);
    // No call at all is expected, which is more than a call with an empty list.
    EXPECT_TRUE(Stub()->received.empty());

    // From another action nothing is handed over either.
    h.Editor().SetAction(CHANGE_CUT_SEQUENCE_ORDER_2);
    h.Editor().SetAction(DELETE_CUT_SEQUENCE);
    EXPECT_TRUE(Stub()->received.empty());
}

TEST_F(SequenceEditorTest, MissingRulesOrDataAreRefused)
{
    // The action a new editor starts with; the refused switch must leave this same object in
    // place.
    boost::shared_ptr<IAction> const dummy = h.Editor().GetActionObject();
    h.RemoveSequenceRule();
    h.Messages().Clear();
    EXPECT_EQ(h.Editor().SetAction(SELECT_CUT_SEQUENCE), 0);
    EXPECT_EQ(h.Editor().GetActionObject(), dummy);
    EXPECT_EQ(h.Messages().Messages().size(), 1u);

    // A second harness, because the first has lost its sequence rule. Here the missing material
    // size is the only reason for the refusal.
    SequenceEditorHarness other;
    other.Editor().SetMatSize(IMaterialSizePtr());
    other.Messages().Clear();
    EXPECT_EQ(other.Editor().SetAction(SELECT_CUT_SEQUENCE), 0);
    EXPECT_EQ(other.Messages().Messages().size(), 1u);
    EXPECT_NE(dynamic_cast<DummyAction*>(other.Editor().GetActionObject().get()), nullptr);
}

TEST_F(SequenceEditorTest, MovesBringTheBarsInLine)
{
    // The bar sits at the right edge of the view: view width less bar width less a margin of 7.
    int const applyX = SequenceEditorHarness::kPixelsX - RecordingSequenceBarFactory::Width(SequenceBarKind::ApplyPart) - 7;
    for (int id : {DELETE_CUT_SEQUENCE, CHANGE_CUT_SEQUENCE_ORDER_1, CHANGE_CUT_SEQUENCE_ORDER_2, ADD_LOOP_SEQUENCE}) {
        SCOPED_TRACE(id);
        h.Editor().SetAction(id);
        // Hidden by hand, so only the move that follows can bring the bar back.
        h.Bar(SequenceBarKind::ApplyPart)->HideBar();
        h.Move(10, 10);
        RecordingSequenceBar* bar = h.Bar(SequenceBarKind::ApplyPart);
        EXPECT_TRUE(bar->IsBarVisible());
        EXPECT_EQ(bar->X(), applyX);
        EXPECT_EQ(bar->Y(), 2);
    }
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    // Shown by hand under an action that has no bar, so the move has something to hide.
    h.Bar(SequenceBarKind::ApplyPart)->ShowInView(h.ViewPort());
    h.Move(10, 10);
    EXPECT_FALSE(Shown(SequenceBarKind::ApplyPart));

    // The insert-position bar under 126 only.
    h.Editor().SetAction(INSERT_CHAIN_CUT_NODE);
    h.Move(10, 10);
    EXPECT_TRUE(Shown(SequenceBarKind::InsertPos));
    EXPECT_EQ(h.Bar(SequenceBarKind::InsertPos)->X(),
              SequenceEditorHarness::kPixelsX - RecordingSequenceBarFactory::Width(SequenceBarKind::InsertPos) - 7);

    // The remnant bar: shown by SetAction, left shown by moves, hidden by the next switch.
    h.Editor().SetAction(AUTO_REMNANT_CUTLINE);
    EXPECT_FALSE(Shown(SequenceBarKind::InsertPos));
    EXPECT_TRUE(Shown(SequenceBarKind::GenerateRemCutLine));
    h.Move(20, 20);
    h.Move(30, 30);
    EXPECT_TRUE(Shown(SequenceBarKind::GenerateRemCutLine));
    h.Editor().SetAction(ADD_MOVE_PT);
    EXPECT_FALSE(Shown(SequenceBarKind::GenerateRemCutLine));

    // A resized view: the bar follows on the next move.
    h.Editor().SetAction(DELETE_CUT_SEQUENCE);
    h.ResizeView(800, 400);
    h.Move(10, 10);
    // The expected place is worked out from the new width of 800, so a position kept from the old
    // view would fail.
    EXPECT_EQ(h.Bar(SequenceBarKind::ApplyPart)->X(),
              800 - RecordingSequenceBarFactory::Width(SequenceBarKind::ApplyPart) - 7);
    for (SequenceBarKind kind : {SequenceBarKind::ApplyPart, SequenceBarKind::InsertPos, SequenceBarKind::GenerateRemCutLine})
        EXPECT_EQ(h.Bars().Made(kind), 1);
}

TEST_F(SequenceEditorTest, QuitOnTheRemnantBarHidesIt)
{
    h.Editor().SetAction(AUTO_REMNANT_CUTLINE);
    ASSERT_TRUE(Shown(SequenceBarKind::GenerateRemCutLine));
    // The button is pressed on the dialog itself, so this also checks that its hide handler is
    // tied to the visible bar.
    h.Editor().GetGenerateRemCutLineDlg()->Press(REMCUTLINE_CMD_QUIT);
    EXPECT_FALSE(Shown(SequenceBarKind::GenerateRemCutLine));
}

TEST_F(SequenceEditorTest, ANewEditorAnswersEveryEventAndSendsTheIdlePrompt)
{
    SequenceEditor& editor = h.Editor();
    double x = 100, y = 100;
    EXPECT_EQ(editor.LButtonDown(x, y), 1);
    EXPECT_EQ(editor.LButtonUp(x, y), 1);
    EXPECT_EQ(editor.LButtonDBClk(x, y), 1);
    EXPECT_EQ(editor.RButtonUp(x, y), 1);
    EXPECT_EQ(editor.MovePoint(x, y), 1);
    EXPECT_EQ(editor.OnKeyDown('A', 1, 0), 1);
    EXPECT_EQ(editor.OnKeyUp('A', 1, 0), 1);
    // Seven events, seven prompts: the idle action sends its prompt for each of them, keys
    // included.
    EXPECT_EQ(h.Prompts().Ids(), std::vector<int>(7, DummyAction::kPromptId));
    EXPECT_NE(dynamic_cast<DummyAction*>(editor.GetActionObject().get()), nullptr);
    EXPECT_EQ(editor.GetEditorName(), CutSequenceActionBase::EditorName());
}

// The cancel key must send the leave message exactly once, and another key after it must add
// nothing.
TEST_F(SequenceEditorTest, CancelInTheSelectActionLeavesTheEditorOnce)
{
    h.Editor().SetAction(SELECT_CUT_SEQUENCE);
    h.Messenger().Clear();
    EXPECT_EQ(h.Key(SequenceEditorHarness::kEscape), 1);
    std::vector<SheetMessage> const& log = h.Messenger().Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, UiMessage::SheetEnterSelectAction);
    EXPECT_EQ(log[0].wParam, 3);
    EXPECT_EQ(h.LastPrompt(), SelectCutSequenceAction::PromptText);
    h.Key('A');
    EXPECT_EQ(h.Messenger().Log().size(), 1u);
}

TEST(SequenceActionRegistryTest, KeepsTheFirstRowOfAnId)
{
    SequenceActionRegistry registry;
    RegisterAllSequenceActions(registry);
    EXPECT_NE(registry.Find(SELECT_CUT_SEQUENCE), nullptr);
    // A second row for a known id is refused with false and the id is noted as a conflict.
    EXPECT_FALSE(registry.Add(SELECT_CUT_SEQUENCE, {}));
    EXPECT_EQ(registry.Conflicts(), std::vector<int>{SELECT_CUT_SEQUENCE});
    // The refused row was empty. A create function that is still set shows that the first row was
    // not overwritten.
    EXPECT_TRUE(registry.Find(SELECT_CUT_SEQUENCE)->create);
    // Every registered id is one of the table's.
    for (int id : SequenceActionRegistry::Program()->Ids())
        EXPECT_TRUE(SequenceActionRegistry::IsTableId(id)) << id;
    // A fixed count: an id added to the table or taken out of it needs this number changed too.
    EXPECT_EQ(SequenceActionRegistry::TableIds().size(), 23u);
    // Two actions registered under one id in the program's own registry would show up here.
    EXPECT_TRUE(SequenceActionRegistry::Program()->Conflicts().empty());
}

} // namespace
} // namespace Quorvant::Testing
