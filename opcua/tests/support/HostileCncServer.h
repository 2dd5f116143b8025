#pragma once
// Tests: a controller of our own that speaks just enough of the binary protocol (HEL/ACK, OPN,
// the session services, Browse, BrowseNext, Read, Call, CLO) to misbehave on purpose, on a
// thread of the test process at a free loopback port. One connection at a time; the thread
// ends when the server is destroyed (bounded: its sockets poll with a short step).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace Quorvant::Testing {

struct HostileScenario {
    // Every answer waits this long before it is sent.
    std::chrono::milliseconds answerDelay{0};
    // Browse and BrowseNext: references per page, the bytes of each reference's browse name,
    // and whether every page carries a continuation point (pages without end).
    int referencesPerPage = 1;
    size_t browseNameBytes = 8;
    bool endlessPages = false;
    // Read answers with a value that holds an array of this many variants, each a null array
    // claiming nullArrayClaim elements (0: a plain Int32 value).
    int nestedNullArrays = 0;
    int nullArrayClaim = 0;
};

class HostileCncServer {
public:
    explicit HostileCncServer(const HostileScenario& scenario);
    ~HostileCncServer();
    HostileCncServer(const HostileCncServer&) = delete;
    HostileCncServer& operator=(const HostileCncServer&) = delete;

    // 0 when no listener could be made.
    int Port() const { return m_port; }
    // "opc.tcp://127.0.0.1:<port>/WhCnc/OpcUaServer".
    std::string Endpoint() const;
    // BrowseNext requests answered so far, and whether one asked to release the point.
    int BrowseNextCount() const { return m_browseNexts.load(); }
    bool ReleaseSeen() const { return m_releaseSeen.load(); }

private:
    void Run();
    void Serve(int fd);

    HostileScenario m_scenario;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_browseNexts{0};
    std::atomic<bool> m_releaseSeen{false};
    std::thread m_thread;
};

} // namespace Quorvant::Testing
