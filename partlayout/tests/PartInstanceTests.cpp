// Part instances: the centre point, the outline and loop boxes, and the nearest search around
// a ring with a part in its hole.
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "geometrybase/Poly2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class Instances : public ::testing::Test {
protected:
    PartInstancePtr Single(SheetPart kind, const Point2D& at, double angle = 0.0)
    {
        return boost::make_shared<PartInstance>(sheet.Place(kind, at, angle));
    }

    SheetFixture sheet;
};

} // namespace

TEST_F(Instances, CentrePointFallsBackToAContourVertex)
{
    // P's box centre lies in its rectangular hole: the first vertex of the first inner polygon.
    PartInstancePtr const plate = Single(SheetPart::P, Point2D(100, 100));
    PartInstancePtr const holes = boost::make_shared<PartInstance>(plate->GetPartPlacement());
    PatternLoopList closed;
    for (const IPatternLoopPtr& loop : *sheet.GetPart(SheetPart::P)->GetCadData()->GetPatternLoopList())
        closed.push_back(loop);
    boost::shared_ptr<LineArc2DList> const items = closed.Calculate2DLineArcs()->Clone();
    items->Transform(plate->GetTransformMat());
    boost::shared_ptr<Poly2DList> const polys = PolygonBuilder::BuildPolyListFromLineArc(items, 0.0052, POLY_FROM_ARC_TANGENT);
    int const outer = polys->GetMaxAreaPoly();
    Point2D const firstInner = polys->at(outer == 0 ? 1 : 0)->at(0);
    Point2D const centre = plate->GetCenterPt();
    EXPECT_TRUE(centre.IsEqual(firstInner, 1e-9));
    EXPECT_TRUE(Rect2D(170, 230, 130, 170).ContainPt(centre)) << "a corner of the rectangular hole";

    // R's centre is on the part; L's box centre lies in the notch and L has no hole: the
    // leftmost outline vertex; the open part: the centre of its lines' box.
    EXPECT_TRUE(Single(SheetPart::R, Point2D(10, 10))->GetCenterPt().IsEqual(Point2D(60, 30), 1e-9));
    Point2D const l = Single(SheetPart::L, Point2D(500, 0))->GetCenterPt();
    EXPECT_NEAR(l.X(), 500, 1e-9);
    EXPECT_TRUE(Single(SheetPart::Open, Point2D(0, 300))->GetCenterPt().IsEqual(Point2D(15, 310), 1e-9));
    EXPECT_FALSE(Single(SheetPart::Open, Point2D(0, 300))->HasBoundaryLoop());
}

TEST_F(Instances, LoopBoxesOfAGridCopy)
{
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::A, Point2D(0, 0), 2, 2, 200, 100, MathEx::PI / 2);
    PartInstanceListPtr const instances = sheet.Instances();
    PartInstancePtr const copy = instances->at(3); // row 1, column 1
    LoopInstanceRects const rects = copy->GetAllLoopInstanceRect();
    // A turned a quarter: the outline is (-40..0, 0..120), shifted by (200, 100).
    EXPECT_NEAR(rects.first.GetXMin(), 160, 1e-6);
    EXPECT_NEAR(rects.first.GetXMax(), 200, 1e-6);
    EXPECT_NEAR(rects.first.GetYMin(), 100, 1e-6);
    EXPECT_NEAR(rects.first.GetYMax(), 220, 1e-6);
    ASSERT_EQ(rects.second.size(), 1u) << "the boundary loop has no entry of its own";
    // The array loop's box spans all four holes: centres y 15 .. 105 on the part, radius 4.
    const Rect2D& holes = rects.second.begin()->second;
    EXPECT_NEAR(holes.GetYMin(), 100 + 15 - 4, 1e-3);
    EXPECT_NEAR(holes.GetYMax(), 100 + 105 + 4, 1e-3);
    EXPECT_NEAR(holes.GetXMin(), 200 - 20 - 4, 1e-3);
    EXPECT_NEAR(holes.GetXMax(), 200 - 20 + 4, 1e-3);
    EXPECT_EQ(rects.second.begin()->first,
              sheet.GetPart(SheetPart::A)->GetCadData()->GetPatternLoopList()->at(1)->GetID());
    EXPECT_TRUE(copy->IsPatternLoopExist(rects.second.begin()->first));
    EXPECT_NEAR(copy->DistanceToPt(Point2D(150, 150)), 10, 1e-6);

    // The open part has an outline box and no loop boxes.
    LoopInstanceRects const open = Single(SheetPart::Open, Point2D(0, 300))->GetAllLoopInstanceRect();
    EXPECT_NEAR(open.first.GetXMax(), 30, 1e-9);
    EXPECT_TRUE(open.second.empty());
    (void)grid;
}

TEST_F(Instances, SearchMeasuresTheRingAroundAPointInItsHole)
{
    // The ring about (140, 140), radii 40 and 20; a square (135..145, 125..135) in its hole.
    // Every point lies inside the ring's box, so the ring is always measured: its outline is
    // 22 from the first point (the square 23), 24 from the third (the square about 12).
    sheet.Place(SheetPart::Ring, Point2D(100, 100));
    sheet.Place(SheetPart::S, Point2D(135, 125));
    PartInstanceListPtr const instances = sheet.Instances();
    PartInstanceRectMap const rects = instances->GetAllLoopInstanceRect();
    struct Case {
        Point2D pt;
        size_t nearest;
    };
    for (Case const c : {Case{Point2D(140, 158), 0}, Case{Point2D(140, 138), 1}, Case{Point2D(124, 140), 1}}) {
        EXPECT_EQ(instances->GetClosestPartInstance(c.pt, rects), instances->at(c.nearest))
            << c.pt.X() << ", " << c.pt.Y();
    }
}
