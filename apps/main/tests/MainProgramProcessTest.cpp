// The main program as real processes on a temporary installation, each test with a runtime
// folder of its own (the programs' sockets and start-up lock) and a home of its own: a second
// start hands over to the running one and leaves the data alone, two starts at once leave one
// running, the backup program starts on Yes only and finds no database open, and a failed
// start ends cleanly.
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/MessageChannel.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::InstalledProgram;

constexpr auto Bound = 120s;

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MainProgram : public ::testing::Test {
protected:
    MainProgram() : m_program("QvApp", m_install.Root()) { fs::create_directories(m_home.Path()); }
    ~MainProgram() override
    {
        for (pid_t pid : m_running)
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
    }

    std::vector<std::string> Environment(const std::string& trace, std::vector<std::string> more = {}) const
    {
        more.push_back("XDG_RUNTIME_DIR=" + m_runtime.Path().string());
        more.push_back("HOME=" + m_home.Path().string());
        more.push_back("QV_MESSAGE_TRACE=" + (m_runtime.Path() / trace).string());
        return more;
    }
    std::string Trace(const std::string& trace) const { return Bytes(m_runtime.Path() / trace); }
    // The trace once it holds something, or empty after a bound.
    std::string WaitForTrace(const std::string& trace) const
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (Trace(trace).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        return Trace(trace);
    }
    std::string SocketFolder() const { return (m_runtime.Path() / "quorvant").string(); }

    pid_t Start(const std::string& trace)
    {
        const pid_t pid = InstalledProgram::StartFile(m_program.Path(), Environment(trace));
        m_running.push_back(pid);
        return pid;
    }
    // True once the process listens, within the bound; false when it ended or the bound passed.
    bool WaitUntilListening(pid_t pid) const
    {
        const auto deadline = std::chrono::steady_clock::now() + Bound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!MessageChannel::FindSocket(pid, SocketFolder()).empty())
                return true;
            if (waitpid(pid, nullptr, WNOHANG) != 0)
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    void Kill(pid_t pid)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::erase(m_running, pid);
    }

    Testing::TempInstallation m_install;
    Testing::TempDir m_runtime;
    Testing::TempDir m_home;
    InstalledProgram m_program;
    std::vector<pid_t> m_running;
};

TEST_F(MainProgram, ASecondStartShowsTheRunningOneAndEndsWithoutTouchingTheData)
{
    const pid_t first = Start("first.trace");
    ASSERT_TRUE(WaitUntilListening(first));
    const std::string mainDb = Bytes(m_install.DataDir() / "Main.db");
    const std::string stamp = Bytes(m_install.Root() / "Journal" / "DbBkDate.log");

    EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(), Environment("second.trace"), Bound), 0);
    EXPECT_EQ(WaitForTrace("first.trace"), "10900 0\n");
    EXPECT_TRUE(Bytes(m_install.DataDir() / "Main.db") == mainDb) << "the second start opens no database";
    EXPECT_TRUE(Bytes(m_install.Root() / "Journal" / "DbBkDate.log") == stamp) << "and asks no reminder";
    Kill(first);
}

TEST_F(MainProgram, TwoStartsAtOnceLeaveOneRunningThatTheOtherHandedOverTo)
{
    const pid_t a = Start("a.trace");
    const pid_t b = Start("b.trace");
    // One of them ends by itself with code 0; the other runs on.
    pid_t ended = 0;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + Bound;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        for (pid_t pid : {a, b})
            if (!ended && waitpid(pid, &status, WNOHANG) == pid)
                ended = pid;
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(ended, 0) << "one start hands over";
    std::erase(m_running, ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const pid_t survivor = ended == a ? b : a;
    EXPECT_TRUE(WaitUntilListening(survivor));
    EXPECT_EQ(WaitForTrace(survivor == a ? "a.trace" : "b.trace"), "10900 0\n");
    EXPECT_EQ(Trace(ended == a ? "a.trace" : "b.trace"), "");
    Kill(survivor);
}

TEST_F(MainProgram, TheBackupProgramStartsOnYesOnlyOnceNoDatabaseIsOpen)
{
    const fs::path optionFile = m_install.Root() / "Option" / "UserOption.xml";
    const QVOptionInfoPtr options = QVOptionLoader::LoadQVOption(optionFile, 1);
    options->GetProductParam()->SetBackupInterval(0);
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(options, optionFile));
    const fs::path stub = m_install.Root() / "QvDataBackuperApp";
    const fs::path seen = m_runtime.Path() / "seen.txt";
    std::ofstream(stub) << "#!/bin/sh\nls -l /proc/$PPID/fd > \"" << seen.string() << "\" 2>&1\necho started >> \""
                        << seen.string() << "\"\n";
    fs::permissions(stub, fs::perms::owner_all);

    for (const char* answer : {"7", "6"}) {
        EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(),
                                            Environment("trace", {"QV_AUTOCLOSE_MS=500",
                                                                  std::string("QV_BOX_ANSWERS=") + answer}),
                                            Bound),
                  0)
            << answer;
        if (std::string(answer) == "7") {
            EXPECT_FALSE(fs::exists(seen)) << "No starts nothing";
            continue;
        }
        const std::string fds = Bytes(seen);
        EXPECT_NE(fds.find("started"), std::string::npos) << fds;
        EXPECT_EQ(fds.find((m_install.DataDir()).string()), std::string::npos) << fds;
        EXPECT_EQ(fds.find(".db"), std::string::npos) << fds;
    }
}

TEST_F(MainProgram, AWrongDatabaseKeyEndsTheStartCleanlyAndWritesNothing)
{
    std::ofstream(m_install.Root() / "Option" / "Database.key") << "not the key";
    const std::string mainDb = Bytes(m_install.DataDir() / "Main.db");
    const std::string stamp = Bytes(m_install.Root() / "Journal" / "DbBkDate.log");
    EXPECT_EQ(InstalledProgram::RunFile(m_program.Path(), Environment("trace", {"QV_BOX_ANSWERS=1"}), Bound), 0);
    EXPECT_TRUE(Bytes(m_install.DataDir() / "Main.db") == mainDb);
    EXPECT_TRUE(Bytes(m_install.Root() / "Journal" / "DbBkDate.log") == stamp);
}

} // namespace
} // namespace Quorvant
