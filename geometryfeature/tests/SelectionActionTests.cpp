// The selection actions of the geometry editor, driven through the editor on the factory
// part: picking by click and rectangle, grips, Delete with undo, the picking step's Ctrl+A
// and the loop display's Esc. The prompt after each event is checked along the way.
#include "EditorTestActions.h"
#include "support/PartSnapshot.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/AddPatternCommand.h"
#include "geometryfeature/editor/EditorText.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/GripEditPatternActionBase.h"
#include "geometryfeature/editor/PreSelectPatternAction.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "geometryfeature/editor/SelectPatternLoopAction.h"
#include "uilib/CommandList.h"
#include "uilib/DummyAction.h"

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The prompts of a selection drag: the press and each move ask for the other corner, and the
// release asks for geometry again. The tests compare the whole sequence, so a prompt too many
// fails as surely as a missing one.
constexpr int kSelect = EditorText::SelectGeometry;
constexpr int kCorner = EditorText::SelectOtherCorner;

class SelectionTest : public EditorFixture {
protected:
    // Makes the selection action current and optionally gives it a selection to begin with. It can
    // be called again within one test, as the table of picks does for each case, so that no case
    // inherits the selection of the one before.
    boost::shared_ptr<SelectPatternAction> StartSelection(std::vector<IPatternPtr> const& selected = {})
    {
        editor->SetEditAction(EDIT_SELECT);
        auto select = Current<SelectPatternAction>();
        // The 0 asks for the selection without showing the pane, so a hidden pane stays hidden
        // during the setup.
        if (!selected.empty())
            select->SelectPats(0, ListOf(selected));
        // Prompts and pane calls caused by the setup are dropped here; the tests compare exact
        // lists and would otherwise count them as results of their own events.
        TakePrompts();
        pane->calls.clear();
        return select;
    }

    // A line from the hole's control point (25, 20) to (35, 20), put into the part.
    IPatternPtr AddLineTouchingTheHoleGrip()
    {
        IPatternPtr const line = boost::make_shared<LinePattern>(Point2D(25, 20), Point2D(35, 20));
        line->UpdateCache();
        part.patterns->push_back(line);
        // The loops are built again because the part has a new pattern. The assignment inside the
        // call gives the fixture and the editor the same new list; with two different lists, later
        // checks on part.loops would look at loops the editor does not use.
        editor->SetPatLoopList(part.loops = BuildLoops(part.patterns));
        return line;
    }
};

// Each case is one press, one move and one release. The same square from (14, 14) to (26, 26) is
// dragged in all four directions and must take the hole each time, so the pick may not depend on
// which corner comes first.
TEST_F(SelectionTest, PicksByClickOrRectangle)
{
    struct Case {
        std::string name;
        std::vector<IPatternPtr> before;
        // Equal points make a click, different points a rectangle.
        Point2D down, up;
        bool ctrl;
        std::vector<IPatternPtr> after;
        // The pick state after the release: 2 when the release found a pattern, 0 when it found
        // none. It also decides whether one pane call is expected or none.
        int state;
    };
    std::vector<Case> const cases{
        {"a click far from every pattern takes the nearest", {}, {70, 50}, {70, 50}, false, {part.square[1]}, 2},
        {"rectangle dragged up right", {}, {14, 14}, {26, 26}, false, {part.hole}, 2},
        {"rectangle dragged down left", {}, {26, 26}, {14, 14}, false, {part.hole}, 2},
        {"rectangle dragged up left", {}, {26, 14}, {14, 26}, false, {part.hole}, 2},
        {"rectangle dragged down right", {}, {14, 26}, {26, 14}, false, {part.hole}, 2},
        {"a rectangle leaves the control pattern out", {}, {36, 16}, {64, 24}, false, {part.array}, 2},
        {"without Ctrl the selection is replaced", {part.hole}, {30, 70.1}, {30, 70.1}, false, {part.chain[0]}, 2},
        {"Ctrl adds", {part.hole}, {30, 70.1}, {30, 70.1}, true, {part.hole, part.chain[0]}, 2},
        {"Ctrl over a selected pattern keeps it once", {part.hole, part.chain[0]}, {23.6, 23.6}, {23.6, 23.6}, true,
            {part.hole, part.chain[0]}, 2},
        {"an empty release keeps the selection", {part.hole}, {60, 40}, {70, 50}, false, {part.hole}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto select = StartSelection(c.before);
        // Declared outside the if so that Ctrl stays held through the press, move and release, and
        // is let go at the end of the case before the next one starts.
        std::optional<CtrlHeld> ctrl;
        if (c.ctrl)
            ctrl.emplace();
        // The press is sent alone so that its prompt can be checked before the move adds another.
        Drive(*editor, {Down(c.down.X(), c.down.Y())});
        EXPECT_EQ(TakePrompts(), std::vector<int>{kCorner});
        Drive(*editor, {Move(c.up.X(), c.up.Y()), Up(c.up.X(), c.up.Y())});
        EXPECT_EQ(TakePrompts(), (std::vector<int>{kCorner, kSelect}));
        ASSERT_EQ(editor->GetActionObject(), select);
        // Compared as lists of IDs, so a pattern taken twice under Ctrl would show up as an extra
        // entry.
        EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf(c.after)));
        EXPECT_EQ(select->GetPickState(), c.state);
        // A found pattern fills the pane; an empty release leaves it.
        EXPECT_EQ(pane->calls.size(), c.state == 2 ? 1u : 0u);
    }
}

// The double click at (70, 70) is away from the hole, yet the selection must not change. The
// number in the pane call is the count of patterns shown, here the one hole.
TEST_F(SelectionTest, DoubleClickRefillsThePaneAndKeepsTheSelection)
{
    auto select = StartSelection({part.hole});
    Drive(*editor, {DoubleClick(70, 70)});
    EXPECT_EQ(TakePrompts(), std::vector<int>{kSelect});
    EXPECT_EQ(pane->calls, std::vector<std::string>{"display 1"});
    EXPECT_EQ(select->GetPickState(), 2);
    EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf({part.hole})));
}

// The limit itself is outside: at the standard scale 0.49 units is a grip and 0.5 is not. Zoomed
// in, 0.4 units is too far although it would do at the standard scale, and 0.24 is near enough.
TEST_F(SelectionTest, AGripIsAControlPointStrictlyWithinFivePixels)
{
    auto select = StartSelection({part.hole});
    struct Case {
        bool zoomed;
        double x;
        bool grip;
    };
    // The hole's control point (25, 20); 5 px are 0.5 units, zoomed 0.25.
    for (Case const c : {Case{false, 25.49, true}, Case{false, 25.5, false}, Case{true, 25.4, false},
             Case{true, 25.24, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + (c.zoomed ? " zoomed" : ""));
        // The mapping is set before the move because the reach is measured in pixels. The action
        // is kept across the cases, so the second one also shows that a grip found by the first is
        // dropped again.
        c.zoomed ? bed.UseZoomedMapping() : bed.UseStandardMapping();
        Drive(*editor, {Move(c.x, 20)});
        ASSERT_EQ(bool(select->GetGripPoint()), c.grip);
        if (c.grip) {
            EXPECT_DOUBLE_EQ(select->GetGripPoint()->X(), 25);
            EXPECT_EQ(select->GetGripPattern(), part.hole);
        }
    }
    // One prompt for each of the four moves, whether or not it found a grip.
    EXPECT_EQ(TakePrompts(), std::vector<int>(4, kSelect));
}

TEST_F(SelectionTest, AGripPressEditsThePatternThatOwnsTheGrip)
{
    // Both types get a test action. If the press went to the nearest pattern instead of the
    // selected one, the line's action would start and the type check below would catch it.
    auto line = GeometryActionTable::ScopedRow::Grip(PATTERN_LINE, GripOfType(PATTERN_LINE));
    auto circle = GeometryActionTable::ScopedRow::Grip(PATTERN_CIRCLE, GripOfType(PATTERN_CIRCLE));
    if (!line.Added() || !circle.Added())
        GTEST_SKIP() << "the grip actions are in the table: their own tests cover the hand-over";

    // A line touching the hole at its control point (25, 20); only the hole is selected.
    IPatternPtr const touching = AddLineTouchingTheHoleGrip();
    auto select = StartSelection({part.hole});

    Drive(*editor, {Move(25.3, 20)});
    EXPECT_EQ(select->GetActivePat(), touching) << "the nearest pattern is the line";
    Drive(*editor, {Down(25.3, 20)});
    auto grip = Current<TestGripAction>();
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->GetActionType(), PATTERN_CIRCLE);
    EXPECT_EQ(grip->edited, part.hole);
    ASSERT_TRUE(grip->grip);
    EXPECT_DOUBLE_EQ(grip->grip->X(), 25);
    // The action must receive its pattern before its grip.
    EXPECT_EQ(grip->order, (std::vector<std::string>{"pattern", "grip"}));
}

TEST_F(SelectionTest, AGripPressStartsTheOwnersRealGripAction)
{
    // As above, with the editor's own grip rows: a line touches the hole at its control
    // point (25, 20) and is the nearest pattern there; only the hole is selected.
    IPatternPtr const touching = AddLineTouchingTheHoleGrip();
    auto select = StartSelection({part.hole});

    Drive(*editor, {Move(25.3, 20)});
    ASSERT_EQ(select->GetActivePat(), touching);
    Drive(*editor, {Down(25.3, 20)});
    auto grip = boost::dynamic_pointer_cast<GripEditPatternActionBase>(editor->GetActionObject());
    ASSERT_TRUE(grip) << "a grip action is current";
    EXPECT_EQ(grip->GetEditPattern(), part.hole);
    EXPECT_NE(grip->GetGrip(), 0) << "the action is in grip mode, not drawing a new shape";
}

TEST_F(SelectionTest, APolygonGripStartsNothing)
{
    // The type check below guards the fixed index: if the order of the kinds changes, the test
    // stops there instead of testing another shape.
    IPatternPtr const polygon = OnePatternOfEveryKind()[15];
    ASSERT_EQ(polygon->GetPatternType(), PATTERN_POLYGON);
    auto select = StartSelection({polygon});
    Drive(*editor, {Move(0.1, 0), Down(0.1, 0)});
    EXPECT_EQ(editor->GetActionObject(), select);
    // The grip is found all the same; it is only the press on it that starts no action.
    EXPECT_TRUE(select->GetGripPoint());
    EXPECT_NE(select->GetPickState(), 1) << "the press was on a grip";
}

TEST_F(SelectionTest, DeleteRemovesAnArrayWithItsControlInOneCommand)
{
    PartSnapshot const before = PartSnapshot::Take(*part.patterns, *part.loops);
    auto select = StartSelection({part.array});
    // Shown beforehand, so that the hide call expected after the deletion can be observed.
    pane->visible = true;
    Drive(*editor, {Key(46)});
    EXPECT_EQ(TakePrompts(), (std::vector<int>{kSelect, kSelect}));

    CommandManager& commands = bed.Commands();
    // The array and its control pattern go in a single command, so one undo brings both back.
    ASSERT_EQ(commands.GetUndoCommands()->size(), 1u);
    EXPECT_EQ(commands.GetUndoCommands()->front()->GetEditorData().GetView(), bed.GetViewKey());
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.array->GetID()));
    EXPECT_FALSE(part.patterns->GetPatternFromID(part.control->GetID()));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    EXPECT_TRUE(select->GetSelectPats()->empty());
    EXPECT_EQ(pane->calls, std::vector<std::string>{"hide"});

    // Kept in a pointer of its own, since the undo takes the command off the list it is read from.
    boost::shared_ptr<ICommand> const deletion = commands.GetUndoCommands()->front();
    ASSERT_TRUE(commands.Undo(deletion));
    // The undo changes the part; this call then lets the current action catch up with it.
    editor->UpdateActionForUndoRedo();
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    std::set<int64_t> ids;
    for (IPatternPtr const& p : *part.patterns)
        EXPECT_TRUE(ids.insert(p->GetID()).second) << "id twice";
    EXPECT_EQ(part.patterns->size(), before.patterns.size());
    EXPECT_TRUE(part.patterns->GetPatternFromID(part.control->GetID()));

    // Delete with nothing selected does nothing.
    Drive(*editor, {Key(46)});
    // The undo had emptied the list, so a command recorded by the second Delete would show here.
    EXPECT_TRUE(commands.GetUndoCommands()->empty());
}

TEST_F(SelectionTest, UndoingTheCreationOfASelectedPatternDropsItAndHidesThePane)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(70, 40), 4);
    circle->UpdateCache();
    auto add = boost::make_shared<AddPatternCommand>(bed.GetEditorData(), part.patterns, part.loops, circle);
    // The command is carried out first and then handed to the manager, which needs it on its list
    // for the undo below.
    add->Do();
    bed.Commands().AddCommand(add);
    auto select = StartSelection({part.hole, circle});
    // A point just above the circle's top makes it the active pattern, so the undo has two
    // references to clear: the selection and the active pattern.
    Drive(*editor, {Move(70, 44.1)});
    ASSERT_EQ(select->GetActivePat(), circle);
    pane->visible = true;

    ASSERT_TRUE(bed.Commands().Undo(add));
    editor->UpdateActionForUndoRedo();
    EXPECT_EQ(IdsOf(*select->GetSelectPats()), IdsOf(*ListOf({part.hole})));
    EXPECT_FALSE(select->GetActivePat());
    EXPECT_FALSE(pane->visible);
}

// With 0 the selection is taken quietly; with 1 the pane is shown first and then filled.
TEST_F(SelectionTest, SelectPatsShowsThePaneWhenAskedAndFillsItWhenVisible)
{
    auto select = StartSelection();
    select->SelectPats(0, ListOf({part.hole}));
    EXPECT_TRUE(pane->calls.empty()) << "a hidden pane stays hidden";
    PatternListPtr const list = ListOf({part.hole, part.chain[1]});
    select->SelectPats(1, list);
    EXPECT_EQ(pane->calls, (std::vector<std::string>{"show", "display 2"}));
    EXPECT_EQ(pane->shown, list);
    // The pointers are compared, not the contents: the action keeps the very list it was given.
    EXPECT_EQ(select->GetSelectPats(), list);
    EXPECT_EQ(select->GetPickState(), 2);
}

// The picking step alone, as the copy, delete, move and rotate actions inherit it.
class PickStep : public PreSelectPatternAction {
public:
    using PreSelectPatternAction::PreSelectPatternAction;
    int GetActionType() const override { return 1001; }
};

TEST_F(SelectionTest, ThePickingStepSelectsEveryPatternOnceWithCtrlA)
{
    auto pick = boost::make_shared<PickStep>(part.patterns, part.loops, viewPort);
    editor->SetAction(pick);
    // A far click takes the nearest pattern of the list; the prompt says something is picked.
    Drive(*editor, {Down(99, 50), Up(99, 50)});
    EXPECT_EQ(TakePrompts(), (std::vector<int>{kCorner, EditorText::GeometrySelected}));
    EXPECT_EQ(IdsOf(*pick->GetSelectPats()), IdsOf(*ListOf({part.square[1]})));
    {
        // The inner block lets Ctrl go before the later events, which must run without it.
        CtrlHeld ctrl;
        Drive(*editor, {Key('A')});
    }
    EXPECT_EQ(IdsOf(*pick->GetSelectPats()).size(), part.patterns->size());
    std::vector<int64_t> const ids = IdsOf(*pick->GetSelectPats());
    std::set<int64_t> const distinct(ids.begin(), ids.end());
    // The list has as many entries as the part has patterns, and as many distinct IDs; together
    // these rule out both a missing pattern and a repeated one, even though the square's side was
    // already selected.
    EXPECT_EQ(distinct.size(), part.patterns->size());
    EXPECT_EQ(pick->GetPickState(), 2) << "Ctrl+A leaves the pick state";

    // An empty rectangle with nothing selected says so.
    auto empty = boost::make_shared<PickStep>(part.patterns, part.loops, viewPort);
    editor->SetAction(empty);
    // Drops whatever prompts Ctrl+A and the change of action left, so that only the empty
    // rectangle's remain.
    TakePrompts();
    Drive(*editor, {Down(60, 40), Up(70, 50)});
    EXPECT_EQ(TakePrompts(), (std::vector<int>{kCorner, EditorText::NothingSelected}));
    Drive(*editor, {Key(27)});
    // Esc in the picking step goes back to the selection action, unlike Esc in the loop display
    // below.
    EXPECT_TRUE(Current<SelectPatternAction>());
}

TEST_F(SelectionTest, EscInTheLoopDisplayLeavesTheIdleAction)
{
    auto show = boost::make_shared<SelectPatternLoopAction>(part.loops, viewPort);
    show->SelectLoop(part.loops->FindLoopByPat(part.hole));
    EXPECT_EQ(show->GetActionType(), SelectPatternLoopAction::kActionType);
    EXPECT_EQ(show->IsDrawAssistorEnabled(), 0);
    EXPECT_EQ(show->DrawBeforeFinish(), 1);
    editor->SetAction(show);
    Drive(*editor, {Down(20, 20), Up(20, 20), Key(27)});
    EXPECT_EQ(editor->GetActionObject()->GetActionType(), DummyAction::kActionType);
    // Three events give four prompts: -1 for the press and for the release, then the idle action's
    // prompt twice for the one Esc.
    EXPECT_EQ(TakePrompts(), (std::vector<int>{-1, -1, DummyAction::kPromptId, DummyAction::kPromptId}));
}

} // namespace
