/*
 * Pins down how a part container, its pattern list and its loops share objects and pass state
 * upwards. Modified flags, time stamps and bounding boxes are gathered from the members on
 * request, while loops reach patterns through nodes that also hold a direction flag. Copy
 * construction shares lists and keeps the ID; Clone makes new loops and nodes with new IDs but
 * still points at the same patterns. The loop queries use two perpendicular lines, so the expected
 * points can be worked out by hand.
 */
#include "support/ClearedFlags.h"
#include "support/PatternDoubles.h"

#include "basedata/DataClock.h"
#include "geometryfeature/PartCadData.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

TEST(PartCadData, ModifiedAggregatesBothLists)
{
    // A new container already counts as modified, owns two empty lists rather than null ones, and
    // has no parent, shown as -1. Its Clone returns null, so a caller must not dereference the
    // result.
    PartCadData cad;
    EXPECT_EQ(cad.IsModified(), 1);
    EXPECT_TRUE(cad.GetPatternList()->empty());
    EXPECT_TRUE(cad.GetPatternLoopList()->empty());
    EXPECT_EQ(cad.GetParentID(), -1);
    EXPECT_FALSE(cad.Clone());

    auto line = boost::make_shared<LinePattern>(Point2D(0, 0), Point2D(1, 0));
    cad.GetPatternList()->push_back(line);
    auto loop = boost::make_shared<BoxLoop>();
    auto node = boost::make_shared<PatternLoopNode>(line, 1);
    loop->GetLoopNodes()->push_back(node);
    cad.GetPatternLoopList()->push_back(loop);

    // New objects start out modified, so the flags have to be cleared before a single change can
    // be seen to reach the container.
    ClearAll(cad);
    EXPECT_EQ(cad.IsModified(), 0);
    line->SetModified(1);
    EXPECT_EQ(cad.IsModified(), 1);

    // A loop is modified through its own flag or a node's, not through a pattern's.
    ClearAll(cad);
    EXPECT_EQ(loop->IsModified(), 0);
    node->SetModified(1);
    EXPECT_EQ(loop->IsModified(), 1);
    EXPECT_EQ(cad.IsModified(), 1);
}

TEST(PartCadData, LatestStampWins)
{
    // The clock is frozen before anything is built because construction stamps the objects;
    // otherwise the first expectation would depend on real time.
    ScopedFrozenClock clock(1700000000000);
    PartCadData cad;
    auto line = boost::make_shared<LinePattern>();
    cad.GetPatternList()->push_back(line);
    auto loop = boost::make_shared<BoxLoop>();
    cad.GetPatternLoopList()->push_back(loop);
    EXPECT_EQ(cad.GetLatestModifyTimeStamp(), 1700000000000);
    clock.Advance(30);
    line->SetModified(1);
    EXPECT_EQ(cad.GetLatestModifyTimeStamp(), 1700000000030);
    clock.Advance(30);
    // The container reports the maximum over its members: the line stays at +30, and the loop's
    // +60 now wins.
    loop->SetModified(1);
    EXPECT_EQ(cad.GetLatestModifyTimeStamp(), 1700000000060);
}

TEST(PartCadData, VectorToOrigin)
{
    PartCadData cad;
    // With no loops there is no box to take a corner from, so both calls throw instead of
    // returning zero.
    EXPECT_THROW(cad.GetVectToOrigin(), std::out_of_range);
    EXPECT_THROW(cad.GetPatternLoopList()->GetRectBox(), std::out_of_range);
    // Rect2D takes x min, x max, y min, y max. The corner mixes both boxes: x = 10 comes from the
    // second and y = -5 from the first. The vector is that lower-left corner itself, not its
    // negative.
    cad.GetPatternLoopList()->push_back(boost::make_shared<BoxLoop>(Rect2D(20, 50, -5, 3)));
    cad.GetPatternLoopList()->push_back(boost::make_shared<BoxLoop>(Rect2D(10, 30, 0, 20)));
    Vector2D const v = cad.GetVectToOrigin();
    EXPECT_DOUBLE_EQ(v.X(), 10);
    EXPECT_DOUBLE_EQ(v.Y(), -5);
    Rect2D const box = cad.GetPatternLoopList()->GetRectBox();
    EXPECT_DOUBLE_EQ(box.GetXMax(), 50);
    EXPECT_DOUBLE_EQ(box.GetYMax(), 20);
}

TEST(PartCadData, CopiesShareTheLists)
{
    auto patterns = boost::make_shared<PatternList>();
    auto loops = boost::make_shared<PatternLoopList>();
    PartCadData cad(patterns, loops);
    EXPECT_EQ(cad.GetPatternList(), patterns);
    EXPECT_EQ(cad.GetPatternLoopList(), loops);
    PartCadData copy(cad);
    EXPECT_EQ(copy.GetID(), cad.GetID());
    cad.GetPatternList()->push_back(boost::make_shared<LinePattern>());
    EXPECT_EQ(copy.GetPatternList()->size(), 1u);

    // The setters replace a list and leave the flag alone.
    cad.SetModified(0);
    cad.SetPatternList(boost::make_shared<PatternList>());
    cad.SetPatLoopList(boost::make_shared<PatternLoopList>());
    // The qualified call reads the container's own flag and bypasses the override that also asks
    // the lists.
    EXPECT_EQ(cad.QvData::IsModified(), 0);
    // The setters swapped the pointers of one container only, so the copy still holds the old list
    // with its one line.
    EXPECT_EQ(copy.GetPatternList()->size(), 1u);
}

TEST(PatternLoopBase, NodesAndLookups)
{
    auto a = boost::make_shared<LinePattern>(Point2D(0, 0), Point2D(10, 0));
    auto b = boost::make_shared<LinePattern>(Point2D(10, 0), Point2D(10, 10));
    a->UpdateCache();
    b->UpdateCache();
    BoxLoop loop;
    EXPECT_EQ(loop.IsBoundaryLoop(), 0);
    loop.GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(a, 1));
    loop.GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(b, 0));
    loop.GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(a, 0));

    // 7 is neither direction value, so it shows whether a lookup wrote to the output argument. A
    // failed lookup by pattern ID leaves it untouched, whereas an index past the end throws.
    int follow = 7;
    EXPECT_EQ(loop.GetPatByNodeIdx(1, follow), b);
    EXPECT_EQ(follow, 0);
    EXPECT_THROW(loop.GetPatByNodeIdx(3), std::out_of_range);
    // The first of two nodes on one pattern.
    follow = 7;
    EXPECT_EQ(loop.GetPatByPatID(a->GetID(), follow), a);
    EXPECT_EQ(follow, 1);
    follow = 7;
    EXPECT_FALSE(loop.GetPatByPatID(424242, follow));
    EXPECT_EQ(follow, 7);
    EXPECT_EQ(loop.GetNodeIdxByPatID(b->GetID()), 1);
    EXPECT_EQ(loop.GetNodeIdxByPatID(424242), -1);

    // The list has one entry per node, so the pattern used twice appears twice.
    PatternListPtr pats = loop.GetPatternList();
    ASSERT_EQ(pats->size(), 3u);
    EXPECT_EQ((*pats)[2], a);
    EXPECT_TRUE(loop.FromPatList(pats));
    auto onlyA = boost::make_shared<PatternList>();
    onlyA->push_back(a);
    // Same end points as b but another object: membership goes by identity, not geometry. A loop
    // without nodes passes for any list, as nothing in it can be missing.
    onlyA->push_back(boost::make_shared<LinePattern>(Point2D(10, 0), Point2D(10, 10)));
    EXPECT_FALSE(loop.FromPatList(onlyA));
    EXPECT_TRUE(BoxLoop().FromPatList(onlyA));

    Point2D closest;
    int nodeIdx = -1;
    // Line b is 2 away at (10, 5), while the nearest point of a is its end (10, 0), about 5.4
    // away.
    loop.GetClosestPt(Point2D(12, 5), closest, nodeIdx, Matrix2D());
    EXPECT_EQ(nodeIdx, 1);
    EXPECT_TRUE(closest.IsEqual(Point2D(10, 5), 1e-12));
    // An empty loop overwrites both outputs with node 0 and the origin, so the index does not
    // reveal that nothing was found.
    BoxLoop().GetClosestPt(Point2D(12, 5), closest, nodeIdx, Matrix2D());
    EXPECT_EQ(nodeIdx, 0);
    EXPECT_TRUE(closest.IsEqual(Point2D(0, 0), 1e-12));

    // A ray from (5,5) to the right meets b at (10,5); downwards it meets a at (5,0).
    Point2D cross(-1, -1);
    loop.GetClosestCrossPt(Point2D(5, 5), 0.0, Matrix2D(), cross, nodeIdx);
    EXPECT_EQ(nodeIdx, 1);
    EXPECT_TRUE(cross.IsEqual(Point2D(10, 5), 1e-6));
    // Nodes 0 and 2 both hold a and are hit at the same point; the first one is reported.
    loop.GetClosestCrossPt(Point2D(5, 5), -MathEx::PI / 2, Matrix2D(), cross, nodeIdx);
    EXPECT_EQ(nodeIdx, 0);
    EXPECT_TRUE(cross.IsEqual(Point2D(5, 0), 1e-6));
    // Upwards it misses: the cross point stays.
    cross = Point2D(-1, -1);
    // The index, unlike the point, is written on a miss, so test it for -1 before using the point.
    loop.GetClosestCrossPt(Point2D(5, 5), MathEx::PI / 2, Matrix2D(), cross, nodeIdx);
    EXPECT_EQ(nodeIdx, -1);
    EXPECT_TRUE(cross.IsEqual(Point2D(-1, -1), 1e-12));
    // Under a move by (0, 10) the loop's bottom line lies at y = 10 and is met first.
    Matrix2D up;
    up.SetTransfer(Vector2D(0, 10));
    // The matrix moves the loop and not the ray, and the cross point comes back in the moved
    // position.
    loop.GetClosestCrossPt(Point2D(5, 5), MathEx::PI / 2, up, cross, nodeIdx);
    EXPECT_EQ(nodeIdx, 0);
    EXPECT_TRUE(cross.IsEqual(Point2D(5, 10), 1e-6));

    // Copies share the node list and the cache.
    BoxLoop copy(loop);
    EXPECT_EQ(copy.GetID(), loop.GetID());
    EXPECT_EQ(copy.GetLoopNodes(), loop.GetLoopNodes());
    EXPECT_EQ(copy.GetCacheData(), loop.GetCacheData());
}

TEST(PatternLoopNodeList, CloneAndRemove)
{
    auto a = boost::make_shared<LinePattern>();
    auto b = boost::make_shared<LinePattern>();
    PatternLoopNodeList nodes;
    nodes.push_back(boost::make_shared<PatternLoopNode>(a, 1));
    nodes.push_back(boost::make_shared<PatternLoopNode>(b, 0));
    nodes.push_back(boost::make_shared<PatternLoopNode>(a, 0));

    auto clone = boost::dynamic_pointer_cast<PatternLoopNodeList>(nodes.Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 3u);
    EXPECT_NE(clone->GetID(), nodes.GetID());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE((*clone)[i]->GetID(), nodes[i]->GetID());
        EXPECT_EQ((*clone)[i]->GetPattern(), nodes[i]->GetPattern());
        EXPECT_EQ((*clone)[i]->GetIsFollowPatternLoopDirection(), nodes[i]->GetIsFollowPatternLoopDirection());
    }

    // One call takes out only the first node on the pattern: a, b, a becomes b, a.
    nodes.RemovePattern(a);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->GetPattern(), b);
    EXPECT_EQ(nodes[1]->GetPattern(), a);
}

TEST(PatternLoopList, CloneGivesNewLoops)
{
    PatternLoopList loops;
    auto a = boost::make_shared<LinePattern>();
    auto loop = boost::make_shared<BoxLoop>(Rect2D(0, 1, 0, 1));
    loop->GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(a, 1));
    loop->IsBoundaryLoop(1);
    loops.push_back(loop);
    EXPECT_EQ(loops.GetPatLoopIndex(loop->GetID()), 0);
    EXPECT_EQ(loops.GetLoopByID(loop->GetID()), loop);
    EXPECT_FALSE(loops.GetLoopByID(424242));

    // The clone keeps the nodes' patterns but not the boundary flag or the cached box, whose x max
    // is 0 instead of 1. Both have to be set up again before a cloned loop is used for them.
    auto clone = boost::dynamic_pointer_cast<PatternLoopList>(loops.Clone());
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->size(), 1u);
    IPatternLoopPtr c = (*clone)[0];
    EXPECT_NE(c->GetID(), loop->GetID());
    EXPECT_EQ(c->IsBoundaryLoop(), 0);
    EXPECT_EQ(c->GetCacheData()->GetLoopRect().GetXMax(), 0);
    EXPECT_EQ(c->GetPatByNodeIdx(0), a);
}
