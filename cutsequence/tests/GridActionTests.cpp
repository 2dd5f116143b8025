// The add-grid action (128) in the sequence editor, on the editor sheet with blocks of plates
// beside it: the nearest placement for a click, the placements of a dragged window, the
// refusals before anything is built, the grid with the holes in front and its undo, a new
// press after a release, and the dashed window drawn without changing the viewport's stipple.
#include "cutsequence/editor/AddGridCutSequenceAction.h"
#include "cutsequence/editor/SeqActionType.h"
#include "cutsequence/tests/support/editor/SequenceEditorHarness.h"

#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/SequenceWarning.h"
#include "drawwrapper/GlViewPort.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {
namespace {

// Reads the tool width from the boundary loop of the plate's first cam data. The fixture spaces
// its plates by this value, so the distances follow the sheet's tool instead of a fixed number.
double PlateBeam(const SeqSheetFixture& f)
{
    return f.GetPart(SeqPart::Plate)
        ->GetCamDataList()
        ->front()
        ->GetBoundaryLoopFeature()
        ->GetLoopTool()
        ->GetToolWidth();
}

class GridActionTest : public ::testing::Test {
protected:
    // The lambda adds the extra plates while the harness sets up its sheet. The beam is read first
    // because the spacing of all three placements depends on it.
    GridActionTest()
        : h(SeqSheetFixture::Leads::None, [this](SeqSheetFixture& f) {
              beam = PlateBeam(f);
              // A 2 x 2 block one beam apart; a grid placement of 2 x 3 copies; two plates
              // 1.5 beams apart.
              block = f.PlaceBlock(SeqPart::Plate, Point2D(1000, 100), 2, 2, beam);
              // The steps are the plate's 100 x 50 plus one beam each way, so neighboring copies
              // lie exactly one beam apart.
              grid = f.PlaceGrid(SeqPart::Plate, Point2D(1000, 400), 2, 3, 100 + beam, 50 + beam);
              wide = f.PlaceBlock(SeqPart::Plate, Point2D(1600, 100), 1, 2, 1.5 * beam);
          })
    {
        h.Editor().SetAction(ADD_GRID_CUT_SEQUENCE);
    }

    // Null when the editor's current action is of another type; the first test asserts that it is
    // not.
    AddGridCutSequenceAction* Action()
    {
        return dynamic_cast<AddGridCutSequenceAction*>(h.Editor().GetActionObject().get());
    }
    // Plays a whole drag as the mouse would send it, with one move halfway so that the window is
    // updated more than once before the release.
    void Drag(const Point2D& from, const Point2D& to)
    {
        h.Move(from);
        h.Down(from.X(), from.Y());
        h.Move(Point2D((from.X() + to.X()) / 2, (from.Y() + to.Y()) / 2));
        h.Move(to);
        h.Up(to.X(), to.Y());
    }
    std::vector<std::string> Texts() { return h.Messages().Texts(); }
    size_t UndoCount() { return h.Bed().Commands().GetUndoCommands()->size(); }
    // Relies on the grid being added at the end of the list; null if the last sequence is of
    // another type.
    GridCutSequencePtr LastGrid() { return boost::dynamic_pointer_cast<GridCutSequence>(h.Sequences()->back()); }

    double beam = 0;
    std::vector<PartPlacementPtr> block;
    PartPlacementPtr grid;
    std::vector<PartPlacementPtr> wide;
    // Declared last on purpose: its constructor is handed the lambda that fills the members above,
    // and these must be initialized before that, or their own initialization would wipe the values
    // again.
    SequenceEditorHarness h;
};

TEST_F(GridActionTest, AClickTakesTheNearestPlacementWhereverItIs)
{
    ASSERT_NE(Action(), nullptr);
    h.Move(Point2D(900, 1400)); // far above everything: the grid placement is nearest
    EXPECT_EQ(h.LastPrompt(), AddGridCutSequenceAction::PromptText);
    // Moving the mouse is enough to pick the placement; no button has been pressed yet.
    EXPECT_EQ(Action()->GetActivePlacement(), grid);
    size_t const count = h.Sequences()->size();
    h.Click(Point2D(900, 1400));
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(h.Bed().Commands().GetUndoCommands()->back()->GetCommandName(), "Add Grid Sequence");
    GridCutSequencePtr const made = LastGrid();
    ASSERT_TRUE(made);
    // One placement yields six instances, 2 x 3 copies, so the grid is built from the copies and
    // not from the placement as a whole.
    EXPECT_EQ(made->GetPartInsts()->size(), 6u);
    EXPECT_DOUBLE_EQ(made->GetBeamWidth(), beam);
    // Three holes of each of the six copies just in front of the grid.
    ASSERT_EQ(h.Sequences()->size(), count + 18 + 1);
    for (size_t i = count; i < count + 18; ++i)
        EXPECT_EQ(h.Sequences()->at(i)->GetCutSequenceType(), CUTSEQ_LOOP_SEQUENCE);
}

TEST_F(GridActionTest, AWindowOfTwoPlacementsOfOnePartMakesOneGridAndItsUndoTakesAllOut)
{
    SequenceSnapshot const before = h.Snapshot();
    // Around the lower row of the block.
    Drag(Point2D(990, 90), Point2D(1210 + beam, 160));
    EXPECT_EQ(Action()->GetState(), 2);
    ASSERT_EQ(UndoCount(), 1u);
    GridCutSequencePtr const made = LastGrid();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetPartInsts()->size(), 2u);
    // Taken so that redo can be compared with the state the command first produced, hole sequences
    // included.
    SequenceSnapshot const after = h.Snapshot();
    h.Undo();
    EXPECT_EQ(h.Snapshot(), before);
    h.Redo();
    EXPECT_EQ(h.Snapshot(), after);
}

TEST_F(GridActionTest, RefusalsBuildNothingAndTheNextPressStartsAnew)
{
    struct Case {
        const char* what;
        Point2D from, to; // equal: a click
        int text;
    };
    // Each case names the text expected for it. The windows reach 10 or more beyond the plates
    // they are meant to catch, and the click lands by a plate that already has its sequence.
    Case const cases[] = {
        {"an empty window beside a placement", Point2D(1205, 10), Point2D(1300, 60),
         AddGridCutSequenceAction::NoPartText},
        {"a window over two parts", Point2D(90, 90), Point2D(390, 190), AddGridCutSequenceAction::SeveralPartsText},
        {"a sequenced placement", Point2D(150, 60), Point2D(150, 60), AddGridCutSequenceAction::SequencedText},
        {"parts 1.5 beams apart", Point2D(1590, 90), Point2D(1810 + 2 * beam, 160),
         SequenceWarning::PartDistanceNotBeam},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceSnapshot const before = h.Snapshot();
        // The messages of the previous case would otherwise still be there, and exactly one is
        // expected below.
        h.Messages().Clear();
        if (c.from.DistanceTo(c.to) == 0)
            h.Click(c.from);
        else
            Drag(c.from, c.to);
        EXPECT_EQ(Texts(), std::vector<std::string>{SequenceWarning::TranslateString(c.text)});
        ASSERT_FALSE(h.Messages().Messages().empty());
        EXPECT_EQ(h.Messages().Messages().front().icon, MessageIcon::Warning);
        EXPECT_EQ(h.Snapshot(), before);
        // Stays at 0 through all cases, as a refusal must not leave a command that undo would then
        // step through.
        EXPECT_EQ(UndoCount(), 0u);
        EXPECT_EQ(Action()->GetState(), 2);
    }
    h.Move(Point2D(1050, 120));
    h.Down(1050, 120);
    // The refusals left the action in state 2; a press takes it back to 1 without the action being
    // chosen again.
    EXPECT_EQ(Action()->GetState(), 1);
    h.Move(Point2D(1060, 130));
    // Once the mouse moves with the button down, a window is being drawn and the single placement
    // is dropped.
    EXPECT_FALSE(Action()->GetActivePlacement());
    h.Up(1060, 130);
    EXPECT_EQ(UndoCount(), 0u); // a window catching no whole placement
}

TEST_F(GridActionTest, TheDashedWindowLeavesTheViewportsStippleAsItWas)
{
    h.Move(Point2D(990, 90));
    h.Down(990, 90);
    h.Move(Point2D(1300, 300));
    // The window from (990, 90) to (1300, 300) holds the four plates of the block; the grid
    // placement starts only at 400 and the wide pair at 1600.
    ASSERT_EQ(Action()->GetWindowPlacements()->size(), 4u);
    struct Stipple {
        bool on;
        int factor;
        unsigned short pattern;
    };
    // Both starting states matter: restoring by simply switching the stipple off would pass the
    // first and fail the second.
    for (Stipple const s : {Stipple{false, 1, 0xFFFF}, Stipple{true, 3, 0xF0F0}}) {
        h.ViewPort()->SetLineStipple(s.on, s.factor, s.pattern);
        h.ViewPort()->SetLineWidth(2);
        Action()->DrawBeforeFinish();
        // Filled with values that differ from the expected ones, so a getter that wrote nothing
        // would be noticed.
        Stipple got{!s.on, 0, 0};
        h.ViewPort()->GetLineStipple(got.on, got.factor, got.pattern);
        EXPECT_EQ(got.on, s.on);
        // Factor and pattern are compared only while the stipple is on; with it off they are left
        // open.
        if (s.on) {
            EXPECT_EQ(got.factor, s.factor);
            EXPECT_EQ(got.pattern, s.pattern);
        }
        EXPECT_EQ(h.ViewPort()->GetLineWidth(), 2);
    }
    h.Up(1300, 300);
}

TEST_F(GridActionTest, TheCancelKeyHandsOverToTheSelection)
{
    h.Key(SequenceEditorHarness::kEscape);
    EXPECT_EQ(h.CurrentType(), SELECT_CUT_SEQUENCE);
    EXPECT_EQ(h.Messenger().Log().back(), (SheetMessage{SheetMessage::Way::Post, 14997, 3, {}}));
}

} // namespace
} // namespace Quorvant::Testing
