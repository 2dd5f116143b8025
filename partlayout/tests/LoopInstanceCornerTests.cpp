// Corners of loop instances (227, 228, 229) on the editor harness over the loop-feature sheet:
// the refusals of adding in their order, adding with spread, deleting by click, spread and
// Ctrl+A, showing in the edit action; every edit undone to exactly the corners before.
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/AddCornerOnLoopInstanceAction.h"
#include "partlayout/loopedit/DeleteCornerOnLoopInstanceAction.h"
#include "partlayout/loopedit/EditCornerOnLoopInstanceAction.h"
#include "partlayout/tests/support/editor/LoopFeatureSheet.h"

#include "basedata/DataText.h"
#include "cutfeature/CornerManager.h"
#include "geometryfeature/PolygonPatternLoop.h"
#include "drawwrapper/tests/support/OffscreenGl.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

// Drives the corner actions of the sheet editor with simulated moves, clicks, picks and keys, and
// reads back warnings, prompts, panel displays, undo entries and the corners themselves. A test
// sets the edit action, feeds the corner panel where a corner is to be added, acts on sheet
// coordinates and compares the sheet with the snapshot in before. Corners belong to a set that the
// copies of a grid share, so one corner can show at several places while the snapshot counts it
// once. Code that changes corners behind the editor's back must retake before, or the undo
// comparisons fail.
class LoopInstanceCorners : public ::testing::Test {
protected:
    LoopInstanceCorners() { before = sheet.CornerSnapshot(); }
    RecordingCutFeaturePanel& Panel() { return h.Panel(CutFeaturePanelKind::Corner); }
    void Spread(int on) { h.Bar(SheetBarKind::SpreadSamePart)->TickSpread(on); }
    // Pairs each corner with its point in sheet coordinates, not part coordinates. The point must
    // hit a loop instance, because the result of At is used directly.
    std::vector<std::pair<ICornerPtr, Point2D>> CornersAt(double x, double y) const
    {
        return sheet.At(x, y)->GetAllCornerPtPair();
    }
    // Every corner set of the sheet emptied (for adding).
    void ClearCorners()
    {
        // Instances that share a corner set empty it more than once, which does no harm. The lists
        // are cleared directly, not by an edit, so no undo entry arises and the snapshot has to be
        // taken again.
        for (LoopInstancePtr const& li : *sheet.loopInsts)
            LoopFeatureSheet::Corners(li)->GetCornerList()->clear();
        before = sheet.CornerSnapshot();
    }
    void ClickAt(double x, double y)
    {
        h.Move(x, y);
        h.Click(x, y);
    }
    std::vector<std::string> Warnings() const { return h.Messages().Texts(); }
    static std::string Text(int id) { return DataText::TranslateString(id); }

    // The order of these members matters: sheet is built on h and destroyed before it, and before
    // is filled from sheet. Mutable lets the const Warnings reach the harness.
    mutable EditorHarness h;
    LoopFeatureSheet sheet{h};
    LoopFeatureSheet::Snapshot before;
};

TEST_F(LoopInstanceCorners, AddingRefusesInOrderAndAddsOnce)
{
    ClearCorners();
    h.Editor().SetEditAction(ADD_LOOPINST_CORNER);
    Panel().DisplayCornerData(CORNER_CROSS, 1.0);
    struct Case {
        const char* what;
        double x, y;
        int text;
    };
    // The panel holds a valid cross of 1.0 for all of these, so only the place clicked can be the
    // reason for the refusal.
    Case const cases[] = {
        {"an array loop has no corner point", 95, 466, 13275},
        {"nor has a loop of one circle", 190, 262, 13275},
        {"an open contour", 331, 449, 13276},
        {"where an arc meets a side tangentially", 801, 470, 13273},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ClickAt(c.x, c.y);
        ASSERT_FALSE(Warnings().empty());
        EXPECT_EQ(Warnings().back(), Text(c.text));
    }
    // A size of zero and a radius too large for the sides get the same text, at a point that
    // accepts a cross of 1.0 further down.
    Panel().DisplayCornerData(CORNER_CROSS, 0.0);
    ClickAt(121, 61);
    EXPECT_EQ(Warnings().back(), Text(13277));
    Panel().DisplayCornerData(CORNER_RADIUS, 500.0); // far more than the sides of R
    ClickAt(121, 61);
    EXPECT_EQ(Warnings().back(), Text(13277));
    EXPECT_TRUE(h.Undos().empty());
    EXPECT_EQ(sheet.CornerSnapshot(), before);

    Panel().DisplayCornerData(CORNER_CROSS, 1.0);
    // Messages pile up over the test, so the successful add is checked by an unchanged count; the
    // last text would still be that of the refusal before.
    size_t const warnings = Warnings().size();
    ClickAt(121, 61);
    EXPECT_EQ(Warnings().size(), warnings);
    ASSERT_EQ(h.Undos().size(), 1u);
    ASSERT_EQ(CornersAt(120, 60).size(), 1u);
    EXPECT_EQ(CornersAt(120, 60).front().second, Point2D(120, 60));
    EXPECT_TRUE(CornersAt(240, 60).empty()); // spread off: another placement of R keeps none
    h.Click(121, 61); // the point stays: a corner is there now
    EXPECT_EQ(Warnings().back(), Text(13274));
    EXPECT_EQ(h.Undos().size(), 1u);
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);
}

TEST_F(LoopInstanceCorners, SpreadAddsOneCornerToEachSetOfThePartAndDrawsTheLightRedSquare)
{
    ClearCorners();
    h.Editor().SetEditAction(ADD_LOOPINST_CORNER);
    Panel().DisplayCornerData(CORNER_CROSS, 1.0);
    Spread(1);
    // The grid's set has a corner there already: it is left out without a word.
    PatternLoopCornerPtr const grid = LoopFeatureSheet::Corners(sheet.At(550, 201));
    auto const polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(grid->GetPatternLoop());
    // Part coordinates, unlike the clicks. The size 2.0 differs from the 1.0 in the panel, and the
    // pointer is kept so that the check after the click can tell this corner from a newly built
    // one.
    ICornerPtr const there = CornerManager::BuildCorner(grid->GetID(), polygon, Point2D(0, 100), CORNER_CROSS, 2.0);
    ASSERT_TRUE(there);
    grid->GetCornerList()->push_back(there);
    before = sheet.CornerSnapshot();
    h.Move(21, 299); // the upper left corner of the first P
    // Drawn after the move but before the click, so the square marks the point found under the
    // cursor while no corner has been added yet.
    auto const drawn = CaptureColouredFeedback([&] { h.Editor().GetActionObject()->DrawBeforeFinish(); });
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](FeedbackPrimitive const& p) { return p.color == RGB(255, 128, 128); }));
    h.Click(21, 299);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), "Add Corner Feature");
    // The two single P get one corner each; the grid keeps its own one.
    EXPECT_TRUE(Warnings().empty());
    // Three corners are counted because there are three sets, yet the loop below finds one at four
    // places: the grid's single corner shows on more than one copy.
    EXPECT_EQ(LoopFeatureSheet::Count(sheet.CornerSnapshot()), 3u);
    for (Point2D const& at : {Point2D(20, 300), Point2D(250, 300), Point2D(500, 300), Point2D(720, 420)}) {
        auto const corners = CornersAt(at.X() + 1, at.Y() - 1);
        ASSERT_EQ(corners.size(), 1u);
        EXPECT_EQ(corners.front().second, at);
    }
    EXPECT_EQ(CornersAt(550, 201).front().first, there);
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);
}

TEST_F(LoopInstanceCorners, EscHidesThePanelAndReturnsToTheSelection)
{
    for (int code : {ADD_LOOPINST_CORNER, EDIT_LOOPINST_CORNER}) {
        SCOPED_TRACE(code);
        h.Editor().SetEditAction(code);
        Panel().DisplayCornerData(CORNER_CROSS, 1.0);
        // Emptied just before the key, so that the one pending message can only come from Esc (key
        // code 27).
        h.Messenger().Clear();
        h.Key(27);
        EXPECT_FALSE(Panel().IsPaneVisible());
        ASSERT_EQ(h.Messenger().Pending().size(), 1u);
        EXPECT_EQ(h.Messenger().Pending().front().message, 14997);
        EXPECT_EQ(h.Messenger().Pending().front().wParam, 3);
    }
}

TEST_F(LoopInstanceCorners, DeletingTheNearestCornerAndWithSpreadOnEveryCopy)
{
    h.Editor().SetEditAction(DELETE_LOOPINST_CORNER);
    h.Move(1, 1);
    EXPECT_EQ(h.LastPrompt(), DeleteCornerOnLoopInstanceAction::Prompt);
    size_t const onR = CornersAt(70, 20).size();
    h.Pick(Point2D(19, 19));
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(CornersAt(70, 20).size(), onR - 1);
    EXPECT_EQ(CornersAt(190, 20).size(), onR);
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);

    Spread(1);
    h.Pick(Point2D(19, 19));
    ASSERT_EQ(h.Undos().size(), 1u);
    // Five places lose a corner but the count drops by four: 450 and 570 are copies in the grid
    // and share one set, while the other three have a set each.
    for (double x : {70.0, 190.0, 310.0, 450.0, 570.0})
        EXPECT_EQ(CornersAt(x, 20).size(), onR - 1) << x;
    auto const deleted = sheet.CornerSnapshot();
    EXPECT_EQ(LoopFeatureSheet::Count(deleted), LoopFeatureSheet::Count(before) - 4);
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);
    // Redo has to give the same state as the first deletion, not merely the same number of
    // corners.
    h.Redo();
    EXPECT_EQ(sheet.CornerSnapshot(), deleted);
}

TEST_F(LoopInstanceCorners, CtrlADeletesEveryCornerAndUndoRestoresExactlyThem)
{
    // Without corners to begin with, the checks below would pass with nothing deleted.
    ASSERT_GT(LoopFeatureSheet::Count(before), 0u);
    h.Editor().SetEditAction(DELETE_LOOPINST_CORNER);
    h.Key('A', true);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_EQ(LoopFeatureSheet::Count(sheet.CornerSnapshot()), 0u);
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);
}

TEST_F(LoopInstanceCorners, EditShowsThePickAndWithSpreadTheCopies)
{
    h.Editor().SetEditAction(EDIT_LOOPINST_CORNER);
    h.Move(1, 1);
    EXPECT_EQ(h.LastPrompt(), EditCornerOnLoopInstanceAction::Prompt);
    h.Pick(Point2D(300, 150), Point2D(310, 160)); // round nothing
    EXPECT_EQ(h.LastPrompt(), 13278);
    EXPECT_TRUE(Panel().CornerDisplays().empty());
    auto const [corner, point] = CornersAt(570, 80).front(); // on a grid copy of R
    h.Pick(point);
    EXPECT_EQ(h.LastPrompt(), 13279);
    ASSERT_EQ(Panel().CornerDisplays().size(), 1u);
    ASSERT_EQ(Panel().CornerDisplays().back().corners->size(), 1u);
    EXPECT_EQ(Panel().CornerDisplays().back().corners->front(), corner);
    // Ticking spread refreshes the panel for the existing pick, so a second display arrives
    // without another click.
    Spread(1);
    ASSERT_EQ(Panel().CornerDisplays().size(), 2u);
    EXPECT_EQ(Panel().CornerDisplays().back().corners->size(), 4u); // the corner of each set of R

    h.Pick(Point2D(390, 10), Point2D(630, 130)); // the whole grid: its four corners on four copies
    auto const& picker = dynamic_cast<EditCornerOnLoopInstanceAction&>(*h.Editor().GetActionObject()).GetPicker();
    // The two counts of 16 arise differently. The selection holds 4 corners at 4 copies as
    // (corner, point) pairs, while the spread display holds 4 corners from each of 4 sets. With
    // spread off only the grid's own set is left, hence 4.
    EXPECT_EQ(picker.GetSelection().size(), 16u); // each (corner, point) once
    EXPECT_EQ(Panel().CornerDisplays().back().corners->size(), 16u); // spread: four sets of R, each corner once
    Spread(0);
    EXPECT_EQ(Panel().CornerDisplays().back().corners->size(), 4u); // the grid's own, each once

    // Key code 46 is Delete. Spread is off by now, so the selection's corners in the grid's set
    // go, all under one undo entry.
    h.Key(46);
    ASSERT_EQ(h.Undos().size(), 1u);
    EXPECT_TRUE(CornersAt(450, 20).empty());
    EXPECT_FALSE(Panel().IsPaneVisible());
    h.Undo();
    EXPECT_EQ(sheet.CornerSnapshot(), before);
    // Undo brings the corners back but does not select them again. The action is fetched anew, and
    // the cast to a reference would throw if the editor had left the edit action.
    EXPECT_TRUE(dynamic_cast<EditCornerOnLoopInstanceAction&>(*h.Editor().GetActionObject()).GetPicker().GetSelection().empty());
}

} // namespace
} // namespace Quorvant
