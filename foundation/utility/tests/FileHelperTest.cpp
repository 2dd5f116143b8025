/*
 * Exercises the static functions of FileHelper on real files: two generators of test files, a byte
 * comparison, folder listings, a recursive delete and a folder copy. Each test builds its own tree
 * in a TempDir, so the tests share no state and can run in any order. Contents are written and
 * read back with WriteBytes, ReadBytes and std::filesystem rather than through FileHelper, so a
 * mistake in one helper cannot hide a mistake in another.
 */
#include "utility/FileHelper.h"

#include "FileBytes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using Quorvant::FileHelper;
namespace fs = std::filesystem;
using Quorvant::Testing::ReadBytes;
using Quorvant::Testing::WriteBytes;

TEST(FileHelper, TextFileIsUtf16LinesOfFortyBytes)
{
    Quorvant::Testing::TempDir dir;
    const std::string name = (dir / "t.txt").string();
    ASSERT_EQ(FileHelper::CreateTextFile(name, 3), 1);
    const std::string bytes = ReadBytes(name);
    ASSERT_EQ(bytes.size(), 120u);
    std::string first;
    // Each character takes two bytes, low byte first, so the odd bytes are zero and the even ones
    // spell the line. A line of 20 characters makes 40 bytes, and three lines make the 120 above,
    // which leaves no room for a byte order mark.
    for (size_t i = 0; i < 40; i += 2) {
        EXPECT_EQ(bytes[i + 1], '\0');
        first.push_back(bytes[i]);
    }
    EXPECT_EQ(first, "This is line     1\r\n");
    // The third line starts at byte 80, and its digit is character 17 counted from 0, hence byte
    // 34 of the line.
    EXPECT_EQ(bytes[80 + 34], '3');  // the number of the third line
    // A missing parent folder is a failure here, unlike in WriteBytes, which makes the parents
    // first.
    EXPECT_EQ(FileHelper::CreateTextFile((dir / "no" / "t.txt").string(), 3), 0);
}

TEST(FileHelper, BinaryFileHoldsIndexModulo256)
{
    Quorvant::Testing::TempDir dir;
    ASSERT_EQ(FileHelper::CreateBinaryFile((dir / "b").string(), 600), 1);
    const std::string bytes = ReadBytes(dir / "b");
    ASSERT_EQ(bytes.size(), 600u);
    // 600 bytes pass the wrap at 256 twice: byte 256 is 0 again and byte 599 is 87. The cast is
    // needed because plain char may be signed, and values from 128 up would then compare as
    // negative.
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(bytes[i]), i % 256) << i;
}

TEST(FileHelper, CompareTable)
{
    Quorvant::Testing::TempDir dir;
    // 200,000 bytes fill three blocks and part of a fourth, so a comparison that stopped after the
    // first block would call big1 and big2 equal.
    std::string big(200000, 'a');
    WriteBytes(dir / "big1", big);
    big[70000] = 'b';  // in the second block of 65,536 bytes
    WriteBytes(dir / "big2", big);
    WriteBytes(dir / "e1", "");
    WriteBytes(dir / "e2", "");
    WriteBytes(dir / "short", "abc");
    WriteBytes(dir / "long", "abcd");
    // result is what Compare returns and same is what it stores through its pointer. They are
    // separate because two files that differ are still a successful comparison: short against long
    // gives 1 and 0.
    struct Case {
        const char* a;
        const char* b;
        int result;
        int same;
    } cases[] = {
        {"big1", "big1", 1, 1}, {"e1", "e2", 1, 1},       {"short", "long", 1, 0},
        {"big1", "big2", 1, 0}, {"big1", "missing", 0, -1}, {"missing", "e1", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // Set to -1 for each case, so that a missing file can be seen to leave the variable
        // untouched.
        int same = -1;
        EXPECT_EQ(FileHelper::Compare((dir / c.a).string(), (dir / c.b).string(), &same), c.result);
        EXPECT_EQ(same, c.same);
    }
    // Without a place for the answer the call fails, although both files exist and are equal.
    EXPECT_EQ(FileHelper::Compare((dir / "e1").string(), (dir / "e2").string(), nullptr), 0);
    int same = -1;
    EXPECT_EQ(FileHelper::Compare("", (dir / "e2").string(), &same), 0);
}

TEST(FileHelper, ListsFilesAndFolders)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "a.dxf", "");
    WriteBytes(dir / "b.DXF", "");
    WriteBytes(dir / "sub" / "c.dxf", "");
    WriteBytes(dir / "sub" / "deeper" / "d.dxf", "");
    // Only the two files directly in the folder count, not the subfolder or the files below it.
    EXPECT_EQ(FileHelper::GetFileNumInFolder(dir.Path().string()), 2);
    EXPECT_EQ(FileHelper::GetFileNumInFolder((dir / "missing").string()), 0);

    auto files = boost::shared_ptr<FileHelper::StringList>(new FileHelper::StringList);
    auto folders = boost::shared_ptr<FileHelper::StringList>(new FileHelper::StringList);
    // The names come back without their folder and from the first level only. A directory listing
    // has no fixed order, so the files are sorted before the comparison.
    FileHelper::GetItemsInFolder(dir.Path().string(), files, folders);
    std::sort(files->begin(), files->end());
    EXPECT_EQ(*files, (FileHelper::StringList{"a.dxf", "b.DXF"}));
    EXPECT_EQ(*folders, (FileHelper::StringList{"sub"}));

    FileHelper::StringList paths;
    // This call does descend into subfolders and returns full paths. The extension is matched with
    // its case, so b.DXF is left out.
    FileHelper::GetFilePathsByFileExt(dir.Path().string(), ".dxf", paths);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (FileHelper::StringList{(dir / "a.dxf").string(), (dir / "sub/c.dxf").string(),
                                             (dir / "sub/deeper/d.dxf").string()}));
}

TEST(FileHelper, DeleteDirectoryLeavesLinkTargetsAlone)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "outside" / "keep.txt", "keep");
    WriteBytes(dir / "tree" / "sub" / "x", "x");
    // Two links lie inside the tree at different depths, and the third is itself passed to
    // DeleteDirectory. Following any of them would remove keep.txt.
    fs::create_directory_symlink(dir / "outside", dir / "tree" / "sub" / "link");
    fs::create_symlink(dir / "outside" / "keep.txt", dir / "tree" / "filelink");
    fs::create_directory_symlink(dir / "outside", dir / "toplink");

    EXPECT_TRUE(FileHelper::DeleteDirectory((dir / "tree").string()));
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_TRUE(FileHelper::DeleteDirectory((dir / "toplink").string()));
    // fs::exists on the path would follow the link. symlink_status looks at the link itself, so
    // this shows that the link is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "toplink")));
    EXPECT_EQ(ReadBytes(dir / "outside" / "keep.txt"), "keep");
    EXPECT_FALSE(FileHelper::DeleteDirectory((dir / "missing").string()));
}

TEST(FileHelper, CopyFolderCopiesTreeAndLinksButNeverOverwrites)
{
    Quorvant::Testing::TempDir dir;
    WriteBytes(dir / "src" / "data" / "a.txt", "a");
    WriteBytes(dir / "src" / "data" / "sub" / "b.txt", "b");
    // The target is relative, so the copied link points to the a.txt beside it in the new folder.
    fs::create_symlink("a.txt", dir / "src" / "data" / "alink");
    fs::create_directories(dir / "dst");
    const std::string src = (dir / "src").string() + "/";
    const std::string dst = (dir / "dst").string() + "/";

    ASSERT_TRUE(FileHelper::CopyFolder(src, "data", dst));
    EXPECT_EQ(ReadBytes(dir / "dst/data/sub/b.txt"), "b");
    EXPECT_TRUE(fs::is_symlink(dir / "dst/data/alink"));
    EXPECT_EQ(fs::read_symlink(dir / "dst/data/alink"), "a.txt");

    // Onto an existing target folder: false, and nothing is copied.
    WriteBytes(dir / "src" / "data" / "new.txt", "new");
    // The existing target is empty, so any file copied before the refusal would show.
    fs::create_directories(dir / "dst2" / "data");
    EXPECT_FALSE(FileHelper::CopyFolder(src, "data", (dir / "dst2").string()));
    EXPECT_TRUE(fs::is_empty(dir / "dst2" / "data"));
    EXPECT_FALSE(fs::exists(dir / "dst" / "data" / "new.txt"));

    // Into itself, or from a missing folder: false.
    EXPECT_FALSE(FileHelper::CopyFolder(src, "data", (dir / "src" / "data").string()));
    // The refusal comes before the target folder is made.
    EXPECT_FALSE(fs::exists(dir / "src" / "data" / "data"));
    EXPECT_FALSE(FileHelper::CopyFolder(src, "missing", dst));
    EXPECT_FALSE(fs::exists(dir / "dst" / "missing"));
}
