// The records of parts in holes: leaves, walks and lookups over the tree, removal on one
// level, outline triples, and a dropped tree freeing every item.
#include "partlayout/model/PartInstTopItemList.h"
#include "partlayout/model/RemnantRegionList.h"
#include "partlayout/tests/support/SheetFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

class TopologyRecords : public ::testing::Test {
protected:
    PartInstTopItemPtr Item(SheetPart kind, const Point2D& at)
    {
        return boost::make_shared<PartInstTopItem>(boost::make_shared<PartInstance>(sheet.Place(kind, at)));
    }

    // Sets the link both ways, up through the parent item and loop id and down through the sub
    // item list. The loop id 7 is just a value for GetItemsByParentLoop to find; the tests pass -1
    // for items on the top level.
    static void Adopt(const PartInstTopItemPtr& parent, const PartInstTopItemPtr& child, int64_t loopID = 7)
    {
        child->SetParentItem(parent);
        child->SetParentLoopID(loopID);
        parent->GetSubItemList()->push_back(child);
    }

    static std::vector<int64_t> InstanceIds(const PartInstanceList& list)
    {
        std::vector<int64_t> ids;
        for (const PartInstancePtr& i : list)
            ids.push_back(i->GetID());
        return ids;
    }

    static int64_t Id(const PartInstTopItemPtr& item) { return item->GetPartInstance()->GetID(); }

    SheetFixture sheet;
};

} // namespace

TEST_F(TopologyRecords, WalksAndLookups)
{
    PartInstTopItemPtr const root = Item(SheetPart::P, Point2D(0, 0));
    PartInstTopItemPtr const a = Item(SheetPart::P, Point2D(0, 0));
    PartInstTopItemPtr const a1 = Item(SheetPart::S, Point2D(95, 45));
    PartInstTopItemPtr const a2 = Item(SheetPart::S, Point2D(110, 45));
    PartInstTopItemPtr const b = Item(SheetPart::Ring, Point2D(300, 0));
    Adopt(a, a1);
    Adopt(a, a2);
    EXPECT_EQ(a1->GetParentItem(), a);
    // Has to come before a is adopted by root below, after which it does have a parent.
    EXPECT_FALSE(a->GetParentItem());

    Adopt(root, a, -1);
    Adopt(root, b, -1);
    auto const leaves = boost::make_shared<PartInstTopItemList>();
    root->GetLeafTopItem(leaves);
    // The leaves are a1, a2 and b, in the order of the walk; a itself has children and is not
    // listed.
    ASSERT_EQ(leaves->size(), 3u);
    EXPECT_EQ(leaves->at(0), a1);
    EXPECT_EQ(leaves->at(2), b);
    auto const none = boost::make_shared<PartInstTopItemList>();
    b->GetLeafTopItem(none);
    // An item without children does not report itself, so a leaf asked for its leaves adds nothing
    // to the list.
    EXPECT_TRUE(none->empty());

    // A second list over the same items, without root, so the list functions below start at a and
    // b.
    PartInstTopItemList top{a, b};
    auto const all = boost::make_shared<PartInstanceList>();
    top.GetAllPartInstList(all);
    // Each item comes before its children and a whole branch before the next one: a, a1, a2, then
    // b. GetPartInsts, in contrast, stays on this level.
    EXPECT_EQ(InstanceIds(*all), (std::vector<int64_t>{Id(a), Id(a1), Id(a2), Id(b)}));
    EXPECT_EQ(InstanceIds(*top.GetPartInsts()), (std::vector<int64_t>{Id(a), Id(b)}));
    // The lookup by id goes down the tree, as a2 is not in top itself; an unknown id gives null.
    // The map below holds just the two items of this level, keyed by instance id.
    EXPECT_EQ(top.GetPartInstanceByID(Id(a2)), a2->GetPartInstance());
    EXPECT_FALSE(top.GetPartInstanceByID(-3));
    EXPECT_EQ(top.GetPartTopMap().size(), 2u);
    EXPECT_EQ(top.GetPartTopMap().at(Id(b)), b);
    top.front()->SetParentLoopID(-1);
    top.back()->SetParentLoopID(-1);
    EXPECT_EQ(top.GetItemsByParentLoop(-1)->size(), 2u);
    // Both children of a took Adopt's default loop id 7. A loop without items gives an empty list,
    // not null.
    EXPECT_EQ(a->GetSubItemList()->GetItemsByParentLoop(7)->size(), 2u);
    EXPECT_TRUE(a->GetSubItemList()->GetItemsByParentLoop(8)->empty());
}

TEST_F(TopologyRecords, RemoveTopItemSwapsOnThisLevelOnly)
{
    PartInstTopItemPtr const a = Item(SheetPart::P, Point2D(0, 0));
    PartInstTopItemPtr const b = Item(SheetPart::R, Point2D(300, 0));
    PartInstTopItemPtr const c = Item(SheetPart::L, Point2D(500, 0));
    PartInstTopItemPtr const deep = Item(SheetPart::S, Point2D(95, 45));
    Adopt(a, deep);
    PartInstTopItemList level{a, b, c};
    // deep hangs below a and is not an entry of level, so the call changes nothing.
    level.RemoveTopItem(deep);
    EXPECT_EQ(level, (PartInstTopItemList{a, b, c}));
    // Matched by the instance id, not the object.
    level.RemoveTopItem(boost::make_shared<PartInstTopItem>(*a));
    // The last item takes the place of the removed one and the list is then cut by one: a, b, c
    // becomes c, b. Callers cannot count on the order after a removal, nor on an index taken
    // before it.
    EXPECT_EQ(level, (PartInstTopItemList{c, b}));
}

TEST_F(TopologyRecords, OuterPolygonsSkipPartsWithoutBoundary)
{
    PartInstTopItemList level{Item(SheetPart::R, Point2D(10, 20)), Item(SheetPart::Open, Point2D(0, 0)),
                              Item(SheetPart::Ring, Point2D(300, 0))};
    PartOuterPolyList const outlines = level.GetPartOuterPolys();
    // Open adds no entry, so the indices no longer match those of level: outlines[1] belongs to
    // the Ring, the third item.
    ASSERT_EQ(outlines.size(), 2u);
    const Rect2D& r = std::get<1>(outlines[0]);
    EXPECT_NEAR(r.GetXMin(), 10, 1e-6);
    // R is placed at y = 20, so a top of 60 means the box is in sheet coordinates and the part 40
    // high.
    EXPECT_NEAR(r.GetYMax(), 60, 1e-6);
    EXPECT_DOUBLE_EQ(std::get<2>(outlines[0]), 0.2) << "the boundary's tool";
    EXPECT_GE(std::get<0>(outlines[1])->size(), 8u);
    EXPECT_NEAR(std::get<1>(outlines[1]).GetXMax(), 380, 0.1) << "tangent points outside the circle";

    RemnantRegion const region;
    EXPECT_EQ(region.borderFlag, 0);
    EXPECT_TRUE(region.neighbours.empty());
    EXPECT_FALSE(region.polygon);
}

TEST_F(TopologyRecords, ADroppedTreeFreesEveryItem)
{
    // Weak pointers watch the items without keeping them alive.
    std::vector<boost::weak_ptr<PartInstTopItem>> watched;
    {
        auto top = boost::make_shared<PartInstTopItemList>();
        PartInstTopItemPtr const ring = Item(SheetPart::Ring, Point2D(0, 0));
        PartInstTopItemPtr const plate = Item(SheetPart::P, Point2D(0, 0));
        PartInstTopItemPtr const square = Item(SheetPart::S, Point2D(95, 45));
        // The list owns only the plate; ring and square are held through the sub item lists once
        // the block's own pointers are gone.
        top->push_back(plate);
        Adopt(plate, ring);
        Adopt(ring, square);
        for (const PartInstTopItemPtr& item : {ring, plate, square})
            watched.push_back(item);
        // The upward link has to work while the tree lives but must not own the parent. If it did,
        // plate and ring would keep each other alive and the checks after the block would fail.
        EXPECT_EQ(square->GetParentItem()->GetParentItem(), plate);
    }
    for (const auto& w : watched)
        EXPECT_TRUE(w.expired());
}
