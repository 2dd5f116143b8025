// The part and its item in memory: identity of copies and shared children, the modified
// state of an item, the part list lookup, the loops of a part topology tree, and the part
// topology of a drawing's loop tree.
#include "geometryfeature/LoopTopItem.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/ClearedFlags.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "part/PartBuilder.h"
#include "part/PartItem.h"
#include "part/PartItemList.h"
#include "part/PartList.h"
#include "part/PartTopItem.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

PartCadDataPtr SquareGeometry()
{
    auto loops = boost::make_shared<PatternLoopList>();
    loops->push_back(SquareLoop(Point2D(), 10));
    auto patterns = loops->GetPatList();
    PatternLoopProcessor::UpdateCacheEx(loops);
    return boost::make_shared<PartCadData>(patterns, loops);
}


} // namespace

TEST(PartModel, ConstructionCopiesAndClones)
{
    Part empty;
    EXPECT_EQ(empty.GetBusinessDataType(), BUSINESS_DATA_PART);
    EXPECT_FALSE(empty.GetCadData());
    EXPECT_FALSE(empty.GetCamDataList());
    EXPECT_FALSE(empty.GetPreviewData());
    ASSERT_TRUE(empty.GetExtPropValList());
    EXPECT_TRUE(empty.GetExtPropValList()->empty());
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetCreateTime(), 0);
    EXPECT_EQ(empty.GetModifyTime(), 0);

    // The id constructors keep the id; the one-set constructor wraps the set in a new list.
    auto cad = SquareGeometry();
    auto set = boost::make_shared<PartCamData>();
    Part withSet(4711, "A", "c", cad, set);
    EXPECT_EQ(withSet.GetID(), 4711);
    ASSERT_EQ(withSet.GetCamDataList()->size(), 1u);
    EXPECT_EQ(withSet.GetCamDataList()->front(), set);
    EXPECT_EQ(withSet.GetComment(), "c");
    EXPECT_NE(Part("A", "c").GetID(), Part("A", "c").GetID());

    // A copy keeps the identity and shares the geometry: a change through it shows in the source.
    auto source = boost::make_shared<Part>(4712, "B", "", cad, boost::make_shared<PartCamDataList>());
    source->SetModifyTime(99);
    source->SetModified(0);
    Part copy(*source);
    EXPECT_EQ(copy.GetID(), 4712);
    EXPECT_EQ(copy.GetModifyTime(), 99);
    EXPECT_EQ(copy.IsModified(), 0);
    EXPECT_FALSE(copy.weak_from_this().lock()) << "a copy is not owned by the source's holder";
    EXPECT_EQ(source->shared_from_this(), source);
    copy.GetCadData()->GetPatternList()->front()->SetBaseVector(Vector2D(25, 0));
    EXPECT_DOUBLE_EQ(source->GetCadData()->GetPatternList()->front()->GetEndPoint().X(), 25);
    Part assigned;
    assigned = *source;
    EXPECT_EQ(assigned.GetID(), 4712);
    EXPECT_EQ(assigned.GetExtPropValList(), source->GetExtPropValList());

    // The setters never flag; the three deep copies of data objects are empty by design.
    source->SetPreviewData(boost::make_shared<ImgData>());
    EXPECT_EQ(source->IsModified(), 0);
    EXPECT_FALSE(source->Clone());
    EXPECT_FALSE(PartItem(source, set).Clone());
    EXPECT_FALSE(PartTopItem().Clone());
}

TEST(PartModel, ItemModifiedStateAndStamp)
{
    auto cad = SquareGeometry();
    auto set = boost::make_shared<PartCamData>();
    auto part = boost::make_shared<Part>(1, "P", "", cad, set);
    PartItem item(part, set);
    ClearAll(*cad);
    set->SetModified(0);
    set->GetLoopFeatureList()->SetModified(0);
    part->SetModified(0);
    item.SetModified(0);
    EXPECT_EQ(item.IsModified(), 0);

    // One loop of the geometry changes: neither the item's nor the part's own flag is set.
    cad->GetPatternLoopList()->front()->SetModified(1);
    EXPECT_EQ(part->IsModified(), 0);
    EXPECT_EQ(item.IsModified(), 1);
    int64_t const largest = std::max({item.QvData::GetLatestModifyTimeStamp(), part->GetLatestModifyTimeStamp(),
                                      cad->GetLatestModifyTimeStamp(), set->GetLatestModifyTimeStamp()});
    EXPECT_EQ(item.GetLatestModifyTimeStamp(), largest);
    EXPECT_EQ(item.GetLatestModifyTimeStamp(), cad->GetLatestModifyTimeStamp());

    // The set alone, and an item that lacks its part, geometry or set: nothing to dereference.
    ClearAll(*cad);
    set->SetModified(1);
    EXPECT_EQ(item.IsModified(), 1);
    PartItem lacking;
    lacking.SetModified(0);
    EXPECT_EQ(lacking.IsModified(), 0);
    EXPECT_EQ(lacking.GetLatestModifyTimeStamp(), lacking.QvData::GetLatestModifyTimeStamp());
    PartItem noGeometry(boost::make_shared<Part>(), PartCamDataPtr());
    noGeometry.SetModified(0);
    noGeometry.GetPart()->SetModified(0);
    EXPECT_EQ(noGeometry.IsModified(), 0);
    EXPECT_GE(noGeometry.GetLatestModifyTimeStamp(), noGeometry.GetPart()->GetLatestModifyTimeStamp());

    PartItemList items{boost::make_shared<PartItem>(item)};
    EXPECT_EQ(items.front()->GetID(), item.GetID());
}

TEST(PartModel, ListLookupTakesTheFirstMatch)
{
    auto first = boost::make_shared<Part>(7, "first", "", PartCadDataPtr(), PartCamDataListPtr());
    auto second = boost::make_shared<Part>(7, "second", "", PartCadDataPtr(), PartCamDataListPtr());
    PartList parts{boost::make_shared<Part>(), first, second};
    EXPECT_EQ(parts.GetPartByID(7), first);
    EXPECT_FALSE(parts.GetPartByID(8));
    EXPECT_FALSE(PartList().GetPartByID(7));
}

TEST(PartModel, AllPartsOfATreeDepthFirst)
{
    auto a = boost::make_shared<PartTopItem>(SquareLoop(Point2D(), 100));
    IPatternLoopPtr const hole = SquareLoop(Point2D(10, 10), 80);
    a->GetInnerLoopList()->push_back(hole);
    auto b = boost::make_shared<PartTopItem>(SquareLoop(Point2D(20, 20), 60));
    a->GetSubItemList()->push_back(b);
    auto c = boost::make_shared<PartTopItem>(SquareLoop(Point2D(200, 0), 10));
    PartTopItemList tree{a, c};

    std::vector<PatternLoopListPtr> parts;
    PartTopItemList().GetAllPart(parts);
    EXPECT_TRUE(parts.empty());
    parts.push_back(boost::make_shared<PatternLoopList>());
    tree.GetAllPart(parts);
    ASSERT_EQ(parts.size(), 4u) << "what was there stays first";
    ASSERT_EQ(parts[1]->size(), 2u);
    EXPECT_EQ((*parts[1])[0], a->GetOuterLoop());
    EXPECT_EQ((*parts[1])[1], hole);
    ASSERT_EQ(parts[2]->size(), 1u);
    EXPECT_EQ((*parts[2])[0], b->GetOuterLoop()) << "B, in A's hole, comes right after A";
    EXPECT_EQ((*parts[3])[0], c->GetOuterLoop());
    for (auto const& item : {a, b, c})
        EXPECT_EQ(item->GetOuterLoop()->IsBoundaryLoop(), 1);
    EXPECT_EQ(hole->IsBoundaryLoop(), 0);
}

namespace {

// A node of a hand-made loop tree.
LoopTopItemPtr Node(IPatternLoopPtr const& loop, std::vector<LoopTopItemPtr> children = {})
{
    PatternLoopProcessor::UpdateCacheEx(loop);
    auto node = boost::make_shared<LoopTopItem>(loop);
    for (auto& child : children)
        node->GetSubItemList()->push_back(child);
    return node;
}

IPatternLoopPtr Open(double x)
{
    return PointLoop({Point2D(x, 1), Point2D(x + 1, 1), Point2D(x + 1, 2)}, false);
}

} // namespace

TEST(PartTopology, LevelsAlternateAndOpenLoopsFollowTheirLevel)
{
    // A plate with a hole, a washer in the hole; an open path under the plate (inner), one
    // under the hole (dropped), one at the top (no part); a second plate beside it whose
    // washer has its own hole with an island in it.
    IPatternLoopPtr plate = SquareLoop(Point2D(), 100), hole = SquareLoop(Point2D(10, 10), 80),
                    washer = SquareLoop(Point2D(20, 20), 60), underPlate = Open(2), underHole = Open(12);
    IPatternLoopPtr plate2 = SquareLoop(Point2D(200, 0), 100), hole2 = SquareLoop(Point2D(210, 10), 80),
                    washer2 = SquareLoop(Point2D(220, 20), 60), washerHole = SquareLoop(Point2D(230, 30), 40),
                    island = SquareLoop(Point2D(240, 40), 20);
    LoopTopItemList top{
        Node(plate, {Node(hole, {Node(washer), Node(underHole)}), Node(underPlate)}),
        Node(Open(150)),
        Node(plate2, {Node(hole2, {Node(washer2, {Node(washerHole, {Node(island)})})})}),
    };
    PartTopItemListPtr const parts = PartBuilder::CalcPartTopStruct(&top);
    ASSERT_EQ(parts->size(), 2u) << "the open path at the top makes no part";

    PartTopItem const& first = *(*parts)[0];
    EXPECT_EQ(first.GetOuterLoop(), plate);
    ASSERT_EQ(first.GetInnerLoopList()->size(), 2u);
    EXPECT_EQ((*first.GetInnerLoopList())[0], hole);
    EXPECT_EQ((*first.GetInnerLoopList())[1], underPlate);
    ASSERT_EQ(first.GetSubItemList()->size(), 1u) << "the open path in the hole is dropped";
    EXPECT_EQ(first.GetSubItemList()->front()->GetOuterLoop(), washer);
    EXPECT_TRUE(first.GetSubItemList()->front()->GetInnerLoopList()->empty());

    PartTopItem const& second = *(*parts)[1];
    EXPECT_EQ(second.GetOuterLoop(), plate2);
    ASSERT_EQ(second.GetSubItemList()->size(), 1u);
    PartTopItem const& w = *second.GetSubItemList()->front();
    EXPECT_EQ(w.GetOuterLoop(), washer2);
    ASSERT_EQ(w.GetInnerLoopList()->size(), 1u);
    EXPECT_EQ(w.GetInnerLoopList()->front(), washerHole);
    ASSERT_EQ(w.GetSubItemList()->size(), 1u);
    EXPECT_EQ(w.GetSubItemList()->front()->GetOuterLoop(), island);

    LoopTopItemList none;
    EXPECT_TRUE(PartBuilder::CalcPartTopStruct(&none)->empty());
}
