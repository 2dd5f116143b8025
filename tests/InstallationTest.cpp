// The default installation that the build lays out beside the programs.
#include "basedata/DatabaseKeyFile.h"
#include "QvDbKeyDefault.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "utility/ProcessSpawner.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

// Opens a database, keys it when a key is given, and counts its schema entries;
// -1 when the file cannot be read as a database.
int SchemaEntries(const fs::path& file, const char* key)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    if (key)
        sqlite3_key(db, key, static_cast<int>(std::char_traits<char>::length(key)));
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// The installation's key setting, which the build made from its default.
std::string InstalledKey()
{
    return Quorvant::ReadDatabaseKeyFile(BinDir() / "Option" / "Database.key");
}

} // namespace

TEST(Installation, LaysOutEveryFolder)
{
    for (const char* d : {"Data", "Data/Part", "Data/Sheet", "Data/Task", "Data/CamLib", "Data/DbTemplate",
                          "Option", "Cache", "Journal", "Help", "Resource"})
        EXPECT_TRUE(fs::is_directory(BinDir() / d)) << d;
}

TEST(Installation, KeySettingHoldsTheBuildDefault)
{
    EXPECT_EQ(InstalledKey(), QV_DB_KEY_DEFAULT);
    const auto perms = fs::status(BinDir() / "Option" / "Database.key").permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(Installation, TemplateFolderHoldsExactlyTheTemplates)
{
    std::set<std::string> found;
    for (const auto& e : fs::directory_iterator(BinDir() / "Data" / "DbTemplate"))
        found.insert(e.path().filename().string());
    // The main database's and the report library's templates serve the start-up check.
    const std::set<std::string> expected{
        "PartTemplate.db",         "SheetTemplate.db",      "TaskTemplate.db",      "MachineLibTemplate.db",
        "ExpertLibTemplate.db",    "MaterialLibTemplate.db", "MainTemplate.db",      "ReportLibTemplate.db",
        "PartExportInfo.db",       "TaskExportInfo.db",     "ExpertLibExportInfo.db", "MaterialLibExportInfo.db",
        "DbExportInfo.db"};
    EXPECT_EQ(found, expected);
}

// Every database the build makes opens with the key only: the templates and the shared
// databases (each script sets a user version, so no file is an empty page that any key opens).
TEST(Installation, EveryDatabaseOpensWithTheKeyOnly)
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(BinDir() / "Data" / "DbTemplate"))
        files.push_back(e.path());
    for (const char* f : {"Data/Main.db", "Data/CamLib/MachineLib.db", "Data/CamLib/ExpertLib.db",
                          "Data/CamLib/MaterialLib.db", "Data/CamLib/ReportLib.db"})
        files.push_back(BinDir() / f);
    ASSERT_EQ(files.size(), 18u);
    const std::string key = InstalledKey();
    for (const fs::path& db : files) {
        ASSERT_TRUE(fs::exists(db)) << db;
        EXPECT_GE(SchemaEntries(db, key.c_str()), 0) << db << " does not open with the key";
        EXPECT_EQ(SchemaEntries(db, nullptr), -1) << db << " opens without a key";
        EXPECT_EQ(SchemaEntries(db, "wrongkey"), -1) << db << " opens with a wrong key";
        std::ifstream in(db, std::ios::binary);
        char head[16] = {};
        in.read(head, sizeof head);
        EXPECT_NE(std::string(head, sizeof head), std::string("SQLite format 3\0", 16)) << db;
    }
}

TEST(Installation, MainDatabaseHoldsTheDataCenterTables)
{
    EXPECT_EQ(SchemaEntries(BinDir() / "Data" / "Main.db", InstalledKey().c_str()), 6)
        << "the two data-center tables, the recent-data table and their three unique indexes";
}

namespace {

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs the build's lay-out step over `bin`, as every build does over the programs' folder, with
// the defaults of this build or of another.
int LayOut(const fs::path& bin, const fs::path& defaults = QV_DEFAULTS_DIR)
{
    return Quorvant::ProcessSpawner::Run({QV_CMAKE_COMMAND, "-DBIN_DIR=" + bin.string(),
        "-DDEFAULTS_DIR=" + defaults.string(), "-DFILES_DIR=" QV_DEFAULT_FILES_DIR, "-P", QV_LAYOUT_SCRIPT},
        std::chrono::seconds(60));
}

} // namespace

// A rebuild lays out what is missing and leaves every file a user already has as it is.
TEST(Installation, LayOutFillsWhatIsMissingAndKeepsTheUsersFiles)
{
    Quorvant::Testing::TempDir dir;
    const fs::path bin = dir.Path();
    fs::create_directories(bin / "Data");
    fs::copy(BinDir() / "Data" / "DbTemplate", bin / "Data" / "DbTemplate"); // made by the build
    Put(bin / "Data" / "Main.db", "the user's main database");
    Put(bin / "Resource" / "TranslationLib.xlsx", "the user's translations");
    Put(bin / "Data" / "Part" / "user.QVPrt", "a part");

    ASSERT_EQ(LayOut(bin), 0);
    for (const char* d : {"Data", "Data/Part", "Data/Sheet", "Data/Task", "Data/CamLib", "Data/DbTemplate",
                          "Option", "Cache", "Journal", "Help", "Resource"})
        EXPECT_TRUE(fs::is_directory(bin / d)) << d;
    const fs::path defaults = QV_DEFAULTS_DIR;
    const struct {
        const char* file;
        fs::path from; // empty: the user's file, kept
        const char* kept;
    } expected[] = {
        {"Data/Main.db", {}, "the user's main database"},
        {"Resource/TranslationLib.xlsx", {}, "the user's translations"},
        {"Data/Part/user.QVPrt", {}, "a part"},
        {"Data/CamLib/MachineLib.db", defaults / "MachineLib.db", nullptr},
        {"Data/CamLib/ExpertLib.db", defaults / "ExpertLib.db", nullptr},
        {"Data/CamLib/ReportLib.db", defaults / "ReportLib.db", nullptr},
        {"Data/CamLib/MaterialLib.db", defaults / "MaterialLib.db", nullptr},
        {"Data/CamLib/SampleDriver.QVDri", defaults / "SampleDriver.QVDri", nullptr},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(fs::exists(bin / e.file));
        if (e.kept) {
            EXPECT_EQ(Bytes(bin / e.file), e.kept);
        } else {
            ASSERT_TRUE(fs::exists(e.from));
            EXPECT_EQ(Bytes(bin / e.file), Bytes(e.from));
        }
    }

    // The user works with the libraries, then loses one: the next build brings only that back.
    Put(bin / "Data/CamLib/MachineLib.db", "edited machines");
    fs::remove(bin / "Data/CamLib/ExpertLib.db");
    ASSERT_EQ(LayOut(bin), 0);
    EXPECT_EQ(Bytes(bin / "Data/CamLib/MachineLib.db"), "edited machines");
    EXPECT_EQ(Bytes(bin / "Data/CamLib/ExpertLib.db"), Bytes(defaults / "ExpertLib.db"));
    EXPECT_EQ(Bytes(bin / "Data/Main.db"), "the user's main database");
}

// The translation workbook follows the build's default (new strings, new languages) while it is
// the default laid out last; one the user changed stays.
TEST(Installation, TheTranslationWorkbookFollowsTheDefaultUntilTheUserEditsIt)
{
    Quorvant::Testing::TempDir dir;
    const fs::path bin = dir.Path(), book = bin / "Resource" / "TranslationLib.xlsx";
    const std::string fresh = Bytes(fs::path(QV_DEFAULTS_DIR) / "TranslationLib.xlsx");
    fs::create_directories(bin / "Data");
    fs::copy(BinDir() / "Data" / "DbTemplate", bin / "Data" / "DbTemplate");

    // A tree that an earlier build laid out with its own default: this build brings its own.
    Quorvant::Testing::TempDir older;
    Put(older.Path() / "TranslationLib.xlsx", "an older default");
    ASSERT_EQ(LayOut(bin, older.Path()), 0);
    ASSERT_EQ(Bytes(book), "an older default");
    ASSERT_EQ(LayOut(bin), 0);
    EXPECT_EQ(Bytes(book), fresh) << "an untouched default follows the build";

    // The user's own edits are kept through later builds.
    Put(book, "the user's translations");
    ASSERT_EQ(LayOut(bin), 0);
    EXPECT_EQ(Bytes(book), "the user's translations");
}
