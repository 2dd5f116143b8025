/*
 * Checks the cutting of paths into folder, name and extension by text alone, with backslashes and
 * with slashes, plus the test for relative paths that may not leave their folder. One table drives
 * the cutting cases, and each row runs once per separator. The folder of the running program is
 * compared with what the system reports.
 */
#include "utility/PathHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

using Quorvant::PathHelper;

namespace {

// The extension starts at the last dot of the whole path, even one in a folder name: "C:\a.b\file"
// gives ".b\file". Without a dot the whole path comes back. The folder keeps its closing
// separator.
struct PathCase {
    std::string path;
    std::string ext, name, nameExt, folder;
    int dxf, dwg;
};

// Windows paths as the programs' data carry them; each is also checked with '/'.
const PathCase Cases[] = {
    {"C:\\a\\part.DXF", ".DXF", "part", "part.DXF", "C:\\a\\", 1, 0},
    {"C:\\a.b\\file", ".b\\file", "file", "file", "C:\\a.b\\", 0, 0},
    {"C:\\a\\dxf", "C:\\a\\dxf", "dxf", "dxf", "C:\\a\\", 0, 0},
    {"C:\\a\\b.c.dxf", ".dxf", "b.c", "b.c.dxf", "C:\\a\\", 1, 0},
    {"part.dxf", ".dxf", "part", "part.dxf", "", 1, 0},
    {"D:\\x\\plan.Dwg", ".Dwg", "plan", "plan.Dwg", "D:\\x\\", 0, 1},
    {"C:\\a\\", "C:\\a\\", "", "", "C:\\a\\", 0, 0},
    {"", "", "", "", "", 0, 0},
};

std::string Slashed(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

} // namespace

TEST(PathHelper, CutsPathsWithEitherSeparator)
{
    for (bool slash : {false, true}) {
        for (const PathCase& c : Cases) {
            // Only the extension and the folder can contain separators, so only those expectations
            // are converted along with the path.
            auto conv = [slash](const std::string& s) { return slash ? Slashed(s) : s; };
            const std::string path = conv(c.path);
            SCOPED_TRACE(path);
            EXPECT_EQ(PathHelper::GetFileExt(path), conv(c.ext));
            EXPECT_EQ(PathHelper::GetFileName(path), c.name);
            EXPECT_EQ(PathHelper::GetFileNameExt(path), c.nameExt);
            EXPECT_EQ(PathHelper::GetFilePath(path), conv(c.folder));
            EXPECT_EQ(PathHelper::IsDxfFile(path), c.dxf);
            EXPECT_EQ(PathHelper::IsDwgFile(path), c.dwg);
        }
    }
}

TEST(PathHelper, CutFilePathKeepsTextBeforeFirstOccurrence)
{
    EXPECT_EQ(PathHelper::CutFilePath("C:\\x\\y\\z", "\\y"), "C:\\x");
    EXPECT_EQ(PathHelper::CutFilePath("/x/y/z/y", "/y"), "/x");
    // A text that does not occur gives an empty result, not the unchanged path.
    EXPECT_EQ(PathHelper::CutFilePath("/x/y/z", "/q"), "");
}

TEST(PathHelper, CurModulePathIsFolderOfThisProgram)
{
    const std::string folder = PathHelper::GetCurModulePath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/", folder);
}

TEST(PathHelper, SafeRelativePathStaysInsideItsFolder)
{
    // Dots are refused only as a complete ".." component, so "..a" and "b.." are ordinary names.
    for (const char* ok : {"a.txt", "sub/y.dat", "sub\\y.dat", "a/./b", "..a/b..", "dir/"})
        EXPECT_TRUE(PathHelper::IsSafeRelativePath(ok)) << ok;
    // "a/.." is refused although it would resolve to the folder itself: any ".." component is
    // enough. Backslashes count as separators here too, and a drive prefix is refused even without
    // a separator after it.
    for (const char* bad : {"", "/abs.txt", "\\abs", "C:\\x", "c:x", "..", "../evil.txt",
                            "a/../../x", "..\\evil", "a/..", "a\\..\\b"})
        EXPECT_FALSE(PathHelper::IsSafeRelativePath(bad)) << bad;
}
