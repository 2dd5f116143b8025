// The pattern loader against real part files: a keyed SQLCipher file copied from the part
// template of a private installation, rows written with the writer's statements.
#include "support/ArrayDoubles.h"
#include "utility/MathEx.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/SQLiteConnect.h"
#include "geometryfeature/ArcArrayPattern.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/CircleArrayPattern.h"
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/DoubleDPattern.h"
#include "geometryfeature/EllipsePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/LineArrayPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/OBroundPattern.h"
#include "geometryfeature/PatternLoader.h"
#include "testsupport/TempInstallation.h"
#include "utility/NumberText.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <array>
#include <cinttypes>
#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Reals = std::array<double, 8>;

// Fixture that gives each test its own installation and an open connection to one empty part file.
// A test writes rows through PatternRow and RelationRow, calls Load, then checks the list and the
// loader's log entries. The product path and the DataBaseMgr instance are process-wide, so the
// destructor has to undo both before the next test starts.
class PatternLoaderTest : public ::testing::Test {
protected:
    // Order matters: the product path must point at the temporary installation before the part
    // file is created and connected by id. Members are initialised ahead of this body, so
    // m_install.Root() is ready. The checks are EXPECT rather than ASSERT because gtest's ASSERT
    // macros return from the function, which a constructor does not allow.
    PatternLoaderTest()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(QvFileHelper::CreateEmptyPrtDB(kPartId));
        m_conn = DataBaseMgr::ConnectPartDB(kPartId);
        EXPECT_TRUE(m_conn);
    }
    // Teardown runs in reverse: close the connection, drop the manager, then clear the product
    // path. All of it happens before m_install is destroyed, since members are destructed only
    // after this body. The null test covers a setup in which no connection came back.
    ~PatternLoaderTest() override
    {
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // The writer's statements, in the "C" locale.
    void PatternRow(int64_t id, int type, Reals const& v, int i1 = 0, int i2 = 0)
    {
        // The twelve values go in by position: id is column 0, the type code 1, the eight reals 2
        // to 9, then i1 in 10 and i2 in 11. The loader's warnings use the same zero-based numbers.
        // A locale with a decimal comma would split each real into two SQL values, hence the fixed
        // "C" formatting.
        m_conn->ExecuteModify(
            NumberText::Format("insert into geometry_patternData values (%" PRId64
                               ", %d, %.16f, %.16f, %.16f, %.16f, %.16f, %.16f, %.16f, %.16f, %d, %d);",
                               id, type, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], i1, i2),
            0);
    }
    // Type 100 runs from an array (the holder) to the pattern it repeats (the target); 101 is the
    // link back from that pattern to an array. Holder and target are pattern ids, not row
    // positions.
    void RelationRow(int64_t id, int64_t holder, int64_t target, int type)
    {
        m_conn->ExecuteModify(NumberText::Format("insert into geometry_patrelation values (%" PRId64 ", %" PRId64
                                                 ", %" PRId64 ", %d);",
                                                 id, holder, target, type),
                              0);
    }
    // The row the writer gives a pattern of the kinds built so far, from its accessors.
    void WriteAsTheWriter(IPatternPtr const& p)
    {
        Point2D const b = p->GetBasePoint();
        Vector2D const v = p->GetBaseVector();
        // Reals and counts that a kind does not use stay 0 in its row, so a circle fills only r[0]
        // to r[2].
        Reals r{b.X(), b.Y(), 0, 0, 0, 0, 0, 0};
        int i1 = 0, i2 = 0;
        // The first cast that succeeds decides the layout. A new kind that derives from one
        // already listed must be placed above it, or it would be written with its base's columns.
        if (auto line = boost::dynamic_pointer_cast<LinePattern>(p)) {
            r[2] = v.X();
            r[3] = v.Y();
        } else if (auto ob = boost::dynamic_pointer_cast<OBroundPattern>(p)) {
            r[2] = v.X();
            r[3] = v.Y();
            r[4] = ob->GetOrthoRatio();
        } else if (auto el = boost::dynamic_pointer_cast<EllipsePattern>(p)) {
            r[2] = v.X();
            r[3] = v.Y();
            r[4] = el->GetOrthoRatio();
            i1 = el->GetSegCount();
        } else if (auto arc = boost::dynamic_pointer_cast<ArcPattern>(p)) {
            r[2] = arc->GetRadius();
            r[3] = arc->GetStartAngle();
            r[4] = arc->GetMoveAngle();
        } else if (auto circle = boost::dynamic_pointer_cast<CirclePattern>(p)) {
            r[2] = circle->GetRadius();
        } else if (auto dd = boost::dynamic_pointer_cast<DoubleDPattern>(p)) {
            r[2] = dd->GetRadius();
            r[3] = dd->GetToChord();
            r[4] = dd->GetAngle();
        } else if (auto la = boost::dynamic_pointer_cast<LineArrayPattern>(p)) {
            r[2] = la->GetSpace();
            r[3] = la->GetAngle();
            i1 = la->GetRepeatNum();
        } else if (auto aa = boost::dynamic_pointer_cast<ArcArrayPattern>(p)) {
            r[2] = aa->GetRadius();
            r[3] = aa->GetStartAngle();
            r[4] = aa->GetRepeatAngle();
            i1 = aa->GetRepeatNum();
        } else if (auto ca = boost::dynamic_pointer_cast<CircleArrayPattern>(p)) {
            r[2] = ca->GetRadius();
            r[3] = ca->GetStartAngle();
            i1 = ca->GetRepeatNum();
        } else if (auto ga = boost::dynamic_pointer_cast<GridArrayPattern>(p)) {
            // Both spacings go into the reals and both counts into the integers, so the row order
            // differs from the constructor's, which takes row spacing, row count, column spacing,
            // column count.
            r[2] = ga->GetRowSpace();
            r[3] = ga->GetColumnSpace();
            i1 = ga->GetRowCount();
            i2 = ga->GetColumnCount();
        } else {
            // ADD_FAILURE does not stop the function: the test is marked failed, and a row holding
            // just the base point is still written.
            ADD_FAILURE() << "no row for kind " << p->GetPatternType();
        }
        // The pattern's row precedes its relations because the relation table's holder must name
        // an existing pattern row while foreign keys are enforced.
        PatternRow(p->GetID(), p->GetPatternType(), r, i1, i2);
        PatternRelationListPtr relations = p->GetPatRelationList();
        for (int i = 0; i < relations->GetCount(); ++i) {
            PatternRelationPtr rel = relations->GetPatRelationByIndex(i);
            RelationRow(rel->GetID(), rel->GetParentID(), rel->GetTargetPat()->GetID(), rel->GetRelationType());
        }
    }

    // Returns the same list it was given, so a test can pass one that already has patterns;
    // without an argument each call starts from a new empty list. A DBException from the loader
    // passes through to the test.
    PatternListPtr Load(PatternListPtr list = boost::make_shared<PatternList>())
    {
        PatternLoader::LoadPatternList(m_conn, list);
        return list;
    }

    // The loader's warnings in the event log, in order.
    static std::vector<std::string> Warnings()
    {
        std::vector<std::string> lines;
        LogMessageListPtr const all = LogMgr::ReadAllLogMsg();
        for (LogMessagePtr const& m : *all) {
            if (m->GetTaskName() == PatternLoader::LogTaskName)
                lines.push_back(m->GetMsgContent());
        }
        return lines;
    }

    // Arbitrary part id; creating the file and connecting to it must use the same one.
    static constexpr int64_t kPartId = 4711;
    TempInstallation m_install;
    FakeTranslator m_translator;
    boost::shared_ptr<DBConnect> m_conn;
};

TEST_F(PatternLoaderTest, ALineRowLoadsWithItsIdFlagsAndCache)
{
    // Base point (1, 2) and vector (3, 4), so the end point is (1 + 3, 2 + 4) = (4, 6). The id has
    // fifteen digits, too many for 32 bits, and would come back changed if it were narrowed on the
    // way.
    PatternRow(123456789012345, 200, {1, 2, 3, 4, 0, 0, 0, 0});
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 1u);
    auto line = boost::dynamic_pointer_cast<LinePattern>((*list)[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetID(), 123456789012345);
    ExpectPoint(line->GetStartPoint(), 1, 2, 0);
    ExpectPoint(line->GetEndPoint(), 4, 6, 0);
    // Building a pattern from a row must not leave it looking edited, so both the pattern and the
    // list come back unmodified.
    EXPECT_EQ(line->IsModified(), 0);
    EXPECT_EQ(list->IsModified(), 0);
    // The twelve columns hold no layer, so the name is empty after loading.
    EXPECT_EQ(line->GetLayerName(), "");
    // The cache is filled by the load itself; the test never calls UpdateCache. The box spans the
    // line's two ends, (1, 2) and (4, 6).
    Rect2D const box = line->GetCacheData()->GetRect();
    EXPECT_EQ(box.GetXMin(), 1);
    EXPECT_EQ(box.GetXMax(), 4);
    EXPECT_EQ(box.GetYMin(), 2);
    EXPECT_EQ(box.GetYMax(), 6);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PatternLoaderTest, ACircleReadsOnlyItsRadius)
{
    // Only the base point and the 5 in the third real belong to a circle. The other columns hold
    // values that would be odd or invalid for other kinds, such as 1e300 and a count of -9, and
    // must neither change the circle nor get the row rejected.
    PatternRow(5, 204, {1, 2, 5, 7, -3, 1e300, 42, -0.5}, 9, -9);
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 1u);
    auto circle = boost::dynamic_pointer_cast<CirclePattern>((*list)[0]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetRadius(), 5.0);
    // The base vector is derived from the radius: (5, 0), along the x axis.
    ExpectPoint(circle->GetBaseVector(), 5, 0, 0);
    ExpectPoint(circle->GetBasePoint(), 1, 2, 0);
}

TEST_F(PatternLoaderTest, ArraysRelinkToTheirControlPatternsBeforeTheyExpand)
{
    PatternRow(1, 204, {0, 0, 2, 0, 0, 0, 0, 0});
    // Centre (5, 5), radius 10, start angle 0, four instances of the radius 2 circle above.
    PatternRow(2, 302, {5, 5, 10, 0, 0, 0, 0, 0}, 4);
    RelationRow(900, 2, 1, 100);
    RelationRow(901, 1, 2, 101);
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 2u);
    auto array = boost::dynamic_pointer_cast<CircleArrayPattern>((*list)[1]);
    ASSERT_TRUE(array);
    // Compares pointers: the relation must lead to the very object in the list, not to an equal
    // copy.
    EXPECT_EQ(array->GetControlPat(), (*list)[0]);
    EXPECT_EQ((*list)[0]->IsControlPat(), array);
    EXPECT_NE(array->GetPatRelationList()->GetPatRelationByIndex(0)->GetID(), 900) << "relation ids are new";
    EXPECT_EQ(array->GetPatRelationList()->GetPatRelationByIndex(0)->GetParentID(), 2);
    // One circle per instance gives four elements. An array expanded before its control pattern
    // was linked would have nothing to repeat.
    EXPECT_EQ(array->GetCacheData()->GetLineArc2DList()->size(), 4u);
    Rect2D const box = array->GetCacheData()->GetRect();
    // The outermost instances sit 10 from the centre and reach 2 further: 5 - 10 - 2 = -7 and 5 +
    // 10 + 2 = 17, the same on both axes.
    EXPECT_NEAR(box.GetXMin(), -7, 1e-9);
    EXPECT_NEAR(box.GetXMax(), 17, 1e-9);
    EXPECT_NEAR(box.GetYMin(), -7, 1e-9);
    EXPECT_NEAR(box.GetYMax(), 17, 1e-9);
    EXPECT_TRUE(array->GetCachedFirstInst());
    EXPECT_EQ(array->IsModified(), 0);
    // The list leaves the control pattern out of the part's geometry.
    EXPECT_EQ(list->Calculate2DLineArcs()->size(), 4u);
}

TEST_F(PatternLoaderTest, TwoArraysOverOneControlPatternGoWithTheirList)
{
    // Two arrays over one circle; the circle's link back names the first, and a copy of the
    // list is taken too (the clone relinks its own pairs, the circle to the last array).
    PatternRow(1, 204, {0, 0, 2, 0, 0, 0, 0, 0});
    PatternRow(2, 302, {5, 5, 10, 0, 0, 0, 0, 0}, 4);
    PatternRow(3, 302, {50, 5, 10, 0, 0, 0, 0, 0}, 3);
    RelationRow(900, 2, 1, 100);
    RelationRow(901, 3, 1, 100);
    RelationRow(902, 1, 2, 101);
    // Declared outside the inner block so that it outlives both lists. Weak pointers do not keep
    // the patterns alive, so any that survives the block is held by another pattern, as in a cycle
    // of strong links between an array and its control pattern.
    std::vector<boost::weak_ptr<IPattern>> watched;
    {
        PatternListPtr list = Load();
        ASSERT_EQ(list->size(), 3u);
        auto clone = boost::dynamic_pointer_cast<PatternList>(list->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ((*list)[0]->IsControlPat(), (*list)[1]);
        // The loaded circle names the first array because row 902 says so, while cloning ties the
        // arrays in turn and the last one wins.
        EXPECT_EQ((*clone)[0]->IsControlPat(), (*clone)[2]);
        for (PatternListPtr const& l : {list, clone}) {
            for (IPatternPtr const& p : *l) {
                watched.emplace_back(p);
                if (auto array = boost::dynamic_pointer_cast<ArrayPatternBase>(p)) {
                    EXPECT_EQ(array->GetControlPat(), (*l)[0]);
                    watched.emplace_back(array->GetCachedFirstInst());
                }
            }
        }
    }
    // Each list contributes three patterns and the cached first instance of its two arrays: 5 per
    // list, 10 in all.
    ASSERT_EQ(watched.size(), 10u);
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_TRUE(watched[i].expired()) << "pattern " << i << " outlived its list";
}

TEST_F(PatternLoaderTest, LoadingAppendsAfterPatternsAlreadyInTheList)
{
    // This pattern exists only in memory. Its id 50 lets stored relations find it, so links are
    // resolved against the whole list and not just the rows read in this load.
    auto existing = boost::make_shared<LinePattern>(Point2D(0, 0), Vector2D(1, 1));
    existing->SetID(50);
    auto list = boost::make_shared<PatternList>();
    list->push_back(existing);
    PatternRow(60, 207, {0, 0, 3, 0, 0, 0, 0, 0}, 2);
    // The holder 50 has no row in this file.
    m_conn->EnableFKConstraint(0);
    RelationRow(1, 60, 50, 100);
    RelationRow(2, 50, 60, 101);
    Load(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], existing);
    auto array = boost::dynamic_pointer_cast<LineArrayPattern>((*list)[1]);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetControlPat(), existing);
    EXPECT_EQ(existing->IsControlPat(), array);
    // The list's own flag is cleared; the pattern that was there keeps its own.
    EXPECT_EQ(list->QvData::IsModified(), 0);
    EXPECT_EQ(existing->IsModified(), 1);
    EXPECT_EQ(array->IsModified(), 0);
}

TEST_F(PatternLoaderTest, RowsComeBackInInsertionOrder)
{
    // Ids are inserted from 9000027 down to 1000003, so a load sorted by id would return the
    // reverse of what is expected here.
    for (int64_t id = 9; id >= 1; --id)
        PatternRow(id * 1000003, 200, {double(id), 0, 1, 0, 0, 0, 0, 0});
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 9u);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ((*list)[i]->GetID(), int64_t(9 - i) * 1000003);
}

TEST_F(PatternLoaderTest, BrokenRowsAreSkippedWithAWarning)
{
    // Relation 11 names holder 77, which has no row; with foreign keys enforced the insert would
    // fail before the loader could see it.
    m_conn->EnableFKConstraint(0);
    PatternRow(1, 200, {0, 0, 1, 0, 0, 0, 0, 0});
    PatternRow(2, 207, {0, 0, 5, 0, 0, 0, 0, 0}, 3);
    PatternRow(3, 999, {0, 0, 1, 0, 0, 0, 0, 0});
    PatternRow(4, 207, {0, 0, 5, 0, 0, 0, 0, 0}, 0);
    PatternRow(5, 200, {0, 0, 1, 0, 0, 0, 0, 0});
    // NULL, text and infinity cannot be passed through PatternRow's doubles as wanted, so a valid
    // row is inserted first and then spoiled. SQLite reads 1e999 as infinity, and 'abc' stays text
    // even in a numeric column.
    m_conn->ExecuteModify("update geometry_patternData set v3 = NULL where id = 5;", 0);
    // Each count is acceptable alone, but 2000 x 2000 = 4000000 instances exceeds the limit of
    // 1000000.
    PatternRow(6, 303, {0, 0, 1, 1, 0, 0, 0, 0}, 2000, 2000);
    PatternRow(7, 301, {0, 0, 1, 0, 0.5, 0, 0, 0}, -1);
    PatternRow(8, 200, {0, 0, 1, 0, 0, 0, 0, 0});
    m_conn->ExecuteModify("update geometry_patternData set v1 = 'abc' where id = 8;", 0);
    PatternRow(9, 200, {0, 0, 1, 0, 0, 0, 0, 0});
    m_conn->ExecuteModify("update geometry_patternData set v4 = 1e999 where id = 9;", 0);
    // The count equals the limit and so passes the check that stops row 6; it is the 1e300 spacing
    // combined with that count that gets the row refused.
    PatternRow(15, 207, {0, 0, 1e300, 0, 0, 0, 0, 0}, 1000000);
    RelationRow(10, 2, 1, 100);   // kept
    RelationRow(11, 77, 1, 101);  // the holder is missing
    RelationRow(12, 1, 77, 101);  // the target is missing
    RelationRow(13, 2, 2, 100);   // an array repeating itself
    RelationRow(14, 1, 2, 102);   // an unknown kind
    PatternListPtr list = Load();

    // Only patterns 1 and 2 survive: a bad row is dropped alone and the rows after it are still
    // read.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->GetID(), 1);
    auto array = boost::dynamic_pointer_cast<LineArrayPattern>((*list)[1]);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetControlPat(), (*list)[0]);
    EXPECT_EQ(array->GetRelationByType(PAT_RELATION_ARRAY_TO_CONTROL)->GetCount(), 1);
    // Both rows held by pattern 1, relations 12 and 14, were refused, so it ends with no relation
    // at all.
    EXPECT_EQ((*list)[0]->GetPatRelationList()->GetCount(), 0);
    EXPECT_EQ(array->GetCacheData()->GetLineArc2DList()->size(), 3u);

    std::vector<std::string> const warnings = Warnings();
    // The row numbers are positions in the table starting at 1, not ids: pattern 15 is the tenth
    // row, and relation 11 is the second. Pattern warnings come first because relations are read
    // once the patterns are loaded.
    std::vector<std::string> const expected = {
        "geometry_patternData row 3 skipped: unknown type code 999.",
        "geometry_patternData row 4 skipped: column 10 holds a count below 1.",
        "geometry_patternData row 5 skipped: column 4 is NULL.",
        "geometry_patternData row 6 skipped: column 11 gives more than 1000000 instances.",
        "geometry_patternData row 7 skipped: column 10 holds a count below 1.",
        "geometry_patternData row 8 skipped: column 2 is not a number.",
        "geometry_patternData row 9 skipped: column 5 is not finite.",
        "geometry_patternData row 10 skipped: its values place instances past the finite numbers.",
        "geometry_patrelation row 2 skipped: the holder 77 is not a loaded pattern.",
        "geometry_patrelation row 3 skipped: the target 77 is not a loaded pattern.",
        "geometry_patrelation row 4 skipped: pattern 2 would repeat itself.",
        "geometry_patrelation row 5 skipped: unknown relation kind 102.",
    };
    EXPECT_EQ(warnings, expected);
}

// Arrays that control each other in a ring would expand without end: the relation that
// closes the ring is refused, whichever row comes first.
TEST_F(PatternLoaderTest, ARingOfArraysIsBrokenAtTheClosingRelation)
{
    // The rows build 1 repeats 2, 2 repeats 3, 3 repeats 1. The first two are accepted; the third
    // would close the ring, so pattern 3 is left without a control pattern.
    PatternRow(1, 207, {0, 0, 5, 0, 0, 0, 0, 0}, 2);
    PatternRow(2, 302, {0, 0, 5, 0, 0, 0, 0, 0}, 3);
    PatternRow(3, 303, {0, 0, 5, 5, 0, 0, 0, 0}, 2, 2);
    RelationRow(10, 1, 2, 100);
    RelationRow(11, 2, 3, 100);
    RelationRow(12, 3, 1, 100);
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 3u);
    auto a3 = boost::dynamic_pointer_cast<IArrayPattern>((*list)[2]);
    EXPECT_FALSE(a3->GetControlPat());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"geometry_patrelation row 3 skipped: pattern 3 would repeat itself."});
    // Pattern 3 has nothing to repeat, so 2 expands to nothing and so does 1. An empty expansion
    // is the expected result, and the three arrays still load.
    EXPECT_TRUE((*list)[0]->GetCacheData()->GetLineArc2DList()->empty());
}

// Without declared types a table keeps an integer as an integer: it is still read as the
// real its column asks for.
TEST_F(PatternLoaderTest, AnIntegerInARealColumnReadsAsThatReal)
{
    // The columns are named a to l, which shows that the loader reads by position and not by name.
    // With no declared type SQLite applies no conversion, so 5 is stored as an integer and 200.0
    // as a real.
    m_conn->ExecuteModify("drop table geometry_patrelation; drop table geometry_patternData;"
                          "create table geometry_patternData (a, b, c, d, e, f, g, h, i, j, k, l);"
                          "create table geometry_patrelation (a, b, c, d);",
                          1);
    m_conn->ExecuteModify("insert into geometry_patternData values (1, 207, 0, 0, 5, 0, 0, 0, 0, 0, 3, 0);", 0);
    // The opposite case: the type code is stored as the real 200.0 and must still be recognised as
    // 200, a line from (1, 2) to (1 + 5, 2) = (6, 2).
    m_conn->ExecuteModify("insert into geometry_patternData values (2, 200.0, 1, 2, 5, 0, 0, 0, 0, 0, 0, 0);", 0);
    m_conn->ExecuteModify("insert into geometry_patternData values (3, 204, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0);", 0);
    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), 3u);
    auto circle = boost::dynamic_pointer_cast<CirclePattern>((*list)[2]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->GetRadius(), 5.0);
    // No relation row exists for this array. It loads all the same, with its spacing and count
    // intact.
    auto array = boost::dynamic_pointer_cast<LineArrayPattern>((*list)[0]);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->GetSpace(), 5.0);
    EXPECT_EQ(array->GetRepeatNum(), 3);
    ExpectPoint((*list)[1]->GetEndPoint(), 6, 2, 0);
}

TEST_F(PatternLoaderTest, AShortTableGivesWarningsNotACrash)
{
    m_conn->ExecuteModify("drop table geometry_patrelation; drop table geometry_patternData;"
                          "create table geometry_patternData (a INTEGER, b INTEGER, c REAL);"
                          "create table geometry_patrelation (a, b);"
                          "insert into geometry_patternData values (1, 200, 0);"
                          "insert into geometry_patrelation values (1, 1);",
                          1);
    PatternListPtr list = Load();
    EXPECT_TRUE(list->empty());
    // The column count is tested before any value is used: the relation row is reported for its
    // width, not for naming pattern 1, which was never loaded.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"geometry_patternData row 1 skipped: holds 3 columns, not 12.",
                                                    "geometry_patrelation row 1 skipped: holds 2 columns, not 4."}));
}

TEST_F(PatternLoaderTest, AMissingTableRaisesTheDatabaseError)
{
    // A bad row costs a warning, but a table that cannot be queried is an error for the caller.
    // The pattern table is still there, so the exception comes from the relations.
    m_conn->ExecuteModify("drop table geometry_patrelation;", 0);
    auto list = boost::make_shared<PatternList>();
    EXPECT_THROW(PatternLoader::LoadPatternList(m_conn, list), DBException);
}

// Every kind built so far, written from its accessors as the writer does, loads back with
// the same expansion.
TEST_F(PatternLoaderTest, EveryKindRoundTrips)
{
    // Thirds, sevenths and ninths have no finite decimal form, so they test the loss in the
    // written text. With 16 decimals 1/3 becomes 0.3333333333333333, about 3e-17 off and far
    // inside the 1e-12 tolerance used below.
    auto control = boost::make_shared<LinePattern>(Point2D(0.1, 0.2), Vector2D(1.0 / 3, 2.0 / 7));
    auto obround = boost::make_shared<OBroundPattern>(Point2D(2.5, -1.0 / 3), Vector2D(4.0 / 3, 0.75), 0.4);
    std::vector<IPatternPtr> patterns = {
        control,
        obround,
        boost::make_shared<LinePattern>(Point2D(-1e5 / 3, 7.25), Vector2D(MathEx::PI, -2.5)),
        boost::make_shared<ArcPattern>(Point2D(1.0 / 7, 2), 3.25, 0.3, -2.2),
        boost::make_shared<CirclePattern>(Point2D(-4, 1.0 / 9), 2.0 / 3),
        boost::make_shared<EllipsePattern>(int64_t(31), Point2D(9, 8), Vector2D(5, 2.0 / 3), 0.6, 11),
        boost::make_shared<DoubleDPattern>(Point2D(0.5, 0.25), 4.0, 3.0, 0.9),
        boost::make_shared<LineArrayPattern>(Point2D(1.5, -2.25), 7.0 / 3, 2.5, 5),
        boost::make_shared<ArcArrayPattern>(Point2D(3, 4), 12.5, -0.7, -MathEx::PI / 7, 6),
        boost::make_shared<CircleArrayPattern>(Point2D(-3, 4), 9.75, 1.1, 7),
        boost::make_shared<GridArrayPattern>(Point2D(1, 2), 3.5, 4, 6.25, 3),
    };
    auto source = boost::make_shared<PatternList>();
    // The order of the vector matters: the checks at the end use positions 5, 6 and 9 and the last
    // entry, and the order of tying decides which array each control pattern names.
    for (IPatternPtr const& p : patterns) {
        // The line and circle arrays repeat the obround, the other two the line.
        if (auto array = boost::dynamic_pointer_cast<ArrayPatternBase>(p))
            Tie(p->GetPatternType() == PATTERN_LINEARRAY || p->GetPatternType() == PATTERN_CIRCLEARRAY
                    ? IPatternPtr(obround)
                    : IPatternPtr(control),
                array);
        source->push_back(p);
    }
    // Must follow the tying, since arrays expand from their control patterns. The caches filled
    // here are the reference that the loaded expansions are compared with.
    source->UpdateCache();
    for (IPatternPtr const& p : patterns)
        WriteAsTheWriter(p);

    PatternListPtr list = Load();
    ASSERT_EQ(list->size(), patterns.size());
    for (size_t i = 0; i < patterns.size(); ++i) {
        // Adds the type code to any failure message from this pass, so a mismatch can be traced to
        // its kind.
        SCOPED_TRACE(patterns[i]->GetPatternType());
        EXPECT_EQ((*list)[i]->GetPatternType(), patterns[i]->GetPatternType());
        EXPECT_EQ((*list)[i]->GetID(), patterns[i]->GetID());
        ExpectSameElements(*(*list)[i]->GetCacheData()->GetLineArc2DList(),
                           *patterns[i]->GetCacheData()->GetLineArc2DList(), 1e-12);
    }
    auto grid = boost::dynamic_pointer_cast<GridArrayPattern>(list->back());
    // The four grid values are all different, so a swap of rows with columns, or of spacing with
    // count, would show.
    EXPECT_EQ(grid->GetRowSpace(), 3.5);
    EXPECT_EQ(grid->GetRowCount(), 4);
    EXPECT_EQ(grid->GetColumnSpace(), 6.25);
    EXPECT_EQ(grid->GetColumnCount(), 3);
    // The double-D's column 5 is the distance to a flat.
    auto dd = boost::dynamic_pointer_cast<DoubleDPattern>((*list)[6]);
    ASSERT_TRUE(dd);
    EXPECT_NEAR(dd->GetToChord(), 3.0, 1e-12);
    EXPECT_EQ(boost::dynamic_pointer_cast<EllipsePattern>((*list)[5])->GetSegCount(), 11);
    // The control patterns' marks name the arrays tied last, as in the source.
    EXPECT_EQ((*list)[0]->IsControlPat(), list->back());
    EXPECT_EQ((*list)[1]->IsControlPat(), (*list)[9]);
}

} // namespace
