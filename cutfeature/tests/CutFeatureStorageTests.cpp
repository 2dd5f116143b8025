// Loop features through the cutfeature_ tables of real keyed part and sheet files (copies of
// the templates of a private installation): every stored kind written and read back, the
// stored forms of absent values, replacing rows by id, removing a CAM data set's rows, and a
// failing statement inside the caller's transaction.
#include "support/CutLoopFactory.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "cutfeature/CornerManager.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadInOutArc.h"
#include "cutfeature/LeadInOutHook.h"
#include "cutfeature/LeadInOutLine.h"
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/OpenLoopStartCutPt.h"
#include "cutfeature/PatternLoopCutFeatureLoader.h"
#include "cutfeature/PatternLoopCutFeatureWriter.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBTransaction.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

using Writer = PatternLoopCutFeatureWriter;
using Loader = PatternLoopCutFeatureLoader;

// Writes one kind of loop data at a time through the writer's Update calls, reads it back with the
// matching Load call and compares the values, using raw SQL to see stored columns or to plant rows
// that the loader must cope with. Query(), Count() and Orphans() look at the tables past the
// loader. The Update calls for tools, start cuts, joints and corners write no feature row, so
// tests that need one add it with AddFeatureRow(). Rows are found by the ids the objects hold
// after the write.
class CutFeatureStorageTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty part file in its
    // own temporary installation. The product path is set first because creating and opening the
    // file rely on it.
    CutFeatureStorageTest()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(QvFileHelper::CreateEmptyPrtDB(kPartId));
        m_conn = DataBaseMgr::ConnectPartDB(kPartId);
        EXPECT_TRUE(m_conn);
    }
    ~CutFeatureStorageTest() override
    {
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Reads to the end of the result, so no query is left half read when the next statement runs.
    // An empty result gives an empty vector, on which a caller's at(0) throws.
    std::vector<boost::shared_ptr<DBFieldList>> Query(std::string const& sql)
    {
        std::vector<boost::shared_ptr<DBFieldList>> rows;
        int const h = m_conn->ExecuteQuery(sql);
        while (auto record = m_conn->GetNextRecord(h))
            rows.push_back(record->GetDBFieldList());
        return rows;
    }
    // count(*) gives one row with one field even for an empty table, so both at(0) calls find
    // something.
    int64_t Count(std::string const& table) { return Query("select count(*) from " + table + ";").at(0)->at(0)->AsInt64(); }
    // Child rows whose parent row is gone, over the four cascading links.
    int64_t Orphans()
    {
        // Adds up conditions without a tool, leads without a start cut, joints without a joint set
        // and corners without a corner set. As no count can be negative, a sum of 0 means that
        // none of the four links is broken.
        return Query("select (select count(*) from cutfeature_loopConditionInfo where loopToolId not in (select id from "
                     "cutfeature_loopToolData)) + (select count(*) from cutfeature_leadInOutData where loopPierceid not "
                     "in (select id from cutfeature_loopSECutData)) + (select count(*) from cutfeature_bmjData where "
                     "loopBMJId not in (select id from cutfeature_loopBMJData)) + (select count(*) from "
                     "cutfeature_cornerData where loopCornerId not in (select id from cutfeature_loopCornerData));")
            .at(0)
            ->at(0)
            ->AsInt64();
    }
    // Values go in by position, so their order must follow the table's columns. The parameters
    // share one type, and a swapped pair would still compile. Tests pass -1 for a child the
    // feature does not have.
    void AddFeatureRow(int64_t id, int64_t camData, int64_t loop, int64_t pierce, int64_t bmj, int64_t corner,
                       int64_t tool)
    {
        m_conn->ExecuteModify("insert into cutfeature_loopFeatureData values (" + std::to_string(id) + ", " +
                                  std::to_string(camData) + ", " + std::to_string(loop) + ", " + std::to_string(pierce) +
                                  ", " + std::to_string(bmj) + ", " + std::to_string(corner) + ", " +
                                  std::to_string(tool) + ");",
                              0);
    }

    // Sample tool whose texts put the storage to the test: an apostrophe would end a quoted SQL
    // string if pasted in unescaped, the second condition has characters outside ASCII, and 1.250
    // would lose its final zero if it were turned into a number on the way.
    PatternLoopToolPtr Tool(IPatternLoopPtr const& loop)
    {
        auto tool = boost::make_shared<PatternLoopTool>(loop);
        tool->SetToolName("Laser O'Brien");
        tool->SetToolWidth(0.1);
        tool->SetToolColor(0x00FF8040);
        tool->SetIsToolDiabled(true);
        tool->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(11, "O'Brien"));
        tool->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(12, "零件"));
        tool->GetCondNodeList()->push_back(boost::make_shared<ConditionNode>(13, "1.250"));
        return tool;
    }

    static constexpr int64_t kPartId = 4713;
    TempInstallation m_install;
    FakeTranslator m_translator;
    boost::shared_ptr<DBConnect> m_conn;
    // A further RectPolygon() call gives a loop with other pattern ids; the checks for dropped
    // joints and corners rely on it.
    CutLoopFactory m_loops;
};

TEST_F(CutFeatureStorageTest, ADisabledToolWithQuotedAndWideConditionsRoundTrips)
{
    IPatternLoopPtr const loop = m_loops.RectPolygon();
    PatternLoopToolPtr const tool = Tool(loop);
    ASSERT_TRUE(Writer::UpdateLoopTool(m_conn, tool));
    EXPECT_FALSE(tool->IsModified());
    for (ConditionNodePtr const& node : *tool->GetCondNodeList())
        EXPECT_FALSE(node->IsModified());

    // The loader does not look the loop up: the caller passes it in, and the loaded tool must
    // refer to that same object.
    PatternLoopToolPtr const loaded = Loader::LoadLoopTool(m_conn, loop, tool->GetID());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetID(), tool->GetID());
    EXPECT_EQ(loaded->GetPatternLoop(), loop);
    EXPECT_EQ(loaded->GetToolName(), "Laser O'Brien");
    EXPECT_EQ(loaded->GetToolWidth(), 0.1);
    EXPECT_EQ(loaded->GetToolColor(), 0x00FF8040u);
    EXPECT_TRUE(loaded->GetIsToolDiabled());
    EXPECT_FALSE(loaded->IsModified());
    ASSERT_EQ(loaded->GetCondNodeList()->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Compared index by index, so the conditions must come back in the order in which the list
        // held them.
        EXPECT_EQ(loaded->GetCondNodeList()->at(i)->GetID(), tool->GetCondNodeList()->at(i)->GetID());
        EXPECT_EQ(loaded->GetCondNodeList()->at(i)->GetCondTypeID(), tool->GetCondNodeList()->at(i)->GetCondTypeID());
        EXPECT_EQ(loaded->GetCondNodeList()->at(i)->GetCondVal(), tool->GetCondNodeList()->at(i)->GetCondVal());
    }

    // Disabled reads true only for exactly 1.
    m_conn->ExecuteModify("update cutfeature_loopToolData set isDisabled = 2;", 0);
    EXPECT_FALSE(Loader::LoadLoopTool(m_conn, loop, tool->GetID())->GetIsToolDiabled());
    // An id without a row gives a null pointer, not an empty tool.
    EXPECT_FALSE(Loader::LoadLoopTool(m_conn, loop, tool->GetID() + 1));
}

TEST_F(CutFeatureStorageTest, ToolInfoOfALoopComesFromItsFeatureRow)
{
    IPatternLoopPtr const loop = m_loops.Circle();
    PatternLoopToolPtr const tool = Tool(loop);
    ASSERT_TRUE(Writer::UpdateLoopTool(m_conn, tool));
    // Two feature rows of CAM data set 77: the first leads to the stored tool; the second, for a
    // loop id one higher, names a tool id that has no row.
    AddFeatureRow(1, 77, loop->GetID(), -1, -1, -1, tool->GetID());
    AddFeatureRow(2, 77, loop->GetID() + 1, -1, -1, -1, tool->GetID() + 1);

    EXPECT_EQ(Loader::LoadToolInfo_of_loop(m_conn, 77, loop->GetID()), std::make_tuple(std::string("Laser O'Brien"), 0.1));
    // No feature row exists for data set 78. The result is an empty name and width 0.0, the same
    // as for a missing tool row, so a caller cannot tell the two apart.
    EXPECT_EQ(Loader::LoadToolInfo_of_loop(m_conn, 78, loop->GetID()), std::make_tuple(std::string(), 0.0));
    // A feature row whose tool row is missing.
    EXPECT_EQ(Loader::LoadToolInfo_of_loop(m_conn, 77, loop->GetID() + 1), std::make_tuple(std::string(), 0.0));
}

// Every lead kind on a start cut of each point kind, and the stored columns 5-10.
TEST_F(CutFeatureStorageTest, StartCutsOfEveryPointKindRoundTripWithEveryLeadKind)
{
    // Reals are bound, so a decimal comma in the user's locale changes nothing.
    const char* const german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    IPatternLoopPtr const open = m_loops.OpenPolyline();
    int64_t const p0 = CutLoopFactory::PatternIdOf(rect, 0), p1 = CutLoopFactory::PatternIdOf(rect, 1);

    // Has a variable of its own because the end of the test changes this lead's row by id.
    // IsAtCorner with an argument sets the flag; without one it reads it.
    auto lineAtCorner = boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 2.5, 45.0);
    lineAtCorner->IsAtCorner(1);
    auto arcAtCorner = boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 1.5, 90.0);
    arcAtCorner->IsAtCorner(1);
    // One start cut to write. For a line lead-in, storedIn holds its two parameters and then 1.0
    // if it is at a corner or 999999.0 if it is not.
    struct Case {
        IPatternLoopPtr loop;
        IPatternLoopStartCutPtPtr point;
        ILeadInOutPtr in, out;
        std::vector<double> storedIn; // columns 5-7 of the lead-in
    };
    // The second case names the same corner from both sides, the first pattern at 1.0 and the next
    // at 0.0, and has a negative overcut. The last case is the one on the open loop, and the query
    // for start point type 1 further down expects to find just that row.
    std::vector<Case> const cases = {
        {rect, boost::make_shared<GeometryStartCutPt>(p0, PatternPosition(0, 0.375), 0.2, 1),
         boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 3.0, 30.0), boost::make_shared<LeadInOutArc>(LEAD_TYPE_OUT, 2.0, 60.0),
         {3.0, 30.0, 999999.0}},
        {rect, boost::make_shared<CornerStartCutPt>(p0, PatternPosition(0, 1.0), p1, PatternPosition(0, 0.0), -0.3, 0),
         lineAtCorner, arcAtCorner, {2.5, 45.0, 1.0}},
        {rect, boost::make_shared<GeometryStartCutPt>(p1, PatternPosition(0, 0.5), 0.0, 0),
         boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 4.0, 20.0, 1.0),
         boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_OUT, 1.0, 75.0), {4.0, 20.0, 1.0}},
        {open, boost::make_shared<OpenLoopStartCutPt>(CutLoopFactory::PatternIdOf(open, 0), PatternPosition(0, 0.0)),
         boost::make_shared<LeadInOutHook>(LEAD_TYPE_IN, 2.0, 0.5), boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT),
         {2.0, 0.5, 999999.0}},
    };
    for (Case const& c : cases) {
        auto cut = boost::make_shared<PatternLoopStartCut>(c.loop);
        cut->SetLoopStartCutPt(c.point);
        cut->SetLeadIn(c.in);
        cut->SetLeadOut(c.out);
        cut->SetLoopCutSide(c.loop == open ? LOOP_CUT_SIDE_ON : LOOP_CUT_SIDE_RIGHT);
        ASSERT_TRUE(Writer::UpdateLoopStaEndCut(m_conn, cut));
        EXPECT_FALSE(cut->IsModified());
        EXPECT_FALSE(c.in->IsModified());
        EXPECT_FALSE(c.out->IsModified());

        // Reads the row past the loader. If writer and loader both mixed up two columns in the
        // same way, the round trip further down would still agree, but the fixed numbers here
        // would not.
        auto const lead = Query("select value1, value2, value3, value4, value5, value6 from cutfeature_leadInOutData "
                                "where id = " + std::to_string(c.in->GetID()) + ";");
        ASSERT_EQ(lead.size(), 1u);
        std::vector<double> const stored{lead[0]->at(0)->AsDouble(), lead[0]->at(1)->AsDouble(), lead[0]->at(2)->AsDouble()};
        EXPECT_EQ(stored, c.storedIn);
        for (size_t col = 3; col < 6; ++col)
            EXPECT_EQ(lead[0]->at(col)->AsDouble(), 999999.0);

        PatternLoopStartCutPtr const back = Loader::LoadLoopStaEndCut(m_conn, c.loop, cut->GetID());
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->IsModified());
        EXPECT_EQ(back->GetLoopCutSide(), cut->GetLoopCutSide());
        IPatternLoopStartCutPtPtr const pt = back->GetLoopStartCutPt();
        ASSERT_TRUE(pt);
        EXPECT_EQ(pt->GetStartCutPtType(), c.point->GetStartCutPtType());
        EXPECT_EQ(pt->GetStartPatternID(), c.point->GetStartPatternID());
        EXPECT_EQ(pt->GetPatternPosition().GetIndex(), c.point->GetPatternPosition().GetIndex());
        EXPECT_EQ(pt->GetPatternPosition().GetPercent(), c.point->GetPatternPosition().GetPercent());
        // Overcut and direction are read through the concrete class. A null g means another kind
        // of point and skips the block, while a null h means that the loaded point has the wrong
        // class and fails the test.
        if (auto const* g = dynamic_cast<GeometryStartCutPt const*>(c.point.get())) {
            auto const* h = dynamic_cast<GeometryStartCutPt const*>(pt.get());
            ASSERT_TRUE(h);
            EXPECT_EQ(h->GetOverCut(), g->GetOverCut());
            EXPECT_EQ(h->GetIsFollowPatternLoopDirection(), g->GetIsFollowPatternLoopDirection());
        }
        if (auto const* g = dynamic_cast<CornerStartCutPt const*>(c.point.get())) {
            auto const* h = dynamic_cast<CornerStartCutPt const*>(pt.get());
            ASSERT_TRUE(h);
            EXPECT_EQ(h->GetOverCut(), g->GetOverCut());
            EXPECT_EQ(h->GetSecondPatID(), g->GetSecondPatID());
            EXPECT_EQ(h->GetSecondPatPos().GetPercent(), g->GetSecondPatPos().GetPercent());
        }
        for (auto [saved, loaded] : {std::pair(c.in, back->GetLeadIn()), std::pair(c.out, back->GetLeadOut())}) {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->GetID(), saved->GetID());
            EXPECT_EQ(loaded->GetLeadType(), saved->GetLeadType());
            EXPECT_EQ(loaded->GetLeadInOutType(), saved->GetLeadInOutType());
            EXPECT_FALSE(loaded->IsModified());
            double a[3], b[3];
            // LeadValues turns a lead into the three numbers that are stored, so parameters and
            // the corner flag are compared without a cast for each kind. The comparison is exact,
            // with no tolerance.
            Writer::LeadValues(*saved, a);
            Writer::LeadValues(*loaded, b);
            EXPECT_EQ(std::vector<double>(a, a + 3), std::vector<double>(b, b + 3));
        }
    }
    // Columns for which an open loop's point has no value are filled all the same: -1 for the
    // second pattern's id and index, 0 for direction, percent and overcut.
    auto const openRow = Query("select followDir, secondPatternId, secondElemIndex, secondElemPercent, overCut from "
                               "cutfeature_loopSECutData where startPtType = 1;");
    ASSERT_EQ(openRow.size(), 1u);
    EXPECT_EQ(openRow[0]->at(0)->AsInt64(), 0);
    EXPECT_EQ(openRow[0]->at(1)->AsInt64(), -1);
    EXPECT_EQ(openRow[0]->at(2)->AsInt64(), -1);
    EXPECT_EQ(openRow[0]->at(3)->AsDouble(), 0.0);
    EXPECT_EQ(openRow[0]->at(4)->AsDouble(), 0.0);
    // The 1e-9 test decides "at a corner"; a line lead near but not at 1.0 is not.
    m_conn->ExecuteModify("update cutfeature_leadInOutData set value3 = 1.0000000001 where id = " +
                              std::to_string(lineAtCorner->GetID()) + ";",
                          0);
    auto const near = boost::dynamic_pointer_cast<LeadInOutLine>(Loader::LoadLeadInfo(m_conn, lineAtCorner->GetID()));
    ASSERT_TRUE(near);
    EXPECT_TRUE(near->IsAtCorner());
    // The earlier value was off by 1e-10, less than the 1e-9 limit, and counted as at the corner.
    // Here the difference is 1e-5 and does not.
    m_conn->ExecuteModify("update cutfeature_leadInOutData set value3 = 1.00001 where id = " +
                              std::to_string(lineAtCorner->GetID()) + ";",
                          0);
    EXPECT_FALSE(boost::dynamic_pointer_cast<LeadInOutLine>(Loader::LoadLeadInfo(m_conn, lineAtCorner->GetID()))->IsAtCorner());
    // setlocale returns null when the locale is not installed. Nothing was changed then, so there
    // is nothing to put back.
    if (german)
        std::setlocale(LC_NUMERIC, "C");
}

// Plants kinds the loader does not know and checks that the object around them still loads, with a
// null or missing part and one log entry for each part skipped.
TEST_F(CutFeatureStorageTest, UnknownKindsAreSkippedWithAWarning)
{
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    auto cut = CutLoopFactory::WithStart(
        rect, boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(rect, 0), PatternPosition(0, 0.5), 0));
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1.0, 0.0));
    ASSERT_TRUE(Writer::UpdateLoopStaEndCut(m_conn, cut));
    // The set stays empty, but its row gives the corner inserted by SQL further down a parent to
    // refer to.
    auto corners = boost::make_shared<PatternLoopCorner>(rect);
    corners->SetCornerList(boost::make_shared<CornerList>());
    ASSERT_TRUE(Writer::UpdateLoopCorner(m_conn, corners));
    // Has no where clause, so both leads of the cut change, including the lead-out that this test
    // did not set itself.
    m_conn->ExecuteModify("update cutfeature_leadInOutData set leadKind = 9;", 0);
    m_conn->ExecuteModify("update cutfeature_loopSECutData set startPtType = 7;", 0);
    m_conn->ExecuteModify("insert into cutfeature_cornerData values (5, " + std::to_string(corners->GetID()) +
                              ", 8, 1.0, 1, 2);",
                          0);

    PatternLoopStartCutPtr const back = Loader::LoadLoopStaEndCut(m_conn, rect, cut->GetID());
    // Loading a single start cut returns it with a null point. LoadLoopFeatures goes further and
    // leaves such a start cut out of the feature.
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->GetLoopStartCutPt());
    EXPECT_FALSE(back->GetLeadIn());
    EXPECT_TRUE(Loader::LoadLoopCorner(m_conn, rect, corners->GetID())->GetCornerList()->empty());
    int warnings = 0;
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    // Adds 1 for each message under the writer's task name, which the loader's warnings carry too.
    // Three come from the start cut and one from the corner set.
    for (LogMessagePtr const& m : *log)
        warnings += m->GetTaskName() == Writer::LogTaskName;
    EXPECT_EQ(warnings, 4); // both leads, the point, the corner
}

TEST_F(CutFeatureStorageTest, MicroJointsRoundTripAndJointsOffTheLoopAreDropped)
{
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    auto set = boost::make_shared<PatternLoopMicroJoint>(rect);
    set->SetMicroJointList(boost::make_shared<MicroJointList>());
    for (int node = 0; node < 3; ++node) {
        auto joint = boost::make_shared<MicroJoint>(CutLoopFactory::PatternIdOf(rect, node), PatternPosition(0, 0.25 * (node + 1)),
                                                    0.4 + node);
        // On for the middle joint only (0, 1, 0). Length and angle are set on all three and must
        // be stored even while the lead-in is off.
        joint->EnableLeadIn(node % 2);
        joint->SetLeadInLen(1.5);
        joint->SetLeadInAng(30.0);
        joint->EnableLeadOut(1);
        joint->SetLeadOutLen(2.5);
        joint->SetLeadOutAng(60.0);
        set->GetMicroJointList()->push_back(joint);
    }
    ASSERT_TRUE(Writer::UpdateLoopMJ(m_conn, set));
    EXPECT_FALSE(set->IsModified());

    PatternLoopMicroJointPtr const back = Loader::LoadLoopMJ(m_conn, rect, set->GetID());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsModified());
    ASSERT_EQ(back->GetMicroJointList()->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        MicroJoint const& a = *set->GetMicroJointList()->at(i);
        MicroJoint const& b = *back->GetMicroJointList()->at(i);
        EXPECT_EQ(b.GetID(), a.GetID());
        EXPECT_EQ(b.GetParentID(), set->GetID());
        EXPECT_EQ(b.GetPatternID(), a.GetPatternID());
        EXPECT_EQ(b.GetPatternPosition().GetPercent(), a.GetPatternPosition().GetPercent());
        EXPECT_EQ(b.GetWidth(), a.GetWidth());
        EXPECT_EQ(b.EnableLeadIn(), a.EnableLeadIn());
        EXPECT_EQ(b.GetLeadInLen(), a.GetLeadInLen());
        EXPECT_EQ(b.GetLeadInAng(), a.GetLeadInAng());
        EXPECT_EQ(b.EnableLeadOut(), a.EnableLeadOut());
        EXPECT_EQ(b.GetLeadOutLen(), a.GetLeadOutLen());
        EXPECT_EQ(b.GetLeadOutAng(), a.GetLeadOutAng());
    }
    // Loaded onto a loop without those patterns, every joint goes and the set reports it.
    PatternLoopMicroJointPtr const elsewhere = Loader::LoadLoopMJ(m_conn, m_loops.RectPolygon(), set->GetID());
    // The set's row exists, so a set comes back even though it ends up empty. An unknown set id,
    // tested last, gives null instead.
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(elsewhere->GetMicroJointList()->empty());
    EXPECT_TRUE(elsewhere->IsModified());
    EXPECT_FALSE(Loader::LoadLoopMJ(m_conn, rect, set->GetID() + 1));
}

TEST_F(CutFeatureStorageTest, CornersOfEveryKindRoundTripAndCornersOffTheLoopAreDropped)
{
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    auto set = boost::make_shared<PatternLoopCorner>(rect);
    set->SetCornerList(boost::make_shared<CornerList>());
    tagCornerType const kinds[] = {CORNER_CROSS, CORNER_RADIUS, CORNER_TAB, CORNER_LOOP};
    // Corner i joins pattern i with the next one. The modulo closes the ring, so the last corner
    // joins patterns 3 and 0. The values run 0.5, 1.5, 2.5, 3.5.
    for (int i = 0; i < 4; ++i) {
        ICornerPtr const corner = CornerManager::CreateCorner(kinds[i], 0.5 + i);
        corner->SetFirstPatID(CutLoopFactory::PatternIdOf(rect, i));
        corner->SetSecondPatID(CutLoopFactory::PatternIdOf(rect, (i + 1) % 4));
        set->GetCornerList()->push_back(corner);
    }
    ASSERT_TRUE(Writer::UpdateLoopCorner(m_conn, set));
    EXPECT_FALSE(set->IsModified()); // the corners' own flags are cleared too

    PatternLoopCornerPtr const back = Loader::LoadLoopCorner(m_conn, rect, set->GetID());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsModified());
    ASSERT_EQ(back->GetCornerList()->size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ICornerPtr const a = set->GetCornerList()->at(i), b = back->GetCornerList()->at(i);
        EXPECT_EQ(b->GetID(), a->GetID());
        EXPECT_EQ(b->GetParentID(), set->GetID());
        EXPECT_EQ(b->GetCornerType(), a->GetCornerType());
        EXPECT_EQ(CornerManager::GetCornerVal(b), CornerManager::GetCornerVal(a));
        EXPECT_EQ(b->GetFirstPatID(), a->GetFirstPatID());
        EXPECT_EQ(b->GetSecondPatID(), a->GetSecondPatID());
    }
    PatternLoopCornerPtr const elsewhere = Loader::LoadLoopCorner(m_conn, m_loops.RectPolygon(), set->GetID());
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(elsewhere->GetCornerList()->empty());
    EXPECT_TRUE(elsewhere->IsModified());
}

// Writing the same objects again, changed, replaces their rows; DeleteLoopFeature removes a
// CAM data set's rows and no other's.
TEST_F(CutFeatureStorageTest, RewritingReplacesRowsAndDeletingACamDataSetLeavesNoOrphans)
{
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    IPatternLoopPtr const circle = m_loops.Circle();
    // Writes one child of each kind twice, with edits in between, then adds the feature row that
    // ties their ids to a CAM data set. DeleteLoopFeature is given just the data set's id, and
    // this row is the link from it to the children.
    auto write = [&](IPatternLoopPtr const& loop, int64_t camData, int64_t featureID) {
        PatternLoopToolPtr const tool = Tool(loop);
        auto cut = CutLoopFactory::WithStart(
            loop, boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.5), 1));
        cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1.0, 0.0));
        cut->SetLeadOut(boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        auto joints = boost::make_shared<PatternLoopMicroJoint>(loop);
        joints->SetMicroJointList(boost::make_shared<MicroJointList>());
        joints->GetMicroJointList()->push_back(
            boost::make_shared<MicroJoint>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.2), 0.5));
        auto corners = boost::make_shared<PatternLoopCorner>(loop);
        corners->SetCornerList(boost::make_shared<CornerList>());
        // Has no pattern ids set; this corner is counted and deleted here but not loaded, so the
        // loader's check against the loop does not come into play.
        corners->GetCornerList()->push_back(CornerManager::CreateCorner(CORNER_RADIUS, 1.0));
        // Pass 0 writes three conditions, one joint and a line lead-in; pass 1 writes two
        // conditions, two joints and an arc. The edits after Commit run in pass 1 as well, so the
        // objects end up one edit ahead of the file, with one condition and three joints.
        for (int pass = 0; pass < 2; ++pass) {
            DBTransaction transaction(m_conn);
            EXPECT_TRUE(Writer::UpdateLoopTool(m_conn, tool));
            EXPECT_TRUE(Writer::UpdateLoopStaEndCut(m_conn, cut));
            EXPECT_TRUE(Writer::UpdateLoopMJ(m_conn, joints));
            EXPECT_TRUE(Writer::UpdateLoopCorner(m_conn, corners));
            transaction.Commit();
            tool->GetCondNodeList()->pop_back();
            joints->GetMicroJointList()->push_back(
                boost::make_shared<MicroJoint>(CutLoopFactory::PatternIdOf(loop, 0), PatternPosition(0, 0.7), 0.5));
            cut->SetLeadIn(boost::make_shared<LeadInOutArc>(LEAD_TYPE_IN, 1.0, 90.0));
        }
        AddFeatureRow(featureID, camData, loop->GetID(), cut->GetID(), joints->GetID(), corners->GetID(), tool->GetID());
    };
    write(rect, 10, 1);
    write(circle, 20, 2);
    // The second pass left two conditions, two leads, two joints and one corner per loop.
    EXPECT_EQ(Count("cutfeature_loopToolData"), 2);
    // Had the second pass added rows instead of replacing them, there would be 3 + 2 = 5
    // conditions and 1 + 2 = 3 joints per loop, so totals of 10 and 6. Replacing gives 4 of each.
    EXPECT_EQ(Count("cutfeature_loopConditionInfo"), 4);
    EXPECT_EQ(Count("cutfeature_loopSECutData"), 2);
    // A lead of kind none takes a row as well: two loops, each with a lead-in and a lead-out, give
    // four.
    EXPECT_EQ(Count("cutfeature_leadInOutData"), 4);
    EXPECT_EQ(Count("cutfeature_bmjData"), 4);
    EXPECT_EQ(Count("cutfeature_cornerData"), 2);

    {
        DBTransaction transaction(m_conn);
        ASSERT_TRUE(Writer::DeleteLoopFeature(m_conn, 10));
        transaction.Commit();
    }
    for (const char* table : {"cutfeature_loopFeatureData", "cutfeature_loopToolData", "cutfeature_loopSECutData",
                              "cutfeature_loopBMJData", "cutfeature_loopCornerData"})
        EXPECT_EQ(Count(table), 1) << table;
    EXPECT_EQ(Count("cutfeature_loopConditionInfo"), 2);
    EXPECT_EQ(Count("cutfeature_leadInOutData"), 2);
    EXPECT_EQ(Count("cutfeature_bmjData"), 2);
    EXPECT_EQ(Count("cutfeature_cornerData"), 1);
    // The counts do not show whether the children left over belong to the parents left over; this
    // and the next check do.
    EXPECT_EQ(Orphans(), 0);
    EXPECT_TRUE(Query("PRAGMA foreign_key_check;").empty());
    EXPECT_EQ(std::get<0>(Loader::LoadToolInfo_of_loop(m_conn, 20, circle->GetID())), "Laser O'Brien");
}

TEST_F(CutFeatureStorageTest, AStartCutWrittenTwiceIntoASheetLeavesOneRow)
{
    ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(kPartId + 1));
    boost::shared_ptr<DBConnect> const sheet = DataBaseMgr::ConnectSheetDB(kPartId + 1);
    ASSERT_TRUE(sheet);
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    auto cut = CutLoopFactory::WithStart(
        rect, boost::make_shared<GeometryStartCutPt>(CutLoopFactory::PatternIdOf(rect, 2), PatternPosition(0, 0.5), 1));
    cut->SetLeadIn(boost::make_shared<LeadInOutLine>(LEAD_TYPE_IN, 1.0, 0.0));
    cut->SetLeadOut(boost::make_shared<LeadInOutLine>(LEAD_TYPE_OUT, 1.0, 0.0));
    ASSERT_TRUE(Writer::UpdateLoopStaEndCut(sheet, cut));
    ASSERT_TRUE(Writer::UpdateLoopStaEndCut(sheet, cut));
    // Count() reads the part connection, so the sheet needs a counter of its own.
    auto count = [&](const char* table) {
        int const h = sheet->ExecuteQuery(std::string("select count(*) from ") + table + ";");
        int64_t const n = sheet->GetNextRecord(h)->GetDBFieldList()->at(0)->AsInt64();
        while (sheet->GetNextRecord(h)) {
        }
        return n;
    };
    // The second write has to replace the start cut's row and both leads; added rows would make
    // two cuts and four leads.
    EXPECT_EQ(count("cutfeature_loopSECutData"), 1);
    EXPECT_EQ(count("cutfeature_leadInOutData"), 2);
    // The fixture closes the part connection only, so the sheet's is closed here, before the
    // destructor releases the manager.
    sheet->CloseConnection();
}

TEST_F(CutFeatureStorageTest, AFailingInsertReturnsFalseAndTheRollbackKeepsTheEarlierRows)
{
    IPatternLoopPtr const rect = m_loops.RectPolygon();
    PatternLoopToolPtr const tool = Tool(rect);
    ASSERT_TRUE(Writer::UpdateLoopTool(m_conn, tool));
    tool->SetToolName("changed");
    // Set by hand so that the flag is certain to be on before the failing write, whatever the name
    // setter does to it.
    tool->SetModified(1);

    // Stands in front of the real connection and fails at the third insert. A tool with three
    // conditions makes four rows, so the failure falls in the middle of the write.
    auto const faulty = FailingConnect::AtInsert(m_conn, 3);
    {
        // The inner scope matters: the rollback has to happen before the rows are read again
        // through m_conn.
        DBTransaction transaction(faulty);
        EXPECT_FALSE(Writer::UpdateLoopTool(faulty, tool));
        // Not committed: the transaction rolls back when it goes.
    }
    // A failed write leaves the flag on, so the tool still counts as unsaved.
    EXPECT_TRUE(tool->IsModified());
    PatternLoopToolPtr const stored = Loader::LoadLoopTool(m_conn, rect, tool->GetID());
    ASSERT_TRUE(stored);
    // The file has the old name while the object in memory is called changed, and the three
    // conditions of the first write are there again.
    EXPECT_EQ(stored->GetToolName(), "Laser O'Brien");
    EXPECT_EQ(stored->GetCondNodeList()->size(), 3u);
    // A null connection is answered with false, not with an exception.
    EXPECT_FALSE(Writer::UpdateLoopTool(nullptr, tool));
}

} // namespace
