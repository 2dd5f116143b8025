// The in-memory model of the material library: copies, clones, lookups and the polygon
// size's move to the origin.
#include "materiallib/tests/MatLibFixture.h"

#include "materiallib/MaterialList.h"
#include "materiallib/MaterialLibNode.h"
#include "utility/DateHelper.h"

#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Walks the tree from the material down and records the id of each object, the lists included,
// because a thickness list and a size list carry ids of their own. A material with two thicknesses
// of three sizes each gives 1 + 1 + 2 * (1 + 1 + 3) = 12 ids.
void CollectIds(const Material& m, std::vector<int64_t>& ids)
{
    ids.push_back(m.GetID());
    ids.push_back(m.GetMatThickList()->GetID());
    for (const auto& t : *m.GetMatThickList()) {
        ids.push_back(t->GetID());
        ids.push_back(t->GetMatSizeList()->GetID());
        for (const auto& s : *t->GetMatSizeList())
            ids.push_back(s->GetID());
    }
}

// Clones a material with two thicknesses and checks that the clone shares no id with its source,
// that the parent ids inside it name the new objects, and that its times are set afresh.
TEST(MaterialModel, CloneOfAMaterialIsDeepWithNewIdsParentsAndTimes)
{
    MaterialPtr source = MaterialOf("Mild Steel", 2);
    // One more rectangle per thickness brings each size list to three entries, which the count of
    // 12 ids and the size check on each cloned list rest on.
    source->GetMatThickList()->front()->GetMatSizeList()->push_back(Rect(10, 10));
    source->GetMatThickList()->back()->GetMatSizeList()->push_back(Rect(20, 20));
    source->IsVisible(0);
    // Read before the clone is made, so that the clone's creation time can be compared with >=; a
    // clone made within the same tick passes too.
    const int64_t before = DateHelper::GetTickCount();
    auto clone = boost::dynamic_pointer_cast<Material>(source->Clone());
    ASSERT_TRUE(clone);

    std::vector<int64_t> sourceIds, cloneIds;
    CollectIds(*source, sourceIds);
    CollectIds(*clone, cloneIds);
    ASSERT_EQ(cloneIds.size(), 12u);
    const std::set<int64_t> old(sourceIds.begin(), sourceIds.end());
    for (int64_t id : cloneIds)
        EXPECT_EQ(old.count(id), 0u) << id;
    // Differing from the source is not enough, since two objects within the clone could still
    // share an id. A set drops duplicates, so 12 entries mean 12 different ids.
    EXPECT_EQ(std::set<int64_t>(cloneIds.begin(), cloneIds.end()).size(), 12u);

    EXPECT_EQ(clone->GetName(), "Mild Steel");
    EXPECT_EQ(clone->GetComment(), "comment of Mild Steel");
    EXPECT_EQ(clone->GetGravity(), 7.85);
    EXPECT_EQ(clone->IsVisible(), 0);
    EXPECT_GE(clone->GetCreateTime(), before);
    EXPECT_EQ(clone->GetModifyTime(), clone->GetCreateTime());
    // The cloned material itself belongs to nothing yet, hence -1, while the thicknesses and sizes
    // under it must name their new owners.
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->IsModified(), 1);
    for (size_t t = 0; t < 2; ++t) {
        const auto& thickness = (*clone->GetMatThickList())[t];
        EXPECT_EQ(thickness->GetParentID(), clone->GetID());
        EXPECT_EQ(thickness->GetName(), (*source->GetMatThickList())[t]->GetName());
        EXPECT_EQ(thickness->GetThickness(), (*source->GetMatThickList())[t]->GetThickness());
        ASSERT_EQ(thickness->GetMatSizeList()->size(), 3u);
        for (const auto& s : *thickness->GetMatSizeList())
            EXPECT_EQ(s->GetParentID(), thickness->GetID());
        // The polygon between the rectangles must stay a polygon at the same index: the clone
        // keeps both the concrete type of a size and the order of the list.
        EXPECT_EQ((*thickness->GetMatSizeList())[1]->GetType(), MAT_SIZE_POLYGON);
    }
}

TEST(MaterialModel, ALoneSizeCloneKeepsNoParentAndCopiesItsFields)
{
    // The numbers all differ, so a clone that swapped two fields, such as the total 10 and the
    // available 4, would fail.
    auto size = boost::make_shared<RectMaterial>(7, 8, "3000x1500", 1, 3000, 1500, 10, 4, "c");
    auto clone = boost::dynamic_pointer_cast<RectMaterial>(size->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), 7);
    EXPECT_EQ(clone->GetParentID(), -1);
    EXPECT_EQ(clone->GetName(), "3000x1500");
    EXPECT_EQ(clone->IsRemnant(), 1);
    EXPECT_EQ(clone->GetWidth(), 3000);
    EXPECT_EQ(clone->GetHeight(), 1500);
    EXPECT_EQ(clone->GetTotalNum(), 10);
    EXPECT_EQ(clone->GetAvailableNum(), 4);
    EXPECT_EQ(clone->GetComment(), "c");

    auto thickness = boost::make_shared<MaterialThickness>(5, 6, "2.00", 2.0, "t");
    auto thicknessClone = boost::dynamic_pointer_cast<MaterialThickness>(thickness->Clone());
    EXPECT_EQ(thicknessClone->GetParentID(), -1);
    // Making the clone must leave the source's own id and parent alone.
    EXPECT_EQ(thickness->GetID(), 5);
    EXPECT_EQ(thickness->GetParentID(), 6);
}

// A clone gets loops and curves of its own, while the copy constructor copies the pointers to them
// and keeps the id.
TEST(MaterialModel, APolygonCloneOwnsItsLoopWhileACopySharesIt)
{
    PolygonMaterialPtr source = Polygon();
    auto clone = boost::dynamic_pointer_cast<PolygonMaterial>(source->Clone());
    PolygonMaterial copy(*source);
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetUselessRegion().size(), 1u);
    EXPECT_EQ(copy.GetID(), source->GetID());

    // The source is changed only after the clone and the copy exist. The clone still reads the old
    // X values 0 and 60, whereas the copy reads -5 and -7 through the curves it shares with the
    // source.
    source->GetOuterLoop()->front()->SetStartPoint(Point2D(-5, -5));
    source->GetUselessRegion().front()->front()->SetStartPoint(Point2D(-7, -7));
    EXPECT_EQ(clone->GetOuterLoop()->front()->GetStartPoint().X(), 0);
    EXPECT_EQ(clone->GetUselessRegion().front()->front()->GetStartPoint().X(), 60);
    EXPECT_EQ(copy.GetOuterLoop()->front()->GetStartPoint().X(), -5);
    EXPECT_EQ(copy.GetUselessRegion().front()->front()->GetStartPoint().X(), -7);

    // Without an outer loop, the clone has none either, the move to the origin must do nothing,
    // and the outer rectangle collapses to zeros.
    PolygonMaterial empty;
    auto emptyClone = boost::dynamic_pointer_cast<PolygonMaterial>(empty.Clone());
    EXPECT_FALSE(emptyClone->GetOuterLoop());
    empty.AdjustToOrigin();
    const Rect2D r = empty.GetOuterRect();
    EXPECT_EQ(r.GetXMin(), 0);
    EXPECT_EQ(r.GetXMax(), 0);
}

TEST(MaterialModel, AdjustToOriginMovesLoopAndRegionsButNotTheExtents)
{
    // The loop spans X 100 to 600 and Y -50 to 250, so the move is (-100, +50). The box becomes 0
    // to 500 by 0 to 300, the square's start goes from (200, 0) to (100, 50) and the circle's
    // centre from (300, 100) to (200, 150).
    PolygonMaterial size;
    auto loop = boost::make_shared<LineArc2DList>();
    const Point2D p[] = {{100, -50}, {600, -50}, {600, 250}, {100, 250}};
    // The modulo closes the loop: the last line, i = 3, runs from p[3] back to p[0].
    for (int i = 0; i < 4; ++i)
        loop->push_back(boost::make_shared<Line2D>(p[i], p[(i + 1) % 4]));
    size.SetOuterLoop(loop);
    size.AddUselessRegion(Square(200, 0, 10));
    size.AddUselessRegion(Circle(300, 100, 20));
    size.SetWidth(500);
    size.SetHeight(300);

    size.AdjustToOrigin();
    const Rect2D box = size.GetOuterRect();
    EXPECT_NEAR(box.GetXMin(), 0, 1e-12);
    EXPECT_NEAR(box.GetXMax(), 500, 1e-12);
    EXPECT_NEAR(box.GetYMin(), 0, 1e-12);
    EXPECT_NEAR(box.GetYMax(), 300, 1e-12);
    EXPECT_NEAR(size.GetUselessRegion()[0]->front()->GetStartPoint().X(), 100, 1e-12);
    EXPECT_NEAR(size.GetUselessRegion()[0]->front()->GetStartPoint().Y(), 50, 1e-12);
    auto arc = boost::dynamic_pointer_cast<Arc2D>(size.GetUselessRegion()[1]->front());
    EXPECT_NEAR(arc->GetCenterPoint().X(), 200, 1e-12);
    EXPECT_NEAR(arc->GetCenterPoint().Y(), 150, 1e-12);
    // Width and height are stored fields, set by hand above; a pure shift must not touch them.
    EXPECT_EQ(size.GetWidth(), 500);
    EXPECT_EQ(size.GetHeight(), 300);
}

TEST(MaterialModel, DefaultsOuterRectanglesAndTypes)
{
    RectMaterial rect(1, 2, "", 0, 2500, 1250, 1, 1, "");
    const Rect2D r = rect.GetOuterRect();
    EXPECT_EQ(r.GetXMin(), 0);
    EXPECT_EQ(r.GetXMax(), 2500);
    EXPECT_EQ(r.GetYMin(), 0);
    EXPECT_EQ(r.GetYMax(), 1250);
    EXPECT_EQ(rect.GetType(), MAT_SIZE_RECT);

    PolygonMaterial fresh;
    EXPECT_EQ(fresh.GetType(), MAT_SIZE_POLYGON);
    EXPECT_EQ(fresh.GetTotalNum(), 1);
    EXPECT_EQ(fresh.GetAvailableNum(), 1);
    EXPECT_EQ(fresh.IsRemnant(), 0);
    EXPECT_EQ(fresh.GetWidth(), 0);
    EXPECT_EQ(fresh.IsModified(), 1);
    EXPECT_FALSE(fresh.GetOuterLoop());
    // This constructor takes no id: 42 is the parent, and the size gets a generated id of its own.
    PolygonMaterial remnant(42, "remnant", 1, 10, 20, 1, 1);
    EXPECT_EQ(remnant.GetParentID(), 42);
    EXPECT_NE(remnant.GetID(), 42);
    EXPECT_EQ(remnant.GetComment(), "");

    Material m;
    EXPECT_EQ(m.GetBusinessDataType(), BUSINESS_DATA_MATERIAL);
    EXPECT_EQ(m.GetGravity(), 0);
    EXPECT_EQ(m.IsVisible(), 1);
    EXPECT_TRUE(m.GetMatThickList());
    EXPECT_TRUE(m.GetMatThickList()->empty());
    // A new material has no times until its maker sets them; cloning does so, plain construction
    // does not.
    EXPECT_EQ(m.GetCreateTime(), 0);

    MaterialLibNode node;
    EXPECT_EQ(node.GetMatLibNodeType(), MATLIB_NODE_NONE);
    EXPECT_EQ(node.GetDataID(), -1);
    EXPECT_FALSE(node.GetSubNodeList());
}

TEST(MaterialModel, ListLookupsTakeTheFirstMatchAndKeepTheOrder)
{
    MaterialSizeList sizes;
    // Looking up or deleting in an empty list must be harmless: the lookup gives null and the
    // deletion changes nothing.
    EXPECT_FALSE(sizes.GetItemByID(1));
    sizes.DeleteItemByID(1);
    EXPECT_TRUE(sizes.empty());

    auto a = Rect(1, 1, "a");
    auto b = Rect(2, 2, "b");
    auto c = Rect(3, 3, "c");
    auto twin = Rect(4, 4, "twin");
    // The twin repeats b's id further back in the list, so that the lookup and the deletion each
    // have two candidates to choose from.
    twin->SetID(b->GetID());
    sizes.push_back(a);
    sizes.push_back(b);
    sizes.push_back(c);
    sizes.push_back(twin);
    EXPECT_EQ(sizes.GetItemByID(b->GetID()), b);
    EXPECT_FALSE(sizes.GetItemByID(-5));
    sizes.DeleteItemByID(-5);
    EXPECT_EQ(sizes.size(), 4u);
    // Only the first match goes. The twin with the same id stays, and the rest close up in their
    // old order: a, c, twin.
    sizes.DeleteItemByID(b->GetID());
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], a);
    EXPECT_EQ(sizes[1], c);
    EXPECT_EQ(sizes[2], twin);

    MaterialList materials;
    materials.push_back(MaterialOf("m", 0));
    // A material list does not support Clone and answers null. Its copy constructor keeps the
    // list's id and shares the materials, as the equal pointers show.
    EXPECT_FALSE(materials.Clone());
    MaterialList copy(materials);
    EXPECT_EQ(copy.GetID(), materials.GetID());
    EXPECT_EQ(copy.front(), materials.front());
}

} // namespace
