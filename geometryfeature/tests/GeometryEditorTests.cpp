// The geometry editor: switching by command through the creation tables, the snapping step
// of mouse moves, and the tables compared with the editor's full set of rows.
#include "EditorTestActions.h"
#include "support/PartSnapshot.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/MovePatternAction.h"
#include "geometryfeature/editor/PreSelectPatternAction.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandList.h"
#include "uilib/DummyAction.h"
#include "utility/TextById.h"

#include <algorithm>
#include <iostream>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The texts of the string ids as "#id", so a message names its id.
class IdTexts {
public:
    // The provider is global to TextById, so it holds for whatever asks for a text while this
    // object lives: id 12522 reads "#12522". The destructor leaves an empty provider rather than
    // the one found before, so two objects of this class must not overlap.
    IdTexts() { TextById::SetProvider([](int id) { return "#" + std::to_string(id); }); }
    ~IdTexts() { TextById::SetProvider({}); }
};

// The preselection an edit action received: the stand-in's, or the picking step's of a real
// edit action.
PatternListPtr PreselectionOf(boost::shared_ptr<IAction> const& action)
{
    if (auto test = boost::dynamic_pointer_cast<TestEditAction>(action))
        return test->preselection;
    if (auto pick = boost::dynamic_pointer_cast<PreSelectPatternAction>(action))
        return pick->GetSelectPats();
    // A null pointer means that the action is of neither type, which is different from an action
    // that received an empty list. A caller that looks inside the list has to test the pointer
    // first.
    return {};
}

class GeometryEditorSwitching : public EditorFixture {};

// The ids come from the tables themselves, so a row that is added later is covered here without a
// change. The editor must report the id of the row as the type of its current action.
TEST_F(GeometryEditorSwitching, StartsIdleAndEveryRowGivesItsActionType)
{
    EXPECT_EQ(editor->GetActionObject()->GetActionType(), DummyAction::kActionType);
    EXPECT_EQ(editor->GetEditorName(), GeometryText::TranslateString(GeometryText::EditorName));
    for (int id : GeometryActionTable::DrawIds()) {
        SCOPED_TRACE("draw " + std::to_string(id));
        editor->SetDrawAction(id);
        EXPECT_EQ(editor->GetActionObject()->GetActionType(), id);
    }
    for (int id : GeometryActionTable::EditIds()) {
        SCOPED_TRACE("edit " + std::to_string(id));
        // The selection action is put back before each edit row, so an edit starts from a new,
        // empty selection and not from whatever the edit before it left behind.
        editor->SetEditAction(EDIT_SELECT);
        editor->SetEditAction(id);
        EXPECT_EQ(editor->GetActionObject()->GetActionType(), id);
    }
    for (int id : {VIEW_ZOOM_IN, VIEW_ZOOM_OUT}) {
        editor->SetViewAction(id);
        EXPECT_EQ(editor->GetActionObject()->GetActionType(), id);
    }
    EXPECT_TRUE(TakePrompts().empty()) << "switching sends no prompt";
}

// A failed lookup has two effects to check: the pane is hidden, and the current action stays the
// same object. The four calls go through the draw, edit and view setters, with ids that have no
// row in the table they address.
TEST_F(GeometryEditorSwitching, AnIdWithoutARowHidesThePaneAndKeepsTheAction)
{
    editor->SetEditAction(EDIT_SELECT);
    boost::shared_ptr<IAction> const before = editor->GetActionObject();
    for (auto const& [name, call] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"draw 13", [&] { editor->SetDrawAction(13); }},
             {"edit 51", [&] { editor->SetEditAction(EDIT_SELECT_LOOP); }},
             {"edit 99", [&] { editor->SetEditAction(99); }},
             {"view -1", [&] { editor->SetViewAction(-1); }},
         }) {
        SCOPED_TRACE(name);
        // The pane is shown again and its log emptied for each case, because the case before has
        // hidden it. The single "hide" found below can then only come from this call.
        pane->visible = true;
        pane->calls.clear();
        call();
        EXPECT_EQ(pane->calls, std::vector<std::string>{"hide"});
        // Shared pointers are compared here, so an action of the same type created anew would fail
        // the test too.
        EXPECT_EQ(editor->GetActionObject(), before);
    }
    EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(GeometryEditorSwitching, EditCommandsTakeTheSelectionOrAnEmptyList)
{
    // The rows are held in named variables until the test ends. As temporaries they would be gone
    // at the semicolon, before the editor looks for them.
    auto draw = GeometryActionTable::ScopedRow::Draw(DRAW_LINE, GeometryActionTable::Construct<TestDrawAction>());
    auto move = GeometryActionTable::ScopedRow::Edit(EDIT_MOVE, EditOfType(EDIT_MOVE));
    auto copy = GeometryActionTable::ScopedRow::Edit(EDIT_COPY, EditOfType(EDIT_COPY));

    // From a drawing action the move starts with nothing preselected.
    editor->SetDrawAction(DRAW_LINE);
    editor->SetEditAction(EDIT_MOVE);
    ASSERT_EQ(editor->GetActionObject()->GetActionType(), EDIT_MOVE);
    // The pointer is checked before the content: the move must receive a list that is empty, not a
    // null list.
    ASSERT_TRUE(PreselectionOf(editor->GetActionObject()));
    EXPECT_TRUE(PreselectionOf(editor->GetActionObject())->empty());

    // From the selection action the copy receives the selection list itself.
    editor->SetEditAction(EDIT_SELECT);
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    PatternListPtr const selection = ListOf({part.hole, part.chain[0]});
    select->SelectPats(0, selection);
    editor->SetEditAction(EDIT_COPY);
    // This compares the pointers of the lists and not their patterns, so a copy of the selection
    // with equal content would fail.
    EXPECT_EQ(PreselectionOf(editor->GetActionObject()), selection);

    // A new selection action drops the selection.
    editor->SetEditAction(EDIT_SELECT);
    select->SelectPats(0, selection);
    editor->SetEditAction(EDIT_SELECT);
    auto fresh = Current<SelectPatternAction>();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, select);
    EXPECT_TRUE(fresh->GetSelectPats()->empty());
    EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(GeometryEditorSwitching, DeleteActsAtOnceExplodeOnlyOnOneShapeOrArray)
{
    auto del = GeometryActionTable::ScopedRow::Edit(EDIT_DELETE, EditOfType(EDIT_DELETE));
    auto explode = GeometryActionTable::ScopedRow::Edit(EDIT_EXPLODE, EditOfType(EDIT_EXPLODE));
    if (!del.Added() || !explode.Added())
        GTEST_SKIP() << "the delete and explode actions are in the table: their own tests cover this";

    struct Case {
        std::string name;
        int id;
        std::vector<IPatternPtr> selection;
        // The expected count after the switch: 1 if the action ran without further input, 0 if it
        // did not.
        int atOnce;
    };
    // Delete runs at once even with nothing selected. Explode depends on both kind and number: a
    // circle or an array alone runs at once, a line alone does not, and the circle and the array
    // together do not, although each would by itself.
    std::vector<Case> const cases{
        {"delete, empty", EDIT_DELETE, {}, 1},
        {"delete, two", EDIT_DELETE, {part.hole, part.chain[0]}, 1},
        {"explode, one circle", EDIT_EXPLODE, {part.hole}, 1},
        {"explode, one array", EDIT_EXPLODE, {part.array}, 1},
        {"explode, one line", EDIT_EXPLODE, {part.chain[0]}, 0},
        {"explode, two", EDIT_EXPLODE, {part.hole, part.array}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        editor->SetEditAction(EDIT_SELECT);
        // The patterns must be selected before the switch on the next line, since that is when the
        // list is passed on.
        Current<SelectPatternAction>()->SelectPats(0, ListOf(c.selection));
        editor->SetEditAction(c.id);
        auto action = Current<TestEditAction>();
        ASSERT_TRUE(action);
        EXPECT_EQ(action->atOnce, c.atOnce);
    }
}

// The selection holds two arrays beside a line, so a check that warned for each array would show
// two boxes. Exactly one is expected, and the refused switch must leave the selection action in
// place.
TEST_F(GeometryEditorSwitching, RotationOfAnArrayIsRefusedOnceAndTheSelectionActionStays)
{
    IdTexts texts;
    auto rotate = GeometryActionTable::ScopedRow::Edit(EDIT_ROTATE, EditOfType(EDIT_ROTATE));
    std::vector<IPatternPtr> kinds = OnePatternOfEveryKind();
    // The index depends on the order in which the helper builds its patterns. The assertion on the
    // type stops the test if that order changes.
    IPatternPtr const grid = kinds[14];
    ASSERT_EQ(grid->GetPatternType(), PATTERN_GRIDARRAY);

    editor->SetEditAction(EDIT_SELECT);
    auto select = Current<SelectPatternAction>();
    select->SelectPats(0, ListOf({part.chain[0], grid, part.array}));
    editor->SetEditAction(EDIT_ROTATE);

    // This is a copy of the list at this moment. The check after the second rotation therefore
    // asks the bed again instead of reading boxes.
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    ASSERT_EQ(boxes.size(), 1u);
    // With the provider of IdTexts a text is its id, so this checks which message was chosen and
    // does not depend on its wording or language.
    EXPECT_EQ(boxes[0].text, "#12522");
    EXPECT_EQ(boxes[0].caption, "#11501");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(editor->GetActionObject(), select);

    // Without an array the rotation starts with the selection.
    select->SelectPats(0, ListOf({part.chain[0], part.hole}));
    editor->SetEditAction(EDIT_ROTATE);
    EXPECT_EQ(editor->GetActionObject()->GetActionType(), EDIT_ROTATE);
    // The list of boxes keeps growing during the test, so a size that is still 1 shows that the
    // second rotation raised no warning.
    EXPECT_EQ(bed.Messages().Messages().size(), 1u);
    EXPECT_TRUE(TakePrompts().empty());
}

TEST_F(GeometryEditorSwitching, EscInADrawingActionLeavesAnEmptySelection)
{
    auto draw = GeometryActionTable::ScopedRow::Draw(DRAW_LINE, GeometryActionTable::Construct<TestDrawAction>());
    editor->SetDrawAction(DRAW_LINE);
    // The test asks for the prompt itself, as the host would after a switch, because switching
    // sends none. It is the first of the three prompts counted below.
    editor->DisplayPromptMessage();
    Drive(*editor, {Key(27)});
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->GetSelectPats()->empty());
    std::vector<int> const prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 3u); // the host's, the key down's, the key up's
    // The prompt of the key down is already that of the selection action. The editor must
    // therefore have changed its action before it asked for the prompt, not on the key up.
    EXPECT_EQ(prompts[1], EditorText::SelectGeometry);
}

TEST_F(GeometryEditorSwitching, EscInEveryDrawingActionOfTheTableLeavesThePartAndAnEmptySelection)
{
    // One snapshot serves for the whole loop: each run has to leave the part as it was, so it is
    // also the starting state of the next run.
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    // No click, or one click on the hole (which the array actions take as the pattern to
    // repeat) and a move away.
    std::vector<std::vector<EditorEvent>> const scripts{
        {Key(27)},
        {Move(20, 25.2), Down(20, 25.2), Move(27, 29), Key(27)},
    };
    for (int id : GeometryActionTable::DrawIds()) {
        for (size_t s = 0; s < scripts.size(); ++s) {
            SCOPED_TRACE("draw " + std::to_string(id) + ", clicks " + std::to_string(s));
            // The drawing action is set anew for each script, because Esc in the script before has
            // left the editor in the selection action.
            editor->SetDrawAction(id);
            ASSERT_EQ(editor->GetActionObject()->GetActionType(), id);
            Drive(*editor, scripts[s]);
            auto select = Current<SelectPatternAction>();
            ASSERT_TRUE(select);
            EXPECT_TRUE(select->GetSelectPats()->empty());
            EXPECT_EQ(PartSnapshot::Take(*part.patterns, *part.loops), before);
            // A drawing that is given up must not leave a command behind, or the user could undo
            // something that never happened.
            EXPECT_TRUE(bed.Commands().GetUndoCommands()->empty());
        }
    }
    // The boxes of the whole loop are still in the list, so one check at the end covers each id
    // with both scripts.
    EXPECT_TRUE(bed.Messages().Messages().empty());
}

// With nothing preselected the move has to pick first. The test follows the pick state from 0 to
// kConfirmed, while the step of the move itself stays at 0.
TEST_F(GeometryEditorSwitching, TheMoveStartedFromADrawingActionBeginsByPicking)
{
    editor->SetDrawAction(DRAW_CIRCLE);
    editor->SetEditAction(EDIT_MOVE);
    auto move = Current<MovePatternAction>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->GetPickState(), 0);
    EXPECT_TRUE(move->GetSelectPats()->empty());
    EXPECT_EQ(move->IsDrawAssistorEnabled(), 0);
    // The press and release of the left button pick the hole. The release of the right button ends
    // the picking and confirms the list.
    Drive(*editor, {Move(30, 35), Down(30, 35), Up(30, 35), RUp(30, 35)});
    // Ids are compared because ListOf builds a separate list here; comparing the list pointers
    // would fail even with the right pattern in it.
    EXPECT_EQ(IdsOf(*move->GetSelectPats()), IdsOf(*ListOf({part.hole})));
    EXPECT_EQ(move->GetPickState(), PatternPreviewActionBase::kConfirmed);
    EXPECT_EQ(move->GetStep(), 0) << "now waiting for the base point";
}

TEST_F(GeometryEditorSwitching, AClickAfterAFinishedShapeReachesTheSelectionAction)
{
    editor->SetDrawAction(DRAW_CIRCLE);
    // Two presses without a release between them finish the circle, which puts one command on the
    // undo list and brings the selection action back.
    Drive(*editor, {Down(70, 40), Down(73, 40)});
    ASSERT_EQ(bed.Commands().GetUndoCommands()->size(), 1u);
    IPatternPtr const circle = part.patterns->back();
    auto select = Current<SelectPatternAction>();
    ASSERT_TRUE(select);
    // The count is taken after the circle was added, so a further shape from the clicks below
    // would show as a larger number.
    size_t const count = part.patterns->size();
    // Two more presses and releases: a pick, not a new circle.
    Drive(*editor, {Move(30, 35), Down(30, 35), Up(30, 35), Down(29, 36), Up(29, 36)});
    EXPECT_EQ(editor->GetActionObject(), select);
    EXPECT_EQ(part.patterns->size(), count);
    EXPECT_EQ(bed.Commands().GetUndoCommands()->size(), 1u);
    ASSERT_EQ(select->GetSelectPats()->size(), 1u);
    EXPECT_EQ(select->GetSelectPats()->front(), part.hole) << "the pattern nearest the release";
    EXPECT_NE(select->GetSelectPats()->front(), circle);
}

class GeometryEditorSnapping : public EditorFixture {};

TEST_F(GeometryEditorSnapping, AGeometryActionWithTheFlagFeedsTheAssistor)
{
    // SetAction puts the action in directly, without a row in the tables, so the test keeps its
    // own pointer and can add input to it later.
    auto action = boost::make_shared<TestDrawAction>(part.patterns, part.loops, viewPort);
    editor->SetAction(action);
    Drive(*editor, {Move(20.2, 50)});
    EXPECT_EQ(assistor->GetPatternList(), part.patterns);
    EXPECT_FALSE(assistor->GetBasePoint()) << "no input yet";
    ASSERT_TRUE(assistor->GetCursorPoint());
    EXPECT_DOUBLE_EQ(assistor->GetCursorPoint()->X(), 20.2);
    EXPECT_EQ(TakePrompts(), std::vector<int>{777});

    // The first input becomes the base point of the assistor. The move to (60, 30.2) lies only 0.2
    // off the horizontal through (30, 30), so the snap point gets y = 30.
    action->AddInput(Point2D(30, 30));
    Drive(*editor, {Move(60, 30.2)});
    ASSERT_TRUE(assistor->GetBasePoint());
    EXPECT_DOUBLE_EQ(assistor->GetBasePoint()->X(), 30);
    ASSERT_TRUE(assistor->GetSnapPt()) << "lined up with the first input";
    EXPECT_DOUBLE_EQ(assistor->GetSnapPt()->Y(), 30);
}

// The assistor is filled by hand with a base, a cursor and a snap point, so there is something to
// lose. The same mouse move is then sent twice, first to the idle action and then to the selection
// action.
TEST_F(GeometryEditorSnapping, AGeometryActionWithoutTheFlagResetsTheAssistorOthersLeaveIt)
{
    assistor->Init(part.patterns, boost::make_shared<Point2D>(30, 30));
    assistor->RefreshAssistor(60, 30.2);
    ASSERT_TRUE(assistor->GetSnapPt());

    // The idle action leaves the assistor as it was.
    Drive(*editor, {Move(70, 70)});
    ASSERT_TRUE(assistor->GetSnapPt());
    // The cursor is still at 60 and not at 70: the move did not reach the assistor at all, which
    // is more than just keeping the old snap point.
    EXPECT_DOUBLE_EQ(assistor->GetCursorPoint()->X(), 60);
    EXPECT_EQ(TakePrompts(), std::vector<int>{DummyAction::kPromptId});

    // The selection action (flag 0) resets it.
    editor->SetEditAction(EDIT_SELECT);
    Drive(*editor, {Move(70, 70)});
    EXPECT_FALSE(assistor->GetSnapPt());
    EXPECT_FALSE(assistor->GetBasePoint());
    EXPECT_TRUE(assistor->GetAssistPoints()->empty());
    EXPECT_TRUE(assistor->GetAssistLines()->empty());
    EXPECT_EQ(TakePrompts(), std::vector<int>{EditorText::SelectGeometry});
}

// The comparison is not symmetric. A row outside the expected list fails the test, while an
// expected row that is absent is only collected in missing and reported at the end.
TEST(GeometryActionTables, HoldTheEditorsRowsAndNothingElse)
{
    std::vector<int> const draw{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 22, 30, 31, 32, 33};
    std::vector<int> const edit{50, 60, 61, 62, 63, 64, 65};
    std::vector<int> const grip{200, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 300, 301, 302, 303};

    EXPECT_TRUE(GeometryActionTable::Conflicts().empty());
    std::ostringstream missing;
    auto compare = [&missing](char const* name, std::vector<int> const& expected, std::vector<int> const& actual) {
        for (int id : actual)
            EXPECT_NE(std::find(expected.begin(), expected.end(), id), expected.end()) << name << " row " << id;
        for (int id : expected) {
            // Each absent row adds its table name and id, so an absent draw row 7 reads " draw 7"
            // in the report.
            if (std::find(actual.begin(), actual.end(), id) == actual.end())
                missing << ' ' << name << ' ' << id;
        }
    };
    compare("draw", draw, GeometryActionTable::DrawIds());
    compare("edit", edit, GeometryActionTable::EditIds());
    compare("grip", grip, GeometryActionTable::GripTypes());
    EXPECT_EQ(GeometryActionTable::FindGripRow(PATTERN_POLYGON), nullptr) << "a polygon has no grip action";
    // The lookups return null for an id without a row. Draw id 13 lies in the gap between 12 and
    // 18.
    EXPECT_EQ(GeometryActionTable::FindDrawRow(13), nullptr);
    EXPECT_EQ(GeometryActionTable::FindEditRow(EDIT_SELECT_LOOP), nullptr);
    if (!missing.str().empty()) {
        ::testing::Test::RecordProperty("missing_rows", missing.str());
        std::cout << "creation rows still missing:" << missing.str() << '\n';
    }
}

} // namespace
