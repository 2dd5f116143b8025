// The default installation that the build lays out beside the programs.
#include "basedata/DatabaseKeyFile.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <fstream>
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
    const std::set<std::string> expected{
        "PartTemplate.db",         "SheetTemplate.db",      "TaskTemplate.db",      "MachineLibTemplate.db",
        "ExpertLibTemplate.db",    "MaterialLibTemplate.db", "PartExportInfo.db",    "TaskExportInfo.db",
        "ExpertLibExportInfo.db",  "MaterialLibExportInfo.db", "DbExportInfo.db"};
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
    ASSERT_EQ(files.size(), 16u);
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
    EXPECT_EQ(SchemaEntries(BinDir() / "Data" / "Main.db", InstalledKey().c_str()), 4)
        << "two tables and their two unique indexes";
}
