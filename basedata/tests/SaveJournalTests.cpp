// The save journal: a save that fails before its commit leaves nothing; a journal left by a
// kill is rolled forward when the main database holds its mark, else its copies go; stray
// copies go; a journal that names a path outside the Data folder is not followed; nothing is
// touched while another process holds the save lock.
#include "InstallationFixture.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataItem.h"
#include "basedata/QvFileHelper.h"
#include "basedata/SaveJournal.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <iterator>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary so that contents can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string SaveJournalBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class SaveJournalTest : public InstallationTest {
protected:
    static constexpr int64_t TaskID = 4711;
    // The mark of a committed save is this modification date on the item. SetUp creates the item
    // ten seconds earlier, so by default the save counts as not committed.
    static constexpr int64_t Stamp = 1700000000;

    void SetUp() override
    {
        // The main database must be open before Main() is used. Existing rows are then cleared and
        // the workspace folder is put back, because the new item is placed in it.
        ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        Main()->ExecuteModify("delete from productStruct_data;", 0);
        ASSERT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(Main()));
        auto item = boost::make_shared<DataItem>(TaskID, DataCenterItemWriter::WorkspaceFolderID, DATANODE_TASK,
                                                 "Job", Stamp - 10, Stamp - 10);
        ASSERT_TRUE(DataCenterItemWriter::CreateDataCenterItem(Main(), item, 1));
    }
    // An old sheet file, the new one's copy (holding a row), and a file the save removes.
    void Arrange()
    {
        ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(1));
        m_target = QvFileHelper::GetShtDBPath(1);
        m_copy = m_target;
        // Appends to the file name itself, without a separator: 1.db becomes 1.db.save-99.
        m_copy += ".save-99";
        fs::copy_file(QvFileHelper::GetShtTplDBPath(), m_copy);
        // The connection is a temporary that goes at the end of this statement, before the file's
        // bytes are read below.
        DataBaseMgr::ConnectDB(m_copy)->ExecuteModify("insert into qvSheet_sheetData values (1, 2, 3, 'new');", 1);
        ASSERT_TRUE(QvFileHelper::CreateEmptyShtDB(2));
        m_removed = QvFileHelper::GetShtDBPath(2);
        m_oldBytes = SaveJournalBytes(m_target);
        m_newBytes = SaveJournalBytes(m_copy);
        // If old and new were equal, no test could tell a rolled-forward sheet from an untouched
        // one.
        ASSERT_NE(m_oldBytes, m_newBytes);
    }
    void TearDown() override { DataBaseMgr::GetInstance()->CloseDB(); }

    static boost::shared_ptr<DBConnect> Main() { return DataBaseMgr::GetInstance()->GetMainDBConnect(); }
    static void SetStamp(int64_t stamp) { DataCenterItemWriter::UpdateModifyDate(Main(), TaskID, stamp, 1); }
    // The number 99 matches the suffix of the copy made in Arrange.
    static fs::path JournalFile() { return QvFolderHelper::GetLogPath() / "Save-99.journal"; }

    void WriteJournal(const std::string& renameFrom, bool complete) const
    {
        std::ofstream out(JournalFile());
        // Paths in the journal are relative to the Data folder. The item line carries the task and
        // the date that recovery looks for in the main database.
        out << "Quorvant save journal 1\nitem\t" << TaskID << "\t" << Stamp << "\n"
            << "rename\t" << renameFrom << "\tSheet/1.db\n"
            << "remove\tSheet/2.db\n";
        // Without this last line the journal counts as cut off and is not followed, even if the
        // date matches.
        if (complete)
            out << "end\n";
    }

    fs::path m_target, m_copy, m_removed;
    std::string m_oldBytes, m_newBytes;
};

TEST_F(SaveJournalTest, ALeftJournalIsRolledForwardOnlyWhenItsSaveCommitted)
{
    const struct {
        const char* what;
        bool committed;
        bool complete;
        bool forward;
    } cases[] = {
        {"the mark is in the main database", true, true, true},
        {"the commit did not happen", false, true, false},
        {"the journal was cut while written", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange();
        WriteJournal("Sheet/1.db.save-99", c.complete);
        // Set in both directions, since the case before may have left the committed date in the
        // database.
        SetStamp(c.committed ? Stamp : Stamp - 10);
        SaveJournal::Recover(Main());
        EXPECT_FALSE(fs::exists(JournalFile()));
        EXPECT_FALSE(fs::exists(m_copy));
        EXPECT_EQ(SaveJournalBytes(m_target), c.forward ? m_newBytes : m_oldBytes);
        EXPECT_EQ(fs::exists(m_removed), !c.forward);
        // Arrange creates sheets 1 and 2 again for the next case, and CreateEmptyShtDB refuses a
        // file that already exists.
        fs::remove(m_target);
        fs::remove(m_removed);
    }
}

TEST_F(SaveJournalTest, StrayCopiesGoAndAPathOutsideTheDataFolderIsNotFollowed)
{
    Arrange();
    const fs::path outside = QvFolderHelper::GetProductPath() / "outside.db.save-99";
    fs::copy_file(m_copy, outside);
    // From the Data folder this path leads up into the program folder. The journal is complete and
    // the date below matches, so only the path can stop the recovery.
    WriteJournal("../outside.db.save-99", true);
    SetStamp(Stamp);
    fs::path stray = QvFileHelper::GetTaskDBPath(3);
    stray += ".save-12-journal";
    std::ofstream(stray) << "x";
    SaveJournal::Recover(Main());
    EXPECT_TRUE(fs::exists(outside)) << "nothing outside the Data folder is touched";
    // The journal is rejected as a whole: sheet 2 stays as well, although its own entry names a
    // path inside the Data folder.
    EXPECT_EQ(SaveJournalBytes(m_target), m_oldBytes);
    EXPECT_TRUE(fs::exists(m_removed));
    EXPECT_FALSE(fs::exists(m_copy)) << "the copy no journal names goes";
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_FALSE(fs::exists(JournalFile()));
}

TEST_F(SaveJournalTest, NothingIsTouchedWhileASaveHoldsTheLock)
{
    Arrange();
    WriteJournal("Sheet/1.db.save-99", true);
    SetStamp(Stamp);
    {
        // A living SaveJournal holds the save lock, so Recover leaves even a complete, committed
        // journal alone. After the block the same journal is rolled forward.
        SaveJournal running;
        SaveJournal::Recover(Main());
        EXPECT_TRUE(fs::exists(JournalFile()));
        EXPECT_TRUE(fs::exists(m_copy));
    }
    SaveJournal::Recover(Main());
    EXPECT_EQ(SaveJournalBytes(m_target), m_newBytes);
}

TEST_F(SaveJournalTest, ASaveThatDoesNotFinishLeavesNothing)
{
    fs::path copy;
    {
        SaveJournal save;
        copy = save.CopyFor(QvFileHelper::GetShtDBPath(5));
        EXPECT_TRUE(SaveJournal::IsCopyName(copy.filename().string()));
        fs::copy_file(QvFileHelper::GetShtTplDBPath(), copy);
        // Prepare is the last step taken: the object goes out of scope without a commit, and its
        // destructor has to clear away the copy and the journal.
        save.Prepare(TaskID, Stamp);
        EXPECT_TRUE(fs::exists(copy));
    }
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(5)));
    for (const auto& entry : fs::directory_iterator(QvFolderHelper::GetLogPath()))
        EXPECT_NE(entry.path().extension(), ".journal") << entry.path();
    EXPECT_FALSE(SaveJournal::IsCopyName("1.db"));
    // A copy name needs a number after ".save-" and nothing but digits in it, so an empty number
    // and "1x" are both refused.
    EXPECT_FALSE(SaveJournal::IsCopyName("1.db.save-"));
    EXPECT_FALSE(SaveJournal::IsCopyName("1.db.save-1x"));
}

} // namespace
