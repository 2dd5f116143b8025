// Whole CAM data sets through the cutfeature_ tables of a real keyed part file: saved, edited
// and saved again, loaded back equal, and the loader's rules for rows that no longer fit the
// part's loops.
#include "support/CutLoopFactory.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "dbwrapper/DBTransaction.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Writer = PatternLoopCutFeatureWriter;
using Loader = PatternLoopCutFeatureLoader;

// Builds feature sets in memory, writes them to a part file, reads them back through the loader
// and compares objects, row counts and raw SQL results. The fixture creates the part file under a
// temporary installation and gathers four loops in m_part, from which Features() makes its list
// and against which the loader matches stored rows. Save() wraps the writer in a transaction;
// RowCounts() must then agree with InMemory() for the same list. Other tests change rows by SQL
// before loading, or save with cascades switched off.
class CutFeatureSetStorageTest : public ::testing::Test {
protected:
    // The product path has to point at the temporary root before the part file is created and
    // opened. The checks are EXPECT because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow; after a failure the body runs on.
    CutFeatureSetStorageTest()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(QvFileHelper::CreateEmptyPrtDB(kPartId));
        m_conn = DataBaseMgr::ConnectPartDB(kPartId);
        EXPECT_TRUE(m_conn);
        // The order fixes the indices the tests use: 0 is the boundary, 1 the rectangle, 2 the
        // circle, 3 the open polyline. Features() keeps this order, and ExpectEqual() requires it
        // of the loaded list too.
        for (IPatternLoopPtr const& loop : {IPatternLoopPtr(m_loops.LBoundary()), IPatternLoopPtr(m_loops.RectPolygon()),
                                            IPatternLoopPtr(m_loops.Circle()), IPatternLoopPtr(m_loops.OpenPolyline())})
            m_part->push_back(loop);
    }
    // Runs before the members are destroyed, so the connection is closed and the manager released
    // while the temporary installation still exists.
    ~CutFeatureSetStorageTest() override
    {
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // A feature set per loop, as the assignment leaves them: a tool with one condition, a
    // start cut with a line lead-in and an arc lead-out, one joint on closed loops and one
    // corner on the closed polygon loops.
    PatternLoopCutFeatureListPtr Features()
    {
        auto list = boost::make_shared<PatternLoopCutFeatureList>();
        for (IPatternLoopPtr const& loop : *m_part) {
            // A new feature already has its tool, start cut, joint set and corner set, so the
            // lines below fill these in place.
            auto feature = boost::make_shared<PatternLoopCutFeature>(loop);
            feature->GetLoopTool()->SetToolName("T1");
            feature->GetLoopTool()->SetToolWidth(0.2);
            feature->GetLoopTool()->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(3, "on"));
            bool const open = loop->IsOpenPath(0.0001);
            // Start point, joint and corner hang on pattern ids taken from the loop itself; the
            // loader drops those that name a pattern not on the loop.
            int64_t const first = CutLoopFactory::PatternIdOf(loop, 0);
            IPatternLoopStartCutPtPtr point;
            if (open)
                point = boost::make_shared<OpenLoopStartCutPt>(first, PatternPosition(0, 0.0));
            else
                point = boost::make_shared<GeometryStartCutPt>(first, PatternPosition(0, 0.5), 0.1, 1);
            PatternLoopStartCutPtr const cut = feature->GetLoopStartCutData();
            cut->SetLoopStartCutPt(point);
            cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 2.0, 90.0));
            cut->SetLeadOut(boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.0, 45.0));
            if (!open)
                feature->GetLoopMicroJoint()->GetMicroJointList()->push_back(
                    boost::make_shared<MicroJoint>(first, PatternPosition(0, 0.3), 0.5));
            if (!open && loop->GetLoopType() == 0) {
                ICornerPtr const corner = CornerManager::CreateCorner(CORNER_CROSS, 1.5);
                corner->SetFirstPatID(CutLoopFactory::PatternIdOf(loop, 0));
                corner->SetSecondPatID(CutLoopFactory::PatternIdOf(loop, 1));
                feature->GetLoopCorner()->GetCornerList()->push_back(corner);
            }
            list->push_back(feature);
        }
        return list;
    }
    // Commits only when the writer succeeded. On false the transaction goes out of scope
    // uncommitted and rolls back, so a failed save leaves the file as it was.
    bool Save(PatternLoopCutFeatureListPtr const& list)
    {
        DBTransaction transaction(m_conn);
        if (!Writer::SaveLoopFeature(m_conn, kCamData, list))
            return false;
        transaction.Commit();
        return true;
    }
    // The query must give at least one row, as count(*) does, since the first record is read at
    // once. The rest is read through so that the query has ended before the next statement.
    int64_t Scalar(std::string const& sql)
    {
        int const h = m_conn->ExecuteQuery(sql);
        int64_t const n = m_conn->GetNextRecord(h)->GetDBFieldList()->at(0)->AsInt64();
        while (m_conn->GetNextRecord(h)) {
        }
        return n;
    }
    // Counts whole tables with no filter on the CAM data set, so a comparison with InMemory()
    // holds as long as the file contains just the one list.
    std::map<std::string, int64_t> RowCounts()
    {
        std::map<std::string, int64_t> counts;
        for (const char* table : {"cutfeature_loopFeatureData", "cutfeature_loopToolData", "cutfeature_loopConditionInfo",
                                  "cutfeature_loopSECutData", "cutfeature_leadInOutData", "cutfeature_loopBMJData",
                                  "cutfeature_bmjData", "cutfeature_loopCornerData", "cutfeature_cornerData"})
            counts[table] = Scalar(std::string("select count(*) from ") + table + ";");
        return counts;
    }
    // Works out the rows a list should occupy. Joint and corner sets take a row even when empty,
    // while conditions, joints and corners follow the list sizes. Adding a size of 0 still creates
    // the map key, so the result has the same nine keys as RowCounts() once the list has a
    // feature.
    static std::map<std::string, int64_t> InMemory(PatternLoopCutFeatureList const& list)
    {
        std::map<std::string, int64_t> counts;
        for (PatternLoopCutFeaturePtr const& f : list) {
            ++counts["cutfeature_loopFeatureData"];
            ++counts["cutfeature_loopToolData"];
            counts["cutfeature_loopConditionInfo"] += f->GetLoopTool()->GetCondNodeList()->size();
            ++counts["cutfeature_loopSECutData"];
            // One lead-in and one lead-out per start cut. This assumes that each feature has a
            // start cut, so a list with a removed one cannot be counted here.
            counts["cutfeature_leadInOutData"] += 2;
            ++counts["cutfeature_loopBMJData"];
            counts["cutfeature_bmjData"] += f->GetLoopMicroJoint()->GetMicroJointList()->size();
            ++counts["cutfeature_loopCornerData"];
            counts["cutfeature_cornerData"] += f->GetLoopCorner()->GetCornerList()->size();
        }
        return counts;
    }
    // Takes the expected list first and the loaded one second. Objects are matched by id, so a row
    // that came back under another id shows up as a difference. A failing ASSERT leaves this
    // helper, not the calling test. Both leads of a start cut are dereferenced, so they must be
    // set in the lists compared.
    static void ExpectEqual(PatternLoopCutFeatureList const& a, PatternLoopCutFeatureList const& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            PatternLoopCutFeature const& x = *a[i];
            PatternLoopCutFeature const& y = *b[i];
            EXPECT_EQ(y.GetID(), x.GetID());
            // Compares pointers: a loaded feature has to refer to the loop object in the list
            // given to the loader, not to an equal copy.
            EXPECT_EQ(y.GetPatternLoop(), x.GetPatternLoop());
            EXPECT_EQ(y.GetLoopTool()->GetID(), x.GetLoopTool()->GetID());
            EXPECT_EQ(y.GetLoopTool()->GetToolName(), x.GetLoopTool()->GetToolName());
            EXPECT_EQ(y.GetLoopTool()->GetCondNodeList()->size(), x.GetLoopTool()->GetCondNodeList()->size());
            ASSERT_TRUE(y.GetLoopStartCutData());
            EXPECT_EQ(y.GetLoopStartCutData()->GetID(), x.GetLoopStartCutData()->GetID());
            EXPECT_EQ(y.GetLoopStartCutData()->GetLoopStartCutPt()->GetStartCutPtType(),
                      x.GetLoopStartCutData()->GetLoopStartCutPt()->GetStartCutPtType());
            EXPECT_EQ(y.GetLoopStartCutData()->GetLeadIn()->GetID(), x.GetLoopStartCutData()->GetLeadIn()->GetID());
            EXPECT_EQ(y.GetLoopStartCutData()->GetLeadOut()->GetID(), x.GetLoopStartCutData()->GetLeadOut()->GetID());
            ASSERT_TRUE(y.GetLoopMicroJoint());
            ASSERT_EQ(y.GetLoopMicroJoint()->GetMicroJointList()->size(), x.GetLoopMicroJoint()->GetMicroJointList()->size());
            for (size_t j = 0; j < x.GetLoopMicroJoint()->GetMicroJointList()->size(); ++j)
                EXPECT_EQ(y.GetLoopMicroJoint()->GetMicroJointList()->at(j)->GetID(),
                          x.GetLoopMicroJoint()->GetMicroJointList()->at(j)->GetID());
            ASSERT_TRUE(y.GetLoopCorner());
            ASSERT_EQ(y.GetLoopCorner()->GetCornerList()->size(), x.GetLoopCorner()->GetCornerList()->size());
            for (size_t j = 0; j < x.GetLoopCorner()->GetCornerList()->size(); ++j)
                EXPECT_EQ(y.GetLoopCorner()->GetCornerList()->at(j)->GetID(),
                          x.GetLoopCorner()->GetCornerList()->at(j)->GetID());
        }
    }

    static constexpr int64_t kPartId = 4714;
    static constexpr int64_t kCamData = 900;
    TempInstallation m_install;
    FakeTranslator m_translator;
    boost::shared_ptr<DBConnect> m_conn;
    CutLoopFactory m_loops;
    PatternLoopListPtr m_part = boost::make_shared<PatternLoopList>();
};

// The edits between the saves cover a replaced child, a shrunk list and a grown one, the cases
// where rows of an earlier save could stay behind or be missed.
TEST_F(CutFeatureSetStorageTest, ASetSavedTwiceAfterEditsHoldsOneRowSetPerFeatureAndLoadsBackEqual)
{
    PatternLoopCutFeatureListPtr const list = Features();
    ASSERT_TRUE(Save(list));
    EXPECT_FALSE(list->IsModified());
    PatternLoopCutFeatureListPtr const loaded = Loader::LoadLoopFeatures(m_conn, kCamData, m_part);
    ExpectEqual(*list, *loaded);
    EXPECT_FALSE(loaded->IsModified());
    // Every loaded start cut comes with a fresh cache.
    for (PatternLoopCutFeaturePtr const& f : *loaded) {
        PatternLoopStartCutPtr const cut = f->GetLoopStartCutData();
        Point2D const expected = CutLoopFactory::StartPointOf(f->GetPatternLoop(), *cut->GetLoopStartCutPt());
        EXPECT_TRUE(cut->GetCacheData()->GetStartCutPt().IsEqual(expected, 1e-9));
    }
    // Comes after the caches were read, so it also shows that reading them does not mark a feature
    // as modified.
    for (PatternLoopCutFeaturePtr const& f : *loaded)
        EXPECT_FALSE(f->IsModified());

    // Edit the loaded set: a new start-cut object, one joint fewer, one corner more.
    PatternLoopCutFeaturePtr const rect = loaded->at(1);
    // If the replaced start cut's rows stayed behind, the file would hold 5 cut rows and 10 leads
    // where InMemory() expects 4 and 8.
    auto cut = boost::make_shared<PatternLoopStartCut>(rect->GetPatternLoop());
    cut->SetLoopStartCutPt(boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(rect->GetPatternLoop(), 2),
                                                                  PatternPosition(0, 0.25), 0.0, 0));
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, 90.0));
    cut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 0.0, 0.0));
    rect->SetLoopStartCutData(cut);
    loaded->at(0)->GetLoopMicroJoint()->GetMicroJointList()->clear();
    ICornerPtr const corner = CornerManager::CreateCorner(CORNER_TAB, 2.0);
    corner->SetFirstPatID(CutLoopFactory::PatternIdOf(rect->GetPatternLoop(), 2));
    corner->SetSecondPatID(CutLoopFactory::PatternIdOf(rect->GetPatternLoop(), 3));
    rect->GetLoopCorner()->GetCornerList()->push_back(corner);
    EXPECT_TRUE(loaded->IsModified());

    // The first save writes the edits; the second has nothing new to write and must still leave
    // one row set per feature.
    ASSERT_TRUE(Save(loaded));
    ASSERT_TRUE(Save(loaded));
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_EQ(RowCounts(), InMemory(*loaded));
    {
        // SQLite returns one row per broken foreign key here, so getting no record is the expected
        // result.
        int const h = m_conn->ExecuteQuery("PRAGMA foreign_key_check;");
        bool const violations = m_conn->GetNextRecord(h) != nullptr;
        EXPECT_FALSE(violations);
        while (violations && m_conn->GetNextRecord(h)) {
        }
    }
    // The four counts from here on test the links by the ids themselves and do not depend on which
    // foreign keys the tables declare.
    EXPECT_EQ(Scalar("select count(*) from cutfeature_leadInOutData where loopPierceid not in (select id from "
                     "cutfeature_loopSECutData);"),
              0);
    EXPECT_EQ(Scalar("select count(*) from cutfeature_bmjData where loopBMJId not in (select id from "
                     "cutfeature_loopBMJData);"),
              0);
    EXPECT_EQ(Scalar("select count(*) from cutfeature_loopConditionInfo where loopToolId not in (select id from "
                     "cutfeature_loopToolData);"),
              0);
    EXPECT_EQ(Scalar("select count(*) from cutfeature_cornerData where loopCornerId not in (select id from "
                     "cutfeature_loopCornerData);"),
              0);
    ExpectEqual(*loaded, *Loader::LoadLoopFeatures(m_conn, kCamData, m_part));
}

// Shows what the loader keeps: a feature whose loop is missing is skipped, while an unusable start
// cut or a missing tool leaves a null child in a feature that is otherwise loaded.
TEST_F(CutFeatureSetStorageTest, RowsThatNoLongerFitThePartAreLeftForTheRepair)
{
    PatternLoopCutFeatureListPtr const list = Features();
    // An empty start cut is stored as -1 and no row.
    list->at(2)->SetLoopStartCutData({});
    ASSERT_TRUE(Save(list));
    EXPECT_EQ(Scalar("select loopPierceId from cutfeature_loopFeatureData where id = " +
                     std::to_string(list->at(2)->GetID()) + ";"),
              -1);
    EXPECT_EQ(Scalar("select count(*) from cutfeature_loopSECutData;"), 3);

    // The boundary's start point now names a pattern that is not on its loop, the rectangle's
    // tool row is gone, the polyline's start point is of an unknown kind, and the circle's
    // loop is not in the part any more.
    m_conn->ExecuteModify("update cutfeature_loopSECutData set startPtType = 7 where id = " +
                              std::to_string(list->at(3)->GetLoopStartCutData()->GetID()) + ";",
                          0);
    m_conn->ExecuteModify("update cutfeature_loopSECutData set patternId = 12345 where id = " +
                              std::to_string(list->at(0)->GetLoopStartCutData()->GetID()) + ";",
                          0);
    m_conn->ExecuteModify("delete from cutfeature_loopToolData where id = " +
                              std::to_string(list->at(1)->GetLoopTool()->GetID()) + ";",
                          0);
    auto part = boost::make_shared<PatternLoopList>();
    // Leaves out index 2, the circle, so the polyline moves from index 3 to index 2 in the loaded
    // list.
    for (size_t i : {0u, 1u, 3u})
        part->push_back(m_part->at(i));

    PatternLoopCutFeatureListPtr const loaded = Loader::LoadLoopFeatures(m_conn, kCamData, part);
    ASSERT_EQ(loaded->size(), 3u);
    // The start cut is dropped as a whole, while the joint and corner of the same feature stay
    // because their patterns are still on the loop.
    EXPECT_FALSE(loaded->at(0)->GetLoopStartCutData());
    EXPECT_EQ(loaded->at(0)->GetLoopMicroJoint()->GetMicroJointList()->size(), 1u);
    EXPECT_EQ(loaded->at(0)->GetLoopCorner()->GetCornerList()->size(), 1u);
    EXPECT_FALSE(loaded->at(1)->GetLoopTool());
    EXPECT_TRUE(loaded->at(1)->GetLoopStartCutData());
    EXPECT_EQ(loaded->at(2)->GetPatternLoop(), m_part->at(3));
    EXPECT_FALSE(loaded->at(2)->GetLoopStartCutData()) << "a point of unknown kind is not kept";
    // Dropped start cuts and missing tools do not mark the set as modified, unlike the joints and
    // corners removed further down.
    EXPECT_FALSE(loaded->IsModified());

    // Loaded onto a part whose boundary lost its patterns, the joint and the corner go and
    // their sets report it.
    auto changed = boost::make_shared<PatternLoopList>();
    // A new boundary loop with pattern ids of its own; taking over the old loop's id makes the
    // stored feature row match it.
    PolygonPatternLoopPtr const other = m_loops.LBoundary();
    other->SetID(m_part->at(0)->GetID());
    changed->push_back(other);
    PatternLoopCutFeatureListPtr const moved = Loader::LoadLoopFeatures(m_conn, kCamData, changed);
    ASSERT_EQ(moved->size(), 1u);
    EXPECT_TRUE(moved->at(0)->GetLoopMicroJoint()->GetMicroJointList()->empty());
    EXPECT_TRUE(moved->at(0)->GetLoopMicroJoint()->IsModified());
    EXPECT_TRUE(moved->at(0)->GetLoopCorner()->GetCornerList()->empty());
    EXPECT_TRUE(moved->at(0)->GetLoopCorner()->IsModified());
}

} // namespace

namespace {

// The writer names the children it replaces, so a connection that does not enforce the
// cascades is left with one row set too.
TEST_F(CutFeatureSetStorageTest, SavingAgainWithoutEnforcedCascadesLeavesOneRowSet)
{
    // SQLite ignores a change of foreign key enforcement inside an open transaction, so this comes
    // before the first Save().
    m_conn->EnableFKConstraint(0);
    PatternLoopCutFeatureListPtr const list = Features();
    ASSERT_TRUE(Save(list));
    ASSERT_TRUE(Save(list));
    EXPECT_EQ(RowCounts(), InMemory(*list));
    // Updating a single child directly has to replace its rows too: the boundary's one condition
    // and one joint must not become two, or the totals would rise from 4 to 5 and from 3 to 4.
    ASSERT_TRUE(Writer::UpdateLoopTool(m_conn, list->at(0)->GetLoopTool()));
    ASSERT_TRUE(Writer::UpdateLoopMJ(m_conn, list->at(0)->GetLoopMicroJoint()));
    EXPECT_EQ(RowCounts(), InMemory(*list));
}

} // namespace
