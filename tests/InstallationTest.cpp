// The default installation that the build lays out beside the programs.
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <filesystem>
#include <string>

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

} // namespace

TEST(Installation, LaysOutEveryFolder)
{
    for (const char* d : {"Data", "Data/Part", "Data/Sheet", "Data/Task", "Data/CamLib", "Data/DbTemplate",
                          "Option", "Cache", "Journal", "Help", "Resource"})
        EXPECT_TRUE(fs::is_directory(BinDir() / d)) << d;
}

TEST(Installation, EveryTemplateOpensWithTheKeyOnly)
{
    int templates = 0;
    for (const auto& e : fs::directory_iterator(SourceDir() / "dbtemplates")) {
        if (e.path().extension() != ".sql")
            continue;
        ++templates;
        const fs::path db = BinDir() / "Data" / "DbTemplate" / (e.path().stem().string() + ".db");
        ASSERT_TRUE(fs::exists(db)) << db;
        EXPECT_GE(SchemaEntries(db, QV_DB_KEY_DEFAULT), 0) << db << " does not open with the key";
        EXPECT_EQ(SchemaEntries(db, nullptr), -1) << db << " opens without a key";
        EXPECT_EQ(SchemaEntries(db, "wrongkey"), -1) << db << " opens with a wrong key";
    }
    EXPECT_GT(templates, 0);
}

TEST(Installation, SharedDatabasesExist)
{
    for (const char* f : {"Data/Main.db", "Data/CamLib/MachineLib.db", "Data/CamLib/ExpertLib.db",
                          "Data/CamLib/MaterialLib.db", "Data/CamLib/ReportLib.db"}) {
        EXPECT_TRUE(fs::exists(BinDir() / f)) << f;
        EXPECT_GE(SchemaEntries(BinDir() / f, QV_DB_KEY_DEFAULT), 0) << f;
    }
}
