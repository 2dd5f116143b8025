// The loop of one array pattern: direction from the node's flag, its pattern list, the
// cutting direction on the first instance and its clone.
#include "support/ArrayDoubles.h"
#include "utility/MathEx.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"

#include "geometrybase/Arc2D.h"

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// An arc of radius r about its base point from angle 0 (a clockwise one for a negative sweep).
class RoundDouble : public PatternBase, public boost::enable_shared_from_this<RoundDouble> {
public:
    // The centre goes in through SetBasePoint, so m_basePoint is the one place it is kept, and
    // Calculate2DLineArcs and Clone read it back from there.
    explicit RoundDouble(Point2D c = Point2D(), double r = 1.0, double sweep = 2 * MathEx::PI) : m_r(r), m_sweep(sweep)
    {
        SetBasePoint(c);
    }
    tagPatternType GetPatternType() const override { return PATTERN_CIRCLE; }
    void GetSnapPoints(Point2DList& pts) const override { pts.push_back(m_basePoint); }
    void UpdateFrom(IPatternPtr const&) override {}
    LineArc2DListPtr Calculate2DLineArcs() const override
    {
        LineArc2DListPtr list(new LineArc2DList);
        // The sweep keeps its sign. Centre (3, 3), radius 2 and sweep -PI give an arc that starts
        // at (5, 3) and runs clockwise to (1, 3).
        list->push_back(boost::make_shared<Arc2D>(m_basePoint, m_r, 0.0, m_sweep));
        return list;
    }
    int Accept(IPatternVisitorPtr const&) override { return -1; }
    IDataPtr Clone() const override
    {
        // Radius and signed sweep both pass through the constructor, so a copy of a clockwise arc
        // stays clockwise.
        boost::shared_ptr<RoundDouble> c(new RoundDouble(m_basePoint, m_r, m_sweep));
        UpdateRelation(c);
        return c;
    }

private:
    double m_r;
    double m_sweep;
};

TEST(ArrayPatternLoop, DirectionFollowsTheNodeFlag)
{
    auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
    auto c = boost::make_shared<CirclePattern>(Point2D(0, 0), 1.0);
    Tie(c, array);
    // The node's flag 1 is the loop's only source of direction here, so it starts
    // counter-clockwise.
    ArrayPatternLoop loop(boost::make_shared<PatternLoopNode>(array, 1));
    EXPECT_EQ(loop.GetLoopType(), LOOP_ARRAY);
    EXPECT_EQ(loop.IsOpenPath(0.1), 0);
    EXPECT_EQ(loop.IsBoundaryLoop(), 0);
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CCW);
    loop.ReverseDirection();
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CW);
    // ReverseDirection writes the new direction into the node itself: the flag goes 1, 0, 1 over
    // the two calls, and GetDirection reads it back each time.
    EXPECT_EQ(loop.GetLoopNodes()->at(0)->GetIsFollowPatternLoopDirection(), 0);
    loop.ReverseDirection();
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CCW);
    // Any non-zero flag is counter-clockwise.
    loop.GetLoopNodes()->at(0)->SetIsFollowPatternLoopDirection(7);
    EXPECT_EQ(loop.GetDirection(), DIRECTION_CCW);
    loop.ReverseDirection();
    // Reversing is a logical not rather than a change of sign: 7 becomes 0, which reads as
    // clockwise.
    EXPECT_EQ(loop.GetLoopNodes()->at(0)->GetIsFollowPatternLoopDirection(), 0);

    boost::shared_ptr<PatternList> patterns = loop.GetPatternList();
    // The size is asserted, not just expected, because the next lines index both entries. The
    // array comes first, then the pattern tied to it.
    ASSERT_EQ(patterns->size(), 2u);
    EXPECT_EQ((*patterns)[0], array);
    EXPECT_EQ((*patterns)[1], c);
}

TEST(ArrayPatternLoop, DirectionOnAnArcOfTheFirstInstance)
{
    auto array = boost::make_shared<CircleArrayPattern>(Point2D(0, 0), 10.0, 0.0, 4);
    auto c = boost::make_shared<CirclePattern>(Point2D(3, 3), 2.0);
    Tie(c, array);
    // Fills the array's cache after the tie, so that the first instance is made from the tied
    // circle.
    array->UpdateCache();
    ArrayPatternLoop loop(boost::make_shared<PatternLoopNode>(array, 1));
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.0)), 0, 1);
    // The second value of the position is a fraction of the arc's sweep: 0.25 of a full turn is 90
    // degrees, where a counter-clockwise tangent points to (-1, 0).
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.25)), -1, 0);
    loop.ReverseDirection();
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.0)), 0, -1);
    // A circle gives a single arc, so element index 1 is already past the end.
    EXPECT_THROW(loop.GetDirectionOnPt(0, PatternPosition(1, 0.0)), std::out_of_range);

    // A clockwise arc runs the other way.
    auto cw = boost::make_shared<RoundDouble>(Point2D(3, 3), 2.0, -MathEx::PI);
    // The loop still holds the same array, so tying another pattern and refilling the cache
    // changes what the loop sees without building it again.
    Tie(cw, array);
    array->UpdateCache();
    // The loop is still reversed from above. At angle 0 the clockwise arc's own tangent is (0,
    // -1), and the clockwise flag negates it to (0, 1).
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.0)), 0, 1);
    loop.ReverseDirection();
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.0)), 0, -1);
}

TEST(ArrayPatternLoop, DirectionOnALineOfTheFirstInstance)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3);
    auto line = boost::make_shared<LinePattern>(Point2D(1, 1), Vector2D(3, 4));
    Tie(line, array);
    // The cache was never filled: a new first instance serves.
    ArrayPatternLoop loop(boost::make_shared<PatternLoopNode>(array, 0));
    // The vector (3, 4) has length 5, so its unit direction is (0.6, 0.8). Flag 0 negates it, and
    // the reversal below gives it back.
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.5)), -0.6, -0.8);
    loop.ReverseDirection();
    ExpectPoint(loop.GetDirectionOnPt(0, PatternPosition(0, 0.5)), 0.6, 0.8);
}

TEST(ArrayPatternLoop, CloneAndEmptyNodeList)
{
    auto array = boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3);
    ArrayPatternLoop loop(boost::make_shared<PatternLoopNode>(array, 1));
    // Set on the source only to show that the clone does not take it over: the clone's value is
    // expected to be 0.
    loop.IsBoundaryLoop(1);
    auto clone = boost::dynamic_pointer_cast<ArrayPatternLoop>(loop.Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), loop.GetID());
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->IsBoundaryLoop(), 0);
    ASSERT_EQ(clone->GetLoopNodes()->size(), 1u);
    // The clone has a node of its own with a new ID, but that node points to the same array. As
    // the direction is kept in the node, reversing one loop leaves the other as it was.
    EXPECT_NE(clone->GetLoopNodes()->at(0), loop.GetLoopNodes()->at(0));
    EXPECT_NE(clone->GetLoopNodes()->at(0)->GetID(), loop.GetLoopNodes()->at(0)->GetID());
    EXPECT_EQ(clone->GetLoopNodes()->at(0)->GetPattern(), array);
    EXPECT_EQ(clone->GetDirection(), DIRECTION_CCW);
    // Without a control pattern the list holds the array alone.
    EXPECT_EQ(loop.GetPatternList()->size(), 1u);

    // Empties the loop's own node list through the returned pointer. Each call below needs node 0
    // and must throw rather than read past the end; Clone is no exception.
    loop.GetLoopNodes()->clear();
    EXPECT_THROW(loop.GetDirection(), std::out_of_range);
    EXPECT_THROW(loop.ReverseDirection(), std::out_of_range);
    EXPECT_THROW(loop.GetPatternList(), std::out_of_range);
    EXPECT_THROW(loop.Clone(), std::out_of_range);
    EXPECT_THROW(loop.GetDirectionOnPt(0, PatternPosition(0, 0)), std::out_of_range);
}

} // namespace
