#pragma once
// Tests: the node-opcua controller of tests/opcua_server playing one scenario on a loopback
// port, started through ProcessSpawner and ended by its own pid. The constructor returns once
// the server has printed "READY <port>" (bounded); Stop ends the scenario (bounded) and gives
// its log, one JSON line per service request and event.
// Starting node and its OPC UA library costs seconds of CPU, so a controller on a free port
// is not ended after its scenario: it waits for the next one of the same test program, which
// has it build its controller object anew and close every session and connection of the one
// before (a controller that does not answer so is ended and a fresh one started). A controller
// on a given port is started for its scenario alone.
#include "testsupport/TempDir.h"

#include <chrono>
#include <filesystem>
#include <memory>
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
    // Empty when the controller's modules are installed, else what is missing and how to get it.
    static std::string Missing();

    // One node process and what it printed that has not been read as lines yet.
    struct Process;

private:
    bool Installed();
    // Starts node for the scenario; a reusable one takes further scenarios on its input.
    bool Start(const FakeCncScenario& scenario, int port, bool reusable);
    // Has the waiting controller play the scenario; false when it does not answer in time.
    bool Begin(const FakeCncScenario& scenario);

    std::unique_ptr<Process> m_process;
    int m_port = 0;
    std::string m_failure;
    std::vector<std::string> m_lines;
    bool m_stopped = false;
};

} // namespace Quorvant::Testing
