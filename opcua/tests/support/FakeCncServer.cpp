#include "FakeCncServer.h"

#include "SilentListener.h"

#include "utility/ProcessSpawner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvant::Testing {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left + 1);
}

} // namespace

std::filesystem::path FakeCncServer::ServerDir()
{
    return QV_OPCUA_SERVER_DIR;
}

std::string FakeCncServer::Hex(const std::string& bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out += Digits[c >> 4];
        out += Digits[c & 0xF];
    }
    return out;
}

int FakeCncServer::FreeLoopbackPort()
{
    // A listener that is closed at once leaves its port free.
    return SilentListener().Port();
}

bool FakeCncServer::Installed()
{
    if (std::filesystem::exists(ServerDir() / "node_modules" / "node-opcua"))
        return true;
    m_failure = "node-opcua is not installed in " + ServerDir().string() + " (scripts/install-test-controller)";
    return false;
}

FakeCncServer::FakeCncServer(const FakeCncScenario& scenario, int port)
{
    if (Installed() && Start(scenario, port))
        m_port = port;
}

FakeCncServer::FakeCncServer(const FakeCncScenario& scenario)
{
    if (!Installed())
        return;
    // A port taken by someone else between the look-up and the server's listen: another one.
    for (int attempt = 0; attempt < 3 && !IsReady(); ++attempt) {
        const int port = FreeLoopbackPort();
        if (port != 0 && Start(scenario, port))
            m_port = port;
    }
}

FakeCncServer::~FakeCncServer()
{
    Stop();
}

std::string FakeCncServer::Endpoint() const
{
    return "opc.tcp://localhost:" + std::to_string(m_port) + "/WhCnc/OpcUaServer";
}

bool FakeCncServer::Start(const FakeCncScenario& scenario, int port)
{
    std::vector<std::string> args{"node", (ServerDir() / "fake_cnc.js").string(), "--port", std::to_string(port), "--pki", m_pki.Path().string()};
    if (scenario.state) {
        args.push_back("--state");
        args.push_back(*scenario.state);
    }
    args.insert(args.end(), {"--mode-writable", scenario.modeWritable ? "true" : "false"});
    args.insert(args.end(), {"--load-result", scenario.loadResult ? "true" : "false"});
    if (scenario.dropOnLoad)
        args.push_back("--drop-on-load");
    if (scenario.hangOnLoad)
        args.push_back("--hang-on-load");
    if (scenario.hideNodes)
        args.push_back("--hide-nodes");

    m_buffer.clear();
    m_stopped = false;
    m_pid = ProcessSpawner::SpawnWithOutput(args, m_output);
    if (m_pid < 0) {
        m_failure = "node cannot be started";
        return false;
    }
    const auto deadline = Clock::now() + StartBound;
    const std::string ready = "READY " + std::to_string(port) + "\n";
    for (;;) {
        if (const auto at = m_buffer.find(ready); at != std::string::npos) {
            m_buffer.erase(0, at + ready.size());
            return true;
        }
        if (!ReadSome(deadline) || Clock::now() >= deadline)
            break;
    }
    m_failure = Clock::now() >= deadline ? "the server was not ready in time" : "the server ended before it was ready";
    Stop();
    m_lines.clear();
    return false;
}

bool FakeCncServer::ReadSome(Clock::time_point deadline)
{
    if (m_output < 0)
        return false;
    pollfd p{m_output, POLLIN, 0};
    const int rc = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (rc < 0)
        return errno == EINTR;
    if (rc == 0)
        return true;
    char chunk[4096];
    const ssize_t n = ::read(m_output, chunk, sizeof chunk);
    if (n > 0) {
        m_buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }
    if (n < 0 && errno == EINTR)
        return true;
    ::close(m_output);
    m_output = -1;
    return false;
}

void FakeCncServer::Reap(Clock::time_point deadline)
{
    int status = 0;
    while (m_pid > 0) {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid || (done < 0 && errno != EINTR)) {
            m_pid = -1;
            return;
        }
        if (Clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            m_pid = -1;
            return;
        }
        // The output is closed: wait for the exit on the clock, in short steps.
        ::poll(nullptr, 0, 10);
    }
}

std::vector<std::string> FakeCncServer::Stop()
{
    if (m_stopped)
        return m_lines;
    m_stopped = true;
    const auto deadline = Clock::now() + StopBound;
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
    // Everything the server wrote is in the pipe: read until it closes its end.
    while (ReadSome(deadline) && Clock::now() < deadline) {
    }
    if (m_output >= 0) {
        ::close(m_output);
        m_output = -1;
    }
    Reap(deadline);
    size_t start = 0;
    for (size_t end; (end = m_buffer.find('\n', start)) != std::string::npos; start = end + 1)
        m_lines.push_back(m_buffer.substr(start, end - start));
    m_buffer.clear();
    return m_lines;
}

} // namespace Quorvant::Testing
