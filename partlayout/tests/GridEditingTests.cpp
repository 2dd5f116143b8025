// Exploding grid placements and making grids on the editor harness: the explode action and
// its command, the grid-creation action over a scripted grid bar and its command, with undo
// and redo through the program's CommandManager.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "partlayout/editor/CreateGridPartPlacementAction.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/ExplodeGridPartPlacementAction.h"
#include "partlayout/editor/PartGridBuild.h"
#include "partlayout/editor/SheetMessageBox.h"
#include "uilib/CommandList.h"
#include "uilib/UiMessages.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// The starting sheet has two placements but seven instances, one for the single and six for the
// grid. Several tests count both, since a grid is one placement with an instance for each copy.
class GridEditing : public ::testing::Test {
protected:
    GridEditing()
    {
        single = h.Sheet().Place(SheetPart::R, Point2D(100, 100));                 // (100..200, 100..140)
        // With a spacing of 20 the columns begin at x 400, 420 and 440 and the rows at y 100 and
        // 120.
        grid = h.Sheet().PlaceGrid(SheetPart::S, Point2D(400, 100), 2, 3, 20, 20); // 2 x 3 from (400, 100)
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
    }

    CommandList& Undos() { return h.Undos(); }
    CommandList& Redos() { return h.Redos(); }
    void Undo() { h.Undo(); }
    void Redo() { h.Redo(); }
    // Counts the instances that belong to one placement; a lookup without a list counts as none.
    size_t InstancesOf(PartPlacementPtr const& partPmt) const
    {
        PartInstanceListPtr const insts = editor.GetPartInsts()->GetPartInstanceByPartPlacement(partPmt);
        return insts ? insts->size() : 0;
    }
    // The ids of the last 14998 posted.
    std::vector<int64_t> LastSelectIds()
    {
        // Each matching message replaces the ids of the one before, so the last one stands.
        // Without a match the result is empty.
        std::vector<int64_t> ids;
        for (SheetMessage const& m : h.Messenger().Log())
            if (m.message == UiMessage::SheetSelectPlacements)
                ids = m.ids;
        return ids;
    }

    EditorHarness h;
    PartLayoutEditor& editor = h.Editor();
    PartPlacementPtr single, grid;
};

// ---- exploding ---------------------------------------------------------------------------

TEST_F(GridEditing, ExplodingAGridLeavesItsCopiesAtTheEndAndUndoPutsTheGridLast)
{
    editor.SetEditAction(EXPLODE_GRID_PARTPMT);
    auto explode = boost::dynamic_pointer_cast<ExplodeGridPartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(explode);
    // This point is inside the copy at (440..450, 120..130). Pointing at one copy makes the whole
    // grid the active placement.
    h.Move(445, 125);
    EXPECT_EQ(h.LastPrompt(), ExplodeGridPartPlacementAction::Prompt);
    EXPECT_EQ(explode->GetActivePartPmt(), grid);
    h.Click(445, 125);

    // A reference to the editor's own list, so the checks after the undo and the redo see its
    // state at that time.
    PartPlacementList const& pmts = *editor.GetPartPmts();
    // The single stays in front and the grid gives way to its 2 x 3 copies: 1 + 6 = 7.
    ASSERT_EQ(pmts.size(), 7u);
    EXPECT_EQ(pmts[0], single);
    std::vector<int64_t> newIds;
    for (size_t i = 1; i < pmts.size(); ++i) {
        EXPECT_FALSE(pmts[i]->IsGrid());
        EXPECT_EQ(InstancesOf(pmts[i]), 1u);
        newIds.push_back(pmts[i]->GetID());
    }
    EXPECT_NEAR(Origin(pmts[1]).X(), 400, 1e-9);
    EXPECT_NEAR(Origin(pmts[6]).X(), 440, 1e-9) << "rows outer: the last copy is the far column";
    EXPECT_NEAR(Origin(pmts[6]).Y(), 120, 1e-9);
    // Unchanged by the explosion: the grid's six instances are replaced by one for each of the six
    // copies.
    EXPECT_EQ(editor.GetPartInsts()->size(), 7u);
    EXPECT_EQ(LastSelectIds(), newIds) << "the copies go to the placement selection";
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), DataText::TranslateString(14558));

    Undo();
    ASSERT_EQ(pmts.size(), 2u);
    EXPECT_EQ(pmts[0], single);
    EXPECT_EQ(pmts[1], grid) << "the grid comes back last";
    EXPECT_EQ(InstancesOf(grid), 6u);
    EXPECT_EQ(editor.GetPartInsts()->size(), 7u);
    Redo();
    // The redo has to bring the copies back with the ids of the first run and in the same order,
    // so that ids noted before the undo still fit.
    EXPECT_EQ(IdsInOrder(pmts), (std::vector<int64_t>{single->GetID(), newIds[0], newIds[1], newIds[2], newIds[3],
                                                      newIds[4], newIds[5]}));
}

// A single placement can reach the action in two ways. Clicked by the user it gives a message box,
// and handed to Explode directly it gives the debug warning. Neither files a command or changes
// the sheet.
TEST_F(GridEditing, ExplodingASingleTellsTheUserAndTheEntryWarns)
{
    editor.SetEditAction(EXPLODE_GRID_PARTPMT);
    auto explode = boost::dynamic_pointer_cast<ExplodeGridPartPlacementAction>(editor.GetActionObject());
    ASSERT_TRUE(explode);
    h.Move(150, 120);
    h.Click(150, 120);
    ASSERT_EQ(h.Messages().Messages().size(), 1u);
    MessageRequest const box = h.Messages().Messages()[0];
    EXPECT_EQ(box.text, DataText::TranslateString(ExplodeGridPartPlacementAction::NotAGridText));
    EXPECT_EQ(box.caption, DataText::TranslateString(SheetMessageBox::ProductTitle));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_TRUE(Undos().empty());
    EXPECT_EQ(editor.GetActionObject(), explode) << "the action stays";

    explode->Explode(single);
    EXPECT_EQ(h.Messages().Texts().back(), DebugWarner::Text(ExplodeGridPartPlacementAction::NotAGridCode));
    EXPECT_TRUE(Undos().empty());
    EXPECT_EQ(editor.GetPartPmts()->size(), 2u);
}

// A grid that is selected beforehand is exploded as soon as the action starts, without a click. A
// selected single placement is passed over without a message.
TEST_F(GridEditing, TheEditorHandsOneSelectedGridToTheExplode)
{
    h.Hold({grid});
    editor.SetEditAction(EXPLODE_GRID_PARTPMT);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ExplodeGridPartPlacementAction>(editor.GetActionObject()));
    EXPECT_EQ(editor.GetPartPmts()->size(), 7u);
    EXPECT_EQ(Undos().size(), 1u);

    // Restores the grid, so that the second half starts from two placements again.
    Undo();
    h.Hold({single});
    editor.SetEditAction(EXPLODE_GRID_PARTPMT);
    EXPECT_TRUE(boost::dynamic_pointer_cast<ExplodeGridPartPlacementAction>(editor.GetActionObject()));
    EXPECT_EQ(editor.GetPartPmts()->size(), 2u) << "a single selected starts the action without a grid";
    EXPECT_TRUE(h.Messages().Messages().empty());
}

// ---- making grids ---------------------------------------------------------------------

class GridCreation : public GridEditing {
protected:
    // Starts the grid action with whatever is selected at the time. A wrong type is recorded as a
    // failure and gives null.
    boost::shared_ptr<CreateGridPartPlacementAction> Begin()
    {
        editor.SetEditAction(GRID_PARTPMT);
        auto create = boost::dynamic_pointer_cast<CreateGridPartPlacementAction>(editor.GetActionObject());
        EXPECT_TRUE(create);
        return create;
    }
    // To be called once the action has a placement to work on and has shown its bar, since the
    // result is a reference.
    RecordingBar& GridBar()
    {
        RecordingBar* bar = h.Bar(SheetBarKind::CreatePartGrid);
        EXPECT_TRUE(bar);
        return *bar;
    }
};

TEST_F(GridCreation, PickingTellsOfEmptySpaceAndOfAGrid)
{
    // With the sheet emptied the click cannot hit a placement. The reset has to follow the
    // clearing, so that the sheet's data matches.
    h.Sheet().Placements()->clear();
    h.ResetSheetData();
    auto create = Begin();
    h.Move(10, 10);
    EXPECT_EQ(h.LastPrompt(), CreateGridPartPlacementAction::Prompt);
    h.Click(10, 10);
    ASSERT_EQ(h.Messages().Messages().size(), 1u);
    EXPECT_EQ(h.Messages().Messages()[0].text, DataText::TranslateString(CreateGridPartPlacementAction::NoPartText));
    EXPECT_EQ(h.Messages().Messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(h.Messages().Messages()[0].caption, DataText::TranslateString(SheetMessageBox::ProductTitle));
    // State 0 waits for a pick and state 1 has the bar open, so a refused pick leaves the action
    // waiting.
    EXPECT_EQ(create->GetState(), 0);
}

// A grid cannot be made into a grid again. Picked by the user it brings a message box, and handed
// to Start it brings only the debug warning; in both cases the action goes on waiting.
TEST_F(GridCreation, AGridPickedIsRefusedAndHandedOneOnlyWarns)
{
    auto create = Begin();
    h.Move(445, 125);
    h.Click(445, 125);
    ASSERT_EQ(h.Messages().Messages().size(), 1u);
    EXPECT_EQ(h.Messages().Messages()[0].text,
              DataText::TranslateString(CreateGridPartPlacementAction::AlreadyGridText));
    EXPECT_EQ(create->GetState(), 0);
    create->Start(grid);
    EXPECT_EQ(h.Messages().Texts().back(), DebugWarner::Text(CreateGridPartPlacementAction::HandedAGridCode));
    EXPECT_EQ(create->GetState(), 0);
    EXPECT_TRUE(Undos().empty());
}

// The picked placement itself becomes the grid and turns back on undo, with the same object and
// the same id throughout. Whatever holds its pointer or id therefore still finds it after undo and
// redo.
TEST_F(GridCreation, OkTurnsThePlacementIntoAGridThatUndoesInTheSameObject)
{
    auto create = Begin();
    h.Move(150, 120);
    h.Click(150, 120);
    EXPECT_EQ(create->GetState(), 1);
    EXPECT_EQ(h.LastPrompt(), CreateGridPartPlacementAction::BarPrompt);
    RecordingBar& bar = GridBar();
    EXPECT_EQ(bar.gridPartPmt, single);
    EXPECT_EQ(bar.gridShows, 1);
    EXPECT_TRUE(bar.IsBarVisible());
    bar.PressGridOk(2, 3, 5);
    // The OK takes effect at the next pointer move, not at the press: the log is emptied between
    // the two, and the messages checked below still appear in it. A test that leaves out the move
    // would miss them.
    h.Messenger().Clear();
    h.Move(150, 120);

    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), DataText::TranslateString(14554));
    ASSERT_EQ(editor.GetPartPmts()->size(), 2u);
    EXPECT_EQ(editor.GetPartPmts()->front(), single) << "the same object";
    EXPECT_TRUE(single->IsGrid());
    EXPECT_EQ(single->GetRowCount(), 2);
    EXPECT_EQ(single->GetColCount(), 3);
    EXPECT_EQ(InstancesOf(single), 6u);
    EXPECT_EQ(LastSelectIds(), (std::vector<int64_t>{single->GetID()}));
    std::vector<int> const numbers = h.Messenger().Numbers();
    // Checks only that each of the three notices was sent, not their order or how often.
    for (int m : {UiMessage::SheetLayoutChanged, UiMessage::SheetLayoutChanged2, UiMessage::SheetLayoutChanged3})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), m), numbers.end()) << m;
    h.Move(160, 120);
    EXPECT_EQ(Undos().size(), 1u) << "filed once";

    int64_t const id = single->GetID();
    Undo();
    EXPECT_EQ(editor.GetPartPmts()->front(), single);
    EXPECT_EQ(single->GetID(), id);
    EXPECT_FALSE(single->IsGrid());
    EXPECT_EQ(InstancesOf(single), 1u);
    // One instance for the single again and six for the other grid.
    EXPECT_EQ(editor.GetPartInsts()->size(), 7u);
    Redo();
    EXPECT_TRUE(single->IsGrid());
    EXPECT_EQ(single->GetID(), id);
    EXPECT_EQ(InstancesOf(single), 6u);
    // Both placements are now grids of 2 x 3, so 6 + 6 = 12.
    EXPECT_EQ(editor.GetPartInsts()->size(), 12u);
}

// Leaving by the bar's quit button files no command and keeps the placement single.
TEST_F(GridCreation, QuitReturnsToTheSelectionAndFilesNothing)
{
    h.Hold({single});
    auto create = Begin();
    EXPECT_EQ(create->GetState(), 1) << "one selected single placement gets the bar at once";
    EXPECT_EQ(GridBar().gridPartPmt, single);
    GridBar().PressGridQuit();
    h.Messenger().Clear();
    // The quit, too, is carried out at the next pointer move. It posts the request for the select
    // action, which is therefore still pending when it is checked.
    h.Move(150, 120);
    ASSERT_EQ(h.Messenger().Pending().size(), 1u);
    EXPECT_EQ(h.Messenger().Pending().front().message, UiMessage::SheetEnterSelectAction);
    EXPECT_EQ(h.Messenger().Pending().front().wParam, 2);
    EXPECT_TRUE(Undos().empty());
    EXPECT_FALSE(single->IsGrid());
}

// Goes through the limits of the row and column counts with the preview, which builds into the
// action's own list and files nothing.
TEST_F(GridCreation, TheBarRefusesCountsItCannotBuild)
{
    auto create = Begin();
    h.Move(150, 120);
    h.Click(150, 120);
    RecordingBar& bar = GridBar();
    struct Case {
        double rows, columns;
        bool built;
    };
    // Fractions are cut off, not rounded: 1.9 by 1.9 becomes 1 by 1 and is refused as a single
    // copy, while 2.7 by 1 becomes 2 by 1 and is built. One row or one column alone is enough for
    // a grid; a zero in either is not.
    for (Case const c : {Case{1, 3, true}, Case{1, 1, false}, Case{0, 5, false}, Case{5, 0, false},
                         Case{1.9, 1.9, false}, Case{2.7, 1, true}, Case{5, 30000, false}}) {
        h.Messages().Clear();
        // Cleared together with the messages before each case, so that a preview or message left
        // by the case before cannot count for this one.
        create->GetGridPartPmts()->clear();
        bar.PressGridPreview(c.rows, c.columns, 5);
        EXPECT_EQ(create->GetGridPartPmts()->size(), c.built ? 1u : 0u) << c.rows << " x " << c.columns;
        // A refusal gives exactly one message, an accepted pair of counts gives none.
        EXPECT_EQ(h.Messages().Messages().size(), c.built ? 0u : 1u) << c.rows << " x " << c.columns;
        if (!c.built) {
            EXPECT_EQ(h.Messages().Messages()[0].icon, MessageIcon::Information);
        }
    }
    bar.PressGridPreview(1, 3, 5);
    PartPlacementPtr const row = create->GetGridPartPmts()->front();
    EXPECT_EQ(row->GetRowCount(), 1);
    EXPECT_EQ(row->GetColCount(), 3);
    EXPECT_NEAR(row->GetSpacingX(), 105, 1e-6) << "100 wide, 5 apart";
}

TEST_F(GridCreation, ACommonCutSpacesTheCopiesOneToolWidthApart)
{
    double const width = PartGridBuild::CommonCutGap(*single);
    ASSERT_GT(width, 0.0);
    // With common cut on, the 50 handed in has no part in the result: the copies are spaced by the
    // part's width of 100 plus one tool width.
    PartPlacementPtr const built = PartGridBuild::Build(single.get(), 1, 3, true, 50, 0);
    ASSERT_TRUE(built);
    EXPECT_NEAR(built->GetSpacingX(), 100 + width, 1e-6);
}

// Changes the spacing of an existing grid in place, as one command.
TEST_F(GridEditing, RespacingAGridFilesOneCommandThatUndoes)
{
    // Read before the change, so that the undo is compared with the grid's real former values.
    double const oldX = grid->GetSpacingX();
    double const oldY = grid->GetSpacingY();
    // For a single placement the call returns false and must not leave an empty command in the
    // undo list.
    EXPECT_FALSE(PartGridBuild::Respace(EditorData(), single, false, 3));
    EXPECT_TRUE(Undos().empty()) << "a single placement has no spacing";
    ASSERT_TRUE(PartGridBuild::Respace(EditorData(), grid, false, 3));
    ASSERT_EQ(Undos().size(), 1u);
    EXPECT_EQ(Undos()[0]->GetCommandName(), DataText::TranslateString(14557));
    EXPECT_NEAR(grid->GetSpacingX(), 13, 1e-6) << "10 wide, 3 apart";
    EXPECT_NEAR(grid->GetSpacingY(), 13, 1e-6);
    Undo();
    EXPECT_NEAR(grid->GetSpacingX(), oldX, 1e-12);
    EXPECT_NEAR(grid->GetSpacingY(), oldY, 1e-12);
}

} // namespace
} // namespace Quorvant
