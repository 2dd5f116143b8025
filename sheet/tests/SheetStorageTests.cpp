// The sheet's own database file: round trips of whole and basic loads, the rewrite, the
// transaction of a write, a failed write rolled back, files that cannot be read, and the
// single-value updates.
#include "sheet/SheetLoader.h"
#include "sheet/SheetWriter.h"
#include "sheet/tests/SheetTestInstallation.h"

#include "dbwrapper/DBRows.h"
#include "dbwrapper/DBTransaction.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/SqlText.h"
#include "basedata/DatabaseKey.h"
#include "basedata/QvFolderHelper.h"
#include "testsupport/FailingConnect.h"
#include "cutsequence/SequenceDataLoader.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace fs = std::filesystem;

namespace {

// Counts the transactions a writer opens and fails the n-th statement that begins with a
// prefix.
class WatchingConnect : public FailingConnect {
public:
    // Wraps an open connection and passes calls through. An empty prefix turns the failing off.
    // Statements are counted from 1, so the default failAt of 0 matches none of them either.
    explicit WatchingConnect(boost::shared_ptr<DBConnect> inner, std::string failPrefix = {}, int failAt = 0)
        : FailingConnect(std::move(inner)), m_prefix(std::move(failPrefix)), m_failAt(failAt)
    {
    }
    // Raised by the virtual call and by a statement whose text starts with lowercase "begin", so a
    // transaction opened either way shows up here.
    int begins = 0;
    int commits = 0;
    // Raised by the virtual call only. Unlike begins and commits, a rollback sent as statement
    // text is not counted.
    int rollbacks = 0;

    void BeginTransaction() override
    {
        ++begins;
        FailingConnect::BeginTransaction();
    }
    void CommitTransaction() override
    {
        ++commits;
        FailingConnect::CommitTransaction();
    }
    void RollbackTransaction() override
    {
        ++rollbacks;
        FailingConnect::RollbackTransaction();
    }
    // Counting comes first and the failure check second. The throw happens before the statement is
    // handed on, so the failing statement never reaches the real database, while those before it
    // have already run.
    int ExecuteModify(const std::string& sql, int wrap) override
    {
        if (sql.rfind("begin", 0) == 0)
            ++begins;
        if (sql.rfind("commit", 0) == 0)
            ++commits;
        // The order of the conditions matters: m_seen grows only for statements with the prefix.
        // With failAt 3, two matching statements pass, the third throws, and a fourth would pass
        // again because m_seen is then 4.
        if (!m_prefix.empty() && sql.rfind(m_prefix, 0) == 0 && ++m_seen == m_failAt)
            throw DBException(13, "SQLITE_FULL", "database or disk is full");
        return FailingConnect::ExecuteModify(sql, wrap);
    }

private:
    std::string m_prefix;
    int m_failAt;
    int m_seen = 0;
};

// Each test starts with a sheet in memory and no file for it. The file is made at the first call
// of Open(), and tests close it before they let SheetLoader open it by path or id.
class SheetStorage : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // An ASSERT in the base SetUp leaves only that function, so its failure has to be checked
        // here before the installation is used.
        if (HasFatalFailure())
            return;
        // The parts are stored before the sheet is used, because a load by sheet id is given no
        // part list to take them from.
        for (SheetPart kind : {SheetPart::R, SheetPart::P})
            ASSERT_TRUE(PartManager::SaveNewPart(m_layout.GetPart(kind), Folder(), 0));
        // One placement of 3 x 4 makes 12 instances. With the two single placements below, the
        // sheet has 3 placements and 14 instances, 13 of them of part R; the row counts in the
        // tests rest on these numbers.
        m_layout.PlaceGrid(SheetPart::R, Point2D(10, 10), 3, 4, 110, 50);
        // The many decimals are there so that a write which shortens numbers shows up in the
        // matrix comparison of ExpectSameLayout.
        m_layout.Place(SheetPart::R, Point2D(500.123456789, 20.5), 0.3);
        m_layout.Place(SheetPart::P, Point2D(600, 200), 1.0);
        m_sheet = MakeSheet(m_layout);
        // The apostrophe would end an SQL string literal early if the writer did not escape it.
        m_sheet->SetName("O'Neil");
        m_sheet->SetSheetCount(3);
        m_sheet->SetPreviewData(Preview());
    }
    void TearDown() override
    {
        // The sheet's file is closed while the installation still stands, before the base class
        // takes it down.
        if (m_conn)
            m_conn->CloseConnection();
        SheetTestInstallation::TearDown();
    }

    // The third byte is zero and the last is 255, so handling the data as text would show: cut at
    // the zero, only 2 of the 6 bytes would come back.
    static ImgDataPtr Preview()
    {
        auto image = boost::make_shared<ImgData>();
        const unsigned char bytes[] = {'B', 'M', 0, 1, 2, 255};
        void* data = std::malloc(sizeof bytes);
        std::memcpy(data, bytes, sizeof bytes);
        image->SetData(data);
        image->SetSize(sizeof bytes);
        image->SetExt("bmp");
        return image;
    }

    // The sheet's file, made from the template and opened.
    const boost::shared_ptr<DBConnect>& Open()
    {
        // Making the file hangs on m_conn being empty, so an Open() after Close() runs
        // CreateEmptyShtDB again. To look at a file already saved and closed, go through the
        // loader or ConnectSheetDB; to start afresh, delete the file first. The checks are EXPECTs
        // because ASSERT cannot be used in a function that returns a value.
        if (!m_conn) {
            EXPECT_TRUE(QvFileHelper::CreateEmptyShtDB(m_sheet->GetID()));
            m_conn = DataBaseMgr::ConnectSheetDB(m_sheet->GetID());
            EXPECT_TRUE(m_conn);
        }
        return m_conn;
    }
    // The 1 makes the write open and commit a transaction of its own. Nothing is deleted first, so
    // this suits a file without rows.
    bool Save() { return SheetWriter::FillSheetDbFile(Open(), m_sheet, 1); }
    // Dropping the pointer as well as closing it is what makes the next Open() connect again.
    void Close()
    {
        if (m_conn)
            m_conn->CloseConnection();
        m_conn.reset();
    }

    // The existing-sheet save twice, each in one transaction: delete everything, write again.
    void RewriteTwiceKeeping(const std::map<std::string, int64_t>& rows)
    {
        // The second round starts from a file that was itself written by a rewrite, so rows which
        // only a rewrite leaves behind are found too.
        for (int round = 0; round < 2; ++round) {
            m_sheet->SetModified(1);
            // Delete and write get 0 and so join this transaction; SQLite does not allow a second
            // begin inside an open one. If either ASSERT fails, the function returns without
            // Commit() and the transaction is rolled back.
            DBTransaction transaction(Open());
            ASSERT_TRUE(SheetWriter::DeleteAllDataInSheetDbFile(Open(), 0));
            ASSERT_TRUE(SheetWriter::FillSheetDbFile(Open(), m_sheet, 0));
            transaction.Commit();
            // Rows left over from the delete would raise a count, for instance 28 instance rows in
            // place of 14.
            EXPECT_EQ(TableRows(), rows) << "round " << round;
        }
    }

    // Rows per table of the file.
    std::map<std::string, int64_t> TableRows()
    {
        // Every table the connection lists gets an entry, with 0 when it is empty, so comparing
        // two of these maps also covers tables that no test names.
        std::map<std::string, int64_t> rows;
        const boost::shared_ptr<std::vector<std::string>> tables = Open()->GetTableNameList();
        for (const std::string& table : *tables)
            rows[table] = Rows(Open(), table);
        return rows;
    }

    // Compares position by position, so the order of placements and instances has to survive the
    // round trip as well. The sizes are ASSERTed first because the loops index both lists by the
    // length of the first.
    static void ExpectSameLayout(const Sheet& a, const Sheet& b)
    {
        ASSERT_EQ(a.GetPartPmts()->size(), b.GetPartPmts()->size());
        for (size_t i = 0; i < a.GetPartPmts()->size(); ++i) {
            const PartPlacement& p = *a.GetPartPmts()->at(i);
            const PartPlacement& q = *b.GetPartPmts()->at(i);
            EXPECT_EQ(p.GetID(), q.GetID());
            EXPECT_EQ(p.GetPart()->GetID(), q.GetPart()->GetID());
            EXPECT_EQ(p.GetCamData()->GetID(), q.GetCamData()->GetID());
            EXPECT_EQ(p.GetCamData()->GetLoopFeatureList()->size(), q.GetCamData()->GetLoopFeatureList()->size());
            EXPECT_EQ(p.IsGrid(), q.IsGrid());
            EXPECT_EQ(p.GetRowCount(), q.GetRowCount());
            EXPECT_EQ(p.GetColCount(), q.GetColCount());
            // k runs over the 3 x 3 matrix row by row: k = 5 is row 1, column 2. Neighbouring
            // doubles from 0.5 upwards lie more than 1e-16 apart, so for such entries the
            // tolerance asks for the identical value.
            for (short k = 0; k < 9; ++k)
                EXPECT_NEAR(p.GetMatrix().GetSingleValue(k / 3, k % 3), q.GetMatrix().GetSingleValue(k / 3, k % 3),
                            1e-16);
        }
        ASSERT_EQ(a.GetPartInsts()->size(), b.GetPartInsts()->size());
        for (size_t i = 0; i < a.GetPartInsts()->size(); ++i) {
            const PartInstancePtr& p = a.GetPartInsts()->at(i);
            const PartInstancePtr& q = b.GetPartInsts()->at(i);
            EXPECT_EQ(p->GetID(), q->GetID());
            EXPECT_EQ(p->GetPartPlacement()->GetID(), q->GetPartPlacement()->GetID());
            // The two sheets hold different objects, so the position of the placement in each
            // sheet's own list is compared, not the pointer.
            EXPECT_EQ(b.GetPartPmts()->GetPartPlacementIndex(q->GetPartPlacement()),
                      a.GetPartPmts()->GetPartPlacementIndex(p->GetPartPlacement()))
                << "bound to the loaded placement";
        }
    }

    SheetFixture m_layout;
    SheetPtr m_sheet;
    boost::shared_ptr<DBConnect> m_conn;
};

TEST_F(SheetStorage, AWholeLoadGivesTheSheetBackUnmodified)
{
    // One name needs quoting in SQL, the other has characters outside ASCII and tests the text
    // encoding.
    for (const char* name : {"O'Neil", "零件板"}) {
        SCOPED_TRACE(name);
        m_sheet->SetName(name);
        m_sheet->SetModified(1);
        ASSERT_TRUE(Save());
        EXPECT_FALSE(m_sheet->IsModified()) << "a write clears every flag";
        // The connection is given up first, so that the load reads what is in the file through a
        // connection of its own.
        Close();

        const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetID(), m_sheet->GetID());
        EXPECT_EQ(loaded->GetName(), name);
        EXPECT_EQ(loaded->GetMatSizeID(), SizeID());
        EXPECT_EQ(loaded->GetParamConfigID(), ConfigID());
        EXPECT_EQ(loaded->GetSheetCount(), 3u);
        ASSERT_TRUE(loaded->GetPreviewData());
        EXPECT_EQ(loaded->GetPreviewData()->GetExt(), "bmp");
        // An ASSERT, since the memcmp below reads 6 bytes from the loaded block.
        ASSERT_EQ(loaded->GetPreviewData()->GetSize(), 6);
        EXPECT_EQ(std::memcmp(loaded->GetPreviewData()->GetData(), m_sheet->GetPreviewData()->GetData(), 6), 0);
        ExpectSameLayout(*m_sheet, *loaded);
        // 12 instances from the grid and 1 from the single placement of R.
        EXPECT_EQ(loaded->GetPartInstCount(m_layout.GetPart(SheetPart::R)->GetID()), 13);
        EXPECT_TRUE(loaded->GetSheetCache()->GetBorderLines()) << "the cache is refreshed";
        EXPECT_FALSE(loaded->IsModified());

        // For the next name: a fresh file.
        ASSERT_TRUE(QvFileHelper::DeleteShtDB(m_sheet->GetID()));
    }
    EXPECT_TRUE(m_sink->Messages().empty());
}

TEST_F(SheetStorage, ABasicLoadGivesTheRowAndPreviewWithEmptyUnmodifiedLists)
{
    ASSERT_TRUE(Save());
    Close();
    const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_BASIC);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "O'Neil");
    EXPECT_EQ(loaded->GetMatSizeID(), SizeID());
    EXPECT_EQ(loaded->GetParamConfigID(), ConfigID());
    EXPECT_EQ(loaded->GetSheetCount(), 3u);
    ASSERT_TRUE(loaded->GetPreviewData());
    EXPECT_EQ(loaded->GetPreviewData()->GetSize(), 6);
    // The saved file does hold placements and instances; a basic load leaves them unread, and the
    // empty lists must not count as a change against the file.
    EXPECT_TRUE(loaded->GetPartPmts()->empty() && loaded->GetPartInsts()->empty() && loaded->GetCutSeqs()->empty());
    EXPECT_FALSE(loaded->GetPartPmts()->IsModified() || loaded->GetPartInsts()->IsModified() ||
                 loaded->GetCutSeqs()->IsModified());
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_FALSE(loaded->GetSheetCache()->GetBorderLines()) << "no cache refresh";
}

TEST_F(SheetStorage, WithoutAPreviewOrItsTableTheSheetHasNone)
{
    m_sheet->SetPreviewData(ImgDataPtr());
    ASSERT_TRUE(Save());
    // A sheet without a preview writes no row at all, not a row with empty data.
    EXPECT_EQ(Rows(Open(), "qvSheet_previewData"), 0);
    Open()->ExecuteModify("drop table qvSheet_previewData;", 1);
    Close();

    // A file outside the installation, without the preview table, with the parts at hand.
    const fs::path elsewhere = Root() / "elsewhere.db";
    fs::copy_file(QvFileHelper::GetShtDBPath(m_sheet->GetID()), elsewhere);
    const PartList parts{m_layout.GetPart(SheetPart::R), m_layout.GetPart(SheetPart::P)};
    // The id is the caller's: 4711 is not stored in the file, yet the loaded sheet must carry it.
    const SheetPtr loaded = SheetLoader::LoadSheet_onlyFromSheetDbFile(elsewhere, 4711, &parts);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetID(), 4711);
    EXPECT_FALSE(loaded->GetPreviewData());
    ExpectSameLayout(*m_sheet, *loaded);
    // Pointers are compared, so a part with the same id loaded from the store would not do.
    EXPECT_EQ(loaded->GetPartPmts()->at(0)->GetPart(), parts[0]) << "the parts come from the list";
    EXPECT_FALSE(loaded->IsModified());
    EXPECT_TRUE(m_sink->Messages().empty());

    // No file there: nothing, no box, and no file made.
    EXPECT_FALSE(SheetLoader::LoadSheet_onlyFromSheetDbFile(Root() / "none.db", 1, &parts));
    // SQLite makes a missing database when it opens one in its default mode, so a load that opened
    // the path unchecked could leave an empty file behind.
    EXPECT_FALSE(fs::exists(Root() / "none.db"));
    EXPECT_TRUE(m_sink->Messages().empty());
}

TEST_F(SheetStorage, ARewriteKeepsOneRowSetPerObject)
{
    ASSERT_TRUE(Save());
    const std::map<std::string, int64_t> first = TableRows();
    EXPECT_EQ(first.at("qvSheet_sheetData"), 1);
    EXPECT_EQ(first.at("partLayout_partPmtData"), 3);
    // 12 from the grid and one from each of the two single placements.
    EXPECT_EQ(first.at("partLayout_partInstData"), 14);
    EXPECT_GT(first.at("qvPart_partCamData"), 0);
    EXPECT_GT(first.at("cutfeature_loopFeatureData"), 0);
    RewriteTwiceKeeping(first);
    int problems = 0;
    ForEachRow(Open(), "PRAGMA foreign_key_check;", [&](const DBFieldList&, int) { ++problems; });
    EXPECT_EQ(problems, 0);
    Close();

    const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL);
    ASSERT_TRUE(loaded);
    ExpectSameLayout(*m_sheet, *loaded);
    EXPECT_FALSE(loaded->IsModified());
}

// Loop, grid-loop and remnant sequences of the sheet: saved with it, rewritten twice, and
// loaded bound to the loaded part instances.
TEST_F(SheetStorage, TheSequencesComeBackBoundToTheLoadedInstances)
{
    const PartInstanceListPtr& instances = m_sheet->GetPartInsts();
    auto avoid = boost::make_shared<AvoidData>();
    avoid->isGenerateAvoidPath = 1;
    avoid->rect = Rect2D(1, 2, 3, 4);
    avoid->avoidDis = 2.5;
    // Instance 13 is the last of the 14, which lets the end of this test remove it with a single
    // pop_back.
    auto loop = boost::make_shared<LoopSequence>(SequenceSheet::LoopOf(instances->at(13), 1));
    loop->SetID(501);
    loop->SetTracePts(boost::make_shared<Point2DList>(Point2DList{Point2D(7, 8), Point2D(9.5, 10)}));
    loop->SetTracePtState(1);
    loop->LeadOutOff(1);
    auto gridLoop = boost::make_shared<GridLoopSequence>(SequenceSheet::LoopOf(instances->at(2), 0));
    gridLoop->SetID(502);
    gridLoop->SetAvoidData(avoid);
    const RemnantLineSequencePtr remnant =
        SequenceSheet::RemnantSequence({Point2D(0, 300), Point2D(700, 300), Point2D(700, 0)}, 503);
    auto sequences = boost::make_shared<CutSequenceList>();
    // The ids run 502, 503, 501 in list order. A load that sorted by id would put the loop
    // sequence first, so the casts below also prove that the list order is kept.
    for (const ICutSequencePtr& s : std::vector<ICutSequencePtr>{gridLoop, remnant, loop})
        sequences->push_back(s);
    m_sheet->SetCutSeqs(sequences);

    ASSERT_TRUE(Save());
    const std::map<std::string, int64_t> first = TableRows();
    EXPECT_EQ(first.at("cutSeq_sheetSeqData"), 3);
    // Two trace points were set, on the loop sequence only.
    EXPECT_EQ(first.at("cutSeq_traceData"), 2);
    RewriteTwiceKeeping(first);
    Close();

    const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->IsModified());
    const CutSequenceListPtr& back = loaded->GetCutSeqs();
    ASSERT_EQ(back->size(), 3u);
    const auto gridBack = boost::dynamic_pointer_cast<GridLoopSequence>(back->at(0));
    const auto remnantBack = boost::dynamic_pointer_cast<RemnantLineSequence>(back->at(1));
    const auto loopBack = boost::dynamic_pointer_cast<LoopSequence>(back->at(2));
    ASSERT_TRUE(gridBack && remnantBack && loopBack);
    EXPECT_EQ(gridBack->GetID(), 502);
    // Pointer equality: the sequence must refer to the instance object in the loaded sheet, not to
    // a copy with equal ids.
    EXPECT_EQ(gridBack->GetLoopInst()->GetPartInstance(), loaded->GetPartInsts()->at(2));
    EXPECT_EQ(gridBack->GetAvoidData()->avoidDis, 2.5);
    // Three points in a row make two lines.
    EXPECT_EQ(remnantBack->GetCutLines()->size(), 2u);
    EXPECT_EQ(loopBack->GetLoopInst()->GetPartInstance(), loaded->GetPartInsts()->at(13));
    EXPECT_TRUE(loopBack->GetLoopInst()->SameLoopAs(*loop->GetLoopInst()));
    EXPECT_TRUE(loopBack->GetLoopInst()->CachedLoop());
    EXPECT_EQ(loopBack->GetTracePts()->size(), 2u);
    EXPECT_EQ(loopBack->GetTracePtState(), 1);
    EXPECT_EQ(loopBack->LeadOutOff(), 1);

    // A sheet whose plate is gone loads without the loop sequence and is modified.
    loaded->GetPartInsts()->pop_back();
    // Open() would run CreateEmptyShtDB, because Close() cleared m_conn; the saved file is
    // therefore connected directly.
    const boost::shared_ptr<DBConnect> file = DataBaseMgr::ConnectSheetDB(m_sheet->GetID());
    const CutSequenceListPtr without = SequenceDataLoader::LoadSeqData(file, loaded->GetPartPmts(), loaded->GetPartInsts());
    file->CloseConnection();
    // Of the three sequences, the one on the removed instance is dropped and the other two still
    // load. The list is marked modified since it no longer matches the file.
    EXPECT_EQ(without->size(), 2u);
    EXPECT_TRUE(without->IsModified());
}

TEST_F(SheetStorage, WithSeveralRowsTheLastCountsAndTheLayoutLoadsOnce)
{
    ASSERT_TRUE(Save());
    // The insert names no columns, so its values follow the table's column order: size id,
    // configuration id, sheet count, name. A change of columns in the template has to be followed
    // here.
    Open()->ExecuteModify("insert into qvSheet_sheetData values (" + SqlText::Id(SizeID()) + ", " +
                              SqlText::Id(ConfigID()) + ", 5, 'second');",
                          1);
    Close();
    const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "second");
    EXPECT_EQ(loaded->GetSheetCount(), 5u);
    // Were the layout read once per sheet row, there would be 6 placements and 28 instances.
    ExpectSameLayout(*m_sheet, *loaded);
    EXPECT_FALSE(loaded->IsModified());
}

TEST_F(SheetStorage, AWriteRunsInOneTransactionOfItsOwnOnlyWithTheFlag)
{
    auto own = boost::make_shared<WatchingConnect>(Open());
    ASSERT_TRUE(SheetWriter::FillSheetDbFile(own, m_sheet, 1));
    EXPECT_EQ(own->begins, 1);
    EXPECT_EQ(own->commits, 1);

    auto callers = boost::make_shared<WatchingConnect>(Open());
    // Opened on the inner connection, not on the watching one. Its begin and commit stay out of
    // the counters, and the zeros below speak for the delete and the write alone.
    DBTransaction transaction(Open());
    ASSERT_TRUE(SheetWriter::DeleteAllDataInSheetDbFile(callers, 0));
    ASSERT_TRUE(SheetWriter::FillSheetDbFile(callers, m_sheet, 0));
    transaction.Commit();
    EXPECT_EQ(callers->begins, 0);
    EXPECT_EQ(callers->commits, 0);
}

TEST_F(SheetStorage, AFailedWriteLeavesTheFileAsItWasAndTheSheetModified)
{
    ASSERT_TRUE(Save());
    const std::map<std::string, int64_t> before = TableRows();
    m_sheet->SetName("changed");
    m_sheet->SetModified(0);

    // The third placement's row fails, in the rewrite's own transaction.
    auto failing = boost::make_shared<WatchingConnect>(Open(), "insert into partLayout_partPmtData", 3);
    try {
        // No Commit() follows, so leaving the block rolls everything back, the delete included.
        DBTransaction transaction(failing);
        ASSERT_TRUE(SheetWriter::DeleteAllDataInSheetDbFile(failing, 0));
        // The writer is expected to turn the exception into a false result; one that escaped would
        // end in the catch below as a test failure.
        EXPECT_FALSE(SheetWriter::FillSheetDbFile(failing, m_sheet, 0));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(TableRows(), before) << "the caller's transaction rolled back";
    EXPECT_TRUE(m_sheet->IsModified());

    // The same with the write's own transaction.
    auto own = boost::make_shared<WatchingConnect>(Open(), "insert into partLayout_partPmtData", 3);
    ASSERT_TRUE(SheetWriter::DeleteAllDataInSheetDbFile(Open(), 1));
    // This delete is committed by itself, so the state to return to after the failed write is the
    // emptied file, not the one saved at the start.
    const std::map<std::string, int64_t> emptied = TableRows();
    m_sheet->SetModified(0);
    EXPECT_FALSE(SheetWriter::FillSheetDbFile(own, m_sheet, 1));
    EXPECT_EQ(own->begins, 1);
    EXPECT_EQ(own->commits, 0);
    EXPECT_EQ(own->rollbacks, 1);
    EXPECT_EQ(TableRows(), emptied);
    EXPECT_TRUE(m_sheet->IsModified());
    Close();
    // With no sheet row in the file, a basic load still gives a sheet object.
    EXPECT_EQ(SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_BASIC)->GetName(), "");
}

TEST_F(SheetStorage, AFileThatCannotBeReadGivesAMessageNamingIt)
{
    ASSERT_TRUE(Save());
    Close();
    const fs::path file = QvFileHelper::GetShtDBPath(m_sheet->GetID());

    // Keyed with another key.
    {
        SQLiteConnect db;
        db.ConnectDB(file.string());
        const std::string key = DatabaseKey::Get();
        // The current key has to be set before ChangePwd, which can only re-encrypt a file it is
        // able to read. Closing the connection afterwards leaves the file free for the loader.
        db.SetPwd(key.data(), static_cast<int>(key.size()));
        const std::string other = "another key";
        db.ChangePwd(other.data(), static_cast<int>(other.size()));
        db.CloseConnection();
    }
    EXPECT_FALSE(SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL));
    // Exactly one message: the failure is reported once, not again at each level it passes
    // through.
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(file.string()), std::string::npos) << m_sink->LastText();
    EXPECT_EQ(m_sink->Messages().back().icon, MessageIcon::Error);

    // Cut short.
    ASSERT_TRUE(QvFileHelper::DeleteShtDB(m_sheet->GetID()));
    ASSERT_TRUE(Save());
    Close();
    // Half of the file remains, so its start is intact but pages are missing.
    fs::resize_file(file, fs::file_size(file) / 2);
    // Each case clears the sink first, so the count of 1 belongs to that case alone.
    m_sink->Clear();
    EXPECT_FALSE(SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_BASIC));
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(file.string()), std::string::npos) << m_sink->LastText();

    // Not a database at all.
    ASSERT_TRUE(QvFileHelper::DeleteShtDB(m_sheet->GetID()));
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the load.
    std::ofstream(file) << "this is no database, only a line of text that is long enough to look like a header\n";
    m_sink->Clear();
    EXPECT_FALSE(SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL));
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(file.string()), std::string::npos) << m_sink->LastText();

    // Missing: the internal error, no loader run.
    ASSERT_TRUE(QvFileHelper::DeleteShtDB(m_sheet->GetID()));
    m_sink->Clear();
    EXPECT_FALSE(SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_ALL));
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find("73246"), std::string::npos) << m_sink->LastText();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SheetStorage, SingleValuesAreUpdatedInPlace)
{
    ASSERT_TRUE(Save());
    EXPECT_EQ(SheetLoader::GetMatSizeID(Open()), SizeID());
    EXPECT_EQ(SheetLoader::GetParamConfigID(Open()), ConfigID());
    EXPECT_EQ(SheetLoader::LoadSheetCountFromDb(Open()), 3u);

    // Close to the top of the 64-bit range (about 9.22e18) and far above 2^53, so passing the id
    // through a double would change its digits.
    m_sheet->SetMatSizeID(8765432109876543210);
    m_sheet->SetParamConfigID(-7);
    ASSERT_TRUE(SheetWriter::UpdateMatSize(Open(), m_sheet, 1));
    EXPECT_EQ(SheetLoader::GetMatSizeID(Open()), 8765432109876543210);
    // The configuration id was already changed in memory; the file still has the old one because
    // UpdateMatSize writes only its own value.
    EXPECT_EQ(SheetLoader::GetParamConfigID(Open()), ConfigID());
    ASSERT_TRUE(SheetWriter::UpdateParamConfig(Open(), m_sheet, 0));
    EXPECT_EQ(SheetLoader::GetParamConfigID(Open()), -7);
    EXPECT_FALSE(m_sheet->IsModified()) << "the updates leave the flag";
    Close();
    const SheetPtr loaded = SheetLoader::LoadSheetFromDb(m_sheet->GetID(), SHEETLOAD_BASIC);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetName(), "O'Neil");
    EXPECT_EQ(loaded->GetSheetCount(), 3u);
    EXPECT_TRUE(m_sink->Messages().empty());
}

TEST_F(SheetStorage, ASheetCountOfZeroOrNoRowIsReported)
{
    ASSERT_TRUE(SheetWriter::DeleteAllDataInSheetDbFile(Open(), 1));
    EXPECT_EQ(SheetLoader::LoadSheetCountFromDb(Open()), 0u);
    // -1 stands for no row here. It is told apart from stored ids by value only, as other negative
    // ids such as -7 can be stored.
    EXPECT_EQ(SheetLoader::GetMatSizeID(Open()), -1);
    EXPECT_EQ(SheetLoader::GetParamConfigID(Open()), -1);
    m_sheet->SetSheetCount(0);
    ASSERT_TRUE(Save());
    EXPECT_EQ(SheetLoader::LoadSheetCountFromDb(Open()), 0u);
    // One message from the count read without a row and one from the stored count of 0. The two id
    // lookups that gave -1 add none.
    ASSERT_EQ(m_sink->Messages().size(), 2u);
    for (const MessageRequest& m : m_sink->Messages())
        EXPECT_NE(m.text.find("64125"), std::string::npos) << m.text;
}

TEST(SheetTemplate, HoldsEveryTableOfTheSheetFile)
{
    TempInstallation install;
    // The product path is shared by the whole process. It is reset below before the first check,
    // so a failure in this test cannot leave it pointing at a removed directory.
    QvFolderHelper::SetProductPath(install.Root());
    const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(QvFileHelper::GetShtTplDBPath());
    // A copy of the names, so they stay usable after the connection is closed.
    const std::vector<std::string> tables = *conn->GetTableNameList();
    conn->CloseConnection();
    QvFolderHelper::SetProductPath({});
    const std::vector<std::string> needed = {
        "qvSheet_sheetData", "qvSheet_previewData", "partLayout_partPmtData", "partLayout_partInstData",
        "partLayout_partPmtPierceData", "qvPart_partCamData",
    };
    for (const std::string& table : needed)
        EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end()) << table;
    // rfind with position 0 tests whether the name starts with the prefix. The counts are exact: a
    // table added to the template under either prefix needs its number raised here.
    EXPECT_EQ(std::count_if(tables.begin(), tables.end(), [](const std::string& t) { return t.rfind("cutfeature_", 0) == 0; }),
              9);
    EXPECT_EQ(std::count_if(tables.begin(), tables.end(), [](const std::string& t) { return t.rfind("cutSeq_", 0) == 0; }),
              20);
}

} // namespace
