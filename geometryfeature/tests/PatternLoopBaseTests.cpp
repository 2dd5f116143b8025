// What every loop kind shares: positions, the modified rule, ray crossing, closest point and
// list matching of the loop base; and the standard-shape loop.
#include "support/LoopBuilders.h"
#include "support/PatternDoubles.h"
#include "support/ShapeChecks.h"

#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/StdPatternLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Clears the modified flags as the loader leaves them.
void ClearFlags(PatternLoopBase& loop)
{
    loop.SetModified(0);
    loop.GetLoopNodes()->SetModified(0);
    for (PatternLoopNodePtr const& n : *loop.GetLoopNodes()) {
        n->SetModified(0);
        n->GetPattern()->SetModified(0);
    }
}

} // namespace

TEST(PatternPosition, DefaultAndExactValues)
{
    PatternPosition none;
    EXPECT_EQ(none.GetIndex(), -1);
    EXPECT_EQ(none.GetPercent(), 0.0);
    PatternPosition pos(3, 0.25);
    EXPECT_EQ(pos.GetIndex(), 3);
    EXPECT_EQ(pos.GetPercent(), 0.25);

    // A point at the joint of two elements: the first element at 1, the second at 0.
    auto legs = boost::make_shared<TwoLegPattern>();
    legs->UpdateCache();
    PatternPosition second;
    PatternPosition const first = legs->GetPatternPositionByPoint(Point2D(1, 0), second);
    EXPECT_EQ(first.GetIndex(), 0);
    EXPECT_EQ(first.GetPercent(), 1.0);
    EXPECT_EQ(second.GetIndex(), 1);
    EXPECT_EQ(second.GetPercent(), 0.0);
}

TEST(PatternLoopBase, ModifiedByItsOwnAndTheNodesFlagsOnly)
{
    PolygonPatternLoopPtr loop = SquareLoop();
    ClearFlags(*loop);
    EXPECT_EQ(loop->IsModified(), 0);
    loop->GetPatByNodeIdx(2)->SetModified(1);
    EXPECT_EQ(loop->IsModified(), 0);
    EXPECT_EQ(loop->GetLoopNodes()->IsModified(), 0);
    loop->GetLoopNodes()->at(3)->SetModified(1);
    EXPECT_EQ(loop->GetLoopNodes()->IsModified(), 1);
    EXPECT_EQ(loop->IsModified(), 1);
    ClearFlags(*loop);
    loop->GetLoopNodes()->SetModified(1);
    EXPECT_EQ(loop->IsModified(), 1);
}

TEST(PatternLoopBase, ClosestCrossingOfARay)
{
    PolygonPatternLoopPtr square = SquareLoop();
    struct Case {
        const char* name;
        Point2D from;
        double angle;
        Matrix2D mat;
        int node;
        Point2D cross;
    };
    Matrix2D shift;
    shift.SetTransfer(Vector2D(100, 0));
    Case const cases[] = {
        {"right side", Point2D(5, 5), 0, Matrix2D(), 1, Point2D(10, 5)},
        {"from outside", Point2D(-20, 3), 0, Matrix2D(), 3, Point2D(0, 3)},
        // The corner (10,10) lies on nodes 1 and 2 at one distance: the first met wins.
        {"tie at a corner", Point2D(5, 5), MathEx::PI / 4, Matrix2D(), 1, Point2D(10, 10)},
        {"moved loop", Point2D(105, 5), MathEx::PI, shift, 3, Point2D(100, 5)},
        {"miss", Point2D(20, 20), 0, Matrix2D(), -1, Point2D(-7, -7)},
        // Along the top side 0.00005 above it: the ends within 1e-4 of the ray count.
        {"grazing within tolerance", Point2D(20, 10.00005), MathEx::PI, Matrix2D(), 1, Point2D(10, 10)},
        {"grazing beyond tolerance", Point2D(20, 10.0002), MathEx::PI, Matrix2D(), -1, Point2D(-7, -7)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D cross(-7, -7);
        int node = 99;
        square->GetClosestCrossPt(c.from, c.angle, c.mat, cross, node);
        EXPECT_EQ(node, c.node);
        ExpectPoint(cross, c.cross, 1e-6);
    }
}

TEST(PatternLoopBase, ClosestPointAndListMatching)
{
    PolygonPatternLoopPtr square = SquareLoop();
    Point2D closest;
    int node = -1;
    square->GetClosestPt(Point2D(12, 4), closest, node, Matrix2D());
    EXPECT_EQ(node, 1);
    ExpectPoint(closest, Point2D(10, 4), 1e-9);
    // Equally near nodes 0 and 1 at the corner (10,0): the first stays.
    square->GetClosestPt(Point2D(12, -2), closest, node, Matrix2D());
    EXPECT_EQ(node, 0);

    boost::shared_ptr<PatternList> same = square->GetPatternList();
    EXPECT_TRUE(square->FromPatList(same));
    // A geometrically equal pattern of another id does not count.
    IPatternPtr const b = (*same)[1];
    (*same)[1] = Line(b->GetStartPoint(), b->GetEndPoint());
    EXPECT_FALSE(square->FromPatList(same));
}

TEST(StdPatternLoop, DirectionTangentAndClone)
{
    auto legs = boost::make_shared<TwoLegPattern>(PATTERN_RECT, 1);
    legs->SetBasePoint(Point2D(2, 3));
    legs->UpdateCache();
    StdPatternLoop loop(boost::make_shared<PatternLoopNode>(legs, 1));
    EXPECT_EQ(loop.GetLoopType(), LOOP_STD);
    for (double tol : {0.0, 1e-4, 1e9})
        EXPECT_EQ(loop.IsOpenPath(tol), 0);
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CCW);
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(1, 0.5)), Point2D(0, 1), 0);
    loop.ReverseDirection();
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CW);
    EXPECT_EQ(loop.GetLoopNodes()->at(0)->GetIsFollowPatternLoopDirection(), 0);
    // Flag 0: the negated unit direction of the element; the pattern id is not consulted.
    ExpectPoint(loop.GetDirectionOnPt(424242, PatternPosition(0, 0.5)), Point2D(-1, 0), 0);
    EXPECT_THROW(loop.GetDirectionOnPt(0, PatternPosition(2, 0)), std::out_of_range);

    auto circle = boost::make_shared<CirclePattern>(Point2D(1, 1), 2.0);
    circle->UpdateCache();
    StdPatternLoop round(boost::make_shared<PatternLoopNode>(circle, 1));
    PatternPosition const quarter(0, 0.25);
    Vector2D const radial(Point2D(1, 1), circle->GetPointByPatPos(quarter));
    ExpectPoint(round.GetDirectionOnPt(0, quarter), Point2D(-radial.Y() / 2, radial.X() / 2), 1e-12);
    round.ReverseDirection();
    ExpectPoint(round.GetDirectionOnPt(0, quarter), Point2D(radial.Y() / 2, -radial.X() / 2), 1e-12);

    loop.IsBoundaryLoop(1);
    auto clone = boost::dynamic_pointer_cast<StdPatternLoop>(loop.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), loop.GetID());
    EXPECT_NE(clone->GetLoopNodes()->at(0)->GetID(), loop.GetLoopNodes()->at(0)->GetID());
    EXPECT_EQ(clone->GetPatByNodeIdx(0), legs);
    EXPECT_EQ(clone->GetDirection(), DIRECTION_CW);
    EXPECT_EQ(clone->IsBoundaryLoop(), 0);
    StdPatternLoop copy(loop);
    EXPECT_EQ(copy.GetID(), loop.GetID());
    EXPECT_EQ(copy.GetLoopNodes(), loop.GetLoopNodes());
}
