// The placement and instance lists: removal orders, distinct lists, the exact and the pruned
// nearest searches (equal answers on a generated sheet, ties, maps missing an entry).
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks the placement and instance lists against answers worked out by hand or by a plain full
// search. Tests fill the shared sheet through Place, PlaceGrid or GenerateLayout, then query its
// placement list or the instances derived from it; the removal test also fills lists of its own.
// PlacementRects supplies the boxes by placement ID that the pruned search takes, so it has to be
// called after the sheet is filled. Results are compared by ID or pointer, which tells apart
// placements of the same part.
class LayoutLists : public ::testing::Test {
protected:
    std::map<int64_t, Rect2D> PlacementRects() const
    {
        std::map<int64_t, Rect2D> rects;
        for (const PartPlacementPtr& p : *sheet.Placements())
            rects[p->GetID()] = p->GetRectBox();
        return rects;
    }

    SheetFixture sheet;
};

} // namespace

TEST_F(LayoutLists, RemovalsMoveTheLastIntoTheFreedSlot)
{
    std::vector<PartPlacementPtr> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(sheet.Place(SheetPart::R, Point2D(200.0 * i, 0)));
    PartPlacementList& list = *sheet.Placements();
    list.RemovePartPmt(five[0]);
    // The last element fills slot 0: [0, 1, 2, 3, 4] becomes [4, 1, 2, 3]. Callers can't rely on
    // order or on held indices after a removal.
    EXPECT_EQ(IdsInOrder(list), (std::vector<int64_t>{five[4]->GetID(), five[1]->GetID(), five[2]->GetID(), five[3]->GetID()}));
    list.RemovePartPmt(five[0]);
    EXPECT_EQ(list.size(), 4u) << "an absent placement changes nothing";

    // [a, b, a, a] without a is [b].
    PartPlacementList parts;
    PartPlacementPtr const b = sheet.Make(SheetPart::P, Point2D(0, 0));
    parts.push_back(sheet.Make(SheetPart::R, Point2D(0, 0)));
    parts.push_back(b);
    parts.push_back(sheet.Make(SheetPart::R, Point2D(0, 0)));
    parts.push_back(sheet.Make(SheetPart::R, Point2D(0, 0)));
    auto const tail = boost::make_shared<PartPlacementList>();
    tail->push_back(parts[2]);
    tail->push_back(parts[3]);
    PartPlacementList const before = parts;
    // Removing slot 0 by moving the last element in puts another R there, so a loop that went
    // straight on to slot 1 would leave it behind. The repeated R at the end covers this.
    parts.DeletePartPmtByPartID(sheet.GetPart(SheetPart::R)->GetID());
    EXPECT_EQ(IdsInOrder(parts), std::vector<int64_t>{b->GetID()});
    PartPlacementList again = before;
    again.DelPartPmtList(tail);
    // The list was copied before the deletion and shares its placements, so tail still matches by
    // identity. Only the two listed placements go; the first R stays although it has the same
    // part.
    EXPECT_EQ(IdsInOrder(again), (std::vector<int64_t>{before[0]->GetID(), b->GetID()}));
    EXPECT_EQ(again.GetID(), before.GetID()) << "copies keep the id";

    // Instances A1 B1 A2 C1.
    PartPlacementPtr const pa = sheet.Make(SheetPart::R, Point2D(0, 0));
    PartPlacementPtr const pb = sheet.Make(SheetPart::L, Point2D(0, 0));
    PartPlacementPtr const pc = sheet.Make(SheetPart::Ring, Point2D(0, 0));
    PartInstanceList instances;
    for (const PartPlacementPtr& p : {pa, pb, pa, pc})
        instances.push_back(boost::make_shared<PartInstance>(p));
    std::vector<int64_t> const abac = IdsInOrder(instances);
    PartInstanceList byPlacement = instances;
    byPlacement.DeletePartInstanceByPartPlacement(pa);
    // Removal by placement keeps the order of the rest, B1 before C1, unlike the two removals
    // below.
    EXPECT_EQ(IdsInOrder(byPlacement), (std::vector<int64_t>{abac[1], abac[3]}));
    PartInstanceList byID = instances;
    byID.DeletePartInstanceByID(abac[0]);
    // C1 moves into A1's slot, giving C1 B1 A2.
    EXPECT_EQ(IdsInOrder(byID), (std::vector<int64_t>{abac[3], abac[1], abac[2]}));
    PartInstanceList byPart = instances;
    byPart.DeletePartInstanceByPartID(sheet.GetPart(SheetPart::R)->GetID());
    // The same move, then A2 is dropped from the end, which leaves C1 B1.
    EXPECT_EQ(IdsInOrder(byPart), (std::vector<int64_t>{abac[3], abac[1]}));
    // A new instance of the same placement isn't found: the lookup matches the instance itself,
    // not what it places.
    EXPECT_EQ(instances.GetPartInstanceIndex(boost::make_shared<PartInstance>(pa)), -1);
    EXPECT_EQ(instances.GetPartInstanceIndex(instances[2]), 2);
    // The brothers are the other instances of the same placement, without the one asked about: A2
    // for A1. B1 has none and gets an empty list, not null.
    EXPECT_EQ(instances.GetPartInsts_brother(instances[0])->size(), 1u);
    EXPECT_TRUE(instances.GetPartInsts_brother(instances[1])->empty());
}

TEST_F(LayoutLists, DistinctListsKeepFirstOccurrences)
{
    PartPlacementPtr const p1 = sheet.Place(SheetPart::P, Point2D(0, 0));
    sheet.Place(SheetPart::R, Point2D(300, 0));
    PartPlacementPtr const p2 = sheet.Place(SheetPart::P, Point2D(0, 200));
    // Both P placements now hold one cam data object, which the micro joint count below depends
    // on.
    p2->SetCamData(p1->GetCamData());
    sheet.PlaceGrid(SheetPart::S, Point2D(600, 0), 3, 4, 20, 20);
    PartPlacementList const& list = *sheet.Placements();
    IntegerListPtr const ids = list.GetPartIDList();
    ASSERT_EQ(ids->size(), 3u);
    EXPECT_EQ(ids->at(0), sheet.GetPart(SheetPart::P)->GetID());
    EXPECT_EQ(ids->at(1), sheet.GetPart(SheetPart::R)->GetID());
    EXPECT_EQ(list.GetPartList()->size(), 3u);
    EXPECT_EQ(list.GetAllPartCadData().size(), 3u);
    // A grid counts by copies here, 3 x 4 = 12, so four placements make 15 parts.
    EXPECT_EQ(list.GetPartCount(), 1 + 1 + 1 + 12);
    EXPECT_EQ(list.GetPartCount(sheet.GetPart(SheetPart::P)->GetID()), 2);
    size_t const pSets = sheet.GetCamData(SheetPart::P)->GetLoopMicroJointList()->size();
    size_t const rSets = sheet.GetCamData(SheetPart::R)->GetLoopMicroJointList()->size();
    size_t const sSets = sheet.GetCamData(SheetPart::S)->GetLoopMicroJointList()->size();
    // With no sets on P, counting the shared one once or twice would give the same sum.
    ASSERT_GT(pSets, 0u);
    // The grid adds its sets once, not twelve times, since its copies belong to one placement.
    EXPECT_EQ(list.GetAllLoopMJList()->size(), 2 * pSets + rSets + sSets) << "a shared set counts for each holder";
    EXPECT_EQ(list.GetPartPlacementByPartID(sheet.GetPart(SheetPart::P)->GetID())->size(), 2u);
    // The rectangle runs from -1 to 201 in x and -1 to 101 in y. The second P starts at y = 200
    // and is left out.
    EXPECT_EQ(list.GetPartPlacementInRect(Rect2D(-1, 201, -1, 101))->size(), 1u);

    PartPlacementList empty;
    Rect2D const box = empty.GetRectBox();
    // An empty list gives a box at zero, not inverted extremes left over from a running minimum
    // and maximum.
    EXPECT_EQ(box.GetXMin(), 0);
    EXPECT_EQ(box.GetYMax(), 0);
    std::map<int64_t, Rect2D> none;
    EXPECT_FALSE(empty.GetPartPlacementClosestTo(Point2D(1, 1)));
    EXPECT_FALSE(empty.GetPartPlacementClosestTo(Point2D(1, 1), none));

    auto const clone = boost::dynamic_pointer_cast<PartPlacementList>(list.Clone());
    ASSERT_EQ(clone->size(), list.size());
    // Clone differs from a plain copy, which keeps the ID: the list and its placements get new
    // IDs, while part and cam data stay shared with the source.
    EXPECT_NE(clone->GetID(), list.GetID());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_NE(clone->at(i)->GetID(), list[i]->GetID());
        EXPECT_EQ(clone->at(i)->GetPart(), list[i]->GetPart());
        EXPECT_EQ(clone->at(i)->GetCamData(), list[i]->GetCamData());
    }
}

TEST_F(LayoutLists, TiesGoToTheLaterPlacementAndTheEarlierInstance)
{
    // Two squares mirrored about x = 50: the point on the axis is 20 from both.
    PartPlacementPtr const left = sheet.Place(SheetPart::S, Point2D(20, 0));
    PartPlacementPtr const right = sheet.Place(SheetPart::S, Point2D(70, 0));
    Point2D const middle(50, 5);
    std::map<int64_t, Rect2D> rects = PlacementRects();
    EXPECT_EQ(sheet.Placements()->GetPartPlacementClosestTo(middle), right);
    // The right square's box is 20 away, equal to the best found so far. Pruning may skip only
    // boxes that are strictly farther, or this search would return left and disagree with the
    // exact one.
    EXPECT_EQ(sheet.Placements()->GetPartPlacementClosestTo(middle, rects), right);
    PartInstanceListPtr const instances = sheet.Instances();
    // Instances follow the opposite rule, so the two searches can't share one comparison.
    EXPECT_EQ(instances->GetClosestPartInstance(middle, instances->GetAllLoopInstanceRect())->GetPartPlacement(), left);
}

TEST_F(LayoutLists, PrunedSearchesEqualTheExactOnesOnAGeneratedSheet)
{
    sheet.GenerateLayout(72, 500);
    PartPlacementList const& list = *sheet.Placements();
    ASSERT_EQ(list.size(), 500u);
    PartInstanceListPtr const instances = sheet.Instances();
    ASSERT_GE(instances->size(), 999u);
    std::map<int64_t, Rect2D> rects = PlacementRects();
    PartInstanceRectMap const instanceRects = instances->GetAllLoopInstanceRect();
    std::vector<Point2D> const points = SheetFixture::RandomPoints(7, 1000);
    // The exact instance search: every instance measured, the earlier winning ties.
    auto exactInstance = [&](const Point2D& pt) {
        PartInstancePtr best;
        double bestDistance = 0;
        for (const PartInstancePtr& i : *instances) {
            double const d = i->DistanceToPt(pt);
            // The test for no best yet is needed because bestDistance starts at 0 and no distance
            // would be below it. The strict comparison keeps the earlier instance: distances 5, 3,
            // 3 pick the second.
            if (!best || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    };
    for (size_t k = 0; k < points.size(); ++k) {
        const Point2D& pt = points[k];
        // Pointers are compared, so a different placement at the same distance fails too, and the
        // tie rules have to hold on both paths.
        ASSERT_EQ(list.GetPartPlacementClosestTo(pt, rects), list.GetPartPlacementClosestTo(pt)) << "point " << k;
        ASSERT_EQ(instances->GetClosestPartInstance(pt, instanceRects), exactInstance(pt)) << "point " << k;
    }
    // One rectangle for each element shows that the agreement didn't come from measuring elements
    // the maps lacked.
    EXPECT_EQ(rects.size(), list.size());
    EXPECT_EQ(instanceRects.size(), instances->size());
}

TEST_F(LayoutLists, APlacementMissingFromTheMapIsMeasured)
{
    sheet.Place(SheetPart::R, Point2D(0, 0));
    sheet.Place(SheetPart::R, Point2D(400, 0));
    PartPlacementPtr const nearest = sheet.Place(SheetPart::S, Point2D(800, 300));
    std::map<int64_t, Rect2D> rects = PlacementRects();
    rects.erase(nearest->GetID());
    std::map<int64_t, Rect2D> const before = rects;
    // The point is about 14 from the square and over 380 from the nearer R. A search that skipped
    // elements without a box would return that R.
    EXPECT_EQ(sheet.Placements()->GetPartPlacementClosestTo(Point2D(790, 290), rects), nearest);
    EXPECT_EQ(rects.size(), before.size());
    // The lookup must not insert: reading through the map's operator[] would add a default box
    // under this ID and mislead the next search.
    EXPECT_EQ(rects.count(nearest->GetID()), 0u);

    PartInstanceListPtr const instances = sheet.Instances();
    PartInstanceRectMap instanceRects = instances->GetAllLoopInstanceRect();
    // The square was placed last, so its instance is at the back.
    instanceRects.erase(instances->back()->GetID());
    EXPECT_EQ(instances->GetClosestPartInstance(Point2D(790, 290), instanceRects), instances->back());
}

TEST_F(LayoutLists, InstancesOfAGridRunRowsOuter)
{
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::R, Point2D(0, 0), 2, 3, 110, 50);
    PartPlacementPtr const single = sheet.Place(SheetPart::L, Point2D(500, 0));
    PartInstanceListPtr const instances = sheet.Instances();
    ASSERT_EQ(instances->size(), 7u);
    std::vector<std::pair<int, int>> cells;
    for (size_t i = 0; i < 6; ++i)
        cells.emplace_back(instances->at(i)->GetRow(), instances->at(i)->GetColumn());
    // The column runs fastest, so the index is row * 3 + column. Index 5 is row 1, column 2, whose
    // matrix is checked below.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(instances->back()->GetRow(), 0);
    EXPECT_EQ(instances->back()->GetColumn(), 0);
    EXPECT_TRUE(instances->at(5)->GetTransformMat().EqualTo(grid->GetInstMat(1, 2)));
    EXPECT_EQ(instances->GetPartInstanceByPartPlacement(grid)->size(), 6u);

    auto const clone = boost::dynamic_pointer_cast<PartInstanceList>(instances->Clone());
    ASSERT_EQ(clone->size(), 7u);
    EXPECT_NE(clone->at(4)->GetID(), instances->at(4)->GetID());
    // A cloned instance gets a new ID but still points at the original placement. Index 4 is row
    // 1, column 1.
    EXPECT_EQ(clone->at(4)->GetPartPlacement(), grid);
    EXPECT_EQ(clone->at(4)->GetColumn(), 1);
    EXPECT_EQ(clone->back()->GetPartPlacement(), single);
}

TEST_F(LayoutLists, AGridBeyondTheLimitMakesNoInstance)
{
    auto const sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    ScopedMessageSink const scoped(sink);
    // 400 x 300 makes 120000 copies, above what the list accepts.
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::S, Point2D(0, 0), 400, 300, 12, 12);
    PartInstanceList instances;
    instances.AddPartInstanceByPartPlacement(grid);
    // The grid is refused whole, not cut off at the limit, and reported with one message.
    EXPECT_TRUE(instances.empty());
    ASSERT_EQ(sink->Messages().size(), 1u);
    // Only the message number is looked for, so the wording can change without breaking the test.
    EXPECT_NE(sink->LastText().find(std::to_string(PartInstanceList::kWarnGridTooLarge)), std::string::npos);
}
