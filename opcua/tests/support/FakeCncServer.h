#pragma once
// Tests: the node-opcua controller of tests/opcua_server, started for one scenario on a free
// loopback port through ProcessSpawner and ended by its own pid. The constructor returns once
// the server has printed "READY <port>" (bounded); Stop ends it (bounded) and gives its log,
// one JSON line per service request and event.
#include "testsupport/TempDir.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Quorvant::Testing {

struct FakeCncScenario {
    // The machine state's text; nothing: the controller has no state node.
    std::optional<std::string> state = "1";
    bool modeWritable = true;
    bool loadResult = true;
    bool dropOnLoad = false;
    // The load call is never answered.
    bool hangOnLoad = false;
    bool hideNodes = false;
};

class FakeCncServer {
public:
    static constexpr std::chrono::seconds StartBound{60};
    static constexpr std::chrono::seconds StopBound{10};

    explicit FakeCncServer(const FakeCncScenario& scenario);
    // On the given port (the controller's fixed one, say): not ready when it is taken.
    FakeCncServer(const FakeCncScenario& scenario, int port);
    ~FakeCncServer();
    FakeCncServer(const FakeCncServer&) = delete;
    FakeCncServer& operator=(const FakeCncServer&) = delete;

    // True once the server is listening; else Failure() says why.
    bool IsReady() const { return m_port != 0; }
    const std::string& Failure() const { return m_failure; }
    int Port() const { return m_port; }
    // "opc.tcp://localhost:<port>/WhCnc/OpcUaServer".
    std::string Endpoint() const;
    // Ends the server and returns every line it printed after READY.
    std::vector<std::string> Stop();

    // The bytes as the log writes them (pathHex, contentHex): two lower-case hex digits each.
    static std::string Hex(const std::string& bytes);
    // A port on 127.0.0.1 that was free a moment ago.
    static int FreeLoopbackPort();
    // The folder with fake_cnc.js and its node_modules.
    static std::filesystem::path ServerDir();

private:
    bool Installed();
    bool Start(const FakeCncScenario& scenario, int port);
    // Reads what is there until the deadline or the end of the output; false at the end.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);
    void Reap(std::chrono::steady_clock::time_point deadline);

    pid_t m_pid = -1;
    int m_output = -1;
    int m_port = 0;
    std::string m_buffer;
    std::string m_failure;
    TempDir m_pki;
    std::vector<std::string> m_lines;
    bool m_stopped = false;
};

} // namespace Quorvant::Testing
