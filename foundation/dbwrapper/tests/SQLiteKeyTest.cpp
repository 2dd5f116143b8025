// Keyed files against the sqlcipher shell, which reads and writes the same format.
#include "dbwrapper/DBException.h"
#include "dbwrapper/KeyDerivationCache.h"
#include "dbwrapper/SQLiteConnect.h"
#include "dbwrapper/tests/DbTestHelpers.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

// POSIX leaves it to the program to declare this variable; it hands the test's own environment on
// to the shell.
extern char** environ;

using namespace Quorvant;
using Quorvant::Testing::kTestKey;

namespace {

// Runs the sqlcipher shell on a file with a script on its standard input; returns what it
// wrote to standard output and standard error.
std::string RunShell(const Testing::TempDir& dir, const std::string& database, const std::string& script)
{
    const std::string in = (dir / "shell-in.sql").string();
    const std::string out = (dir / "shell-out.txt").string();
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the child opens it.
    std::ofstream(in) << script;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    // Truncates, because calls within one test share this file and an earlier, longer answer would
    // otherwise leave its tail behind.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the order they were added, so standard error has to be joined after
    // standard output has been opened onto the file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // argv wants pointers to writable characters, so the arguments are held in strings that
    // outlive the spawn call.
    std::string batch = "-batch";
    std::string program = "sqlcipher";
    std::string file = database;
    char* argv[] = {program.data(), batch.data(), file.data(), nullptr};
    pid_t pid = 0;
    // The program is started directly with no command shell between, so the path needs no quoting.
    // The call returns its error number instead of setting errno.
    const int rc = posix_spawnp(&pid, "sqlcipher", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return "spawn failed";
    int status = 0;
    // The output is complete only once the child has ended, so the wait comes before the read.
    waitpid(pid, &status, 0);
    std::ifstream result(out);
    return std::string(std::istreambuf_iterator<char>(result), {});
}

// Returns the raw content of the file in binary mode, so a test can search or compare what is
// really on disk.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The message of the error that SetPwd raises with the given key, or "" when it opens.
std::string KeyError(const std::string& path, const std::string& key)
{
    // A new connection for each call, closed on return, so that one attempt cannot affect the
    // next. ConnectDB stands outside the try block: an error from it fails the test and is not
    // taken for a refused key.
    SQLiteConnect connection;
    connection.ConnectDB(path);
    try {
        connection.SetPwd(key.data(), static_cast<int>(key.size()));
    } catch (const DBException& e) {
        return e.what();
    }
    return "";
}

// Holds no open connection, only the path. Tests open and close their own, which leaves the file
// free for the shell or for copying.
class SQLiteKeyTest : public ::testing::Test {
protected:
    void MakeKeyedFile(const std::string& marker)
    {
        // Closed when the function returns, so the row is in the file before the test reads its
        // bytes.
        SQLiteConnect connection;
        connection.ConnectDB(m_path, SQLiteConnect::OpenMode::Create);
        connection.SetPwd(kTestKey.data(), static_cast<int>(kTestKey.size()));
        connection.ExecuteModify("create table T(id integer, name text); insert into T values (1, '" + marker + "');", 1);
    }

    Testing::TempDir m_dir;
    // Uses m_dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string m_path = (m_dir / "keyed.db").string();
};

} // namespace

TEST_F(SQLiteKeyTest, TheShellReadsAFileWeKeyedAndKeepsNoClearText)
{
    const std::string marker = "MARKER-TEXT-4711";
    MakeKeyedFile(marker);
    // The row's text is nowhere in the raw bytes, so the pages were written encrypted.
    EXPECT_EQ(Bytes(m_path).find(marker), std::string::npos);
    // The shell prints a row with "|" between its columns, here 1|MARKER-TEXT-4711. Any error text
    // would land in the same output and break the comparison.
    EXPECT_EQ(RunShell(m_dir, m_path, "PRAGMA key='" + kTestKey + "';\nselect id, name from T;\n"), "1|" + marker + "\n");
    EXPECT_NE(RunShell(m_dir, m_path, "select id, name from T;\n").find("not a database"), std::string::npos);
}

TEST_F(SQLiteKeyTest, AFileKeyedByTheShellOpensWithSetPwd)
{
    RunShell(m_dir, m_path, "PRAGMA key='" + kTestKey + "';\ncreate table S(x text);\ninsert into S values ('from the shell');\n");
    // The shell's answer is not looked at, so this is what shows that it ran and made the file.
    ASSERT_TRUE(std::filesystem::exists(m_path));
    SQLiteConnect connection;
    connection.ConnectDB(m_path);
    connection.SetPwd(kTestKey.data(), static_cast<int>(kTestKey.size()));
    const int handle = connection.ExecuteQuery("select x from S");
    EXPECT_EQ(connection.GetNextRecord(handle)->GetDBFieldList()->at(0)->AsText(), "from the shell");
    EXPECT_FALSE(connection.GetNextRecord(handle));
}

TEST_F(SQLiteKeyTest, NoKeyOrAWrongKeyFailsAtSetPwdWithoutShowingTheKey)
{
    MakeKeyedFile("x");
    // An empty key, a different key of the same length, and the right key with one character too
    // many.
    for (const std::string& key : {std::string(), std::string("wr0ngK3y"), kTestKey + "x"}) {
        const std::string message = KeyError(m_path, key);
        // With a wrong key the first page does not decrypt to a database header, which SQLite
        // reports as code 26. It comes out of SetPwd itself, so callers need not run a query to
        // learn that the key is wrong.
        EXPECT_EQ(message.rfind("SQLITE_NOTADB[26]:", 0), 0u) << message;
        EXPECT_NE(message.find(m_path), std::string::npos) << message;
        // An empty text is found in any message, so the search makes sense only for a real key.
        if (!key.empty()) {
            EXPECT_EQ(message.find(key), std::string::npos) << message;
        }
    }
    // The refused attempts have not harmed the file: the right key still opens it.
    EXPECT_EQ(KeyError(m_path, kTestKey), "");
}

TEST_F(SQLiteKeyTest, ChangePwdRekeysTheFile)
{
    MakeKeyedFile("x");
    const std::string newKey = "n3wK3y00";
    {
        // The inner block closes this connection before the file is opened again with either key.
        SQLiteConnect connection;
        connection.ConnectDB(m_path);
        connection.SetPwd(kTestKey.data(), static_cast<int>(kTestKey.size()));
        connection.ChangePwd(newKey.data(), static_cast<int>(newKey.size()));
        // The connection goes on working after the change, and this row must be written under the
        // new key.
        connection.ExecuteModify("insert into T values (2, 'after')", 1);
    }
    EXPECT_NE(KeyError(m_path, kTestKey), "");
    SQLiteConnect connection;
    connection.ConnectDB(m_path);
    connection.SetPwd(newKey.data(), static_cast<int>(newKey.size()));
    const int handle = connection.ExecuteQuery("select count(*) from T");
    // The row from before the change and the one after it are both readable, so the old pages were
    // encrypted again as well.
    EXPECT_EQ(connection.GetNextRecord(handle)->GetDBFieldList()->at(0)->AsInt64(), 2);
    EXPECT_EQ(RunShell(m_dir, m_path, "PRAGMA key='" + newKey + "';\nselect name from T where id = 2;\n"), "after\n");
}

TEST_F(SQLiteKeyTest, AnEmptyKeyOpensAPlainFile)
{
    RunShell(m_dir, m_path, "create table P(x text);\ninsert into P values ('plain');\n");
    EXPECT_EQ(KeyError(m_path, ""), "");
    // The reverse case: a key given for an unencrypted file is an error and is not ignored.
    EXPECT_NE(KeyError(m_path, kTestKey), "");
}

TEST_F(SQLiteKeyTest, AFileThatIsNoDatabaseFailsClearly)
{
    std::ofstream(m_path) << std::string(4096, 'z');
    const std::string message = KeyError(m_path, kTestKey);
    EXPECT_EQ(message.rfind("SQLITE_NOTADB[26]:", 0), 0u) << message;
    // The file is byte for byte what it was, so a failed SetPwd writes nothing.
    EXPECT_EQ(Bytes(m_path), std::string(4096, 'z'));
}

TEST_F(SQLiteKeyTest, CopiesOfOneFileOpenWithTheKeyDerivedOnceAndAWrongKeyStillFails)
{
    MakeKeyedFile("shared salt");
    for (int i = 0; i < 3; ++i) {
        const std::string copy = (m_dir / ("copy" + std::to_string(i) + ".db")).string();
        // The copy keeps the salt that SQLCipher stores in the file, so the same pass phrase gives
        // the same derived key for all three.
        std::filesystem::copy_file(m_path, copy);
        EXPECT_EQ(KeyError(copy, kTestKey), "") << copy;
        // Tried right after the correct key on the same salt: a derived key kept from before must
        // not be handed out for another pass phrase.
        EXPECT_NE(KeyError(copy, "wr0ngK3y"), "") << copy;
        SQLiteConnect connection;
        connection.ConnectDB(copy);
        connection.SetPwd(kTestKey.data(), static_cast<int>(kTestKey.size()));
        const int handle = connection.ExecuteQuery("select name from T");
        EXPECT_EQ(connection.GetNextRecord(handle)->GetDBFieldList()->at(0)->AsText(), "shared salt");
    }
    // A raw key given by the caller is used as it stands.
    EXPECT_NE(KeyError(m_path, "x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'"), "");
}

// Each case is checked against OpenSSL's own PBKDF2, and against fixed digits where the table
// gives them.
TEST(KeyDerivation, Pbkdf2HmacSha1GivesTheStandardsTestVectors)
{
    struct Case {
        // Strings with a length and not plain pointers, because one case has a zero byte inside:
        // "pass\0word" is given as 9 bytes and must not end after 4.
        std::string pass, salt;
        int rounds;
        // SHA-1 gives 20 bytes per block, so the case of 25 needs a second block, of which 5 bytes
        // are used, and the case of 16 cuts the first one short.
        size_t length;
        const char* hex;
    };
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
        // A pass phrase longer than a digest block is hashed first.
        {std::string(80, 'k'), "salt", 2, 20, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> ours(c.length), openssl(c.length);
        KeyDerivationCache::Pbkdf2HmacSha1(c.pass.data(), c.pass.size(),
                                           reinterpret_cast<const unsigned char*>(c.salt.data()), c.salt.size(),
                                           c.rounds, ours.data(), ours.size());
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(c.pass.data(), static_cast<int>(c.pass.size()),
                                         reinterpret_cast<const unsigned char*>(c.salt.data()),
                                         static_cast<int>(c.salt.size()), c.rounds, static_cast<int>(c.length),
                                         openssl.data()),
                  1);
        EXPECT_EQ(ours, openssl) << c.pass;
        if (c.hex) {
            std::string hex;
            for (unsigned char byte : ours) {
                // Two hex digits and the terminator.
                char two[3];
                std::snprintf(two, sizeof two, "%02x", byte);
                hex += two;
            }
            EXPECT_EQ(hex, c.hex) << c.pass;
        }
    }
}
