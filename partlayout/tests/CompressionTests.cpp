// Pushing one placement towards a side: the stop at the sheet margin in each direction, at the
// nearer of two neighbours, the gap of the two half tool widths with common cut, and no move
// for a placement that already touches.
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "partlayout/editor/PartPmtMoveBase.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

class Compression : public ::testing::Test {
protected:
    // The placement's box after the push; false when it does not move.
    bool Push(const PartPlacementPtr& partPmt, tagPosition dir, const PartAttachConfig& config, Rect2D& box)
    {
        h.ResetSheetData();
        auto obstacles = boost::make_shared<PartInstanceList>();
        for (PartInstancePtr const& inst : *h.Instances())
            if (inst->GetPartPlacement() != partPmt)
                obstacles->push_back(inst);
        Matrix2D matrix;
        bool const moved = PartPmtMoveBase::CompressSelectedParts(
            h.Editor().GetMatSize(), obstacles, partPmt, h.Instances()->GetPartInstanceByPartPlacement(partPmt),
            config, dir, matrix);
        PartPlacementPtr copy;
        partPmt->CopyTo(copy);
        copy->Transform(matrix);
        box = copy->GetRectBox();
        return moved;
    }

    EditorHarness h;
    PartAttachConfig config{false, 5, 8};
};

TEST_F(Compression, AloneOnTheSheetThePlacementStopsAtTheMarginInEachDirection)
{
    PartPlacementPtr const r = h.Sheet().Place(SheetPart::R, Point2D(400, 200)); // (400..500, 200..240)
    Rect2D box;
    ASSERT_TRUE(Push(r, POSITION_LEFT, config, box));
    EXPECT_NEAR(box.GetXMin(), 8, 1e-3);
    EXPECT_NEAR(box.GetYMin(), 200, 1e-3);
    ASSERT_TRUE(Push(r, POSITION_RIGHT, config, box));
    EXPECT_NEAR(box.GetXMax(), 992, 1e-3);
    ASSERT_TRUE(Push(r, POSITION_TOP, config, box));
    EXPECT_NEAR(box.GetYMax(), 492, 1e-3);
    EXPECT_NEAR(box.GetXMin(), 400, 1e-3);
    ASSERT_TRUE(Push(r, POSITION_BOTTOM, config, box));
    EXPECT_NEAR(box.GetYMin(), 8, 1e-3);
}

TEST_F(Compression, WithTwoNeighboursInTheDirectionItStopsAtTheNearer)
{
    h.Sheet().Place(SheetPart::R, Point2D(50, 200));                          // (50..150)
    h.Sheet().Place(SheetPart::R, Point2D(250, 195));                         // (250..350)
    PartPlacementPtr const r = h.Sheet().Place(SheetPart::R, Point2D(600, 200)); // (600..700)
    Rect2D box;
    ASSERT_TRUE(Push(r, POSITION_LEFT, config, box));
    EXPECT_NEAR(box.GetXMin(), 355, 1e-3);
    config.bComCut = true;
    ASSERT_TRUE(Push(r, POSITION_LEFT, config, box));
    EXPECT_NEAR(box.GetXMin(), 350.2, 1e-3) << "the two half tool widths of 0.2";
}

TEST_F(Compression, APlacementAlreadyAtTheStopDoesNotMove)
{
    PartPlacementPtr const r = h.Sheet().Place(SheetPart::R, Point2D(8, 200));
    Rect2D box;
    EXPECT_FALSE(Push(r, POSITION_LEFT, config, box));
    EXPECT_NEAR(box.GetXMin(), 8, 1e-9);
}

} // namespace
} // namespace Quorvant
