// Loop caches: the box and the element list that UpdateCache builds from the patterns' own
// caches, UpdateCacheEx's refresh of the patterns (and of an array's control pattern) first,
// the list forms, and the contract that nothing else refreshes a cache.
#include "support/ArrayDoubles.h"
#include "support/LoopBuilders.h"
#include "support/PatternDoubles.h"

#include "geometryfeature/ArrayPatternLoop.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/StdPatternLoop.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

void ExpectRect(Rect2D const& r, double xMin, double xMax, double yMin, double yMax)
{
    EXPECT_DOUBLE_EQ(r.GetXMin(), xMin);
    EXPECT_DOUBLE_EQ(r.GetXMax(), xMax);
    EXPECT_DOUBLE_EQ(r.GetYMin(), yMin);
    EXPECT_DOUBLE_EQ(r.GetYMax(), yMax);
}

Matrix2D Translation(double dx, double dy)
{
    Matrix2D m;
    m.SetTransfer(Vector2D(dx, dy));
    return m;
}

} // namespace

TEST(PatternLoopCache, BoxAndElementsFromThePatternCaches)
{
    PolygonPatternLoop empty;
    PatternLoopCachePtr const emptyCache = empty.GetCacheData();
    emptyCache->SetLoopRect(Rect2D(1, 2, 3, 4));
    emptyCache->GetLoopLineArc2Ds()->push_back(boost::make_shared<Line2D>(Point2D(), Point2D(1, 0)));
    PatternLoopProcessor::UpdateCache(boost::make_shared<PolygonPatternLoop>(empty));
    ExpectRect(empty.GetCacheData()->GetLoopRect(), 0, 0, 0, 0);
    EXPECT_TRUE(empty.GetCacheData()->GetLoopLineArc2Ds()->empty());

    PolygonPatternLoopPtr loop = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(0, 5)});
    PatternLoopCachePtr const cache = loop->GetCacheData();
    boost::shared_ptr<LineArc2DList> const list = cache->GetLoopLineArc2Ds();
    PatternLoopProcessor::UpdateCache(loop);
    // Filled in place: the same cache and list objects.
    EXPECT_EQ(loop->GetCacheData(), cache);
    EXPECT_EQ(cache->GetLoopLineArc2Ds(), list);
    ExpectRect(cache->GetLoopRect(), 0, 10, 0, 5);
    ASSERT_EQ(list->size(), 4u);
    // The last node's element first; the patterns' cached objects themselves.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ((*list)[i], loop->GetPatByNodeIdx(static_cast<int>(3 - i))->GetCacheData()->GetLineArc2DList()->at(0));

    PolygonPatternLoopPtr negative = SquareLoop(Point2D(-30, -20), 5);
    PatternLoopProcessor::UpdateCache(negative);
    ExpectRect(negative->GetCacheData()->GetLoopRect(), -30, -25, -20, -15);
}

TEST(PatternLoopCache, ElementsOfLongPatternsKeepTheirOrderAndDirection)
{
    // Two patterns of two elements each, the second run backwards: flags are not applied.
    auto first = boost::make_shared<TwoLegPattern>();
    auto second = boost::make_shared<TwoLegPattern>();
    second->SetBasePoint(Point2D(5, 5));
    first->UpdateCache();
    second->UpdateCache();
    PolygonPatternLoopPtr loop = boost::make_shared<PolygonPatternLoop>();
    loop->AppendPattern(first, 1);
    loop->AppendPattern(second, 0);
    PatternLoopProcessor::UpdateCache(loop);
    LineArc2DList const& list = *loop->GetCacheData()->GetLoopLineArc2Ds();
    LineArc2DList const& a = *first->GetCacheData()->GetLineArc2DList();
    LineArc2DList const& b = *second->GetCacheData()->GetLineArc2DList();
    EXPECT_EQ(list, (LineArc2DList{b[0], b[1], a[0], a[1]}));
    ExpectRect(loop->GetCacheData()->GetLoopRect(), 0, 6, 0, 6);
}

TEST(PatternLoopCache, OnlyUpdateCacheExSeesMovedPatterns)
{
    PolygonPatternLoopPtr loop = SquareLoop();
    PatternLoopProcessor::UpdateCache(loop);
    loop->GetPatByNodeIdx(1)->Transform(Translation(5, 0)); // the right side, to x = 15

    // No query refreshes a cache: the ray still meets the old side.
    Point2D cross;
    int node = -1;
    loop->GetClosestCrossPt(Point2D(5, 5), 0, Matrix2D(), cross, node);
    EXPECT_EQ(node, 1);
    EXPECT_NEAR(cross.X(), 10, 1e-9);

    PatternLoopProcessor::UpdateCache(loop);
    ExpectRect(loop->GetCacheData()->GetLoopRect(), 0, 10, 0, 10);
    PatternLoopProcessor::UpdateCacheEx(loop);
    ExpectRect(loop->GetCacheData()->GetLoopRect(), 0, 15, 0, 10);
    loop->GetClosestCrossPt(Point2D(5, 5), 0, Matrix2D(), cross, node);
    EXPECT_NEAR(cross.X(), 15, 1e-9);
}

// A loop of one pattern lists that pattern's own list object; the pattern computed again
// makes a new list and the loop keeps what it took until it is computed again. A loop that
// then gets more nodes builds a list of its own: the pattern's list is never refilled for it.
TEST(PatternLoopCache, LoopOfOnePatternTakesThePatternsList)
{
    auto circle = boost::make_shared<CirclePattern>(Point2D(0, 0), 1.0);
    auto shape = boost::make_shared<StdPatternLoop>(boost::make_shared<PatternLoopNode>(circle, 1));
    PatternLoopProcessor::UpdateCacheEx(shape);
    boost::shared_ptr<LineArc2DList> const taken = shape->GetCacheData()->GetLoopLineArc2Ds();
    EXPECT_EQ(taken, circle->GetCacheData()->GetLineArc2DList());
    ExpectRect(shape->GetCacheData()->GetLoopRect(), -1, 1, -1, 1);
    LineArc2DList const before = *taken;

    circle->Transform(Translation(5, 0));
    circle->UpdateCache();
    EXPECT_NE(circle->GetCacheData()->GetLineArc2DList(), taken);
    EXPECT_EQ(*taken, before);
    EXPECT_NEAR(taken->front()->GetRectBox().GetXMax(), 1, 1e-9);
    ExpectRect(shape->GetCacheData()->GetLoopRect(), -1, 1, -1, 1);
    PatternLoopProcessor::UpdateCache(shape);
    EXPECT_EQ(shape->GetCacheData()->GetLoopLineArc2Ds(), circle->GetCacheData()->GetLineArc2DList());
    ExpectRect(shape->GetCacheData()->GetLoopRect(), 4, 6, -1, 1);

    PolygonPatternLoopPtr const square = SquareLoop();
    IPatternPtr const bottom = square->GetPatByNodeIdx(0), right = square->GetPatByNodeIdx(1);
    auto growing = boost::make_shared<PolygonPatternLoop>();
    growing->AppendPattern(bottom, 1);
    PatternLoopProcessor::UpdateCacheEx(growing);
    boost::shared_ptr<LineArc2DList> const own = bottom->GetCacheData()->GetLineArc2DList();
    ASSERT_EQ(growing->GetCacheData()->GetLoopLineArc2Ds(), own);
    growing->AppendPattern(right, 1);
    PatternLoopProcessor::UpdateCache(growing);
    ASSERT_EQ(own->size(), 1u);
    EXPECT_EQ(bottom->GetCacheData()->GetLineArc2DList(), own);
    EXPECT_EQ(*growing->GetCacheData()->GetLoopLineArc2Ds(),
              (LineArc2DList{right->GetCacheData()->GetLineArc2DList()->at(0), own->at(0)}));
}

TEST(PatternLoopCache, ArrayLoopRefreshesTheControlPatternFirst)
{
    auto control = boost::make_shared<CirclePattern>(Point2D(0, 0), 1.0);
    auto array = boost::make_shared<LineArrayPattern>(Point2D(0, 0), 10.0, 0.0, 3);
    Tie(control, array);
    control->UpdateCache();
    array->UpdateCache();
    auto loop = boost::make_shared<ArrayPatternLoop>(boost::make_shared<PatternLoopNode>(array, 1));
    PatternLoopProcessor::UpdateCacheEx(loop);
    Rect2D const before = loop->GetCacheData()->GetLoopRect();
    ExpectRect(before, array->GetCacheData()->GetRect().GetXMin(), array->GetCacheData()->GetRect().GetXMax(),
               array->GetCacheData()->GetRect().GetYMin(), array->GetCacheData()->GetRect().GetYMax());

    control->SetRadius(2.0);
    PatternLoopProcessor::UpdateCache(loop);
    EXPECT_DOUBLE_EQ(loop->GetCacheData()->GetLoopRect().GetYMax(), before.GetYMax());
    PatternLoopProcessor::UpdateCacheEx(loop);
    EXPECT_DOUBLE_EQ(loop->GetCacheData()->GetLoopRect().GetYMax(), before.GetYMax() + 1.0);
    EXPECT_DOUBLE_EQ(control->GetCacheData()->GetRect().GetYMax(), 2.0);

    // The loop lets go of the array's list before the array is refreshed: the array refills
    // it in place, and the loop lists it again.
    LineArc2DList const* const listed = loop->GetCacheData()->GetLoopLineArc2Ds().get();
    Rect2D const grown = loop->GetCacheData()->GetLoopRect();
    array->Transform(Translation(5, 0));
    PatternLoopProcessor::UpdateCacheEx(loop);
    EXPECT_EQ(array->GetCacheData()->GetLineArc2DList().get(), listed);
    EXPECT_EQ(loop->GetCacheData()->GetLoopLineArc2Ds().get(), listed);
    EXPECT_TRUE(loop->GetCacheData()->ListIsPatterns());
    ExpectRect(loop->GetCacheData()->GetLoopRect(), grown.GetXMin() + 5, grown.GetXMax() + 5, grown.GetYMin(),
               grown.GetYMax());
}

TEST(PatternLoopCache, ListFormsVisitEveryLoop)
{
    auto loops = boost::make_shared<PatternLoopList>();
    PolygonPatternLoopPtr a = SquareLoop();
    PolygonPatternLoopPtr b = SquareLoop(Point2D(20, 0), 2);
    loops->push_back(a);
    loops->push_back(b);
    loops->push_back(boost::make_shared<PolygonPatternLoop>());
    PatternLoopProcessor::UpdateCache(loops);
    ExpectRect(a->GetCacheData()->GetLoopRect(), 0, 10, 0, 10);
    ExpectRect(b->GetCacheData()->GetLoopRect(), 20, 22, 0, 2);

    b->GetPatByNodeIdx(0)->Transform(Translation(0, -3));
    PatternLoopProcessor::UpdateCacheEx(loops);
    ExpectRect(b->GetCacheData()->GetLoopRect(), 20, 22, -3, 2);
}
