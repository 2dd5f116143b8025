// The simulation shapes: their kinds, transforms that move rectangle and geometry together,
// shapes shared between lists, and the cut nodes' own geometry left in place.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/SimulationPaths.h"
#include "geometrybase/Arc2D.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;

namespace {

// Builds the pure translation that the transform tests apply to a whole list; starting from a
// default matrix, only the transfer part is set, so every expected value is the old coordinate
// plus dx or dy.
Matrix2D Shift(double dx, double dy)
{
    Matrix2D mat;
    mat.SetTransfer(Vector2D(dx, dy));
    return mat;
}

} // namespace

TEST(SimulateShapeTest, FivePieceLoopPathGivesOneCutShape)
{
    auto const shapes = CutNodeManager::CutNode2SimShape(Testing::OneLoopPath());
    // Stops the test here when the count is wrong, since the next lines index the first element.
    ASSERT_EQ(shapes->size(), 1u);
    EXPECT_EQ((*shapes)[0]->GetSimShapeType(), SIM_SHAPE_CUT);
    auto const cut = boost::dynamic_pointer_cast<CutSimulateShape>((*shapes)[0]);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->IsCutPart(), 1);
    EXPECT_EQ(cut->GetLineArc2D()->GetType(), LINE_2D);
}

TEST(SimulateShapeTest, ListTransformMovesEveryRectangleWithItsGeometry)
{
    auto line = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(4, 0));
    // A quarter circle of radius 2 about the origin: its box runs from (0, 0) to (2, 2), so it
    // shares its lower left corner with the line's box and one pair of expected minimums serves
    // both shapes.
    auto arc = boost::make_shared<Arc2D>(Point2D(0, 0), 2.0, 0.0, M_PI / 2);
    SequenceSimulateShapeList list;
    list.push_back(boost::make_shared<TraceLineSimulateShape>(line, line->GetRectBox()));
    list.push_back(boost::make_shared<CutSimulateShape>(arc, arc->GetRectBox(), 0));
    list.Transform(Shift(10, 20));

    for (const auto& shape : list) {
        Rect2D geometry;
        // The reported kind picks the cast, and the result is used without a null check, so a
        // shape's kind must agree with its class.
        if (shape->GetSimShapeType() == SIM_SHAPE_TRACE_LINE)
            geometry = boost::dynamic_pointer_cast<TraceLineSimulateShape>(shape)->GetLine2D()->GetRectBox();
        else
            geometry = boost::dynamic_pointer_cast<CutSimulateShape>(shape)->GetLineArc2D()->GetRectBox();
        EXPECT_NEAR(shape->GetRect().GetXMin(), geometry.GetXMin(), 1e-9);
        EXPECT_NEAR(shape->GetRect().GetYMin(), geometry.GetYMin(), 1e-9);
        EXPECT_NEAR(shape->GetRect().GetXMax(), geometry.GetXMax(), 1e-9);
        EXPECT_NEAR(shape->GetRect().GetYMax(), geometry.GetYMax(), 1e-9);
        // Comparing rectangle with geometry would also pass if neither had moved; the fixed
        // corner, (0, 0) + (10, 20), proves that both did.
        EXPECT_NEAR(shape->GetRect().GetXMin(), 10.0, 1e-9);
        EXPECT_NEAR(shape->GetRect().GetYMin(), 20.0, 1e-9);
    }
}

TEST(SimulateShapeTest, ShapeHeldByTwoListsChangesInBoth)
{
    auto line = boost::make_shared<Line2D>(Point2D(0, 0), Point2D(4, 0));
    SequenceSimulateShapeList first;
    first.push_back(boost::make_shared<CutSimulateShape>(line, line->GetRectBox(), 0));
    SequenceSimulateShapeList second = first;
    // The one shape now sits in three slots: first[0], second[0] and second[1]. Copying the list
    // copies pointers, not shapes.
    second.push_back(first[0]);

    // Only the first list is transformed, yet the shape read through the second has gone from y =
    // 0 to 5, in geometry and rectangle alike.
    first.Transform(Shift(0, 5));
    auto const shared = boost::dynamic_pointer_cast<CutSimulateShape>(second[0]);
    EXPECT_NEAR(shared->GetLineArc2D()->GetStartPoint().Y(), 5.0, 1e-12);
    EXPECT_NEAR(second[1]->GetRect().GetYMin(), 5.0, 1e-12);
}

TEST(SimulateShapeTest, MovedRapidShapeLeavesItsNodesLine)
{
    auto const node = boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(1, 1), Point2D(6, 1)));
    auto const shapes = CutNodeManager::CutNode2SimShape(ICutNodePtr(node));
    ASSERT_EQ(shapes->size(), 1u);
    shapes->Transform(Shift(100, 0));

    auto const trace = boost::dynamic_pointer_cast<TraceLineSimulateShape>((*shapes)[0]);
    EXPECT_NEAR(trace->GetLine2D()->GetStartPoint().X(), 101.0, 1e-12);
    EXPECT_NEAR(trace->GetRect().GetXMin(), 101.0, 1e-12);
    // The shape went from x = 1 to 101 while the node still runs from 1 to 6, which requires the
    // shape to hold a line of its own; with a shared one, moving the simulation would alter the
    // cutting path.
    EXPECT_NEAR(node->GetLine()->GetStartPoint().X(), 1.0, 1e-12);
    EXPECT_NEAR(node->GetLine()->GetEndPoint().X(), 6.0, 1e-12);
}
