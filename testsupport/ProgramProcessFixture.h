#pragma once
// One of the suite's programs as real processes on a temporary installation, each test with a
// runtime folder of its own (the programs' sockets and start-up lock) and a home of its own.
// Each process started writes the records it handles into a trace file of the runtime folder
// (QV_MESSAGE_TRACE); the processes still running at the end are killed. Every wait is bounded.
#include "testsupport/InstalledProgram.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/MessageChannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace Quorvant::Testing {

class ProgramProcessFixture : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds Bound{120};

    explicit ProgramProcessFixture(const std::string& program) : m_program(program, m_install.Root())
    {
        std::filesystem::create_directories(m_home.Path());
    }
    ~ProgramProcessFixture() override
    {
        for (pid_t pid : m_running)
            if (pid > 0 && kill(pid, SIGKILL) == 0)
                waitpid(pid, nullptr, 0);
    }

    static std::string Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> Environment(const std::string& trace, std::vector<std::string> more = {}) const
    {
        more.push_back("XDG_RUNTIME_DIR=" + m_runtime.Path().string());
        more.push_back("HOME=" + m_home.Path().string());
        more.push_back("QV_MESSAGE_TRACE=" + (m_runtime.Path() / trace).string());
        return more;
    }
    std::string Trace(const std::string& trace) const { return Bytes(m_runtime.Path() / trace); }
    // The trace once it holds something, or empty after the bound.
    std::string WaitForTrace(const std::string& trace) const
    {
        const auto deadline = std::chrono::steady_clock::now() + Bound;
        while (Trace(trace).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Trace(trace);
    }
    std::string SocketFolder() const { return (m_runtime.Path() / "quorvant").string(); }

    pid_t Start(const std::string& trace, std::vector<std::string> more = {})
    {
        const pid_t pid = InstalledProgram::StartFile(m_program.Path(), Environment(trace, std::move(more)));
        m_running.push_back(pid);
        return pid;
    }
    int Run(const std::string& trace, std::vector<std::string> more = {}) const
    {
        return InstalledProgram::RunFile(m_program.Path(), Environment(trace, std::move(more)), Bound);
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
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Kill(pid_t pid)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::erase(m_running, pid);
    }
    // Two starts at once: one of them ends by itself with code 0 having handled nothing; the
    // other runs on, listens, and has heard ShowYourself from it.
    void ExpectTwoStartsAtOnceToLeaveOneRunning()
    {
        const pid_t a = Start("a.trace");
        const pid_t b = Start("b.trace");
        pid_t ended = 0;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + Bound;
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            for (pid_t pid : {a, b})
                if (!ended && waitpid(pid, &status, WNOHANG) == pid)
                    ended = pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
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

    TempInstallation m_install;
    TempDir m_runtime;
    TempDir m_home;
    InstalledProgram m_program;
    std::vector<pid_t> m_running;
};

} // namespace Quorvant::Testing
