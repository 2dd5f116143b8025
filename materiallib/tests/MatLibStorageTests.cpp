// The writer and the loader together on a copy of the library template: round trips over the
// flags, the geometry encoding, the saves that keep their children, quoting, locale, the
// writer's rules, a failing statement and the loaders' statement counts.
#include "materiallib/tests/MatLibFixture.h"

#include "testsupport/FailingConnect.h"
#include "testsupport/GermanLocale.h"
#include "materiallib/MaterialLibNodeList.h"

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Adds nothing to MatLibTest but a suite name. GoogleTest builds a new fixture object for each
// test, so ids and objects kept in one test mean nothing in the next.
class MatLibStorage : public MatLibTest {};

// Compares two loops element by element in order, by kind and end points. Centre, radius and sweep
// of an arc are not looked at here; GeometryRowsReadBackInIndexOrder checks those.
void ExpectSameGeometry(const LineArc2DList& a, const LineArc2DList& b)
{
    // The loop below indexes both lists with the size of the first, so a difference in length has
    // to stop here. A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->GetType(), b[i]->GetType()) << i;
        EXPECT_NEAR(a[i]->GetStartPoint().X(), b[i]->GetStartPoint().X(), 1e-9) << i;
        EXPECT_NEAR(a[i]->GetStartPoint().Y(), b[i]->GetStartPoint().Y(), 1e-9) << i;
        EXPECT_NEAR(a[i]->GetEndPoint().X(), b[i]->GetEndPoint().X(), 1e-9) << i;
        EXPECT_NEAR(a[i]->GetEndPoint().Y(), b[i]->GetEndPoint().Y(), 1e-9) << i;
    }
}

// Walks the saved tree and the loaded tree side by side by position, so the loader has to return
// thicknesses and sizes in the order they were saved. Reals are compared exactly: a value must
// survive the database bit for bit. Parent ids are checked against the saved parent, which also
// proves that the save gave the children the right links. The available count of a size is not
// compared.
void ExpectSameMaterial(const Material& saved, const Material& loaded)
{
    EXPECT_EQ(loaded.GetID(), saved.GetID());
    EXPECT_EQ(loaded.GetName(), saved.GetName());
    EXPECT_EQ(loaded.GetComment(), saved.GetComment());
    EXPECT_EQ(loaded.GetGravity(), saved.GetGravity());
    EXPECT_EQ(loaded.GetCreateTime(), saved.GetCreateTime());
    EXPECT_EQ(loaded.GetModifyTime(), saved.GetModifyTime());
    // A freshly loaded object counts as unmodified on each level, although the loader had to fill
    // its fields.
    EXPECT_EQ(loaded.IsModified(), 0);
    ASSERT_EQ(loaded.GetMatThickList()->size(), saved.GetMatThickList()->size());
    for (size_t t = 0; t < saved.GetMatThickList()->size(); ++t) {
        const auto& st = (*saved.GetMatThickList())[t];
        const auto& lt = (*loaded.GetMatThickList())[t];
        EXPECT_EQ(lt->GetID(), st->GetID());
        EXPECT_EQ(lt->GetParentID(), saved.GetID());
        EXPECT_EQ(lt->GetName(), st->GetName());
        EXPECT_EQ(lt->GetThickness(), st->GetThickness());
        EXPECT_EQ(lt->IsModified(), 0);
        ASSERT_EQ(lt->GetMatSizeList()->size(), st->GetMatSizeList()->size());
        for (size_t s = 0; s < st->GetMatSizeList()->size(); ++s) {
            const auto& ss = (*st->GetMatSizeList())[s];
            const auto& ls = (*lt->GetMatSizeList())[s];
            EXPECT_EQ(ls->GetID(), ss->GetID());
            EXPECT_EQ(ls->GetParentID(), st->GetID());
            EXPECT_EQ(ls->GetType(), ss->GetType());
            EXPECT_EQ(ls->GetName(), ss->GetName());
            EXPECT_EQ(ls->GetWidth(), ss->GetWidth());
            EXPECT_EQ(ls->GetTotalNum(), ss->GetTotalNum());
            EXPECT_EQ(ls->IsModified(), 0);
            // The cast gives null for a rectangle, which then skips the geometry. The loaded size
            // must be a polygon wherever the saved one is.
            auto sp = boost::dynamic_pointer_cast<PolygonMaterial>(ss);
            auto lp = boost::dynamic_pointer_cast<PolygonMaterial>(ls);
            if (sp) {
                ASSERT_TRUE(lp);
                ExpectSameGeometry(*sp->GetOuterLoop(), *lp->GetOuterLoop());
                ASSERT_EQ(lp->GetUselessRegion().size(), sp->GetUselessRegion().size());
                for (size_t r = 0; r < sp->GetUselessRegion().size(); ++r)
                    ExpectSameGeometry(*sp->GetUselessRegion()[r], *lp->GetUselessRegion()[r]);
            }
        }
    }
}

// Saving a material of two thicknesses (a rectangle and a polygon each) under every flag
// combination of a first save, then of a second save over it.
TEST_F(MatLibStorage, RoundTripsOverTheFlags)
{
    struct Case {
        int withChildren;
        int transaction;
    };
    // The order matters little, since each pass empties the material table first. What matters is
    // that the expected rows do not depend on the transaction flag.
    for (const Case c : {Case{1, 1}, Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "children " << c.withChildren << " transaction " << c.transaction);
        // Deleting the materials takes their thicknesses, sizes and geometry along. The row counts
        // expected below rely on it, because the previous pass left a full tree behind.
        Exec("delete from matLib_matInfo;");
        MaterialPtr m = MaterialOf("Mild Steel", 2);
        // The wrapper passes the statements on to the real connection and counts them. The
        // expected count is the same with and without a transaction, so beginning and committing
        // do not show in it.
        auto counting = FailingConnect::Counting(m_conn);
        ASSERT_TRUE(MatLibWriter::SaveMat(counting, m, 1, c.withChildren, c.transaction));
        EXPECT_EQ(m->IsModified(), 0);
        if (c.withChildren) {
            // material, 2 thicknesses, 4 sizes, 2 x (4 outer + 2 region) rows; no delete
            EXPECT_EQ(counting->Statements(), 1 + 2 + 4 + 12);
            // One material, two thicknesses with a rectangle and a polygon each, so four sizes;
            // the two polygons give 2 x 4 outer rows and 2 x 2 region rows.
            EXPECT_EQ(AllRows(), (std::vector<int64_t>{1, 2, 4, 8, 4, 0}));
            // Looks at the very last size of the tree, to see that a save with children clears the
            // modified flag down to the lowest level.
            EXPECT_EQ((*m->GetMatThickList())[1]->GetMatSizeList()->back()->IsModified(), 0);
        } else {
            EXPECT_EQ(counting->Statements(), 1);
            EXPECT_EQ(AllRows(), (std::vector<int64_t>{1, 0, 0, 0, 0, 0}));
            // A save marked as new is a plain insert and must fail on an id that is already
            // stored, not overwrite it. The material is then deleted and saved with its children,
            // so that the second save below starts from a full tree in this branch too.
            ASSERT_FALSE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1)) << "the row exists already";
            Exec("delete from matLib_matInfo;");
            ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1));
        }
        const std::vector<int64_t> rows = AllRows();
        // The new name shows that the second save really wrote: ExpectSameMaterial would find the
        // old one if the save had merely succeeded without effect.
        m->SetName("renamed");
        // With withChildren at 0 this must leave the child rows alone, and at 1 it must replace
        // them. Either way the counts taken before have to come out the same.
        ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 0, c.withChildren, c.transaction));
        EXPECT_EQ(AllRows(), rows) << "a second save neither loses nor doubles a row";
        // The last argument 0 loads all materials, 1 would load just the visible ones.
        MaterialListPtr all = MatLibLoader::LoadAllMat(m_conn, 0);
        ASSERT_EQ(all->size(), 1u);
        ExpectSameMaterial(*m, *all->front());
        EXPECT_EQ(all->IsModified(), 0);
    }
}

// A material, a thickness and a size are each saved again without what hangs below them. Since
// deleting a row takes its dependent rows along, such a save may not delete the row and insert it
// anew; it has to change the row in place.
TEST_F(MatLibStorage, NonNewSavesWithoutChildrenKeepEveryChild)
{
    MaterialPtr m = MaterialOf("Mild Steel", 2);
    ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1));
    // The default refers to the polygon that is saved again below, so losing its row on the way
    // would show in the default as well.
    ASSERT_TRUE(MatLibWriter::SaveDflMatSize(m_conn, (*m->GetMatThickList())[0]->GetMatSizeList()->back()->GetID()));
    const std::vector<int64_t> rows = AllRows();

    m->SetGravity(2.7);
    ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 0, 0, 1));
    auto thickness = (*m->GetMatThickList())[0];
    thickness->SetThickness(1.5);
    ASSERT_TRUE(MatLibWriter::SaveMatThick(m_conn, thickness, 0, 0, 1));
    IMaterialSizePtr polygon = thickness->GetMatSizeList()->back();
    // ExpectSameMaterial does not compare this count, hence the separate check through LoadMatSize
    // further down. Zero is a valid count and must be stored as such.
    polygon->SetAvailableNum(0);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(m_conn, polygon, 0, 0));
    EXPECT_EQ(AllRows(), rows);

    ExpectSameMaterial(*m, *MatLibLoader::LoadAllMat(m_conn, 0)->front());
    EXPECT_EQ(MatLibLoader::GetDflMatSize(m_conn), polygon->GetID());
    EXPECT_EQ(MatLibLoader::LoadMatSize(m_conn, polygon->GetID())->GetAvailableNum(), 0);

    // A thickness saved with its sizes rewrites them.
    ASSERT_TRUE(MatLibWriter::SaveMatThick(m_conn, thickness, 0, 1, 1));
    EXPECT_EQ(AllRows(), rows);
    // A non-new save of a row that is not there yet inserts it.
    auto fresh = boost::make_shared<Material>();
    fresh->SetName("fresh");
    ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, fresh, 0, 0, 0));
    EXPECT_EQ(Rows("matLib_matInfo"), 2);
}

// Feeds the loader rows written by hand, out of order and with gaps, then checks the columns the
// writer fills.
TEST_F(MatLibStorage, GeometryRowsReadBackInIndexOrder)
{
    auto size = boost::make_shared<PolygonMaterial>();
    auto loop = boost::make_shared<LineArc2DList>();
    // Start 3.0 and sweep -1.5 radians: a clockwise arc must come back with its sign and start
    // angle as given, not turned into an equivalent counter-clockwise one.
    loop->push_back(boost::make_shared<Arc2D>(Point2D(10, 20), 5.0, 3.0, -1.5));
    loop->push_back(boost::make_shared<Line2D>(Point2D(1, 2), Point2D(3, 4)));
    size->SetOuterLoop(loop);
    // The thickness inserted next names a material that does not exist, which the foreign keys
    // would refuse.
    m_conn->EnableFKConstraint(0);
    Exec("insert into matLib_matThickInfo values (1, 1, 't', 1, '');");
    size->SetParentID(1);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(m_conn, size, 1, 1));
    const std::string id = SqlText::Id(size->GetID());
    // Type 0 is a line, which is described by its first four parameters. The loader must not be
    // misled by a value in the fifth.
    Exec("update matLib_outerLoop set param5 = 99 where geomType = 0;");
    // Each pair is region index and element index, and serves again as the start point. The pair
    // 0, 3 becomes region 0, element 3, a line from (0, 3) to (7, 8). The start point of a loaded
    // line therefore tells which row it came from.
    for (const char* r : {"5, 0", "0, 3", "2, 0", "0, 0", "0, 1"})
        Exec("insert into matLib_uselessRegion values (" + id + ", " + r + ", 0, " + r + ", 7, 8, 0);");

    auto loaded = boost::dynamic_pointer_cast<PolygonMaterial>(MatLibLoader::LoadMatSize(m_conn, size->GetID()));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetOuterLoop()->size(), 2u);
    auto arc = boost::dynamic_pointer_cast<Arc2D>(loaded->GetOuterLoop()->front());
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->GetCenterPoint().X(), 10, 1e-12);
    EXPECT_NEAR(arc->GetCenterPoint().Y(), 20, 1e-12);
    EXPECT_NEAR(arc->GetRadius(), 5, 1e-12);
    EXPECT_NEAR(arc->GetStartAngle(), 3.0, 1e-12);
    EXPECT_NEAR(arc->GetSweepAngle(), -1.5, 1e-12);
    auto line = boost::dynamic_pointer_cast<Line2D>(loaded->GetOuterLoop()->back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetEndPoint().X(), 3);
    EXPECT_EQ(line->GetEndPoint().Y(), 4);

    const LineArc2DListVector& regions = loaded->GetUselessRegion();
    // Gaps close up: the stored regions 0, 2 and 5 become positions 0, 1 and 2. Within region 0
    // the elements 3, 0, 1 were inserted in that order and have to come back as 0, 1, 3.
    ASSERT_EQ(regions.size(), 3u) << "region indexes 0, 2 and 5";
    ASSERT_EQ(regions[0]->size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ((*regions[0])[i]->GetStartPoint().Y(), std::vector<double>({0, 1, 3})[i]);
    EXPECT_EQ(regions[1]->front()->GetStartPoint().X(), 2);
    EXPECT_EQ(regions[2]->front()->GetStartPoint().X(), 5);
    EXPECT_EQ(loaded->IsModified(), 0);

    // Written back, the encoding is the stored one: type 1 centre, radius,
    // start and sweep; regions by region and element index.
    auto polygon = Polygon();
    polygon->SetParentID(1);
    ASSERT_TRUE(MatLibWriter::SaveMatSize(m_conn, polygon, 1, 1));
    const std::string pid = SqlText::Id(polygon->GetID());
    // The outer loop of the fixture's polygon is four lines, numbered from 0.
    EXPECT_EQ(Count("select count(*) from matLib_outerLoop where geomType = 0 and geomIndex between 0 and 3 and "
                    "matSizeID = " + pid + ";"),
              4);
    // Region 0 is a circle of radius 10 made of two arcs, and the radius sits in the third
    // parameter, after the two centre coordinates.
    EXPECT_EQ(Count("select count(*) from matLib_uselessRegion where regionIndex = 0 and geomType = 1 and "
                    "abs(param3 - 10) < 1e-9 and matSizeID = " + pid + ";"),
              2);
}

TEST_F(MatLibStorage, AnElementOfAnotherKindWritesNoRowButKeepsItsIndex)
{
    // Still a line to the compiler, but its type number is neither that of a line nor that of an
    // arc, so the writer has no encoding for it.
    struct Other : Line2D {
        LineArc2DType GetType() const override { return static_cast<LineArc2DType>(7); }
    };
    // The polygon is saved without a thickness to belong to.
    m_conn->EnableFKConstraint(0);
    auto size = Polygon();
    // Goes in at position 1 and pushes the old elements 1 to 3 up to 2 to 4. The save succeeds
    // with four rows at the indexes 0, 2, 3 and 4, so the numbering follows the list and not the
    // rows written.
    size->GetOuterLoop()->insert(size->GetOuterLoop()->begin() + 1, boost::make_shared<Other>());
    ASSERT_TRUE(MatLibWriter::SaveMatSize(m_conn, size, 1, 1));
    EXPECT_EQ(Rows("matLib_outerLoop"), 4);
    EXPECT_EQ(Count("select count(*) from matLib_outerLoop where geomIndex = 1;"), 0);
    EXPECT_EQ(Count("select max(geomIndex) from matLib_outerLoop;"), 4);
}

TEST_F(MatLibStorage, TheDefaultSizeKeepsOneRowAndSurvivesARewriteOfItsSize)
{
    // -1 stands for no default set.
    EXPECT_EQ(MatLibLoader::GetDflMatSize(m_conn), -1);
    MaterialPtr m = MaterialOf("m", 1);
    ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1));
    IMaterialSizePtr size = m->GetMatThickList()->front()->GetMatSizeList()->front();
    // Two saves in a row: the second has to replace the first, not add a row beside it.
    ASSERT_TRUE(MatLibWriter::SaveDflMatSize(m_conn, 11));
    ASSERT_TRUE(MatLibWriter::SaveDflMatSize(m_conn, size->GetID()));
    EXPECT_EQ(Rows("matLib_dflMatInfo"), 1);
    EXPECT_EQ(MatLibLoader::GetDflMatSize(m_conn), size->GetID());
    ASSERT_TRUE(MatLibWriter::SaveMatSize(m_conn, size, 0, 0));
    EXPECT_EQ(MatLibLoader::GetDflMatSize(m_conn), size->GetID());
}

TEST_F(MatLibStorage, TextsGoThroughEveryInsertAndUpdateUnchanged)
{
    // Quotes alone, doubled and followed by a statement end and a comment mark, then printf
    // directives and text outside ASCII. Two quotes must come back as two, and %s%d must not be
    // taken for a format.
    for (const std::string text : {"O'Brien", "''", "';--", "%s%d", "钢板"}) {
        SCOPED_TRACE(text);
        Exec("delete from matLib_matInfo;");
        MaterialPtr m = MaterialOf(text, 1);
        m->SetComment(text);
        auto thickness = m->GetMatThickList()->front();
        thickness->SetName(text);
        thickness->SetComment(text);
        for (const auto& s : *thickness->GetMatSizeList()) {
            s->SetName(text);
            s->SetComment(text);
        }
        ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1));
        ExpectSameMaterial(*m, *MatLibLoader::LoadAllMat(m_conn, 0)->front());
        EXPECT_EQ(Rows("matLib_matInfo"), 1);

        // The suffixes 1 to 4 differ from field to field, so a value written to the wrong column
        // shows up as well as one that was changed.
        ASSERT_TRUE(MatLibWriter::UpdateMat(m_conn, m->GetID(), text + "1", text + "2", 1.0, 5, 1));
        ASSERT_TRUE(MatLibWriter::UpdateMatThick(m_conn, thickness->GetID(), text + "3", 1.0, text + "4", 1));
        // Properties are read by position: for a material 1 is the name, 2 the gravity, 3 the
        // comment and 5 the modify time; for a thickness 2 is the name and 4 the comment.
        DataProperty mp, tp;
        ASSERT_EQ(MatLibLoader::GetMatProp(m_conn, m->GetID(), mp), 1);
        EXPECT_EQ(mp.GetItem(1).GetValue().ToText(), text + "1");
        EXPECT_EQ(mp.GetItem(3).GetValue().ToText(), text + "2");
        ASSERT_EQ(MatLibLoader::GetMatThickProp(m_conn, thickness->GetID(), tp), 1);
        EXPECT_EQ(tp.GetItem(2).GetValue().ToText(), text + "3");
        EXPECT_EQ(tp.GetItem(4).GetValue().ToText(), text + "4");
    }
}

// Derives from the locale fixture and not from MatLibTest, so the test has to open its own
// library.
class MatLibGermanLocale : public GermanLocale {};

TEST_F(MatLibGermanLocale, TheRoundTripIsTheSameUnderAGermanLocale)
{
    // Opened after the locale was switched in SetUp, so that opening the library also runs under
    // it.
    MatLibDb lib;
    MaterialPtr m = MaterialOf("Edelstahl", 2);
    // Needs a fraction to be of use: with a decimal comma, 7.93 would reach the SQL text as 7,93,
    // which reads as two values.
    m->SetGravity(7.93);
    (*m->GetMatThickList())[1]->SetThickness(1.25);
    ASSERT_TRUE(MatLibWriter::SaveMat(lib.m_conn, m, 1, 1, 1));
    ASSERT_TRUE(MatLibWriter::UpdateMat(lib.m_conn, m->GetID(), "Edelstahl", "", 7.5, 1, 1));
    // UpdateMat is given an id and changes the row alone. The object is brought to the same state
    // by hand before the two are compared.
    m->SetGravity(7.5);
    m->SetModifyTime(1);
    m->SetComment("");
    ExpectSameMaterial(*m, *MatLibLoader::LoadAllMat(lib.m_conn, 0)->front());
}

TEST_F(MatLibStorage, WriterRules)
{
    MaterialPtr a = MaterialOf("a", 1);
    MaterialPtr b = MaterialOf("b", 0);
    MaterialPtr c = MaterialOf("c", 0);
    for (const auto& m : {a, b, c})
        ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 0));

    // The count comes from the object, whatever the row holds.
    IMaterialSizePtr size = a->GetMatThickList()->front()->GetMatSizeList()->front();
    // The row says 50, the object 4. Returning one sheet must store 4 + 1 = 5, not 51, and leaves
    // the object at 4, so a caller who goes on using the object has to update it.
    Exec("update matLib_matSizeInfo set availableNum = 50;");
    size->SetAvailableNum(4);
    ASSERT_TRUE(MatLibWriter::ReturnMatSize(m_conn, size, 1, 1));
    EXPECT_EQ(MatLibLoader::LoadMatSize(m_conn, size->GetID())->GetAvailableNum(), 5);
    EXPECT_EQ(size->GetAvailableNum(), 4);

    ASSERT_TRUE(MatLibWriter::UpdateMat(m_conn, a->GetID(), "name", "comment", 2.5, 77, 0));
    DataProperty prop;
    ASSERT_EQ(MatLibLoader::GetMatProp(m_conn, a->GetID(), prop), 1);
    EXPECT_EQ(prop.GetItem(1).GetValue().ToText(), "name");
    EXPECT_EQ(prop.GetItem(2).GetValue().ToDouble(), 2.5);
    EXPECT_EQ(prop.GetItem(3).GetValue().ToText(), "comment");
    EXPECT_EQ(prop.GetItem(5).GetValue().ToInt64(), 77);
    ASSERT_TRUE(MatLibWriter::UpdateMatModData(m_conn, a->GetID(), 88, 1));
    EXPECT_EQ(Count("select modifyDate from matLib_matInfo where id = " + SqlText::Id(a->GetID()) + ";"), 88);

    auto ids = boost::make_shared<IntegerList>();
    ids->AddInt(a->GetID());
    ids->AddInt(c->GetID());
    // Sets the whole visible set at once: a and c are shown, b is hidden because it is not in the
    // list. An empty list accordingly hides all materials instead of changing nothing.
    ASSERT_TRUE(MatLibWriter::SetVisibleMat(m_conn, ids));
    MaterialListPtr visible = MatLibLoader::LoadAllMat(m_conn, 1);
    ASSERT_EQ(visible->size(), 2u);
    EXPECT_EQ((*visible)[0]->GetID(), a->GetID());
    EXPECT_EQ((*visible)[1]->GetID(), c->GetID());
    ASSERT_TRUE(MatLibWriter::SetVisibleMat(m_conn, boost::make_shared<IntegerList>()));
    EXPECT_TRUE(MatLibLoader::LoadAllMat(m_conn, 1)->empty());

    // Deletes take the dependent rows.
    const int64_t polygonId = a->GetMatThickList()->front()->GetMatSizeList()->back()->GetID();
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(m_conn, polygonId, 1));
    // The rectangle stays, while the polygon's outer and region rows are gone with it.
    EXPECT_EQ(AllRows(), (std::vector<int64_t>{3, 1, 1, 0, 0, 0}));
    // Takes the id of a thickness, in spite of its name, and removes that thickness with its
    // remaining size. The three materials stay.
    ASSERT_TRUE(MatLibWriter::DeleteMatName(m_conn, a->GetMatThickList()->front()->GetID(), 0));
    EXPECT_EQ(AllRows(), (std::vector<int64_t>{3, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(MatLibWriter::DeleteMat(m_conn, b->GetID(), 1));
    EXPECT_EQ(Rows("matLib_matInfo"), 2);

    // Not-finite reals are refused, and nothing is written.
    ASSERT_FALSE(MatLibWriter::UpdateMat(m_conn, a->GetID(), "x", "", std::nan(""), 1, 1));
    a->SetGravity(INFINITY);
    // Set by hand so that the check after the refused save means something: the flag may be
    // cleared only once the data is stored.
    a->SetModified(1);
    ASSERT_FALSE(MatLibWriter::SaveMat(m_conn, a, 0, 0, 1));
    EXPECT_EQ(a->IsModified(), 1);
    // The row still carries the name given by UpdateMat earlier, so neither the refused update to
    // x nor the refused save, which would have written a, has touched it.
    EXPECT_EQ(Count("select count(*) from matLib_matInfo where name = 'name';"), 1);
}

TEST_F(MatLibStorage, AFailedSaveRollsBackAndLeavesTheConnectionUsable)
{
    MaterialPtr first = MaterialOf("first", 1);
    ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, first, 1, 1, 1));
    const std::vector<int64_t> rows = AllRows();
    MaterialPtr m = MaterialOf("second", 2);
    // A complete save of two thicknesses takes 19 statements, so the fourth fails when part of the
    // tree is already written and there is something to roll back.
    auto failing = FailingConnect::AtStatement(m_conn, 4);
    EXPECT_FALSE(MatLibWriter::SaveMat(failing, m, 1, 1, 1));
    EXPECT_TRUE(failing->Failed());
    EXPECT_EQ(Warnings(MatLibWriter::LogTaskName).size(), 1u);
    // The object still counts as unsaved and can be saved again as new, which happens below on the
    // plain connection.
    EXPECT_EQ(m->IsModified(), 1);
    EXPECT_EQ(AllRows(), rows);
    m_conn->BeginTransaction();
    m_conn->CommitTransaction();
    EXPECT_TRUE(MatLibWriter::SaveMat(m_conn, m, 1, 1, 1));

    // The same with the material saved again over itself: the old rows come back.
    const std::vector<int64_t> after = AllRows();
    // With children, a save over existing rows has to replace them, so here the rollback must also
    // restore what was stored before and not just drop what was added.
    auto again = FailingConnect::AtStatement(m_conn, 5);
    EXPECT_FALSE(MatLibWriter::SaveMat(again, m, 0, 1, 1));
    EXPECT_EQ(AllRows(), after);
}

TEST_F(MatLibStorage, TheLoadersSendAFixedNumberOfQueries)
{
    // One material and 300 must cost the same number of queries; a query for each material or
    // thickness would show at once.
    for (int materials : {1, 300}) {
        SCOPED_TRACE(materials);
        Exec("delete from matLib_matInfo;");
        // One transaction around the whole series, with the saves told not to open their own by
        // the last argument 0.
        m_conn->BeginTransaction();
        for (int i = 0; i < materials; ++i)
            ASSERT_TRUE(MatLibWriter::SaveMat(m_conn, MaterialOf("m" + std::to_string(i), 1), 1, 1, 0));
        m_conn->CommitTransaction();
        auto counting = FailingConnect::Counting(m_conn);
        EXPECT_EQ(MatLibLoader::LoadAllMat(counting, 0)->size(), static_cast<size_t>(materials));
        EXPECT_EQ(counting->Queries(), 5);
        auto tree = FailingConnect::Counting(m_conn);
        EXPECT_EQ(MatLibLoader::LoadMatLibTree(tree, 0)->GetSubNodeList()->size(), static_cast<size_t>(materials));
        // The tree takes fewer queries than the full load, again whatever the number of materials.
        EXPECT_EQ(tree->Queries(), 3);
    }
}

} // namespace
