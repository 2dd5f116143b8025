/*
 * Checks file encryption and decryption against the openssl command-line tool, then the runs that
 * must fail. Each test works in its own temporary folder, writes its inputs there and compares
 * whole files byte for byte. The helper returns 1 on success and 0 on failure, and its last
 * argument decides whether the source is deleted after success. The tool is run through the shell,
 * so openssl must be on the path, and a change of cipher, digest, salt or iteration count must be
 * made on both sides.
 */
#include "utility/CryptoUtil.h"

#include "FileBytes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using Quorvant::CryptoUtil;
namespace fs = std::filesystem;
using Quorvant::Testing::ReadBytes;
using Quorvant::Testing::WriteBytes;

namespace {

// The salt of the enciphered files, as the openssl tool takes it.
const char* const SaltHex = "5176447276506b67";
const char* const Password = "3D19C04A";

std::string RandomBytes(size_t n, unsigned seed)
{
    // A fixed seed gives the same bytes in each run, so a failure at one size can be repeated.
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Runs the openssl tool with the same cipher, digest, salt and iteration count.
int OpenSslEnc(bool decrypt, const fs::path& in, const fs::path& out, const std::string& pass)
{
    // The password and paths stand in single quotes for the shell, so none of them may contain
    // one. The salt is passed for deciphering too, because the files carry no header to read it
    // from. The tool's error text is dropped, as one test makes it fail on purpose.
    const std::string cmd = std::string("openssl enc -aes-256-cbc -md sha256 -pbkdf2 -iter 101") +
                            (decrypt ? " -d" : "") + " -S " + SaltHex + " -pass 'pass:" + pass +
                            "' -in '" + in.string() + "' -out '" + out.string() + "' 2>/dev/null";
    return std::system(cmd.c_str());
}

} // namespace

TEST(CryptoUtil, ToolAndHelperDecipherEachOther)
{
    Quorvant::Testing::TempDir dir;
    // The sizes sit around the 16-byte cipher block: 15 leaves one byte to pad, 16 and 32000 fill
    // their blocks exactly, and 32001 runs one byte into the next.
    for (size_t size : {size_t{1}, size_t{15}, size_t{16}, size_t{32000}, size_t{32001},
                        size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::string plain = RandomBytes(size, static_cast<unsigned>(size));
        WriteBytes(dir / "plain", plain);

        ASSERT_EQ(CryptoUtil::PerformEnCrypt((dir / "plain").string(), (dir / "ours.enc").string(),
                                             Password, 0), 1);
        // Padding adds 1 to 16 bytes, so a full last block gains a whole extra one: 15 bytes give
        // 16, 16 give 32 and 32001 give 32016. A header in the file would break this sum.
        EXPECT_EQ(fs::file_size(dir / "ours.enc"), (size / 16 + 1) * 16);
        ASSERT_EQ(OpenSslEnc(true, dir / "ours.enc", dir / "tool.dec", Password), 0);
        EXPECT_EQ(ReadBytes(dir / "tool.dec"), plain);

        ASSERT_EQ(OpenSslEnc(false, dir / "plain", dir / "tool.enc", Password), 0);
        // With password and salt fixed, the key and the start vector are fixed too, so both
        // outputs must be identical and not merely decipherable.
        EXPECT_EQ(ReadBytes(dir / "tool.enc"), ReadBytes(dir / "ours.enc"));
        ASSERT_EQ(CryptoUtil::PerformDeCrypt((dir / "tool.enc").string(), (dir / "ours.dec").string(),
                                             Password, 0), 1);
        EXPECT_EQ(ReadBytes(dir / "ours.dec"), plain);
    }
}

TEST(CryptoUtil, PasswordIsTakenInCodePage437)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "plain", "package");
    WriteBytes(dir / "pass", "cl\x82\n");  // "clé" in code page 437
    ASSERT_EQ(CryptoUtil::PerformEnCrypt((dir / "plain").string(), (dir / "enc").string(),
                                         "cl\u00e9", 0), 1);
    // The password comes from a file, whose first line the tool takes as raw bytes, so 0x82
    // arrives without any conversion on the command line.
    const std::string cmd = std::string("openssl enc -d -aes-256-cbc -md sha256 -pbkdf2 -iter 101 -S ") +
                            SaltHex + " -pass 'file:" + (dir / "pass").string() + "' -in '" +
                            (dir / "enc").string() + "' -out '" + (dir / "dec").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir / "dec"), "package");
}

TEST(CryptoUtil, WrongKeyLeavesTargetAsItWas)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "plain", "driver package bytes");
    ASSERT_EQ(CryptoUtil::PerformEnCrypt((dir / "plain").string(), (dir / "pkg.enc").string(),
                                         Password, 0), 1);
    // This key's last deciphered block does not end in valid padding.
    ASSERT_NE(OpenSslEnc(true, dir / "pkg.enc", dir / "tool.dec", "WRONGKEY"), 0);

    // CBC has no check of the key beyond the padding, and about one wrong key in 256 would pass by
    // chance. The tool's failure above therefore has to be established first.
    EXPECT_EQ(CryptoUtil::PerformDeCrypt((dir / "pkg.enc").string(), (dir / "new.dec").string(),
                                         "WRONGKEY", 0), 0);
    EXPECT_FALSE(fs::exists(dir / "new.dec"));

    WriteBytes(dir / "old.dec", "previous content");
    EXPECT_EQ(CryptoUtil::PerformDeCrypt((dir / "pkg.enc").string(), (dir / "old.dec").string(),
                                         "WRONGKEY", 0), 0);
    // The four entries counted next are plain, pkg.enc, old.dec and the tool.dec that the failed
    // tool run leaves behind; a forgotten temporary file would make five.
    EXPECT_EQ(ReadBytes(dir / "old.dec"), "previous content");
    // Nothing is left beside the target but the files of the test.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 4);
}

TEST(CryptoUtil, RefusedRunsWriteNothing)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "plain", "abc");
    WriteBytes(dir / "empty", "");
    struct Case {
        const char* what;
        std::string source;
        std::string password;
    } cases[] = {
        {"empty password", (dir / "plain").string(), ""},
        {"empty source", (dir / "empty").string(), Password},
        {"missing source", (dir / "missing").string(), Password},
        {"folder as source", dir.Path().string(), Password},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deletion of the source is asked for here, so the check of plain after the loop also
        // shows that a refused run keeps its source.
        EXPECT_EQ(CryptoUtil::PerformEnCrypt(c.source, (dir / "out").string(), c.password, 1), 0);
        EXPECT_EQ(CryptoUtil::PerformDeCrypt(c.source, (dir / "out").string(), c.password, 1), 0);
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
    EXPECT_EQ(ReadBytes(dir / "plain"), "abc");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(CryptoUtil, DeleteSourceRemovesItAfterSuccess)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "plain", std::string(16, 'x'));
    ASSERT_EQ(CryptoUtil::PerformEnCrypt((dir / "plain").string(), (dir / "enc").string(),
                                         Password, 1), 1);
    EXPECT_FALSE(fs::exists(dir / "plain"));
    EXPECT_EQ(fs::file_size(dir / "enc"), 32u);
    // Source and target are the same file, with deletion asked for: removing the source after
    // writing would take the result with it.
    ASSERT_EQ(CryptoUtil::PerformDeCrypt((dir / "enc").string(), (dir / "enc").string(),
                                         Password, 1), 1);
    EXPECT_EQ(ReadBytes(dir / "enc"), std::string(16, 'x'));
}
