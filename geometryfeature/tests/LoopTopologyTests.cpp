/*
 * Pins down the small types the loop tree is built from. Items and their lists are checked for
 * search, removal and what a copy shares, because tree code passes them around by pointer. Loop
 * points and geometry infos are checked for their default and set values, and the two comparison
 * functions are run through std::sort.
 */
#include "support/PatternDoubles.h"

#include "geometryfeature/LoopGeomInfoList.h"
#include "geometryfeature/LoopPt.h"
#include "geometryfeature/LoopTopItem.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

LoopTopItemPtr Item()
{
    return boost::make_shared<LoopTopItem>(boost::make_shared<BoxLoop>());
}

} // namespace

TEST(LoopTopItem, ListOperations)
{
    LoopTopItemPtr a = Item(), b = Item(), c = Item();
    LoopTopItemList list{a, b, c};
    // The last item fills the gap, nothing is shifted: {a, b, c} without a becomes {c, b}. Code
    // that removes while walking by index must expect this.
    list.RemoveTopItem(a);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], c);
    EXPECT_EQ(list[1], b);
    // Removing an item that is no longer listed changes nothing.
    list.RemoveTopItem(a);
    EXPECT_EQ(list.size(), 2u);
    list.RemoveTopItem(b);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], c);

    // Only this level is searched.
    LoopTopItemPtr child = Item(), grandchild = Item();
    c->GetSubItemList()->push_back(child);
    child->GetSubItemList()->push_back(grandchild);
    EXPECT_EQ(list.TopItemExist(c), 1);
    EXPECT_EQ(list.TopItemExist(child), 0);
    EXPECT_EQ(list.TopItemExist(grandchild), 0);
    // By id: a copy of an item counts as the item.
    EXPECT_EQ(list.TopItemExist(boost::make_shared<LoopTopItem>(*c)), 1);
}

TEST(LoopTopItem, CopiesShareLoopAndChildren)
{
    auto loop = boost::make_shared<BoxLoop>();
    LoopTopItem item(loop);
    EXPECT_EQ(item.GetPatternLoop(), loop);
    EXPECT_TRUE(item.GetSubItemList()->empty());
    EXPECT_EQ(item.IsModified(), 1);
    LoopTopItem copy(item);
    EXPECT_EQ(copy.GetID(), item.GetID());
    // The copy has the same child list, so a child pushed through it shows up in the original.
    copy.GetSubItemList()->push_back(Item());
    EXPECT_EQ(item.GetSubItemList()->size(), 1u);
    EXPECT_FALSE(item.Clone());

    LoopTopItemList level{Item()};
    // Copying a list copies pointers: both lists then refer to the same items.
    LoopTopItemList levelCopy(level);
    EXPECT_EQ(levelCopy[0], level[0]);
}

TEST(LoopPt, Fields)
{
    LoopPt p;
    EXPECT_TRUE(p.GetLoopPt().IsEqual(Point2D(0, 0), 1e-12));
    LoopPt q(Point2D(3, 4), 2);
    EXPECT_EQ(q.GetNodeIndex(), 2);
    q.SetNodeIndex(5);
    q.SetLoopPt(Point2D(1, 1));
    LoopPt r = q;
    EXPECT_EQ(r.GetNodeIndex(), 5);
    EXPECT_TRUE(r.GetLoopPt().IsEqual(Point2D(1, 1), 1e-12));
}

TEST(LoopGeomInfo, FieldsAndOrderings)
{
    auto pattern = boost::make_shared<LinePattern>();
    auto node = boost::make_shared<PatternLoopNode>(pattern, 1);
    auto info = [&node](double x) {
        return boost::make_shared<LoopGeomInfo>(boost::make_shared<Line2D>(Point2D(x, 0), Point2D(x + 1, 3)), node);
    };

    LoopGeomInfoPtr a = info(5), b = info(-2);
    EXPECT_EQ(a->GetIndex(), -1);
    EXPECT_TRUE(a->GetCutPercents().empty());
    EXPECT_EQ(a->GetLoopNode(), node);
    // Percents are kept ascending and without duplicates, whatever the order they are added in.
    a->AddCutPercent(0.75);
    a->AddCutPercent(0.25);
    a->AddCutPercent(0.75);
    EXPECT_EQ(std::vector<double>(a->GetCutPercents().begin(), a->GetCutPercents().end()),
              (std::vector<double>{0.25, 0.75}));

    LoopGeomInfoList list{a, b};
    // The lines start at x = 5 and x = -2, so b comes first.
    std::sort(list.begin(), list.end(), LoopGeomInfo::XMinLess);
    EXPECT_EQ(list[0], b);
    // The indices reverse the order that XMinLess gave, so the second sort has to move both.
    a->SetIndex(1);
    b->SetIndex(3);
    std::sort(list.begin(), list.end(), LoopGeomInfo::IndexLess);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
}
