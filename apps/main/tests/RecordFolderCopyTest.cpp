// The copy of an installation folder for a recording: a keyed database that is open, with a
// transaction under way, is copied as a consistent database under the same key; other files
// and subfolders are copied as they are.
#include "main/RecordFolderCopy.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <fstream>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

const std::string Key = "record key";

sqlite3* OpenKeyed(const fs::path& file)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_key(db, Key.data(), static_cast<int>(Key.size())), SQLITE_OK);
    return db;
}

int64_t Count(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "select count(*) from t;", -1, &statement, nullptr) != SQLITE_OK)
        return -1;
    const int64_t n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return n;
}

TEST(RecordFolderCopy, CopiesAnOpenDatabaseConsistentlyUnderItsKeyAndOtherFilesAsTheyAre)
{
    Testing::TempDir dir;
    const fs::path source = dir.Path() / "Data", target = dir.Path() / "copy" / "Data";
    fs::create_directories(source / "CamLib");
    sqlite3* live = OpenKeyed(source / "CamLib" / "Lib.db");
    ASSERT_EQ(sqlite3_exec(live, "create table t(x); insert into t values (1), (2), (3);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A change under way is not part of the copy.
    ASSERT_EQ(sqlite3_exec(live, "begin; insert into t values (4);", nullptr, nullptr, nullptr), SQLITE_OK);
    std::ofstream(source / "notes.txt") << "as it is";

    EXPECT_TRUE(RecordFolderCopy::CopyFolder(source, target, Key));
    ASSERT_EQ(sqlite3_exec(live, "rollback;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(live);

    sqlite3* copy = OpenKeyed(target / "CamLib" / "Lib.db");
    EXPECT_EQ(Count(copy), 3);
    sqlite3_close(copy);
    sqlite3* unkeyed = nullptr;
    ASSERT_EQ(sqlite3_open((target / "CamLib" / "Lib.db").c_str(), &unkeyed), SQLITE_OK);
    EXPECT_EQ(Count(unkeyed), -1) << "the copy is keyed";
    sqlite3_close(unkeyed);
    std::ifstream in(target / "notes.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "as it is");
}

TEST(RecordFolderCopy, AFileThatIsNoDatabaseOfThatKeyFailsAndLeavesNoCopy)
{
    Testing::TempDir dir;
    std::ofstream(dir.Path() / "broken.db") << "not a database";
    EXPECT_FALSE(RecordFolderCopy::CopyDatabase(dir.Path() / "broken.db", dir.Path() / "out.db", Key));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.db"));
}

} // namespace
} // namespace Quorvant
