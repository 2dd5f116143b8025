// Adding loop sequences by hand (action 110) through the sequence editor on the editor's test
// sheet with unsequenced parts of its own: the refusals of both modes, one sequence per loop
// (a grid-loop sequence for an array loop), a whole part in automatic sequencing's order, the
// mode read at each click, one command per click undone and redone exactly, the drawing in the
// options' colours and the cancel key.
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/SequenceWarning.h"
#include "cutsequence/editor/AddLoopSequenceAction.h"
#include "cutsequence/editor/AddLoopSequenceCommand.h"
#include "cutsequence/editor/ApplyPartDlg.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/LetterSequences.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "options/QVOptionInfo.h"
#include "uilib/UiMessages.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

namespace Quorvant::Testing {
namespace {

using Ids = std::vector<std::int64_t>;
// (placement index among the extras, loop index) of each sequence's loop.
using LoopRefs = std::vector<std::pair<size_t, size_t>>;

// Drives the action through the editor harness on a sheet that already holds 20 sequences, so in
// these tests list index 20 is the first place a click can fill. The extra placements carry no
// sequences at the start.
class AddLoopSequenceTest : public ::testing::Test {
protected:
    // P1, P2: plates without sequences; Arr: the array part; N: an L part whose only loop
    // cuts nothing.
    enum Extra { P1, P2, Arr, N };

    AddLoopSequenceTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              // The order of these push_backs must match the enum Extra, whose values index the
              // vector.
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1000, 100)));
              extra.push_back(f.Place(SeqPart::Plate, Point2D(1200, 100)));
              extra.push_back(f.Place(SeqPart::Array, Point2D(1000, 400)));
              // The flag sits on the L part's boundary tool, not on the placement, and is set
              // before N is placed.
              BoundaryTool(f.GetPart(SeqPart::L))->SetIsToolDiabled(true);
              extra.push_back(f.Place(SeqPart::L, Point2D(1200, 400)));
          })
    {
    }

    // Enters the action in the given mode and drops message boxes shown so far, so that a test
    // sees only those its own clicks cause. The result is null if the editor's current action is
    // of another type.
    AddLoopSequenceAction* Start(bool partMode)
    {
        EXPECT_EQ(h.Editor().SetAction(ADD_LOOP_SEQUENCE), 1);
        h.Editor().GetApplyPartDlg()->SetApplyPart(partMode ? 1 : 0);
        h.Messages().Clear();
        return dynamic_cast<AddLoopSequenceAction*>(h.Editor().GetActionObject().get());
    }
    void SetPartMode(bool on) { h.Editor().GetApplyPartDlg()->SetApplyPart(on ? 1 : 0); }
    LoopInstancePtr Loop(Extra which, size_t loop) { return h.Sheet().Fixture().LoopOf(extra.at(which), loop); }
    // The loop's start-cut point serves as the place to click for that loop.
    Point2D On(Extra which, size_t loop) { return Loop(which, loop)->GetStartCutPt(); }
    // Reading empties the log: each call returns the boxes shown since the previous one, and a
    // second call in a row returns none.
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts = h.Messages().Texts();
        h.Messages().Clear();
        return texts;
    }
    static std::vector<std::string> Box(int id) { return {SequenceWarning::TranslateString(id)}; }
    // Names the commands that can be undone, in the command manager's order; a test counts them to
    // see how many clicks changed the list.
    std::vector<std::string> UndoNames()
    {
        std::vector<std::string> names;
        for (auto const& command : *h.Bed().Commands().GetUndoCommands())
            names.push_back(command->GetCommandName());
        return names;
    }
    // The loops of the list's sequences from index first on, as (extra, loop index).
    LoopRefs LoopsFrom(size_t first)
    {
        // Translates sequences back to fixture indices so that a test can compare order as plain
        // pairs. With 22 sequences, LoopsFrom(20) gives two pairs.
        LoopRefs refs;
        CutSequenceListPtr const list = h.Sequences();
        for (size_t i = first; i < list->size(); ++i) {
            auto const seq = boost::dynamic_pointer_cast<LoopSequence>(list->at(i));
            if (!seq) {
                // 99 marks an entry that is not a LoopSequence; it is kept so that the positions
                // still match the list.
                refs.emplace_back(99, 99);
                continue;
            }
            // 98 stays when the loop belongs to none of the extra placements. With four extras,
            // neither marker can be mistaken for a real index.
            std::pair<size_t, size_t> ref(98, 98);
            for (size_t e = 0; e < extra.size(); ++e) {
                LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(h.Sheet().Fixture().InstanceOf(extra[e]));
                for (size_t l = 0; l < loops->size(); ++l)
                    if (loops->at(l)->SameLoopAs(*seq->GetLoopInst()))
                        ref = {e, l};
            }
            refs.push_back(ref);
        }
        return refs;
    }

    // Must be declared before h: members are constructed in declaration order, and h's constructor
    // argument is a callback that fills this vector.
    std::vector<PartPlacementPtr> extra;
    SequenceEditorHarness h;
};

// Each refusal must show its own text and leave both the sequence list and the undo list as they
// were.
TEST_F(AddLoopSequenceTest, LoopModeRefusesWhatItCannotSequence)
{
    AddLoopSequenceAction* action = Start(false);
    ASSERT_NE(action, nullptr);
    int prompt = -1;
    action->GetPromptMessage(prompt);
    EXPECT_EQ(prompt, AddLoopSequenceAction::PromptText);
    SequenceSnapshot const before = h.Snapshot();
    struct Case {
        const char* name;
        Point2D at;
        int text;
    };
    // The cases differ in what the click finds: no loop at all, a loop whose tool is disabled, and
    // a loop of the sheet's own part A that already has a sequence.
    std::vector<Case> const cases{
        {"no loop's box holds the cursor", Point2D(2900, 1400), AddLoopSequenceAction::NoLoopText},
        {"a loop that cuts nothing", On(N, 0), AddLoopSequenceAction::NoCutLoopText},
        {"a sequenced loop", h.Sheet().PointOn(SeqEditSheet::A, 1), AddLoopSequenceAction::SequencedLoopText},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        h.Click(c.at);
        EXPECT_EQ(Boxes(), Box(c.text));
        EXPECT_EQ(h.Snapshot(), before);
    }
    EXPECT_TRUE(UndoNames().empty());
}

// Builds the action directly on empty lists instead of going through the editor, so the mouse
// calls are made by hand. Drawing with nothing to show must still return 1.
TEST_F(AddLoopSequenceTest, OnAnEmptySheetBothModesFindNothing)
{
    auto const layout = boost::make_shared<PartLayoutData>(boost::make_shared<PartPlacementList>(),
                                                           boost::make_shared<PartInstanceList>());
    auto const list = boost::make_shared<CutSequenceList>();
    // Declared before the action that receives its address, so it is destroyed after it.
    ApplyPartDlg option;
    AddLoopSequenceAction action(layout, list, boost::make_shared<ConfigData>(SeqSheetFixture::StartCorner(RECT_LEFT_BOTTOM)),
                                 h.ViewPort(), &option);
    // The same action object serves both modes, so the second pass also shows that the option is
    // read at the click.
    for (int partMode : {0, 1}) {
        option.SetApplyPart(partMode);
        double x = 100, y = 100;
        action.MovePoint(x, y);
        EXPECT_EQ(action.LButtonDown(x, y), 1);
        EXPECT_EQ(Boxes(), Box(partMode ? AddLoopSequenceAction::NoPartText : AddLoopSequenceAction::NoLoopText));
    }
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(action.DrawBeforeFinish(), 1);
}

TEST_F(AddLoopSequenceTest, LoopModeAppendsOneSequenceAndAGridLoopForAnArray)
{
    Start(false);
    SequenceSnapshot const before = h.Snapshot();
    // Set up before the first click so that it records the notification of that append.
    ListWatcher watcher(h.Sequences());
    h.Click(On(P1, 1));
    EXPECT_TRUE(Boxes().empty());
    // 20 sequences before the click and one appended: the new one is at index 20.
    ASSERT_EQ(h.Sequences()->size(), 21u);
    EXPECT_EQ(h.Sequences()->back()->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
    EXPECT_EQ(LoopsFrom(20), (LoopRefs{{P1, 1}}));
    // One click gives exactly one list notification, with the value -1.
    EXPECT_EQ(watcher.Take(), std::vector<int>{-1});
    SequenceSnapshot const afterFirst = h.Snapshot();

    h.Click(On(Arr, 1));
    ASSERT_EQ(h.Sequences()->size(), 22u);
    // The cast fails for a plain LoopSequence, so this checks the class as well as the reported
    // type.
    auto const grid = boost::dynamic_pointer_cast<GridLoopSequence>(h.Sequences()->back());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetCutSequenceType(), CUTSEQ_GRID_LOOP_SEQUENCE);
    EXPECT_TRUE(grid->GetAvoidData()) << "the array cutter plans its moves with it";
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Add Loop Sequence", "Add Loop Sequence"}));
    SequenceSnapshot const afterSecond = h.Snapshot();

    // Undone one at a time with a snapshot compared after each, which shows that each click is a
    // command of its own.
    h.Undo();
    EXPECT_EQ(h.Snapshot(), afterFirst);
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
    h.Redo();
    h.Redo();
    EXPECT_EQ(h.Snapshot(), afterSecond);
}

TEST_F(AddLoopSequenceTest, PartModeRefusesWhatItCannotSequence)
{
    Start(true);
    SequenceSnapshot const before = h.Snapshot();
    // N's single loop has its tool disabled, which leaves the whole part without anything to cut.
    h.Click(On(N, 0));
    EXPECT_EQ(Boxes(), Box(AddLoopSequenceAction::NoCutPartText));
    h.Click(h.Sheet().PointOn(SeqEditSheet::A, 2));
    EXPECT_EQ(Boxes(), Box(AddLoopSequenceAction::SequencedPartText));
    EXPECT_EQ(h.Snapshot(), before);
    EXPECT_TRUE(UndoNames().empty());
}

TEST_F(AddLoopSequenceTest, PartModeSequencesTheRestOfAPartInLoopSequencingOrder)
{
    // Two of P1's four loops are cut already: the rectangular hole and the boundary follow.
    h.Sequences()->push_back(SequenceSheet::SequenceOf(Loop(P1, 1), 21));
    // Pushed straight into the list, so these two leave no command behind; the list now has 22
    // entries and the click's additions start at index 22.
    h.Sequences()->push_back(SequenceSheet::SequenceOf(Loop(P1, 2), 22));
    Start(true);
    // The clicked loop already has a sequence, which loop mode would refuse; in part mode it only
    // names the part.
    h.Click(On(P1, 1));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(LoopsFrom(22), (LoopRefs{{P1, 3}, {P1, 0}}));
    EXPECT_EQ(UndoNames(), std::vector<std::string>{"Add Loop Sequence"});

    // A whole plate: from the last loop cut (P1's boundary) the holes by shortest path, the
    // boundary last; one undo takes all four away, the redo puts back the same ids.
    SequenceSnapshot const before = h.Snapshot();
    h.Click(On(P2, 2));
    // The first click brought the list from 22 to 24, so P2's four loops start at index 24.
    EXPECT_EQ(LoopsFrom(24), (LoopRefs{{P2, 1}, {P2, 3}, {P2, 2}, {P2, 0}}));
    SequenceSnapshot const after = h.Snapshot();
    Ids const ids = SequenceSnapshot::Ids(*h.Sequences());
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), after);
    EXPECT_EQ(SequenceSnapshot::Ids(*h.Sequences()), ids);
    // One command for each of the two part clicks, although they added two and four sequences; the
    // undo and redo between them leave the count unchanged.
    EXPECT_EQ(UndoNames().size(), 2u);
}

// Changes the option between clicks without entering the action again, so a mode remembered from
// the start would fail here.
TEST_F(AddLoopSequenceTest, TheModeIsReadAtEveryClick)
{
    Start(false);
    h.Click(On(P2, 1));
    EXPECT_EQ(LoopsFrom(20), (LoopRefs{{P2, 1}}));
    SetPartMode(true);
    h.Click(On(P2, 1)); // the same place: now the rest of the part
    // Loop 1 keeps its place at index 20 and is not sequenced twice; only 3, 2 and 0 are appended.
    EXPECT_EQ(LoopsFrom(20), (LoopRefs{{P2, 1}, {P2, 3}, {P2, 2}, {P2, 0}}));
    SetPartMode(false);
    h.Click(On(P1, 2));
    // 20 + 1 + 3 = 24 sequences stood in the list before this click.
    EXPECT_EQ(LoopsFrom(24), (LoopRefs{{P1, 2}}));
    EXPECT_EQ(UndoNames().size(), 3u);
}

TEST_F(AddLoopSequenceTest, DrawsInTheToolsOrTheOptionsColoursAndEscapeNamesNoNextAction)
{
    // The test holds its own options object so that it can change the disabled-tool colour between
    // two drawings.
    auto const options = boost::make_shared<QVOptionInfo>();
    ScopedOptionInfo const scope(options);
    Start(false);
    // Redraws on each call and collects the colours used. The checks ask only whether a colour is
    // present, since other things may be drawn in other colours.
    auto colours = [&] {
        std::set<COLORREF> seen;
        for (FeedbackPrimitive const& prim :
             CaptureColouredFeedback([&] { EXPECT_EQ(h.Editor().GetActionObject()->DrawBeforeFinish(), 1); }))
            seen.insert(prim.color);
        return seen;
    };
    // Loop 0 is the plate's boundary, so the colour expected is that of its boundary tool.
    h.Move(On(P1, 0));
    COLORREF const toolColour = BoundaryTool(h.Sheet().Fixture().GetPart(SeqPart::Plate))->GetToolColor();
    EXPECT_TRUE(colours().count(toolColour));
    // The same drawing over a loop with a disabled tool must switch to the options' colour for
    // such tools.
    h.Move(On(N, 0));
    EXPECT_TRUE(colours().count(OptionDefaults::kDisabledToolColor));
    options->GetDisplayParam()->SetDisabledToolColor(RGB(1, 2, 3));
    EXPECT_TRUE(colours().count(RGB(1, 2, 3))) << "read again at the next drawing";
    SetPartMode(true);
    h.Move(On(P1, 0));
    EXPECT_FALSE(colours().empty());

    // Emptied so that the single entry expected below can only come from the cancel key.
    h.Messenger().Clear();
    h.Key(SequenceEditorHarness::kEscape);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].message, UiMessage::SheetEnterSelectAction);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
    // The key only posts the message; the action itself stays current in the editor until
    // something acts on it.
    EXPECT_EQ(h.CurrentType(), ADD_LOOP_SEQUENCE);
}

} // namespace
} // namespace Quorvant::Testing
