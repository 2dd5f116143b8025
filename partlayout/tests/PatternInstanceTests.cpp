// Pattern instances: loop order and cutting order (along, against, open, start missing),
// the nearest pattern instance and positions on a turned grid copy.
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/PatInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The tests here work on loops they build themselves, or on the loops of a grid copy placed on the
// fixture's sheet.
class PatternInstances : public ::testing::Test {
protected:
    // The loop instance of loop on a placement of R at (200, 100), the cache pointing at loop.
    LoopInstancePtr On(const IPatternLoopPtr& loop)
    {
        // The loop need not belong to R. The placement only supplies a part instance, and the
        // patterns are then listed from the loop put into the cache.
        auto li = boost::make_shared<LoopInstance>(boost::make_shared<PartInstance>(sheet.Place(SheetPart::R, Point2D(200, 100))));
        li->GetCacheData()->SetPatLoop(loop);
        return li;
    }

    // Turns a node index into the pattern ID that a start point is stored by, and sets the start
    // halfway along that pattern. A follow of 1 cuts along the loop, 0 against it.
    static PatternLoopStartCutPtr StartOn(const IPatternLoopPtr& loop, int node, int follow)
    {
        return CutLoopFactory::WithStart(loop, boost::make_shared<GeometryStartCutPt>(
                                                   CutLoopFactory::PatternIdOf(loop, node), PatternPosition(0, 0.5), follow));
    }

    // The node indexes, in the part's loop, of the listed pattern instances, and their flags.
    static std::vector<int> Order(const IPatternLoopPtr& loop, const PatternInstanceList& list)
    {
        std::vector<int> order;
        // The lookup goes by pattern ID and not by node address, because a sorted list may hold
        // nodes of a copied loop.
        for (const PatternInstancePtr& p : list)
            order.push_back(loop->GetNodeIdxByPatID(p->GetLoopNode()->GetPattern()->GetID()));
        return order;
    }

    SheetFixture sheet;
};

} // namespace

TEST_F(PatternInstances, CuttingOrderStartsAtTheStartPattern)
{
    // A, B, C, D: the sides of a square, counter-clockwise.
    PolygonPatternLoopPtr const loop = SquareLoop(Point2D(0, 0), 10);
    // The flags are recorded before any sorting, so later checks can tell whether sorting changed
    // the part's loop.
    std::vector<int> flags;
    for (const PatternLoopNodePtr& n : *loop->GetLoopNodes())
        flags.push_back(n->GetIsFollowPatternLoopDirection());
    LoopInstancePtr const li = On(loop);

    EXPECT_EQ(Order(loop, *PatInstManager::GetPatInstList(li)), (std::vector<int>{0, 1, 2, 3}));
    // Cutting along from node 2 runs to the end of the loop and wraps: 2, 3, 0, 1.
    EXPECT_EQ(Order(loop, *PatInstManager::GetSortPatInstList(li, StartOn(loop, 2, 1).get())),
              (std::vector<int>{2, 3, 0, 1}));
    EXPECT_EQ(Order(loop, *PatInstManager::GetSortPatInstList(li, StartOn(loop, 0, 1).get())),
              (std::vector<int>{0, 1, 2, 3}));

    // Cutting against the loop also begins with the start pattern, then steps down and wraps from
    // 0 to 3.
    PatternInstanceListPtr const against = PatInstManager::GetSortPatInstList(li, StartOn(loop, 2, 0).get());
    EXPECT_EQ(Order(loop, *against), (std::vector<int>{2, 1, 0, 3}));
    // The order is reversed, yet each node must carry the flag it has in the part's loop, not the
    // inverted one.
    for (const PatternInstancePtr& p : *against) {
        int const k = loop->GetNodeIdxByPatID(p->GetLoopNode()->GetPattern()->GetID());
        EXPECT_EQ(p->GetLoopNode()->GetIsFollowPatternLoopDirection(), flags[static_cast<size_t>(k)]);
        EXPECT_NE(p->GetLoopNode(), loop->GetLoopNodes()->at(static_cast<size_t>(k))) << "nodes of a copy";
    }
    // Sorting against the loop must leave the shared loop alone, or every later reader of the part
    // would see the turned order.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(loop->GetLoopNodes()->at(k)->GetIsFollowPatternLoopDirection(), flags[k]);
    EXPECT_EQ(Order(loop, *PatInstManager::GetPatInstList(li)), (std::vector<int>{0, 1, 2, 3})) << "the part's loop";

    // A start pattern the loop does not hold starts at the first node.
    PatternLoopStartCutPtr const stray = CutLoopFactory::WithStart(
        loop, boost::make_shared<GeometryStartCutPt>(-99, PatternPosition(0, 0.5), 1));
    // No pattern of the loop has the ID -99, so the test writes the start point into the cache
    // itself.
    stray->GetCacheData()->SetStartCutPt(Point2D(5, 0));
    EXPECT_EQ(Order(loop, *PatInstManager::GetSortPatInstList(li, stray.get())), (std::vector<int>{0, 1, 2, 3}));

    // An open path is never turned round.
    PolygonPatternLoopPtr const open =
        PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(20, 10), Point2D(20, 20)}, false);
    PatternLoopStartCutPtr const onC = StartOn(open, 2, 1);
    onC->GetCacheData()->SetStartCutPt(open->GetStartPt());
    // The expected order holds for a start that runs along the path, so this is asserted first.
    // The start names node 2, yet the list still begins at node 0: an open path is not rotated
    // either.
    ASSERT_EQ(onC->SameDirectionWithPatternLoop(), 1);
    EXPECT_EQ(Order(open, *PatInstManager::GetSortPatInstList(On(open), onC.get())), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PatternInstances, CachesNearestAndPositions)
{
    // The spacing is added along the sheet's axes and does not turn with the part: the last copy
    // has its origin at (300 + 150, 100 + 120) = (450, 220).
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::R, Point2D(300, 100), 2, 2, 150, 120, MathEx::PI / 2);
    PartInstancePtr const copy = sheet.Instances()->at(3);
    LoopInstancePtr const li = LoopInstManager::GetLoopInstList(copy)->front();
    PatternInstanceListPtr const patterns = PatInstManager::GetPatInstList(li);
    ASSERT_EQ(patterns->size(), 4u);
    // The bottom side (0, 0) - (100, 0) turned a quarter lies on x = 300 + 150, y 220 .. 320.
    const Rect2D& r = patterns->front()->GetCacheData()->GetRect();
    EXPECT_NEAR(r.GetXMin(), 450, 1e-6);
    EXPECT_NEAR(r.GetYMin(), 220, 1e-6);
    EXPECT_NEAR(r.GetYMax(), 320, 1e-6);
    // The height 250 lies within the side's 220 to 320, so the distance is the horizontal 455 -
    // 450 = 5.
    EXPECT_NEAR(patterns->front()->DistanceTo(Point2D(455, 250)), 5, 1e-6);
    // An instance without a pattern reports distance 0, so a zero does not prove that the point
    // lies on a pattern.
    EXPECT_EQ(PatternInstance().DistanceTo(Point2D(1, 1)), 0.0);
    // UpdateCache has to cope with a node whose pattern is null, and leaves the box at zero.
    PatternInstance empty(li, boost::make_shared<PatternLoopNode>(IPatternPtr(), 1));
    empty.UpdateCache();
    EXPECT_EQ(empty.GetCacheData()->GetRect().GetXMax(), 0.0);
    // Copying an instance copies the pointer to its cache, so an update through one is visible in
    // the other.
    PatternInstance const shared(*patterns->front());
    EXPECT_EQ(shared.GetCacheData(), patterns->front()->GetCacheData());
    // Clone returns null here, so the copy constructor is the way to duplicate an instance.
    EXPECT_FALSE(patterns->front()->Clone());

    // Two equally near: the later.
    PatternInstanceList twice{patterns->at(0), patterns->at(0), patterns->at(2)};
    // The same pointer is listed twice, so this shows only that the side 5 away beats the opposite
    // one.
    EXPECT_EQ(twice.GetClosestPatInst(Point2D(455, 250)), patterns->at(0));
    PatternInstanceList pair{patterns->at(0), boost::make_shared<PatternInstance>(*patterns->at(0))};
    // The copy is equally near but has its own address, which reveals that the later entry wins a
    // tie.
    EXPECT_EQ(pair.GetClosestPatInst(Point2D(455, 250)), pair.back());
    EXPECT_FALSE(PatternInstanceList().GetClosestPatInst(Point2D()));

    // A point on the bottom side, 30 along it: the same position as on the unplaced part.
    Point2D onPart(30, 0);
    Point2D onSheet = onPart;
    onSheet *= copy->GetTransformMat();
    // The point goes in as sheet coordinates, (450, 250), and has to be taken back through the
    // placement before its position on the pattern is found.
    PatternPosition const placed = PatInstManager::GetPatPosition(li, 0, onSheet);
    PatternPosition second;
    PatternPosition const unplaced = li->CachedLoop()->GetPatByNodeIdx(0)->GetPatternPositionByPoint(onPart, second);
    EXPECT_EQ(placed.GetIndex(), unplaced.GetIndex());
    EXPECT_NEAR(placed.GetPercent(), unplaced.GetPercent(), 1e-9);
    EXPECT_NEAR(placed.GetPercent(), 0.3, 1e-9);
    // Listing the same loop instance twice gives 4 + 4 patterns: duplicates are not removed.
    EXPECT_EQ(PatInstManager::GetPatInstList(boost::make_shared<LoopInstanceList>(LoopInstanceList{li, li}))->size(), 8u);
    (void)grid;
}
