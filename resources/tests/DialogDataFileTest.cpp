// The generator refuses a broken template file: the build stops instead of serving a
// template with lost or doubled controls.
#include "testsupport/TempDir.h"
#include "utility/ProcessSpawner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Quorvant {
namespace {

// Writes a template text into a temporary folder, runs the generator on it as a child process and
// judges the run by its exit code and output file. A broken text must give exit code 1 and no
// output; the good one must give 0 and the expected fragments of code. The runs share one folder,
// so the output of the run before is removed first.
int Generate(const Testing::TempDir& dir, const std::string& text)
{
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the generator starts.
    std::ofstream(dir / "dialogs.txt", std::ios::binary) << text;
    // A file left by an earlier run would be taken for output of this one. Removing a file that is
    // not there is no error.
    std::filesystem::remove(dir / "out.cpp");
    return ProcessSpawner::Run({QV_RESGEN, "dialogs", (dir / "dialogs.txt").string(), (dir / "out.cpp").string()},
        std::chrono::seconds(20));
}

TEST(DialogDataFile, BrokenFilesStopTheBuild)
{
    const struct {
        const char* what;
        const char* text;
    } broken[] = {
        {"a control id twice", "dialog 5 popup 10 10\n  7 button \"A\"\n  7 label\nend\n"},
        {"a dialog id twice", "dialog 5 popup 10 10\nend\ndialog 5 child 10 10\nend\n"},
        {"an unknown kind", "dialog 5 popup 10 10\n  7 knob\nend\n"},
        {"an unknown mark", "dialog 5 popup 10 10\n  7 edit bold\nend\n"},
        {"a dialog not ended", "dialog 5 popup 10 10\n  7 button\n"},
        {"a text not closed", "dialog 5 popup 10 10\n  7 button \"OK\nend\n"},
        {"an icon without its image", "dialog 5 popup 10 10\n  7 icon\nend\n"},
        {"an image on a button", "dialog 5 popup 10 10\n  7 button image 3\nend\n"},
        {"a hint naming no control", "dialog 5 popup 10 10\n  -1 groupbox members 8\n  7 button\nend\n"},
        {"members of a button", "dialog 5 popup 10 10\n  6 button members 7\n  7 button\nend\n"},
        {"a control outside a dialog", "  7 button\n"},
        {"no size", "dialog 5 popup 0 10\nend\n"},
        {"a kind of window that is not one", "dialog 5 dialog 10 10\nend\n"},
    };
    Testing::TempDir dir;
    for (const auto& b : broken) {
        EXPECT_EQ(Generate(dir, b.text), 1) << b.what;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cpp")) << b.what;
    }

    // Comes close to the broken texts on purpose: -1 appears three times without counting as a
    // repeat, an entry may be empty, and the group box names control 7 before its line is reached.
    const char* good = "# comment\n"
                       "dialog 5 popup 10 10 \"\"\n"
                       "  -1 label \"a\"\n  -1 label \"b \"\n  -1 groupbox \"G\" members 7\n  7 dropdown entries \"\" \"x y\"\n"
                       "end\n";
    EXPECT_EQ(Generate(dir, good), 0);
    std::ifstream out(dir / "out.cpp");
    const std::string code((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    // The closing quote is part of the search, so a trimmed trailing blank fails.
    EXPECT_NE(code.find("\"b \""), std::string::npos);
    EXPECT_NE(code.find("\"x y\""), std::string::npos);
    EXPECT_NE(code.find("{QV_RES_DIALOG, 5, 1u, &g_d5}"), std::string::npos);
}

} // namespace
} // namespace Quorvant
