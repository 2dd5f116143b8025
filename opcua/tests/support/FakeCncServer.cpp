#include "FakeCncServer.h"

#include "SilentListener.h"

#include "utility/ProcessSpawner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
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

// The scenario as the server's options.
std::vector<std::string> ScenarioArguments(const FakeCncScenario& scenario)
{
    std::vector<std::string> args;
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
    return args;
}

// The texts as a JSON array of strings.
std::string JsonArray(const std::vector<std::string>& texts)
{
    std::string out = "[";
    for (const std::string& text : texts) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        for (const unsigned char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        out += '"';
    }
    return out + "]";
}

// The lines of the text (each ended by a line feed).
void AppendLines(const std::string& text, std::vector<std::string>& lines)
{
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
}

} // namespace

struct FakeCncServer::Process {
    pid_t pid = -1;
    // The writing end of the server's standard input: -1 for a server of one scenario.
    int input = -1;
    int output = -1;
    int port = 0;
    std::string buffer;
    TempDir pki;

    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process() { End(Clock::now() + StopBound); }

    // Reads what is there until the deadline or the end of the output; false at the end.
    bool ReadSome(Clock::time_point deadline)
    {
        if (output < 0)
            return false;
        pollfd p{output, POLLIN, 0};
        const int rc = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (rc < 0)
            return errno == EINTR;
        if (rc == 0)
            return true;
        char chunk[4096];
        const ssize_t n = ::read(output, chunk, sizeof chunk);
        if (n > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR)
            return true;
        ::close(output);
        output = -1;
        return false;
    }

    // Waits for the line (with its line feed); what came before it is left at the front of
    // the buffer and its position returned, npos when the output ended or the deadline passed.
    size_t WaitForLine(const std::string& line, Clock::time_point deadline)
    {
        for (size_t from = 0;;) {
            for (size_t at; (at = buffer.find(line, from)) != std::string::npos; from = at + 1)
                if (at == 0 || buffer[at - 1] == '\n')
                    return at;
            if (!ReadSome(deadline) || Clock::now() >= deadline)
                return std::string::npos;
        }
    }

    // Writes a line to the server's input; false when it cannot take it (it has ended, say),
    // without the signal that a closed pipe raises.
    bool Tell(const std::string& line)
    {
        if (input < 0)
            return false;
        sigset_t pipe, old;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &old);
        const std::string text = line + "\n";
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(input, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (done < text.size()) {
            const timespec none{0, 0};
            while (sigtimedwait(&pipe, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return done == text.size();
    }

    void Reap(Clock::time_point deadline)
    {
        int status = 0;
        while (pid > 0) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid || (done < 0 && errno != EINTR)) {
                pid = -1;
                return;
            }
            if (Clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                pid = -1;
                return;
            }
            // The output is closed: wait for the exit on the clock, in short steps.
            ::poll(nullptr, 0, 10);
        }
    }

    // Ends the server; everything it wrote is in the buffer after.
    void End(Clock::time_point deadline)
    {
        if (input >= 0) {
            ::close(input);
            input = -1;
        }
        if (pid > 0)
            ::kill(pid, SIGTERM);
        // Everything the server wrote is in the pipe: read until it closes its end.
        while (ReadSome(deadline) && Clock::now() < deadline) {
        }
        if (output >= 0) {
            ::close(output);
            output = -1;
        }
        Reap(deadline);
    }
};

namespace {

// The controller that waits for the next scenario of this test program; ended at its exit.
std::mutex g_idleLock;
std::unique_ptr<FakeCncServer::Process> g_idle;

std::unique_ptr<FakeCncServer::Process> TakeIdle()
{
    const std::lock_guard lock(g_idleLock);
    return std::move(g_idle);
}

void KeepIdle(std::unique_ptr<FakeCncServer::Process> process)
{
    const std::lock_guard lock(g_idleLock);
    if (!g_idle)
        g_idle = std::move(process);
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

std::string FakeCncServer::Missing()
{
    if (std::filesystem::exists(ServerDir() / "node_modules" / "node-opcua"))
        return {};
    return "node-opcua is not installed in " + ServerDir().string() + " (scripts/install-test-controller)";
}

bool FakeCncServer::Installed()
{
    m_failure = Missing();
    return m_failure.empty();
}

FakeCncServer::FakeCncServer(const FakeCncScenario& scenario, int port)
{
    if (Installed() && Start(scenario, port, false))
        m_port = port;
}

FakeCncServer::FakeCncServer(const FakeCncScenario& scenario)
{
    if (!Installed())
        return;
    m_process = TakeIdle();
    if (m_process && Begin(scenario)) {
        m_port = m_process->port;
        return;
    }
    m_process.reset();
    // A port taken by someone else between the look-up and the server's listen: another one.
    for (int attempt = 0; attempt < 3 && !IsReady(); ++attempt) {
        const int port = FreeLoopbackPort();
        if (port != 0 && Start(scenario, port, true))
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

bool FakeCncServer::Start(const FakeCncScenario& scenario, int port, bool reusable)
{
    m_stopped = false;
    m_process = std::make_unique<Process>();
    Process& process = *m_process;
    std::vector<std::string> args{"node", (ServerDir() / "fake_cnc.js").string(), "--port", std::to_string(port), "--pki", process.pki.Path().string()};
    if (reusable)
        args.push_back("--control");
    const std::vector<std::string> options = ScenarioArguments(scenario);
    args.insert(args.end(), options.begin(), options.end());
    process.pid = reusable ? ProcessSpawner::SpawnWithInputAndOutput(args, process.input, process.output)
                           : ProcessSpawner::SpawnWithOutput(args, process.output);
    if (process.pid < 0) {
        m_failure = "node cannot be started";
        m_process.reset();
        return false;
    }
    process.port = port;
    const auto deadline = Clock::now() + StartBound;
    const std::string ready = "READY " + std::to_string(port) + "\n";
    if (const size_t at = process.WaitForLine(ready, deadline); at != std::string::npos) {
        process.buffer.erase(0, at + ready.size());
        return true;
    }
    m_failure = Clock::now() >= deadline ? "the server was not ready in time" : "the server ended before it was ready";
    m_process.reset();
    return false;
}

bool FakeCncServer::Begin(const FakeCncScenario& scenario)
{
    m_stopped = false;
    Process& process = *m_process;
    process.buffer.clear();
    if (!process.Tell("SCENARIO " + JsonArray(ScenarioArguments(scenario))))
        return false;
    const std::string ready = "READY " + std::to_string(process.port) + "\n";
    const size_t at = process.WaitForLine(ready, Clock::now() + StartBound);
    if (at == std::string::npos)
        return false;
    process.buffer.erase(0, at + ready.size());
    return true;
}

std::vector<std::string> FakeCncServer::Stop()
{
    if (m_stopped || !m_process)
        return m_lines;
    m_stopped = true;
    Process& process = *m_process;
    const auto deadline = Clock::now() + StopBound;
    const std::string ended = "ENDED\n";
    if (process.Tell("END")) {
        if (const size_t at = process.WaitForLine(ended, deadline); at != std::string::npos) {
            AppendLines(process.buffer.substr(0, at), m_lines);
            process.buffer.erase(0, at + ended.size());
            KeepIdle(std::move(m_process));
            return m_lines;
        }
    }
    process.End(deadline);
    AppendLines(process.buffer, m_lines);
    m_process.reset();
    return m_lines;
}

} // namespace Quorvant::Testing
