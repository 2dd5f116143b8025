// Loading the module: only from the program's folder, by absolute path; a missing, broken or
// foreign module leaves the process without resources and says why.
#include "utility/ResourceModule.h"

#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

const fs::path ModuleDir = QV_TEST_MODULE_DIR; // the test programs' folder

struct MissingCase {
    const char* name;
    void (*prepare)(const fs::path& dir);
    const char* reason; // a word of the loader's reason
};

void NoFile(const fs::path&) {}
void TextFile(const fs::path& dir)
{
    std::ofstream text(dir / ResourceModule::LibraryName);
    for (int i = 0; i < 20; ++i)
        text << "This is a text file that only bears the name of the resource module.\n";
}
void OtherAbi(const fs::path& dir)
{
    fs::copy_file(ModuleDir / "otherabi" / ResourceModule::LibraryName, dir / ResourceModule::LibraryName);
}

TEST(ResourceModuleLoad, MissingModuleLeavesNoResources)
{
    const MissingCase cases[] = {
        {"no file", NoFile, "No such file"},
        {"a text file", TextFile, "ELF"},
        {"another ABI", OtherAbi, "ABI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ResourceModule::Load(ModuleDir.string())) << ResourceModule::LastError();
        Testing::TempDir dir;
        c.prepare(dir.Path());
        const std::string path = (dir.Path() / ResourceModule::LibraryName).string();

        testing::internal::CaptureStderr();
        EXPECT_FALSE(ResourceModule::Load(dir.Path().string()));
        const std::string printed = testing::internal::GetCapturedStderr();

        const std::string error = ResourceModule::LastError();
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(printed, error + "\n");
        EXPECT_FALSE(ResourceModule::IsLoaded());
        EXPECT_TRUE(ResourceModule::ModulePath().empty());
        std::string text;
        EXPECT_FALSE(ResourceModule::LoadString(11501, text));
        EXPECT_EQ(ResourceModule::Find(QV_RES_STRING, 100), nullptr);
        EXPECT_EQ(ResourceModule::Version(), nullptr);
        EXPECT_TRUE(ResourceModule::FindMenu(130).empty());
        EXPECT_TRUE(ResourceModule::FindAccelerators(128).empty());
        EXPECT_EQ(ResourceModule::FindToolbar(128), nullptr);
        EXPECT_TRUE(ResourceModule::FindImages(QV_RES_BITMAP, 128).empty());
    }
}

TEST(ResourceModuleLoad, TakesTheProgramsFolderByAbsolutePath)
{
    ASSERT_TRUE(ResourceModule::Load()); // the test program's own folder
    EXPECT_EQ(fs::path(ResourceModule::ModulePath()), fs::canonical(ModuleDir) / ResourceModule::LibraryName);
    EXPECT_TRUE(ResourceModule::LastError().empty());

    // A relative folder is resolved against the current directory before loading.
    const fs::path before = fs::current_path();
    fs::current_path(ModuleDir.parent_path());
    EXPECT_TRUE(ResourceModule::Load(ModuleDir.filename().string()));
    fs::current_path(before);
    EXPECT_TRUE(fs::path(ResourceModule::ModulePath()).is_absolute());

    // Records handed out before a reload stay valid.
    const QvResRecord* title = ResourceModule::Find(QV_RES_STRING, 11501);
    ASSERT_NE(title, nullptr);
    ResourceModule::Unload();
    EXPECT_FALSE(ResourceModule::IsLoaded());
    EXPECT_STREQ(static_cast<const char*>(title->data), "Quorvant");
    ASSERT_TRUE(ResourceModule::Load());
}

// Runs the probe program at `exe` with LD_LIBRARY_PATH set; gives its exit code and output.
int RunProbe(const fs::path& exe, const std::string& libraryPath, std::string& out)
{
    Testing::TempDir tmp;
    const std::string outFile = (tmp / "out.txt").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LD_LIBRARY_PATH=", 0) != 0)
            env.emplace_back(*e);
    env.push_back("LD_LIBRARY_PATH=" + libraryPath);
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string path = exe.string();
    std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(outFile);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResourceModuleLoad, IgnoresTheLibrarySearchPath)
{
    const std::string decoyDir = (ModuleDir / "decoy").string();
    const fs::path probe = ModuleDir / "QvResourceProbe";
    ASSERT_TRUE(fs::exists(fs::path(decoyDir) / ResourceModule::LibraryName));

    // The module beside the program wins over a decoy on the search path.
    std::string out;
    EXPECT_EQ(RunProbe(probe, decoyDir, out), 0);
    EXPECT_EQ(out, "Quorvant\n");

    // Without a module beside it the program loads nothing, although the search path holds
    // a decoy and a real module.
    Testing::TempDir alone;
    fs::copy_file(probe, alone / "QvResourceProbe");
    EXPECT_EQ(RunProbe(alone / "QvResourceProbe", decoyDir + ":" + ModuleDir.string(), out), 1);
    EXPECT_EQ(out, "<none>\n");

    // The decoy itself is a good module: placed beside the program, it is the one used.
    fs::copy_file(fs::path(decoyDir) / ResourceModule::LibraryName, alone / ResourceModule::LibraryName);
    EXPECT_EQ(RunProbe(alone / "QvResourceProbe", ModuleDir.string(), out), 0);
    EXPECT_EQ(out, "decoy\n");
}

} // namespace
} // namespace Quorvant
