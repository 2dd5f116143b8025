// The controller calls against the node-opcua controller and against peers that do not answer.
#include "opcua/NcOpcUaClient.h"

#include "FakeCncServer.h"
#include "SilentListener.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using Testing::FakeCncScenario;
using Testing::FakeCncServer;
using Testing::SilentListener;
using namespace std::chrono_literals;

// Drives one client through init, connect, parameter calls, disConnect and cleanup against three
// kinds of peer: a port nobody listens on, a listener that stays silent, and a node-opcua
// controller in a process of its own. The first two tests measure how long connect takes against
// the limit given to the constructor. The third checks values, error texts and, last, the log that
// the controller wrote.
TEST(NcOpcUaClientTest, NoListenerFailsTheConnectAtOnce)
{
    // The port comes from a listener that is already closed, so the connect is refused; 0 would
    // mean that no port was found.
    const int port = FakeCncServer::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    NcOpcUaClient client(2000ms);
    ASSERT_TRUE(client.init());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.connect("opc.tcp://127.0.0.1:" + std::to_string(port) + "/WhCnc/OpcUaServer"));
    // Staying under the client's own 2000 ms limit shows that the refusal ended the call, not the
    // time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
    EXPECT_NE(client.LastError().find("cannot connect"), std::string::npos) << client.LastError();
    char buffer[16] = "x";
    EXPECT_FALSE(client.get_cnc_param("WHstatus_MachineState", buffer, sizeof buffer));
    // Disconnecting counts as success even though no connection was ever made.
    EXPECT_TRUE(client.disConnect());
    client.cleanup();
    EXPECT_FALSE(client.connect("opc.tcp://127.0.0.1:1/")) << "no call works after cleanup until init";
}

TEST(NcOpcUaClientTest, SilentPeerFailsTheConnectWithinTheBound)
{
    SilentListener listener;
    ASSERT_NE(listener.Port(), 0);
    NcOpcUaClient client(300ms);
    ASSERT_TRUE(client.init());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.connect("opc.tcp://127.0.0.1:" + std::to_string(listener.Port()) + "/WhCnc/OpcUaServer"));
    const auto took = std::chrono::steady_clock::now() - start;
    // The client has to wait out its 300 ms, less 10 ms of tolerance; the upper bound is wide so
    // that a busy machine does not fail the test.
    EXPECT_GE(took, 290ms);
    EXPECT_LT(took, 5s);
    EXPECT_NE(client.LastError().find("time-out"), std::string::npos) << client.LastError();
    client.cleanup();
}

TEST(NcOpcUaClientTest, ReadsWritesAndCallsTheControllerByName)
{
    // Takes over the idle controller left by an earlier test if there is one, and otherwise starts
    // node on a free port.
    FakeCncServer server(FakeCncScenario{});
    ASSERT_TRUE(server.IsReady()) << server.Failure();
    NcOpcUaClient client;
    ASSERT_TRUE(client.init());
    ASSERT_TRUE(client.connect(server.Endpoint())) << client.LastError();
    client.browse();
    // The test ignores what browse gives back, so the empty error text is the evidence that it
    // went through.
    EXPECT_EQ(client.LastError(), "");

    char buffer[256] = {};
    ASSERT_TRUE(client.get_cnc_param("WHstatus_MachineState", buffer, sizeof buffer)) << client.LastError();
    EXPECT_STREQ(buffer, "1");
    ASSERT_TRUE(client.get_cnc_param("WHstatus_ControllerMode", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Manual");
    ASSERT_TRUE(client.set_cnc_param("WHstatus_ControllerMode", "Auto")) << client.LastError();
    // A size of 3 holds two characters and the terminating zero, so "Auto" arrives as "Au" and the
    // call still succeeds.
    ASSERT_TRUE(client.get_cnc_param("WHstatus_ControllerMode", buffer, 3));
    EXPECT_STREQ(buffer, "Au") << "cut to the caller's size";

    EXPECT_FALSE(client.get_cnc_param("NoSuchParameter", buffer, sizeof buffer));
    // 0x80340000 is BadNodeIdUnknown, so the text carries the status code in hexadecimal.
    EXPECT_NE(client.LastError().find("0x80340000"), std::string::npos) << client.LastError();
    EXPECT_FALSE(client.set_cnc_param("NoSuchParameter", "x"));

    EXPECT_TRUE(client.loadNcFileByPath("/nowhere/a.nc")) << client.LastError();
    EXPECT_TRUE(client.disConnect());
    EXPECT_FALSE(client.get_cnc_param("WHstatus_MachineState", buffer, sizeof buffer));
    client.cleanup();

    // Stop collects the lines written so far, so it has to follow disConnect for the closing of
    // the session to be in the log.
    const std::vector<std::string> log = server.Stop();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), R"({"event":"session_closed"})");
}

} // namespace
} // namespace Quorvant
