// The loop offset action and its command, driven through the editor on the factory part with
// the offset question answered by a script: open loops, standard shapes, polygon loops with
// lines and arcs, refusals, Cancel, and undo and redo of the offset.
#include "EditActionTestEnv.h"
#include "EditorTestActions.h"
#include "support/PartSnapshot.h"
#include "utility/MathEx.h"

#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/GeometryText.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/RectPattern.h"
#include "geometryfeature/editor/EditActionText.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "geometryfeature/editor/ILoopOffsetAsker.h"
#include "geometryfeature/editor/OffsetPatternLoopAction.h"
#include "geometryfeature/editor/SelectPatternAction.h"
#include "uilib/CommandList.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Answers each question from its queue (Cancel when empty) and records the presets.
class ScriptedAsker : public ILoopOffsetAsker {
public:
    // params carries the proposed values in and the answer out. The copy in presets is taken
    // before anything is overwritten, so it shows what the action proposed, and a cancelled
    // question is counted too.
    bool AskOffsetParams(LoopOffsetParams& params) override
    {
        presets.push_back(params);
        // An empty queue and a queued nullopt both mean Cancel, but the nullopt is also consumed
        // so that the next question gets the next answer. On Cancel params keeps its incoming
        // values.
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return false;
        }
        params = *answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::optional<LoopOffsetParams>> answers;
    std::vector<LoopOffsetParams> presets;
};

// Works on its own copy, so a snapshot passed in keeps its order. It lets pattern lines be
// compared where the list order may differ after undo or redo.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Starts each test with the offset action current and the question redirected to the script. An
// offset, a refusal or a Cancel hands over to the select action, so a test that wants a second
// offset must set EDIT_OFFSET_LOOP again.
class LoopOffsetTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->SetEditAction(EDIT_OFFSET_LOOP);
        // Kept as a shared pointer, so the test can go on asking this object after the editor has
        // moved to another action.
        action = Current<OffsetPatternLoopAction>();
        ASSERT_TRUE(action);
    }
    // A click at p answered with (direction, distance), or Cancel.
    void ClickAt(Point2D const& p, std::optional<LoopOffsetParams> answer)
    {
        // Queued before the events are driven, because the question comes up while the press is
        // handled. If the action refuses before asking, the answer stays in the queue.
        asker->answers.push_back(answer);
        Drive(*editor, {Move(p.X(), p.Y()), Down(p.X(), p.Y())});
    }
    // Ids of the current selection. The single -1 stands for "the select action is not current",
    // which would otherwise look like an empty selection.
    std::vector<int64_t> Selected()
    {
        auto select = Current<SelectPatternAction>();
        return select ? IdsOf(*select->GetSelectPats()) : std::vector<int64_t>{-1};
    }
    // A slot of two lines and two half circles (radius 5) from x 15 to 45 around y 45, added
    // to the part as one closed polygon loop.
    std::vector<IPatternPtr> AddSlot()
    {
        // Each piece ends where the next one starts, counter-clockwise: the first arc starts at
        // -90 degrees in (40, 40) and sweeps 180 degrees through (45, 45) to (40, 50), where the
        // upper line begins.
        std::vector<IPatternPtr> const slot{boost::make_shared<LinePattern>(Point2D(20, 40), Point2D(40, 40)),
            boost::make_shared<ArcPattern>(Point2D(40, 45), 5, -MathEx::PI / 2, MathEx::PI),
            boost::make_shared<LinePattern>(Point2D(40, 50), Point2D(20, 50)),
            boost::make_shared<ArcPattern>(Point2D(20, 45), 5, MathEx::PI / 2, MathEx::PI)};
        for (IPatternPtr const& p : slot) {
            p->UpdateCache();
            part.patterns->push_back(p);
            PatternLoopProcessor::AddPatToLoopListEx(part.loops, p, 0.0001);
        }
        return slot;
    }
    PartSnapshot Shot() const { return PartSnapshot::Take(*part.patterns, *part.loops); }
    // The newest command is at the back. The undo list must not be empty here.
    boost::shared_ptr<ICommand> LastCommand() { return bed.Commands().GetUndoCommands()->back(); }
    void Undo()
    {
        // Held by value, so the command stays alive whatever the call does to the list it came
        // from.
        boost::shared_ptr<ICommand> const last = LastCommand();
        // A failed ASSERT leaves this helper but not the calling test, which runs on to its own
        // checks.
        ASSERT_TRUE(bed.Commands().Undo(last));
        // The command list was driven directly, past the editor, so the editor is told separately
        // to bring its action in line with the changed part.
        editor->UpdateActionForUndoRedo();
    }
    void Redo()
    {
        boost::shared_ptr<ICommand> const last = bed.Commands().GetRedoCommands()->back();
        ASSERT_TRUE(bed.Commands().Redo(last));
        editor->UpdateActionForUndoRedo();
    }

    EditActionTestEnv env;
    // Must stay declared before askerScope, which is initialised from it. Members are destroyed in
    // reverse order, so the scope ends while the asker still exists.
    std::shared_ptr<ScriptedAsker> asker = std::make_shared<ScriptedAsker>();
    ScopedLoopOffsetAsker askerScope{asker};
    boost::shared_ptr<OffsetPatternLoopAction> action;
};

TEST_F(LoopOffsetTest, AnOpenChainIsRefusedAndComesSelected)
{
    EXPECT_EQ(action->IsDrawAssistorEnabled(), 0);
    ClickAt({30, 70.2}, LoopOffsetParams{0, 1});
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, IdAsText::Of(EditActionText::OffsetOpenLoop));
    EXPECT_EQ(boxes[0].caption, IdAsText::Of(GeometryText::ProductTitle));
    EXPECT_TRUE(asker->presets.empty()) << "no question for an open loop";
    // The click points at one place, yet both patterns of the chain come selected, since the
    // refusal concerns the loop as a whole.
    EXPECT_EQ(Selected(), IdsOf(*ListOf({part.chain[0], part.chain[1]})));
    EXPECT_TRUE(bed.Commands().GetUndoCommands()->empty());
}

TEST_F(LoopOffsetTest, ACircleShrinksInPlaceAndUndoAndRedoFollow)
{
    auto const hole = boost::dynamic_pointer_cast<CirclePattern>(part.hole);
    PartSnapshot const before = Shot();
    // Direction 0 shrinks and 1 grows in the asked parameters, the reverse of the direction
    // PatternLoopProcessor::OffsetPolyLoop takes. Here the radius goes from 5 to 5 - 0.1 = 4.9.
    ClickAt({20, 26}, LoopOffsetParams{0, 0.1});
    ASSERT_EQ(asker->presets.size(), 1u);
    EXPECT_EQ(asker->presets[0].direction, 0);
    EXPECT_DOUBLE_EQ(asker->presets[0].distance, 0.1);
    EXPECT_NEAR(hole->GetRadius(), 4.9, 1e-9);
    EXPECT_EQ(part.patterns->GetPatternFromID(hole->GetID()), part.hole) << "the same object";
    EXPECT_EQ(Selected(), IdsOf(*ListOf({part.hole})));
    ASSERT_EQ(bed.Commands().GetUndoCommands()->size(), 1u);
    EXPECT_EQ(LastCommand()->GetCommandName(), IdAsText::Of(EditActionText::OffsetLoopName));
    EXPECT_EQ(part.patterns->IsModified(), 1);
    PartSnapshot const offset = Shot();

    Undo();
    EXPECT_NEAR(hole->GetRadius(), 5, 1e-9);
    EXPECT_EQ(Shot(), before);
    Redo();
    EXPECT_EQ(Shot(), offset);
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(LoopOffsetTest, ARectangleGrowsOutward)
{
    auto rect = boost::make_shared<RectPattern>(Point2D(60, 40), Point2D(80, 50), 0.0);
    rect->UpdateCache();
    part.patterns->push_back(rect);
    PatternLoopProcessor::AddPatToLoopListEx(part.loops, rect, 0.0001);
    // One unit above the top edge at y 50. Growing by 1 on all sides makes 20 x 10 into 22 x 12.
    ClickAt({70, 51}, LoopOffsetParams{1, 1});
    EXPECT_NEAR(rect->GetLength(), 22, 1e-9);
    EXPECT_NEAR(std::fabs(rect->GetWidth()), 12, 1e-9);
    EXPECT_EQ(Selected(), IdsOf(*ListOf({rect})));
    Undo();
    EXPECT_NEAR(rect->GetLength(), 20, 1e-9);
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
}

TEST_F(LoopOffsetTest, AnArrayOffsetIsUndoneWithItsControlPattern)
{
    auto const control = boost::dynamic_pointer_cast<CirclePattern>(part.control);
    PartSnapshot const before = Shot();
    ClickAt({50, 23.5}, LoopOffsetParams{1, 0.5});
    EXPECT_NEAR(control->GetRadius(), 3.5, 1e-9);
    // The loop holds the array, while the changed radius (3 + 0.5) belongs to the control pattern,
    // so the loop part of the snapshot stays equal.
    EXPECT_EQ(Shot().loops, before.loops);
    Undo();
    EXPECT_NEAR(control->GetRadius(), 3, 1e-9);
    EXPECT_EQ(Shot(), before);
}

TEST_F(LoopOffsetTest, APolygonLoopGetsNewPatternsAndUndoClosesTheOldOnesAgain)
{
    std::vector<IPatternPtr> const slot = AddSlot();
    PartSnapshot const before = Shot();
    ClickAt({30, 51}, LoopOffsetParams{1, 1});
    ASSERT_EQ(bed.Commands().GetUndoCommands()->size(), 1u);
    // Looked up by id, because the offset replaces an arc with a new object under the old id and
    // the pointer in slot is no longer the one in the part.
    IPatternLoopPtr const loop = part.loops->FindLoopByPat(part.patterns->GetPatternFromID(slot[1]->GetID()));
    ASSERT_TRUE(loop);
    EXPECT_EQ(Selected(), IdsOf(*loop->GetPatternList())) << "the loop's new patterns";
    EXPECT_NE(part.patterns->GetPatternFromID(slot[1]->GetID()), slot[1]) << "the arcs are new objects";
    PatternListPtr const now = loop->GetPatternList();
    for (IPatternPtr const& p : *now)
        EXPECT_EQ(part.patterns->GetPatternFromID(p->GetID()), p);
    auto const arc = boost::dynamic_pointer_cast<ArcPattern>(part.patterns->GetPatternFromID(slot[1]->GetID()));
    ASSERT_TRUE(arc);
    // The base vector's length is the arc's radius, 5 + 1 = 6.
    EXPECT_NEAR(arc->GetBaseVector().Length(), 6, 1e-6);
    EXPECT_FALSE(loop->IsOpenPath(0.0001));
    EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    PartSnapshot const offset = Shot();

    // The second round shows that an undo and redo leave the command able to do both again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Undo();
        PartSnapshot const undone = Shot();
        EXPECT_EQ(Sorted(undone.patterns), Sorted(before.patterns));
        EXPECT_EQ(undone.loops, before.loops) << "one closed loop of the old patterns";
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
        Redo();
        EXPECT_EQ(Sorted(Shot().patterns), Sorted(offset.patterns));
        EXPECT_EQ(Shot().loops, offset.loops);
        EXPECT_TRUE(PartInvariantsHold(*part.patterns, *part.loops));
    }
}

TEST_F(LoopOffsetTest, ARefusedOffsetOrCancelChangesNothingAndSelectsTheLoop)
{
    PartSnapshot const before = Shot();
    // Inward by more than the radius.
    ClickAt({20, 26}, LoopOffsetParams{0, 10});
    std::vector<MessageRequest> const boxes = bed.Messages().Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, IdAsText::Of(EditActionText::OffsetFailed));
    EXPECT_EQ(boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(Selected(), IdsOf(*ListOf({part.hole})));
    EXPECT_TRUE(bed.Commands().GetUndoCommands()->empty()) << "a refused offset is not filed";
    EXPECT_EQ(Shot(), before);

    // The refusal ended in the select action, so the offset action is set anew before the Cancel
    // case.
    editor->SetEditAction(EDIT_OFFSET_LOOP);
    ClickAt({20, 26}, std::nullopt);
    EXPECT_EQ(Selected(), IdsOf(*ListOf({part.hole})));
    // Still the one box from the refusal above: Cancel adds none.
    EXPECT_EQ(bed.Messages().Messages().size(), 1u);
    EXPECT_TRUE(bed.Commands().GetUndoCommands()->empty());
    EXPECT_EQ(Shot(), before);
}

TEST_F(LoopOffsetTest, PointingAnywhereHighlightsTheLoopOfTheNearestPatternButNeverAControlPattern)
{
    // The control pattern last in the list: at an equal distance it would win over its array,
    // and it lies in no loop.
    PutControlPatternLast(part);
    std::vector<NearestCase> const cases{
        {"13 units from the hole", {30, 35}, part.hole},
        {"far outside, left of the boundary", {-300, 50}, part.square[3]},
        {"on the control pattern's outline", {40, 23}, part.array},
        {"inside the chain's corner", {35, 80}, part.chain[1]},
    };
    for (NearestCase const& c : cases) {
        SCOPED_TRACE(c.name);
        IPatternLoopPtr const expected = part.loops->FindLoopByPat(c.pattern);
        ASSERT_TRUE(expected);
        // A move without a press is enough to set the highlight, and it asks nothing.
        Drive(*editor, {Move(c.at.X(), c.at.Y())});
        EXPECT_EQ(action->GetActiveLoop(), expected);
    }
    EXPECT_TRUE(asker->presets.empty());
}

TEST_F(LoopOffsetTest, WithoutAPatternTheHighlightStaysAndWithoutALoopAClickDoesNothing)
{
    Drive(*editor, {Move(20, 26)});
    ASSERT_TRUE(action->GetActiveLoop());
    auto empty = boost::make_shared<OffsetPatternLoopAction>(boost::make_shared<PatternList>(),
        boost::make_shared<PatternLoopList>(), viewPort);
    editor->SetAction(empty);
    Drive(*editor, {Move(20, 26), Down(20, 26)});
    EXPECT_FALSE(empty->GetActiveLoop());
    // The action stays current, unlike after a refusal or Cancel, because there is no loop to hand
    // over as a selection.
    EXPECT_EQ(editor->GetActionObject(), empty);
    EXPECT_TRUE(asker->presets.empty());
}

TEST_F(LoopOffsetTest, EditsOffsetsAndUndosKeepTheInvariants)
{
    std::vector<IPatternPtr> const slot = AddSlot();
    ClickAt({30, 51}, LoopOffsetParams{0, 0.5});
    editor->SetEditAction(EDIT_OFFSET_LOOP);
    ClickAt({20, 26}, LoopOffsetParams{1, 0.5});
    editor->SetEditAction(EDIT_OFFSET_LOOP);
    ClickAt({50, 6}, LoopOffsetParams{0, 1}); // the boundary square
    editor->SetEditAction(EDIT_SELECT);
    {
        // Ctrl is held just for this block, so that 'A' selects everything for the delete.
        CtrlHeld ctrl;
        editor->SetEditAction(EDIT_DELETE);
        Drive(*editor, {Key('A'), RUp(50, 50)});
    }
    size_t const filed = bed.Commands().GetUndoCommands()->size();
    // Three offsets and one delete. The count is taken beforehand because the undo list shrinks as
    // the loop runs.
    ASSERT_EQ(filed, 4u);
    for (size_t i = 0; i < filed; ++i) {
        Undo();
        ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops)) << "undo " << i;
    }
    for (size_t i = 0; i < filed; ++i) {
        Redo();
        ASSERT_TRUE(PartInvariantsHold(*part.patterns, *part.loops)) << "redo " << i;
    }
    // The delete of everything was filed last, so it is also the last one redone and leaves no
    // pattern.
    EXPECT_TRUE(part.patterns->empty());
}

} // namespace
