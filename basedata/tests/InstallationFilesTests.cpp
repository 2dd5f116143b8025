// The installation's folders and files, the per-object database files and the nesting logs.
#include "InstallationFixture.h"

#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBException.h"
#include "dbwrapper/DBRecord.h"

#include <fstream>
#include <functional>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

class InstallationFiles : public InstallationTest {};

TEST_F(InstallationFiles, EveryGetterLiesUnderTheProgramFolder)
{
    // An empty relative path stands for the program folder itself. The getter is held as a
    // std::function so that plain static getters and lambdas that supply an object id fit the same
    // table. The ids cover an ordinary number, the largest 64-bit value and a negative one, which
    // must appear in the file name unchanged, as in Data/Task/-1.db.
    const struct {
        std::function<fs::path()> get;
        const char* relative;
    } cases[] = {
        {QvFolderHelper::GetProductPath, ""},
        {QvFolderHelper::GetDataPath, "Data"},
        {QvFolderHelper::GetOptionPath, "Option"},
        {QvFolderHelper::GetTempPath, "Cache"},
        {QvFolderHelper::GetLogPath, "Journal"},
        {QvFolderHelper::GetHelpPath, "Help"},
        {QvFolderHelper::GetResourcePath, "Resource"},
        {QvFileHelper::GetMainDBPath, "Data/Main.db"},
        {QvFileHelper::GetMacLibDBPath, "Data/CamLib/MachineLib.db"},
        {QvFileHelper::GetExpLibDBPath, "Data/CamLib/ExpertLib.db"},
        {QvFileHelper::GetMatLibDBPath, "Data/CamLib/MaterialLib.db"},
        {QvFileHelper::GetRptLibDBPath, "Data/CamLib/ReportLib.db"},
        {[] { return QvFileHelper::GetPartDBPath(123); }, "Data/Part/123.db"},
        {[] { return QvFileHelper::GetShtDBPath(9223372036854775807); }, "Data/Sheet/9223372036854775807.db"},
        {[] { return QvFileHelper::GetTaskDBPath(-1); }, "Data/Task/-1.db"},
        {QvFileHelper::GetPartTplDBPath, "Data/DbTemplate/PartTemplate.db"},
        {QvFileHelper::GetShtTplDBPath, "Data/DbTemplate/SheetTemplate.db"},
        {QvFileHelper::GetTaskTplDBPath, "Data/DbTemplate/TaskTemplate.db"},
        {QvFileHelper::GetMacLibTplDBPath, "Data/DbTemplate/MachineLibTemplate.db"},
        {QvFileHelper::GetExpLibTplDBPath, "Data/DbTemplate/ExpertLibTemplate.db"},
        {QvFileHelper::GetMatLibTplDBPath, "Data/DbTemplate/MaterialLibTemplate.db"},
        {QvFileHelper::GetPartExpTplDBPath, "Data/DbTemplate/PartExportInfo.db"},
        {QvFileHelper::GetTaskTplDbPath_4_export, "Data/DbTemplate/TaskExportInfo.db"},
        {QvFileHelper::GetExpLibExpTplDBPath, "Data/DbTemplate/ExpertLibExportInfo.db"},
        {QvFileHelper::GetMatLibExpTplDBPath, "Data/DbTemplate/MaterialLibExportInfo.db"},
        {QvFileHelper::GetDBExpTplDBPath, "Data/DbTemplate/DbExportInfo.db"},
        {QvFileHelper::GetLogFilePath, "Journal/Event.log"},
        {QvFileHelper::GetTranslationLibPath, "Resource/TranslationLib.xlsx"},
    };
    for (const auto& c : cases) {
        // Root() / "" would end in a separator, and path comparison treats that as a different
        // path, so the row with the empty relative path is compared with Root() alone.
        EXPECT_EQ(c.get(), *c.relative ? Root() / c.relative : Root()) << c.relative;
        // Every template the getters name is one the build made.
        if (std::string(c.relative).rfind("Data/DbTemplate/", 0) == 0) {
            EXPECT_TRUE(fs::exists(c.get())) << c.relative;
        }
    }
}

// Runs without the fixture, whose constructor would point the program folder at a temporary
// installation.
TEST(ProgramFolder, IsTheProgramFileFolderWithoutOverride)
{
    // Clears any override first, so the result does not depend on which test ran before.
    QvFolderHelper::SetProductPath({});
    // The link /proc/self/exe leads to the running program. Appending "" gives the expected folder
    // a trailing separator, which counts in the comparison.
    EXPECT_EQ(QvFolderHelper::GetProductPath(), fs::read_symlink("/proc/self/exe").parent_path() / "");
    EXPECT_EQ(QvFileHelper::GetPartDBPath(5), fs::read_symlink("/proc/self/exe").parent_path() / "Data/Part/5.db");
}

TEST_F(InstallationFiles, ConnectingAnObjectWithoutFileCreatesNothing)
{
    // No file exists for id 77 in this fresh installation, so all three connects must give a null
    // pointer. The existence checks follow the connects, so they would find a file that a refused
    // connect had left behind.
    EXPECT_FALSE(DataBaseMgr::ConnectSheetDB(77));
    EXPECT_FALSE(DataBaseMgr::ConnectPartDB(77));
    EXPECT_FALSE(DataBaseMgr::ConnectTaskDB(77));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetShtDBPath(77)));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetPartDBPath(77)));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetTaskDBPath(77)));

    // A path of its own in an existing folder is created, keyed.
    const fs::path file = Root() / "Cache" / "exchange.db";
    auto db = DataBaseMgr::ConnectDB(file);
    ASSERT_TRUE(db);
    EXPECT_TRUE(fs::exists(file));
    db->ExecuteModify("create table t (a integer);", 1);
    // Drops the test's own connection first, so the next ConnectDB opens a file that already
    // exists and has a table in it.
    db.reset();
    EXPECT_TRUE(DataBaseMgr::ConnectDB(file));
    // In a folder that does not exist it is an error of the database layer.
    EXPECT_THROW(DataBaseMgr::ConnectDB(Root() / "NoSuchFolder" / "x.db"), DBException);
}

TEST_F(InstallationFiles, AnObjectFileIsNeverOverwritten)
{
    using Create = bool (*)(int64_t);
    using Connect = boost::shared_ptr<DBConnect> (*)(int64_t);
    using Delete = bool (*)(int64_t);
    // Each row pairs the create, connect and delete functions of one kind of object, so all three
    // kinds go through the same steps. They can share id 42 because each kind has its own folder:
    // Data/Part/42.db, Data/Sheet/42.db and Data/Task/42.db.
    const struct {
        Create create;
        Connect connect;
        Delete remove;
    } kinds[] = {
        {QvFileHelper::CreateEmptyPrtDB, DataBaseMgr::ConnectPartDB, QvFileHelper::DeletePrtDB},
        {QvFileHelper::CreateEmptyShtDB, DataBaseMgr::ConnectSheetDB, QvFileHelper::DeleteShtDB},
        {QvFileHelper::CreateEmptyTaskDB, DataBaseMgr::ConnectTaskDB, QvFileHelper::DeleteTaskDB},
    };
    for (const auto& kind : kinds) {
        ASSERT_TRUE(kind.create(42));
        {
            // The inner block ends this connection before the second create is tried.
            auto db = kind.connect(42);
            ASSERT_TRUE(db);
            // The value 7 in a table of the test's own is the witness: a file copied anew from the
            // template would not hold it.
            db->ExecuteModify("create table mark (v integer); insert into mark values (7);", 1);
        }
        EXPECT_FALSE(kind.create(42)) << "a second copy is refused";
        {
            // This block releases the row, the query handle and the connection before the file is
            // deleted.
            auto db = kind.connect(42);
            ASSERT_TRUE(db);
            auto handle = db->ExecuteQuery("select v from mark;");
            auto row = db->GetNextRecord(handle);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->GetDBFieldList()->at(0)->AsInt64(), 7);
        }
        // The result tells whether a file was deleted: true for the first call, false for the
        // second, after which connecting fails as for an object that never had a file.
        EXPECT_TRUE(kind.remove(42));
        EXPECT_FALSE(kind.remove(42)) << "nothing left to delete";
        EXPECT_FALSE(kind.connect(42));
    }

    // Without its template a part cannot be made.
    fs::remove(QvFileHelper::GetPartTplDBPath());
    // The loop needed this template, so it is removed only afterwards, and only from this test's
    // private installation. Id 43 has no file yet, so the refusal comes from the missing template
    // and not from an existing file.
    EXPECT_FALSE(QvFileHelper::CreateEmptyPrtDB(43));
    EXPECT_FALSE(fs::exists(QvFileHelper::GetPartDBPath(43)));
}

TEST_F(InstallationFiles, NestLogTakesTheFirstFreeNumber)
{
    const fs::path folder = Root() / "Journal" / "NestLog";
    // The folder must be absent here, or the check below could not show that the call made it.
    ASSERT_FALSE(fs::exists(folder));
    EXPECT_EQ(QvFileHelper::FindAvailableNestLogFilePath(), folder / "log_0001.txt");
    EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";

    for (const char* name : {"log_0001.txt", "log_0002.txt", "log_0004.txt"})
        std::ofstream(folder / name) << "x";
    // Numbers 1, 2 and 4 are taken, so the answer is 3 and not 5: the first gap counts, not the
    // number after the highest.
    EXPECT_EQ(QvFileHelper::FindAvailableNestLogFilePath(), folder / "log_0003.txt");

    // Fills every number from 1 to 9998 with an empty file. The call then gives an empty path
    // although log_9999.txt does not exist, so 9998 is the last number handed out and callers must
    // be ready for an empty result.
    for (int n = 1; n <= 9998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "log_%04d.txt", n);
        std::ofstream(folder / name);
    }
    EXPECT_EQ(QvFileHelper::FindAvailableNestLogFilePath(), fs::path());
}

TEST_F(InstallationFiles, NestLogNeedsTheJournalFolder)
{
    // Removes the parent of NestLog too. The call makes a missing NestLog folder but not a missing
    // Journal folder: it answers with an empty path and leaves the disk as it was.
    fs::remove_all(Root() / "Journal");
    EXPECT_EQ(QvFileHelper::FindAvailableNestLogFilePath(), fs::path());
    EXPECT_FALSE(fs::exists(Root() / "Journal"));
}

} // namespace
