// Every program starts, shows its main window and ends with exit code 0.
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Runs a program of the build with QV_AUTOCLOSE_MS set and returns its exit status,
// or -1 when it did not end within the time limit (it is killed then).
int RunProgram(const std::string& name, int autoCloseMs, int limitSeconds)
{
    const std::string path = (Quorvant::Testing::BinDir() / name).string();
    std::vector<std::string> env;
    std::string asanOptions = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asanOptions = entry + ":"; // the caller's options, extended below
        else
            env.push_back(std::move(entry));
    }
    env.push_back("QV_AUTOCLOSE_MS=" + std::to_string(autoCloseMs));
    env.push_back(asanOptions + "detect_leaks=0"); // GTK's process-long caches
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ProgramSmoke : public testing::TestWithParam<const char*> {};

TEST_P(ProgramSmoke, StartsAndEndsCleanly)
{
    EXPECT_EQ(RunProgram(GetParam(), 300, 60), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSmoke,
    testing::Values("QvApp", "QvKnowledgeBaseApp", "QvTemplateDesignApp", "QvDataBackuperApp"));

} // namespace
