// Measuring distances on the editor harness and the grid spacing command: the nearest contour
// or border, points sliding along it, the prompts of each click, the result box.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "basedata/ObserverBase.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/editor/MeasureDistanceAction.h"
#include "partlayout/editor/ModifyGridPartPlacementSpaceCommand.h"
#include "utility/MessageSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the distance measurement click by click and, separately, a command that changes the spacing
// of a grid placement. A measurement takes four clicks: a contour, a point on it, a second contour
// and a point on that, and the fourth brings up the result box. Moves find the geometry or slide
// the point, and clicks confirm what the last move found, so a move has to come before its click.
class Measuring : public ::testing::Test {
protected:
    // Place the parts before calling this: it resets the sheet data and then enters the action.
    boost::shared_ptr<MeasureDistanceAction> Measure()
    {
        h.ResetSheetData();
        editor.SetEditAction(MEASURE_DISTANCE);
        auto action = boost::dynamic_pointer_cast<MeasureDistanceAction>(editor.GetActionObject());
        EXPECT_TRUE(action);
        return action;
    }
    void MoveClick(Point2D at)
    {
        h.Move(at.X(), at.Y());
        h.Down(at.X(), at.Y());
    }

    EditorHarness h;
    PartLayoutEditor& editor = h.Editor();
};

TEST_F(Measuring, TheResultHoldsTheThreeDistancesOnePerLine)
{
    // A 3-4-5 triangle: the square root of 9 + 16 gives 5.000, and the two offsets are printed as
    // they are, with three decimals.
    EXPECT_EQ(MeasureDistanceAction::ResultText(Point2D(0, 0), Point2D(3, 4)),
              "The distance between two points is: 5.000 .\nThe horizontal distance is: 3.000 .\n"
              "The vertical distance is: 4.000 .");
}

TEST_F(Measuring, TwoLevelPartsTenApartGiveTenTenAndZero)
{
    h.Sheet().Place(SheetPart::R, Point2D(100, 100)); // right edge x = 200
    h.Sheet().Place(SheetPart::R, Point2D(210, 100)); // left edge x = 210
    auto measure = Measure();
    h.Move(0, 0);
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::FirstLoopPrompt);
    MoveClick({198, 120}); // the first part's contour
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::FirstPointPrompt);
    // The pointer is 3 past the edge, and the point is the nearest one on the chosen contour:
    // (203, 120) becomes (200, 120).
    MoveClick({203, 120}); // slides onto its right edge
    EXPECT_NEAR(measure->GetFirstPt().X(), 200, 1e-9);
    EXPECT_NEAR(measure->GetFirstPt().Y(), 120, 1e-9);
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::SecondLoopPrompt);
    MoveClick({212, 120});
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::SecondPointPrompt);
    // Lands on the second part's left edge at (210, 120), so the distance from (200, 120) is 10
    // across and 0 up.
    MoveClick({207, 120});
    ASSERT_EQ(h.Messages().Messages().size(), 1u);
    MessageRequest const box = h.Messages().Messages()[0];
    EXPECT_EQ(box.text, "The distance between two points is: 10.000 .\nThe horizontal distance is: 10.000 .\n"
                        "The vertical distance is: 0.000 .");
    EXPECT_EQ(box.caption, DataText::TranslateString(11501));
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(measure->GetMeasureState(), 4);
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::FirstPointPrompt) << "the prompts cycle back";
    h.Move(198, 120);
    ASSERT_TRUE(measure->GetActiveGeom());
    EXPECT_NE(measure->GetActiveGeom(), measure->GetBorderGeoms()) << "contours are highlighted again";
    h.Down(198, 120);
    // The fifth click goes from state 4 to 1, just as the first click of a measurement does.
    EXPECT_EQ(measure->GetMeasureState(), 1);
    EXPECT_EQ(h.LastPrompt(), MeasureDistanceAction::FirstPointPrompt);
}

TEST_F(Measuring, ABorderAsNearAsAContourIsHighlighted)
{
    h.Sheet().Place(SheetPart::R, Point2D(100, 20)); // bottom edge y = 20
    auto measure = Measure();
    // At y = 10 the border at y = 0 and the contour at y = 20 are equally far, and the border wins
    // the tie. At y = 15 the contour is 5 away against 15 and takes over.
    h.Move(150, 10); // 10 from the border, 10 from the contour
    EXPECT_EQ(measure->GetActiveGeom(), measure->GetBorderGeoms());
    h.Move(150, 15);
    EXPECT_NE(measure->GetActiveGeom(), measure->GetBorderGeoms());
}

TEST_F(Measuring, AClickBeforeAnyMoveStartsWithoutGeometry)
{
    auto measure = Measure();
    // The click moves the state on even though no move has found a geometry, so later moves have
    // nothing to slide the point along.
    h.Down(300, 300);
    EXPECT_EQ(measure->GetMeasureState(), 1);
    EXPECT_FALSE(measure->GetActiveGeom());
    h.Move(310, 300);
    EXPECT_EQ(measure->GetFirstPt(), Point2D(0, 0)) << "no geometry: the point stays";
    h.Key(27);
    ASSERT_EQ(h.Messenger().Log().size(), 1u);
    EXPECT_EQ(h.Messenger().Log()[0].wParam, 3);
}

// Keeps the events in order, so a test can check both how many notifications came and what they
// carried.
class CountingObserver : public ObserverBase {
public:
    void Update(int event) override { events.push_back(event); }
    std::vector<int> events;
};

TEST_F(Measuring, TheGridSpacingCommandSetsAndRestoresTheSpacing)
{
    PartPlacementPtr const grid = h.Sheet().PlaceGrid(SheetPart::S, Point2D(100, 100), 2, 2, 10, 10);
    CountingObserver observer;
    grid->AddObserver(&observer);
    // Clears the flag after placing, so that the check after Do() shows the command itself set it.
    grid->SetModified(0);
    ModifyGridPartPlacementSpaceCommand command(h.Bed().GetEditorData(), grid, 10, 10, 12, 15);
    EXPECT_EQ(command.GetCommandName(), "Modify Grid Spacing");
    command.Do();
    EXPECT_EQ(std::make_pair(grid->GetSpacingX(), grid->GetSpacingY()), std::make_pair(12.0, 15.0));
    EXPECT_TRUE(grid->IsModified());
    command.UnDo();
    EXPECT_EQ(std::make_pair(grid->GetSpacingX(), grid->GetSpacingY()), std::make_pair(10.0, 10.0));
    command.Do();
    EXPECT_EQ(std::make_pair(grid->GetSpacingX(), grid->GetSpacingY()), std::make_pair(12.0, 15.0));
    // One notification for each Do or UnDo, although both spacings change, and none from
    // SetModified(0) above.
    EXPECT_EQ(observer.events, (std::vector<int>{-1, -1, -1}));
    // The observer is a local that is destroyed before grid, so it has to be detached while it
    // still exists.
    grid->RemoveObserver(observer.GetID());
}

} // namespace
} // namespace Quorvant
