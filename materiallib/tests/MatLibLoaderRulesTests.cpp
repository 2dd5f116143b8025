// The loader's own rules on rows written by hand: rows it cannot use, hidden materials, size
// types, orphans, the tree and the property rows.
#include "materiallib/tests/MatLibFixture.h"

#include "materiallib/MaterialLibNodeList.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Writes the rows that each test starts from. Material 1 is visible and has thicknesses 11 and 12,
// material 2 is hidden and has thickness 21, and material 3 is visible without thicknesses.
// Thickness 11 has the rectangle 111 and the polygon 112, thickness 12 has no sizes, and thickness
// 21 has size 211. Many expected counts below follow from these rows, so a row added here changes
// them.
class MatLibLoaderRules : public MatLibTest {
protected:
    void SetUp() override
    {
        Exec("insert into matLib_matInfo values (1, 'Steel', 7.85, 'c', 10, 20, 1);");
        Exec("insert into matLib_matInfo values (2, 'Hidden', 2.7, '', 10, 20, 0);");
        Exec("insert into matLib_matInfo values (3, 'Bare', 1.0, '', 10, 20, 1);");
        Exec("insert into matLib_matThickInfo values (11, 1, '1.00', 1.0, 'tc');");
        Exec("insert into matLib_matThickInfo values (12, 1, '2.00', 2.0, '');");
        Exec("insert into matLib_matThickInfo values (21, 2, '1.00', 1.0, '');");
        Exec("insert into matLib_matSizeInfo values (111, 11, '3000x1500', 1, 0, 3000.0, 1500.0, 10, 4, 'sc');");
        Exec("insert into matLib_matSizeInfo values (112, 11, 'plate', 2, 1, 100.0, 50.0, 1, 1, '');");
        Exec("insert into matLib_matSizeInfo values (211, 21, 'hidden size', 1, 0, 10.0, 10.0, 1, 1, '');");
        // The polygon 112 gets a single loop element, enough to count elements though it does not
        // form a closed outline.
        Exec("insert into matLib_outerLoop values (112, 0, 0, 0, 0, 100, 0, 0);");
    }
};

TEST_F(MatLibLoaderRules, UnreadableRowsAreSkippedWithOneWarningEach)
{
    // Each of the two rows has one bad value in column 5, counting columns from 0: text for the
    // width of size 113, and NULL in the second loop row of polygon 112.
    Exec("insert into matLib_matSizeInfo values (113, 11, 'text width', 1, 0, 'wide', 1500.0, 1, 1, '');");
    Exec("insert into matLib_outerLoop values (112, 1, 0, 100, 0, NULL, 50, 0);");
    MaterialListPtr all = MatLibLoader::LoadAllMat(m_conn, 0);
    ASSERT_EQ(all->size(), 3u);
    const auto& sizes = *(*all->front()->GetMatThickList())[0]->GetMatSizeList();
    ASSERT_EQ(sizes.size(), 2u);
    auto plate = boost::dynamic_pointer_cast<PolygonMaterial>(sizes[1]);
    ASSERT_TRUE(plate);
    // Only the bad loop row is dropped; the polygon itself stays, with its first element.
    EXPECT_EQ(plate->GetOuterLoop()->size(), 1u);
    // Rows are counted from 1 over the whole table, so size 113 is row 4 after 111, 112 and 211.
    // The log is compared before the single load below, so it holds only what LoadAllMat wrote.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"matLib_matSizeInfo row 4 skipped: column 5 is not a number.",
                                                    "matLib_outerLoop row 2 skipped: column 5 is NULL."}));
    // Loaded alone, the same unreadable row gives an empty pointer.
    EXPECT_FALSE(MatLibLoader::LoadMatSize(m_conn, 113));
}

// Flag 1 returns materials 1 and 3, flag 0 returns all three in id order, with the hidden one
// complete down to its size.
TEST_F(MatLibLoaderRules, VisibleOnlyLeavesOutHiddenMaterialsWithTheirChildren)
{
    MaterialListPtr visible = MatLibLoader::LoadAllMat(m_conn, 1);
    ASSERT_EQ(visible->size(), 2u);
    EXPECT_EQ((*visible)[0]->GetName(), "Steel");
    EXPECT_EQ((*visible)[1]->GetName(), "Bare");
    // A material without thicknesses has an empty list, not an empty pointer, unlike the tree
    // nodes tested further down.
    EXPECT_TRUE((*visible)[1]->GetMatThickList()->empty());
    MaterialListPtr all = MatLibLoader::LoadAllMat(m_conn, 0);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[1]->IsVisible(), 0);
    ASSERT_EQ((*all)[1]->GetMatThickList()->size(), 1u);
    EXPECT_EQ((*all)[1]->GetMatThickList()->front()->GetMatSizeList()->size(), 1u);
    const auto& steel = *(*all)[0];
    EXPECT_EQ(steel.GetComment(), "c");
    EXPECT_EQ(steel.GetCreateTime(), 10);
    EXPECT_EQ(steel.GetModifyTime(), 20);
    auto rect = steel.GetMatThickList()->front()->GetMatSizeList()->front();
    EXPECT_EQ(rect->GetType(), MAT_SIZE_RECT);
    EXPECT_EQ(rect->GetTotalNum(), 10);
    EXPECT_EQ(rect->GetAvailableNum(), 4);
    EXPECT_EQ(rect->GetComment(), "sc");
    EXPECT_EQ(steel.GetMatThickList()->front()->GetComment(), "tc");
}

// The two load paths differ for a type other than 1 and 2: LoadAllMat leaves the size out, so
// thickness 11 keeps its two sizes, while LoadMatSize returns it as a polygon.
TEST_F(MatLibLoaderRules, ASizeOfTypeThreeIsSkippedByTheLibraryButLoadedAlone)
{
    Exec("insert into matLib_matSizeInfo values (113, 11, 'odd', 3, 0, 10.0, 10.0, 1, 1, '');");
    EXPECT_EQ((*MatLibLoader::LoadAllMat(m_conn, 0)->front()->GetMatThickList())[0]->GetMatSizeList()->size(), 2u);
    auto odd = boost::dynamic_pointer_cast<PolygonMaterial>(MatLibLoader::LoadMatSize(m_conn, 113));
    ASSERT_TRUE(odd);
    // Size 113 has no loop rows, yet the loop pointer is set and points to an empty list.
    EXPECT_TRUE(odd->GetOuterLoop());
    EXPECT_TRUE(odd->GetOuterLoop()->empty());
    EXPECT_TRUE(odd->GetUselessRegion().empty());
    // Filling in the fields during a load must not leave the size marked as modified.
    EXPECT_EQ(odd->IsModified(), 0);
    EXPECT_FALSE(MatLibLoader::LoadMatSize(m_conn, 999));
}

// Callers read property rows by index, so both the position and the kind of each item are fixed
// here. Each case pairs a loaded row with the items expected in it.
TEST_F(MatLibLoaderRules, PropertyRowsHaveTheirOrderAndKinds)
{
    struct Case {
        const char* name;
        DataProperty prop;
        std::vector<Variant> items;
    };
    std::vector<Case> cases;
    Case mat{"material", {}, {Variant(int64_t(1)), Variant("Steel"), Variant(7.85), Variant("c"),
                              Variant(int64_t(10)), Variant(int64_t(20))}};
    EXPECT_EQ(MatLibLoader::GetMatProp(m_conn, 1, mat.prop), 1);
    cases.push_back(mat);
    Case thick{"thickness", {}, {Variant(int64_t(11)), Variant(int64_t(1)), Variant("1.00"), Variant(1.0), Variant("tc")}};
    EXPECT_EQ(MatLibLoader::GetMatThickProp(m_conn, 11, thick.prop), 1);
    cases.push_back(thick);
    std::vector<DataProperty> byMaterial = MatLibLoader::GetMatThickProp(m_conn, 1);
    ASSERT_EQ(byMaterial.size(), 2u);
    // The second thickness of material 1 has an empty comment, which must arrive as empty text and
    // not be dropped from the row.
    cases.push_back({"thickness by material", byMaterial[1],
                     {Variant(int64_t(12)), Variant(int64_t(1)), Variant("2.00"), Variant(2.0), Variant("")}});
    // The row by size id also brings in the material's name and the thickness value, and has eight
    // items. The row by thickness further down has nine, in another order, with the name last.
    Case join{"size by id",
              {},
              {Variant("Steel"), Variant(1.0), Variant(3000.0), Variant(1500.0), Variant(int64_t(1)),
               Variant(int64_t(11)), Variant("3000x1500"), Variant(int64_t(4))}};
    EXPECT_EQ(MatLibLoader::GetMatSizeProp(m_conn, 111, join.prop), 1);
    cases.push_back(join);
    std::vector<DataProperty> byThickness = MatLibLoader::GetMatSizeProp(m_conn, 11);
    ASSERT_EQ(byThickness.size(), 2u);
    cases.push_back({"size by thickness", byThickness[0],
                     {Variant(int64_t(111)), Variant(int64_t(1)), Variant(int64_t(0)), Variant(3000.0),
                      Variant(1500.0), Variant(int64_t(10)), Variant(int64_t(4)), Variant("sc"), Variant("3000x1500")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is asserted first, so the loop below cannot index past the end of a short row.
        ASSERT_EQ(c.prop.Count(), static_cast<int>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i) {
            // The kind is checked apart from the value, so that an integer 1 in place of the
            // double 1.0 is reported whatever the comparison of values makes of it.
            EXPECT_EQ(c.prop.GetItem(static_cast<int>(i)).GetValue().vt(), c.items[i].vt()) << i;
            EXPECT_TRUE(c.prop.GetItem(static_cast<int>(i)).GetValue() == c.items[i]) << i;
        }
    }

    // Unknown ids: the calls that fill a property return 0 and leave it without items, the list
    // calls return an empty vector, and the parent lookups return -1.
    DataProperty none;
    EXPECT_EQ(MatLibLoader::GetMatProp(m_conn, 99, none), 0);
    EXPECT_EQ(MatLibLoader::GetMatThickProp(m_conn, 99, none), 0);
    EXPECT_TRUE(MatLibLoader::GetMatThickProp(m_conn, 99).empty());
    EXPECT_TRUE(MatLibLoader::GetMatSizeProp(m_conn, 99).empty());
    EXPECT_EQ(none.Count(), 0);
    // Each lookup goes one level up: thickness 12 belongs to material 1, and size 112 to thickness
    // 11.
    EXPECT_EQ(MatLibLoader::GetMatID(m_conn, 12), 1);
    EXPECT_EQ(MatLibLoader::GetMatID(m_conn, 99), -1);
    EXPECT_EQ(MatLibLoader::GetMatThickID(m_conn, 112), 11);
    EXPECT_EQ(MatLibLoader::GetMatThickID(m_conn, 99), -1);
}

TEST_F(MatLibLoaderRules, ASizeWhoseThicknessIsGoneHasNoProperty)
{
    // Thickness 77 does not exist, so key checking is switched off before the orphan is inserted.
    m_conn->EnableFKConstraint(0);
    Exec("insert into matLib_matSizeInfo values (999, 77, 'orphan', 1, 0, 10.0, 10.0, 1, 1, '');");
    DataProperty prop;
    EXPECT_EQ(MatLibLoader::GetMatSizeProp(m_conn, 999, prop), 0);
    EXPECT_EQ(prop.Count(), 0);
    // The orphan does not stop the whole library from loading.
    EXPECT_EQ(MatLibLoader::LoadAllMat(m_conn, 0)->size(), 3u);
}

// Walks down from the root through material and thickness to size. Code that walks the tree has to
// test the sub-node pointer before using it, since a material or thickness without children has
// none.
TEST_F(MatLibLoaderRules, TheTreeKeepsEmptyPointersForNodesWithoutChildren)
{
    IMaterialLibNodePtr root = MatLibLoader::LoadMatLibTree(m_conn, 1);
    EXPECT_EQ(root->GetMatLibNodeType(), MATLIB_NODE_ROOT);
    EXPECT_EQ(root->GetNodeName(), "Material Library");
    EXPECT_EQ(root->GetDataID(), -1);
    ASSERT_EQ(root->GetSubNodeList()->size(), 2u);
    const IMaterialLibNodePtr steel = root->GetSubNodeList()->front();
    EXPECT_EQ(steel->GetMatLibNodeType(), MATLIB_NODE_MATERIAL);
    EXPECT_EQ(steel->GetDataID(), 1);
    EXPECT_EQ(steel->GetNodeName(), "Steel");
    ASSERT_EQ(steel->GetSubNodeList()->size(), 2u);
    const IMaterialLibNodePtr one = steel->GetSubNodeList()->front();
    EXPECT_EQ(one->GetMatLibNodeType(), MATLIB_NODE_THICKNESS);
    EXPECT_EQ(one->GetNodeName(), "1.00");
    ASSERT_EQ(one->GetSubNodeList()->size(), 2u);
    EXPECT_EQ(one->GetSubNodeList()->back()->GetMatLibNodeType(), MATLIB_NODE_SIZE);
    EXPECT_EQ(one->GetSubNodeList()->back()->GetDataID(), 112);
    EXPECT_EQ(one->GetSubNodeList()->back()->GetNodeName(), "plate");
    EXPECT_FALSE(steel->GetSubNodeList()->back()->GetSubNodeList()) << "a thickness without sizes";
    EXPECT_FALSE(root->GetSubNodeList()->back()->GetSubNodeList()) << "a material without thicknesses";
    EXPECT_EQ(MatLibLoader::LoadMatLibTree(m_conn, 0)->GetSubNodeList()->size(), 3u);

    IMaterialLibNodePtr node = MatLibLoader::LoadMatTreeNode(m_conn, 1);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetSubNodeList()->size(), 2u);
    // This call has no visibility flag; a hidden material gives an empty pointer, just as an
    // unknown id does.
    EXPECT_FALSE(MatLibLoader::LoadMatTreeNode(m_conn, 2)) << "hidden";
    EXPECT_FALSE(MatLibLoader::LoadMatTreeNode(m_conn, 99));
    EXPECT_TRUE(MatLibLoader::LoadMatTreeNode(m_conn, 3));

    // With no materials left, the root still has a sub-node list, only an empty one, so its
    // pointer can be followed where that of a childless material cannot.
    Exec("delete from matLib_matInfo;");
    EXPECT_TRUE(MatLibLoader::LoadMatLibTree(m_conn, 0)->GetSubNodeList()->empty());
    EXPECT_TRUE(MatLibLoader::LoadAllMat(m_conn, 0)->empty());
}

} // namespace
