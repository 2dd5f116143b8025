// The layout tables of a sheet database: round trips of placements and instances, the exact
// statement texts, a re-save as the sheet's writer does it, a failing save rolled back, the
// rows the loaders refuse, and the recorded start cuts.
#include "part/tests/PartStoreFixture.h"

#include "dbwrapper/DBTransaction.h"
#include "geometryfeature/tests/support/RecordingConnect.h"
#include "partlayout/model/LayoutStore.h"
#include "partlayout/model/PartInstLoader.h"
#include "partlayout/model/PartInstWriter.h"
#include "partlayout/model/PartPmtLoader.h"
#include "partlayout/model/PartPmtWriter.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/GermanLocale.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Runs the layout writers and loaders against a sheet database on disk. SetUp saves the parts and
// opens the database, SheetFixture builds placements and instances in memory, and SaveSheet writes
// them. Loading goes in a fixed order, parts, then placements, then instances, because each step
// looks up its objects in the result of the one before. Rows the loaders refuse show up as log
// messages, which LayoutWarnings collects. The statement tests at the end need no database: a
// recording connection takes the SQL instead.
class LayoutStore : public PartStoreTest {
protected:
    void SetUp() override
    {
        PartStoreTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would carry on with a half-built fixture.
        if (HasFatalFailure())
            return;
        m_sink->SetEchoToStderr(false);
        // Placements store part ids, and the parts themselves are loaded from files of their own,
        // so these must exist before a sheet can be read back.
        for (SheetPart kind : {SheetPart::R, SheetPart::P, SheetPart::S})
            ASSERT_TRUE(PartManager::SaveNewPart(m_sheet.GetPart(kind), Folder(), 0));
        ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(kSheetID));
        m_conn = DataBaseMgr::ConnectSheetDB(kSheetID);
        ASSERT_TRUE(m_conn);
    }
    void TearDown() override
    {
        // The connection is null when SetUp stopped early, and also after the rollback test, which
        // closes and resets it itself.
        if (m_conn)
            m_conn->CloseConnection();
        PartStoreTest::TearDown();
    }

    // As the sheet's writer saves a layout: one transaction, the placement rows and the CAM
    // data sets deleted, every placement and the instances written.
    bool SaveSheet(const PartPlacementListPtr& placements, const PartInstanceListPtr& instances)
    {
        // Exceptions become a test failure with their text plus a false result, so a caller's
        // ASSERT_TRUE stops the test. Both early returns leave the block before Commit.
        try {
            DBTransaction transaction(m_conn);
            // No statement here clears partLayout_partInstData, and SavePartInstList issues
            // inserts alone, so the old instance rows have to go together with their placements.
            // The re-save test counts them to prove it. The rows of partLayout_partPmtPierceData,
            // in contrast, must outlive this delete.
            m_conn->ExecuteModify("delete from partLayout_partPmtData;", 0);
            m_conn->ExecuteModify("delete from qvPart_partCamData;", 0);
            for (const char* table : {"cutfeature_loopFeatureData", "cutfeature_loopToolData", "cutfeature_loopSECutData",
                                      "cutfeature_loopBMJData", "cutfeature_loopCornerData"})
                m_conn->ExecuteModify(std::string("delete from ") + table + ";", 0);
            // One map serves all placements of the save, which lets the writer recognise a CAM
            // data set it has already written. With a fresh map for each call, a set shared by two
            // placements would not be known the second time.
            WrittenCamDataMap written;
            for (const PartPlacementPtr& p : *placements)
                if (!PartPmtWriter::SavePartPmt(m_conn, p, &written))
                    return false;
            placements->SetModified(0);
            if (!PartInstWriter::SavePartInstList(m_conn, kSheetID, instances))
                return false;
            transaction.Commit();
            return true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return false;
        }
    }

    PartListPtr Parts() const { return PartPmtLoader::LoadAllParts_onSheet(m_conn); }
    PartPlacementListPtr LoadPlacements(const PartList* parts) const
    {
        auto placements = boost::make_shared<PartPlacementList>();
        // Set beforehand so that a test can see the loader clear it; a new list might already
        // start at 0.
        placements->SetModified(1);
        PartPmtLoader::LoadPartPmts(m_conn, parts, placements);
        return placements;
    }

    static std::vector<std::string> LayoutWarnings()
    {
        std::vector<std::string> out;
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        // The namespace is spelled out in the filter because, inside this class, plain LayoutStore
        // means the fixture itself.
        for (LogMessagePtr const& m : *log)
            if (m->GetTaskName() == Quorvant::LayoutStore::kLogTask)
                out.push_back(m->GetMsgContent());
        return out;
    }

    static void ExpectSamePlacement(const PartPlacement& a, const PartPlacement& b)
    {
        EXPECT_EQ(a.GetID(), b.GetID());
        EXPECT_EQ(a.GetPart()->GetID(), b.GetPart()->GetID());
        EXPECT_EQ(a.GetCamData()->GetID(), b.GetCamData()->GetID());
        EXPECT_EQ(a.GetCamData()->GetLoopFeatureList()->size(), b.GetCamData()->GetLoopFeatureList()->size());
        // i / 3 is the row and i % 3 the column, so i = 5 reads row 1, column 2. The writer prints
        // 16 decimals, which the tolerance reflects. From 0.5 upwards neighbouring doubles lie
        // more than 1e-16 apart, so there it demands equality. Smaller values may be off slightly:
        // 6.1e-17, the computed cosine of a quarter turn, prints as 0.0000000000000001 and still
        // passes.
        for (short i = 0; i < 9; ++i)
            EXPECT_NEAR(a.GetMatrix().GetSingleValue(i / 3, i % 3), b.GetMatrix().GetSingleValue(i / 3, i % 3), 1e-16)
                << "element " << i << " of " << a.GetID();
        EXPECT_EQ(a.IsGrid(), b.IsGrid());
        EXPECT_EQ(a.GetRowCount(), b.GetRowCount());
        EXPECT_EQ(a.GetColCount(), b.GetColCount());
        EXPECT_EQ(a.GetSpacingX(), b.GetSpacingX());
        EXPECT_EQ(a.GetSpacingY(), b.GetSpacingY());
    }

    // Declaring this overload hides the base class's Rows, hence the qualified call.
    int64_t Rows(const std::string& table) const { return PartStoreTest::Rows(m_conn, table); }

    static constexpr int64_t kSheetID = 880001;
    SheetFixture m_sheet;
    boost::shared_ptr<DBConnect> m_conn;
    // Must stay declared before m_scoped, which is initialised from it; members are built in
    // declaration order and destroyed in reverse.
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

std::string FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line-end translation from altering the bytes that the rollback test
    // compares.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(LayoutStore, PlacementsAndInstancesComeBackInSavedOrder)
{
    // 50 placements under scrambled ids: a single, a 4 x 5 grid, a quarter-turned single and
    // singles of every saved part.
    m_sheet.Place(SheetPart::R, Point2D(10.125, 20.0625));
    m_sheet.PlaceGrid(SheetPart::P, Point2D(300, 5), 4, 5, 210.5, 110.25);
    m_sheet.Place(SheetPart::S, Point2D(900.3, 400.7), std::acos(0.0));
    const SheetPart kinds[] = {SheetPart::R, SheetPart::P, SheetPart::S};
    // Three placements exist already, so i runs from 0 to 46 and adds 47 singles: 16 of R, 16 of P
    // and 15 of S.
    for (int i = 0; m_sheet.Placements()->size() < 50; ++i)
        m_sheet.Place(kinds[i % 3], Point2D(i * 7.3, i * 3.1), i * 0.1);
    std::vector<int64_t> ids(50);
    std::iota(ids.begin(), ids.end(), int64_t{1000});
    // Shuffled ids make saved order differ from id order, so a loader that sorted by id would be
    // caught. The fixed seed keeps a failure repeatable.
    std::shuffle(ids.begin(), ids.end(), std::mt19937_64(7));
    for (size_t i = 0; i < ids.size(); ++i)
        m_sheet.Placements()->at(i)->SetID(ids[i] * 4294967296LL);
    const PartInstanceListPtr instances = m_sheet.Instances();
    // 49 singles give one instance each and the grid gives 4 x 5 = 20, together 69.
    ASSERT_EQ(instances->size(), 69u);
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), instances));
    EXPECT_EQ(m_sheet.Placements()->at(1)->IsModified(), 0);

    const PartListPtr parts = Parts();
    EXPECT_EQ(parts->size(), 3u);
    const PartPlacementListPtr back = LoadPlacements(parts.get());
    ASSERT_EQ(back->size(), 50u);
    for (size_t i = 0; i < back->size(); ++i)
        ExpectSamePlacement(*m_sheet.Placements()->at(i), *back->at(i));
    EXPECT_EQ(back->IsModified(), 0);
    EXPECT_EQ(back->at(1)->IsGrid(), 1);
    EXPECT_EQ(back->at(1)->GetRowCount(), 4);
    EXPECT_EQ(back->at(1)->GetColCount(), 5);
    // Compares pointers, not ids: the loaded placement must have a set object built from the
    // database instead of the one still in memory.
    EXPECT_NE(back->at(0)->GetCamData(), m_sheet.Placements()->at(0)->GetCamData());

    auto loaded = boost::make_shared<PartInstanceList>();
    loaded->SetModified(1);
    PartInstLoader::LoadPartInstList(m_conn, back, loaded);
    ASSERT_EQ(loaded->size(), instances->size());
    EXPECT_EQ(loaded->IsModified(), 0);
    for (size_t i = 0; i < loaded->size(); ++i) {
        EXPECT_EQ(loaded->at(i)->GetID(), instances->at(i)->GetID());
        EXPECT_EQ(loaded->at(i)->GetRow(), instances->at(i)->GetRow());
        EXPECT_EQ(loaded->at(i)->GetColumn(), instances->at(i)->GetColumn());
        EXPECT_EQ(loaded->at(i)->GetPartPlacement()->GetID(), instances->at(i)->GetPartPlacement()->GetID());
    }
    // Loading by id must agree with loading the whole list. An id without a row gives a null
    // pointer, and the overload taking a placement returns the 20 copies of the grid.
    const PartInstancePtr one = PartInstLoader::LoadPartInst(m_conn, instances->at(5)->GetID(), back);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetRow(), instances->at(5)->GetRow());
    EXPECT_EQ(one->GetColumn(), instances->at(5)->GetColumn());
    EXPECT_FALSE(PartInstLoader::LoadPartInst(m_conn, 12345, back));
    EXPECT_EQ(PartInstLoader::LoadPartInst(m_conn, back->at(1))->size(), 20u);

    // One single and the 4 x 5 grid of P, and 16 more singles of P among the 47.
    int64_t expectedP = 0;
    // Works the count out from the placements in memory: 20 for the grid plus the 16 singles from
    // the loop, so 36.
    for (const PartPlacementPtr& p : *m_sheet.Placements())
        if (p->GetPart() == m_sheet.GetPart(SheetPart::P))
            expectedP += p->IsGrid() ? 20 : 1;
    EXPECT_EQ(PartPmtLoader::GetPartInstCount(m_conn, m_sheet.GetPart(SheetPart::P)->GetID()), expectedP);
    EXPECT_TRUE(LayoutWarnings().empty());
}

TEST_F(LayoutStore, AnEmptySheetAndTheCountsOfOnePart)
{
    EXPECT_TRUE(Parts()->empty());
    // With no placement rows a null part list is accepted, and the modified flag is still cleared
    // although nothing was loaded.
    EXPECT_TRUE(LoadPlacements(nullptr)->empty());
    EXPECT_EQ(LoadPlacements(nullptr)->IsModified(), 0);
    auto instances = boost::make_shared<PartInstanceList>();
    instances->SetModified(1);
    PartInstLoader::LoadPartInstList(m_conn, LoadPlacements(nullptr), instances);
    EXPECT_TRUE(instances->empty());
    EXPECT_EQ(instances->IsModified(), 0);
    EXPECT_EQ(PartPmtLoader::GetPartInstCount(m_conn, m_sheet.GetPart(SheetPart::R)->GetID()), 0);

    m_sheet.Place(SheetPart::R, Point2D(0, 0));
    m_sheet.PlaceGrid(SheetPart::R, Point2D(0, 100), 2, 3, 110, 50);
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    // The single counts once and the grid 2 x 3 = 6 times.
    EXPECT_EQ(PartPmtLoader::GetPartInstCount(m_conn, m_sheet.GetPart(SheetPart::R)->GetID()), 7);
}

TEST_F(LayoutStore, TheLoadersRefuseRowsThatCannotStand)
{
    const int64_t r = m_sheet.GetPart(SheetPart::R)->GetID();
    const PartPlacementPtr p = m_sheet.Place(SheetPart::R, Point2D(0, 0));
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    const std::string set = std::to_string(p->GetCamData()->GetID());
    // Builds a raw row in table order: id, part, the nine matrix elements of an identity, grid
    // flag, rows, columns, the two spacings and the set id. Going round the writer is what allows
    // combinations it need not produce.
    auto row = [&](int64_t id, int64_t part, int grid, int rows, int columns) {
        return "insert into partLayout_partPmtData values (" + std::to_string(id) + ", " + std::to_string(part) +
               ", 1, 0, 0, 0, 1, 0, 0, 0, 1, " + std::to_string(grid) + ", " + std::to_string(rows) + ", " +
               std::to_string(columns) + ", 3.5, 4.5, " + set + ");";
    };
    // A flag-0 row with counts, a second row naming the same set, grids of no or too many
    // copies, a part that is not on the sheet, and an instance of a placement that is gone.
    m_conn->ExecuteModify(row(11, r, 0, 3, 2), 0);
    m_conn->ExecuteModify(row(12, r, 1, 0, 4), 0);
    m_conn->ExecuteModify(row(13, r, 1, 400, 300), 0);
    m_conn->ExecuteModify(row(14, 987654321, 0, 0, 0), 0);
    // Instance 21 names placement 99, which has no row, so the foreign key check is off for this
    // one insert and on again right after.
    m_conn->EnableFKConstraint(0);
    m_conn->ExecuteModify("insert into partLayout_partInstData values (21, 99, 0, 0);", 0);
    m_conn->EnableFKConstraint(1);

    const PartPlacementListPtr back = LoadPlacements(Parts().get());
    // The saved placement and rows 11, 12 and 13 come back; row 14 is dropped because its part is
    // unknown. The three odd rows are kept as singles, with counts and spacing reset to 0 even
    // though 3.5 and 4.5 were stored.
    ASSERT_EQ(back->size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(back->at(i)->GetID());
        EXPECT_EQ(back->at(i)->IsGrid(), 0);
        EXPECT_EQ(back->at(i)->GetRowCount(), 0);
        EXPECT_EQ(back->at(i)->GetColCount(), 0);
        EXPECT_EQ(back->at(i)->GetSpacingX(), 0.0);
        EXPECT_EQ(back->at(i)->GetCamData()->GetID(), p->GetCamData()->GetID());
        EXPECT_NE(back->at(i)->GetCamData(), back->at(0)->GetCamData()) << "every row its own set object";
    }
    // The count applies the same fallback as the loader: the saved placement and rows 11 to 13 are
    // worth one each. Row 13 does not add 400 x 300 = 120000, nor does row 12 add 0.
    EXPECT_EQ(PartPmtLoader::GetPartInstCount(m_conn, r), 4);
    auto instances = boost::make_shared<PartInstanceList>();
    PartInstLoader::LoadPartInstList(m_conn, back, instances);
    // Loading creates no instances for placements lacking instance rows, so four placements still
    // give just the one that was saved.
    EXPECT_EQ(instances->size(), 1u);
    EXPECT_FALSE(PartInstLoader::LoadPartInst(m_conn, 21, back));

    const std::vector<std::string> warnings = LayoutWarnings();
    auto count = [&](const std::string& part) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) { return w.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("partLayout_partPmtData row 14:"), 1);
    // A lower bound suffices for rows 12 and 13, since both LoadPartPmts and GetPartInstCount meet
    // them. Row 11 is corrected silently: with the flag at 0 its counts carry no meaning.
    EXPECT_GE(count("partLayout_partPmtData row 12:"), 1);
    EXPECT_GE(count("partLayout_partPmtData row 13:"), 1);
    EXPECT_EQ(count("partLayout_partPmtData row 11:"), 0);
    EXPECT_EQ(count("partLayout_partInstData row 21:"), 2) << "once per load";
}

TEST_F(LayoutStore, AMissingPartFileIsLeftOutWithAWarning)
{
    m_sheet.Place(SheetPart::R, Point2D(0, 0));
    m_sheet.Place(SheetPart::S, Point2D(200, 0));
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    const int64_t s = m_sheet.GetPart(SheetPart::S)->GetID();
    // Removed after the save, so the sheet still holds a placement row for a part whose file is
    // gone.
    std::filesystem::remove(QvFileHelper::GetPartDBPath(s));
    const PartListPtr parts = Parts();
    ASSERT_EQ(parts->size(), 1u);
    EXPECT_EQ(parts->front()->GetID(), m_sheet.GetPart(SheetPart::R)->GetID());
    const std::vector<std::string> warnings = LayoutWarnings();
    ASSERT_FALSE(warnings.empty());
    // Matches the bare file name, so the check does not depend on how the folder is written in the
    // message.
    EXPECT_NE(warnings.front().find(QvFileHelper::GetPartDBPath(s).filename().string()), std::string::npos)
        << warnings.front();
    EXPECT_EQ(LoadPlacements(parts.get())->size(), 1u) << "the placement of the missing part is skipped";
}

TEST_F(LayoutStore, ResavingKeepsNoOrphansAndWritesEachSetOnce)
{
    m_sheet.Place(SheetPart::R, Point2D(0, 0));
    m_sheet.Place(SheetPart::P, Point2D(200, 0));
    m_sheet.Place(SheetPart::S, Point2D(500, 0));
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));

    const PartListPtr parts = Parts();
    PartPlacementListPtr placements = LoadPlacements(parts.get());
    auto instances = boost::make_shared<PartInstanceList>();
    PartInstLoader::LoadPartInstList(m_conn, placements, instances);
    // Delete the second placement, add a grid and a placement sharing the first one's set.
    instances->DeletePartInstanceByPartPlacement(placements->at(1));
    placements->erase(placements->begin() + 1);
    // Looked up in the loaded list, so the new grid refers to the same part object as the
    // placements around it.
    const PartPtr r = parts->GetPartByID(m_sheet.GetPart(SheetPart::R)->GetID());
    auto grid = boost::make_shared<PartPlacement>(r, placements->at(0)->GetCamData(), SheetFixture::Placed(Point2D(0, 200), 0));
    grid->IsGrid(1);
    grid->SetRowCount(2);
    grid->SetColCount(3);
    grid->SetSpacingX(110);
    grid->SetSpacingY(50);
    placements->push_back(grid);
    instances->AddPartInstanceByPartPlacement(grid);
    // A placement loaded from the first one's set: same id, another object.
    PartPlacementListPtr again = LoadPlacements(parts.get());
    placements->push_back(again->at(0));
    // The reloaded placement carries the id of the first one, and 77 keeps the two rows apart. Its
    // set id is left clashing on purpose of the check: two different set objects under one id are
    // what the writer must separate.
    placements->back()->SetID(77);
    instances->AddPartInstanceByPartPlacement(placements->back());

    // The second round saves over the first one's result. Leftover rows, or sets given new ids
    // without the old rows being removed, would raise the counts.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(SaveSheet(placements, instances));
        // The list now holds R, S, the grid and the reloaded copy. Their instances number 1 + 1 +
        // 6 + 1 = 9.
        EXPECT_EQ(Rows("partLayout_partPmtData"), 4);
        EXPECT_EQ(Rows("partLayout_partInstData"), static_cast<int64_t>(instances->size()));
        EXPECT_EQ(Rows("qvPart_partCamData"), 3) << "the shared set once, the loaded copy under an id of its own";
        // SQLite returns one row for each broken reference, so no rows means none. The query after
        // it checks the link from instance to placement directly, without relying on a declared
        // constraint.
        EXPECT_EQ(Answers(m_conn, "PRAGMA foreign_key_check;"), 0);
        EXPECT_EQ(Count(m_conn, "select count(*) from partLayout_partInstData where partPmtId not in "
                                "(select id from partLayout_partPmtData);"),
                  0);
    }
    EXPECT_NE(placements->at(3)->GetCamData()->GetID(), placements->at(0)->GetCamData()->GetID());
    // The grid holds the very same set object as the first placement, so it keeps the shared id;
    // the copy above had to get a new one.
    EXPECT_EQ(placements->at(2)->GetCamData()->GetID(), placements->at(0)->GetCamData()->GetID());

    const PartPlacementListPtr back = LoadPlacements(parts.get());
    ASSERT_EQ(back->size(), placements->size());
    for (size_t i = 0; i < back->size(); ++i)
        ExpectSamePlacement(*placements->at(i), *back->at(i));
    auto backInstances = boost::make_shared<PartInstanceList>();
    PartInstLoader::LoadPartInstList(m_conn, back, backInstances);
    EXPECT_EQ(backInstances->size(), instances->size());
    EXPECT_TRUE(LayoutWarnings().empty());
}

TEST_F(LayoutStore, AFailingSaveReportsItAndTheRollbackLeavesTheFile)
{
    m_sheet.Place(SheetPart::R, Point2D(0, 0));
    m_sheet.Place(SheetPart::P, Point2D(200, 0));
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    const auto path = QvFileHelper::GetShtDBPath(kSheetID);
    const std::string before = FileBytes(path);

    const PartPlacementPtr p = m_sheet.Make(SheetPart::S, Point2D(600, 0));
    // Set explicitly, so that a writer clearing the flag despite the failure would be noticed.
    p->SetModified(1);
    // Failing at statement 3 instead of at once leaves room for earlier writes that the rollback
    // has to undo.
    const auto failing = FailingConnect::AtStatement(m_conn, 3);
    failing->BeginTransaction();
    EXPECT_EQ(PartPmtWriter::SavePartPmt(failing, p), 0);
    EXPECT_NE(p->IsModified(), 0) << "the flag stays set";
    failing->RollbackTransaction();
    m_conn->CloseConnection();
    // The file is compared after the connection is closed, and the reset keeps TearDown from
    // closing it a second time.
    m_conn.reset();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(LayoutWarnings().empty());
}

TEST_F(LayoutStore, StartCutRowsAreAddedOrReplaced)
{
    const PartPlacementPtr p = m_sheet.Place(SheetPart::P, Point2D(0, 0));
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    const PatternLoopStartCutListPtr cuts = p->GetCamData()->GetLoopStartCutDataList();
    ASSERT_EQ(cuts->size(), 3u);
    const std::string ofP = "select count(*) from partLayout_partPmtPierceData where partPmtId = " +
                            std::to_string(p->GetID()) + ";";
    ASSERT_TRUE(PartPmtWriter::SaveLoopStaEndCutList(m_conn, p->GetID(), cuts, 1));
    EXPECT_EQ(Count(m_conn, ofP), 3);
    // Passing 0 adds three more rows for the same cuts, loops and placement, so the table accepts
    // repeats and 3 + 3 = 6. Passing 1 deletes the placement's rows first, which brings the number
    // back to 3.
    ASSERT_TRUE(PartPmtWriter::SaveLoopStaEndCutList(m_conn, p->GetID(), cuts, 0));
    EXPECT_EQ(Count(m_conn, ofP), 6) << "without the flag rows are added";
    // SaveSheet has already stored this cut, so saving it as modified must replace its row in
    // cutfeature_loopSECutData, not add a second one, and then clear the flag.
    cuts->front()->SetModified(1);
    ASSERT_TRUE(PartPmtWriter::SaveLoopStaEndCutList(m_conn, p->GetID(), cuts, 1));
    EXPECT_EQ(Count(m_conn, ofP), 3) << "with the flag they are replaced";
    EXPECT_EQ(cuts->front()->IsModified(), 0);
    EXPECT_EQ(Count(m_conn, "select count(*) from cutfeature_loopSECutData where id = " +
                                std::to_string(cuts->front()->GetID()) + ";"),
              1)
        << "the start cut itself is written once";
    EXPECT_EQ(Count(m_conn, "select count(*) from partLayout_partPmtPierceData where startCutId = " +
                                std::to_string(cuts->at(1)->GetID()) + " and loopId = " +
                                std::to_string(cuts->at(1)->GetPatternLoop()->GetID()) + ";"),
              1);
    // The rows survive a rewrite of the placements.
    ASSERT_TRUE(SaveSheet(m_sheet.Placements(), m_sheet.Instances()));
    EXPECT_EQ(Count(m_conn, ofP), 3);
}

namespace {

// German number format uses a decimal comma, which in an SQL value list would split one number
// into two. The texts below therefore have to show points.
class LayoutStatements : public GermanLocale {};

// Records the queries as well (they give no rows).
struct QueryRecorder : RecordingConnect {
    std::vector<std::string> queries;
    // Returning 0 stands for an empty result, so the loaders issue their query and find nothing to
    // read.
    int ExecuteQuery(const std::string& sql) override
    {
        queries.push_back(sql);
        return 0;
    }
};

} // namespace

TEST_F(LayoutStatements, AreTheTextsOfTheTablesUnderAGermanLocale)
{
    SheetFixture sheet;
    const PartPlacementPtr p = sheet.PlaceGrid(SheetPart::S, Point2D(0.5, -2.25), 2, 3, 12.5, 0.1);
    // 5 << 33 is 42949672960 and 3 << 32 is 12884901888, both too large for 32 bits. Together with
    // the negative part id they show that ids are printed as signed 64-bit values.
    p->SetID(int64_t{5} << 33);
    p->GetPart()->SetID(-42);
    p->GetCamData()->SetID(int64_t{3} << 32);
    auto conn = boost::make_shared<RecordingConnect>();
    ASSERT_EQ(PartPmtWriter::SavePartPmt(conn, p), 1);
    ASSERT_FALSE(conn->log.empty());
    // The tabs are part of the expected text. The matrix is written row by row, so the translation
    // 0.5, -2.25 stands in the seventh and eighth places, followed by the grid flag, 2 rows, 3
    // columns, the spacings and the set id.
    EXPECT_EQ(conn->log.front(),
              "insert into partLayout_partPmtData values (42949672960, -42, \t\t\t\t\t 1.0000000000000000, "
              "0.0000000000000000, 0.0000000000000000, 0.0000000000000000, 1.0000000000000000, 0.0000000000000000, "
              "0.5000000000000000, -2.2500000000000000, 1.0000000000000000, \t\t\t\t\t 1, 2, 3, 12.5000000000000000, "
              "0.1000000000000000, 12884901888);");

    conn->log.clear();
    ASSERT_TRUE(PartPmtWriter::UpdateCamData(conn, p, 0));
    // The update is the first statement logged here, with no "begin" ahead of it, unlike the start
    // cut save further down.
    EXPECT_EQ(conn->log.front(), "update partLayout_partPmtData set partCamDataID = 12884901888 where id = 42949672960;");

    conn->log.clear();
    auto instances = boost::make_shared<PartInstanceList>();
    instances->AddPartInstanceByPartPlacement(p);
    instances->at(1)->SetID(-7);
    ASSERT_TRUE(PartInstWriter::SavePartInstList(conn, 1, instances));
    // Six inserts for the 2 x 3 grid and nothing else: the writer neither opens a transaction nor
    // deletes, so both are left to its caller. Copies are numbered row by row, which puts index 1
    // at row 0, column 1.
    ASSERT_EQ(conn->log.size(), 6u);
    EXPECT_EQ(conn->log.at(1), "insert into partLayout_partInstData values (-7, 42949672960, 0, 1);");

    conn->log.clear();
    const PatternLoopStartCutListPtr cuts = p->GetCamData()->GetLoopStartCutDataList();
    ASSERT_EQ(cuts->size(), 1u);
    cuts->front()->SetID(int64_t{1} << 40);
    cuts->front()->GetPatternLoop()->SetID(-3);
    ASSERT_TRUE(PartPmtWriter::SaveLoopStaEndCutList(conn, p->GetID(), cuts, 1));
    // Only a minimum is fixed because the start cut itself may add statements before the commit.
    // The delete must precede the insert, or it would remove the new row, and "begin" and "commit"
    // enclose both.
    ASSERT_GE(conn->log.size(), 4u);
    EXPECT_EQ(conn->log.at(0), "begin");
    EXPECT_EQ(conn->log.at(1), "delete from partLayout_partPmtPierceData where partPmtId = 42949672960;");
    EXPECT_EQ(conn->log.at(2), "insert into partLayout_partPmtPierceData values (1099511627776, -3, 42949672960);");
    EXPECT_EQ(conn->log.back(), "commit");

    auto reader = boost::make_shared<QueryRecorder>();
    auto placements = boost::make_shared<PartPlacementList>();
    placements->push_back(p);
    PartPmtLoader::LoadPartPmts(reader, nullptr, placements);
    PartInstLoader::LoadPartInstList(reader, placements, boost::make_shared<PartInstanceList>());
    PartInstLoader::LoadPartInst(reader, -9, placements);
    PartInstLoader::LoadPartInst(reader, p);
    // Comparing the complete list checks the order as well, and that each of the four loader calls
    // sends exactly one query.
    EXPECT_EQ(reader->queries, (std::vector<std::string>{
                                   "select * from partLayout_partPmtData;",
                                   "select * from partLayout_partInstData;",
                                   "select * from partLayout_partInstData where id = -9;",
                                   "select * from partLayout_partInstData where partPmtId = 42949672960;",
                               }));
}
