// Sending an NC file to the node-opcua controller, a scenario of its own for every send (the
// test program's controller rebuilt for it); and to controllers that are not there or do not
// answer.
#include "sheet/SheetProcessor.h"

#include "FakeCncServer.h"
#include "SilentListener.h"
#include "opcua/NcOpcUaClient.h"
#include "testsupport/EventLogCapture.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ResourceModule.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using Testing::FakeCncScenario;
using Testing::FakeCncServer;
using namespace std::chrono_literals;

using Record = std::vector<std::string>;

// Our OPC UA client, with each call noted in the record that the boxes go to as well.
class RecordingClient : public CncClient {
public:
    // Only a reference to the record is kept, so the record must outlive the client. In this suite
    // it is the fixture's member, while clients live inside one send.
    RecordingClient(Record& record, std::chrono::milliseconds timeout) : m_record(record), m_client(timeout) {}

    bool init() override { return Note("init", m_client.init()); }
    bool connect(const std::string& url) override { return Note("connect", m_client.connect(url)); }
    void browse() override
    {
        // Browsing returns nothing that could be marked as failed, so the entry is made before the
        // call and carries no outcome.
        m_record.push_back("browse");
        m_client.browse();
    }
    bool get_cnc_param(const std::string& name, char* buffer, int size) override
    {
        // The entry names the parameter but not the value read. What the controller held is
        // checked through the box text and the server log instead.
        return Note("get " + name, m_client.get_cnc_param(name, buffer, size));
    }
    bool set_cnc_param(const std::string& name, const std::string& value) override
    {
        return Note("set " + name + "=" + value, m_client.set_cnc_param(name, value));
    }
    bool loadNcFileByPath(const std::string& path) override { return Note("load", m_client.loadNcFileByPath(path)); }
    bool disConnect() override { return Note("disConnect", m_client.disConnect()); }
    void cleanup() override
    {
        m_record.push_back("cleanup");
        m_client.cleanup();
    }
    // The two queries about the last failure pass through unrecorded, so a test that compares the
    // whole record does not depend on how often the sender asks for a reason.
    std::string LastError() const override { return m_client.LastError(); }
    CncFailure LastFailure() const override { return m_client.LastFailure(); }

private:
    // The result is an argument, so the real call has already returned when the entry is added.
    // Success leaves the bare name and failure adds a suffix: a connect that returns false is
    // recorded as "connect failed".
    bool Note(const std::string& call, bool result)
    {
        m_record.push_back(call + (result ? "" : " failed"));
        return result;
    }

    // The same list is handed to the RecordingSink. Sharing it is what lets a test see the order
    // between client calls and boxes, such as the box coming after cleanup.
    Record& m_record;
    NcOpcUaClient m_client;
};

// Stands in for the user's message boxes. It adds one line per box to the shared record, so
// comparisons stay short, and counts the boxes so that SendTo can require exactly one.
class RecordingSink : public NcSendSink {
public:
    explicit RecordingSink(Record& record) : m_record(record) {}
    // The record keeps the box and the headline; the whole text is kept apart.
    void Show(Box box, const std::string& text) override
    {
        // A box that is neither System nor Plain is recorded as an information box.
        const char* kind = box == Box::System ? "system box: " : box == Box::Plain ? "plain box: " : "information box: ";
        // Without a line break, find gives npos and substr then takes the whole text, so one-line
        // messages are recorded in full.
        m_record.push_back(kind + text.substr(0, text.find('\n')));
        lastText = text;
        ++shown;
    }
    int shown = 0;
    std::string lastText;

private:
    Record& m_record;
};

// Finds the first line that contains the part anywhere, so callers can give a fragment of a log
// line. The position serves to compare the order of events.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& part)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos)
            return i;
    // npos is the largest size_t, so "a < missing" still holds. A test of order therefore needs
    // its last position checked against npos separately.
    return std::string::npos;
}

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    return IndexOf(lines, part) != std::string::npos;
}

// Googletest builds a new fixture for each test, so record, event log and folder start empty.
// Within one test they accumulate: a test that sends several times clears the record, and where
// needed the event log, between sends.
class SendNcFileTest : public ::testing::Test {
protected:
    // Without the controller no test can send: each fails here, not on a record it never got.
    void SetUp() override
    {
        const std::string missing = FakeCncServer::Missing();
        // An empty text means that nothing is missing. A fatal failure in SetUp makes googletest
        // skip the test body.
        if (!missing.empty())
            GTEST_FAIL() << missing;
    }

    // Sends the file to the controller playing the scenario afresh; its log is in serverLog after.
    NcSendResult SendTo(const FakeCncScenario& scenario, const std::string& path, std::chrono::milliseconds timeout = 5000ms)
    {
        FakeCncServer server(scenario);
        if (!server.IsReady()) {
            // The fatal macros return without a value and so cannot be used in a function that
            // returns a result. The failure is added here and a result is returned by hand. The
            // record gets no entry then, which is why tests check its size before they index from
            // its end.
            ADD_FAILURE() << server.Failure();
            return NcSendResult::InitFailed;
        }
        RecordingClient client(record, timeout);
        RecordingSink sink(record);
        // The clock starts when the controller is already up, so the time taken covers the send
        // alone and can be held against the client's time-out.
        const auto start = std::chrono::steady_clock::now();
        const NcSendResult result = SheetProcessor::SendNcFile(client, server.Endpoint(), path, sink);
        took = std::chrono::steady_clock::now() - start;
        // Whatever the outcome, a send must end in exactly one box.
        EXPECT_EQ(sink.shown, 1);
        lastText = sink.lastText;
        // Calls after the end stay safe (and are not part of the record).
        const size_t recorded = record.size();
        client.disConnect();
        client.cleanup();
        // Cutting the record back keeps the box as its last entry. LastBox and the tests that look
        // at the last three entries rely on that.
        record.resize(recorded);
        // The log is taken after the client has closed, and before the server goes out of scope.
        serverLog = server.Stop();
        return result;
    }

    // Writes into the test's temporary folder and returns the full path. A second call with the
    // same name replaces the content, so loops can reuse "a.nc".
    std::string WriteNcFile(const std::string& name, const std::string& content)
    {
        const std::filesystem::path path = folder / name;
        // Binary mode keeps each "\n" as one byte on every platform, which the byte-for-byte
        // comparison needs. The unnamed stream is closed at the end of this statement, so the file
        // is complete before its path is handed on.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The last entry is a box only because the sender shows it after cleanup. An empty record
    // gives an empty string, so a comparison fails instead of reading past the end.
    std::string LastBox() const { return record.empty() ? std::string() : record.back(); }

    Testing::TempDir folder;
    Testing::EventLogCapture eventLog;
    Record record;
    std::vector<std::string> serverLog;
    // Set by SendTo on each send that reaches the controller; zero until then.
    std::chrono::steady_clock::duration took{};
    // The whole text of the last box, with the lines after the headline that the record leaves
    // out.
    std::string lastText;
};

// Follows one good send from three sides: what the controller logged, what the client was asked to
// do, and what reached the event log.
TEST_F(SendNcFileTest, IdleControllerGetsAutoModeAndTheFileByItsPath)
{
    // The space and the Chinese characters, in the name as well as in the content, would show up
    // any re-encoding or cutting on the way.
    const std::string content = "G90 G21\nG00 X0 Y0 ; 起点\nM30\n";
    const std::string path = WriteNcFile("零件 1.nc", content);
    ASSERT_EQ(SendTo(FakeCncScenario{}, path), NcSendResult::Sent);
    std::printf("init to success box: %.1f ms\n", std::chrono::duration<double, std::milli>(took).count());

    const size_t browse = IndexOf(serverLog, R"("service":"Browse","nodes":["ns=0;i=85"])");
    const size_t read = IndexOf(serverLog, R"("service":"Read","nodes":["ns=1;s=WHstatus_MachineState"])");
    const size_t write = IndexOf(serverLog, R"("nodes":["ns=1;s=WHstatus_ControllerMode"],"values":["Auto"])");
    const size_t call = IndexOf(serverLog, R"("service":"Call","methods":["ns=1;s=loadNcFileByPath"])");
    // Path and content are compared as hex, so every byte counts. The mode in the same entry shows
    // that "Auto" was already in force when the file was loaded.
    const size_t load = IndexOf(serverLog, R"("event":"load","pathHex":")" + FakeCncServer::Hex(path) + R"(","contentHex":")" + FakeCncServer::Hex(content) + R"(","mode":"Auto")");
    const size_t close = IndexOf(serverLog, R"("service":"CloseSession")");
    ASSERT_NE(load, std::string::npos) << "the file must arrive byte for byte";
    // The chain also catches missing entries: if the read were absent, its position would be npos
    // and "read < write" would fail. Only the last position has nothing after it, hence the
    // separate check of the close.
    EXPECT_LT(browse, read);
    EXPECT_LT(read, write);
    EXPECT_LT(write, call);
    EXPECT_LT(call, close);
    EXPECT_NE(close, std::string::npos);

    const Record expected{"init", "connect", "browse", "get WHstatus_MachineState", "set WHstatus_ControllerMode=Auto", "load",
        "disConnect", "cleanup", "information box: The NC code has been sent to the WeiHong controller."};
    // Comparing the whole record rules out extra calls and repeats, and fixes that the session is
    // closed before the box appears.
    EXPECT_EQ(record, expected);
    EXPECT_TRUE(eventLog.lines.empty());
}

TEST_F(SendNcFileTest, TheMessagesSpeakTheLanguageOfTheOptions)
{
    // The installation's own workbook, read as a program reads it at start-up: English shows
    // the string table's English, Chinese the controller's Chinese wording.
    const Testing::TempInstallation install;
    // Remembers who loaded the resource module, so that the test unloads it at the end only if it
    // was loaded here.
    const bool wasLoaded = ResourceModule::IsLoaded();
    ASSERT_TRUE(wasLoaded || ResourceModule::Load()) << ResourceModule::LastError();
    const struct {
        LANG_TYPE lang;
        const char* sent;
        const char* notIdle;
    } cases[] = {
        {LANG_ENGLISH, "The NC code has been sent to the WeiHong controller.",
         "The WeiHong controller is not idle: the NC file cannot be loaded."},
        {LANG_CHINESE, "已成功把NC代码发送到了维宏控制器。",
         "维宏控制器不在空闲状态， 不能加载NC文件."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        MultiLanguageMgr::GetInstance()->LoadTranslationData((install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                             c.lang);
        record.clear();
        EXPECT_EQ(SendTo(FakeCncScenario(), WriteNcFile("a.nc", "M30\n")), NcSendResult::Sent);
        // The kind of box is checked along with the wording: success uses the information box, a
        // busy controller the plain one.
        EXPECT_EQ(LastBox(), std::string("information box: ") + c.sent);
        record.clear();
        FakeCncScenario busy;
        busy.state = "2";
        EXPECT_EQ(SendTo(busy, WriteNcFile("a.nc", "M30\n")), NcSendResult::NotIdle);
        EXPECT_EQ(LastBox(), std::string("plain box: ") + c.notIdle);
        // The translations live in a shared instance. Deleting it after each case keeps one
        // language from reaching the next case or a later test.
        MultiLanguageMgr::DeleteInstance();
    }
    if (!wasLoaded)
        ResourceModule::Unload();
}

// A failed call's reason is said in the language of the options, as the rest of the box; the
// event log keeps, in English, what the client met.
TEST_F(SendNcFileTest, TheReasonsOfAFailureSpeakTheLanguageOfTheOptions)
{
    const Testing::TempInstallation install;
    const bool wasLoaded = ResourceModule::IsLoaded();
    ASSERT_TRUE(wasLoaded || ResourceModule::Load()) << ResourceModule::LastError();
    MultiLanguageMgr::GetInstance()->LoadTranslationData((install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                         LANG_GERMAN);
    // Each scenario breaks the send at one point: the mode write, the answer to the load, the
    // connection during the load, or the reading of the state.
    FakeCncScenario refusedMode, refusedLoad, dropped, noState;
    refusedMode.modeWritable = false;
    refusedLoad.loadResult = false;
    dropped.dropOnLoad = true;
    noState.state.reset();
    const struct {
        const char* name;
        // Only a reference is held, so the scenarios above must live as long as the table.
        const FakeCncScenario& scenario;
        NcSendResult result;
        // A std::string, unlike the literals beside it, so that the line break can be put in front
        // of it with + below.
        std::string reason; // the box's reason line
        const char* logged; // in the event log
    } cases[] = {
        {"mode refused", refusedMode, NcSendResult::ModeNotSet, "Grund: Die Steuerung hat mit dem Status 0x803B0000 geantwortet.",
         "set_cnc_param WHstatus_ControllerMode: status 0x803B0000"},
        {"load refused", refusedLoad, NcSendResult::LoadFailed, "Grund: Die Steuerung hat die Datei abgelehnt.",
         "the controller refused the file"},
        {"dropped", dropped, NcSendResult::LoadFailed, "Grund: Die Verbindung zur Steuerung wurde getrennt.", "dropped connection"},
        {"no state", noState, NcSendResult::StateUnreadable, "Grund: Die Steuerung hat mit dem Status 0x80340000 geantwortet.",
         "0x80340000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.clear();
        eventLog.lines.clear();
        EXPECT_EQ(SendTo(c.scenario, WriteNcFile("a.nc", "M30\n")), c.result);
        // The line break in front requires the reason to begin a line of its own, not to appear
        // somewhere inside another.
        EXPECT_NE(lastText.find("\n" + c.reason), std::string::npos) << lastText;
        // None of the client's English wording may slip into the German box. The search is
        // case-sensitive: "Status 0x803B0000" is the German wording and does not match "status
        // 0x".
        for (const char* english : {"cnc_param", "loadNcFile", "status 0x", "connection", "refused", "time-out"})
            EXPECT_EQ(lastText.find(english), std::string::npos) << lastText;
        // One failure gives one log line. The fatal check also guards the access to the first
        // element below.
        ASSERT_EQ(eventLog.lines.size(), 1u);
        EXPECT_NE(eventLog.lines[0].find(c.logged), std::string::npos) << eventLog.lines[0];
    }
    MultiLanguageMgr::DeleteInstance();
    if (!wasLoaded)
        ResourceModule::Unload();
}

// Covers a state that is another number and one that is empty; neither may count as idle. The
// controller must be left untouched, yet the session still has to be closed.
TEST_F(SendNcFileTest, ControllerThatIsNotIdleGetsNoWriteAndNoCall)
{
    for (const char* state : {"2", ""}) {
        SCOPED_TRACE(std::string("state \"") + state + "\"");
        record.clear();
        FakeCncScenario scenario;
        scenario.state = state;
        EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n")), NcSendResult::NotIdle);
        EXPECT_EQ(LastBox(), "plain box: The WeiHong controller is not idle: the NC file cannot be loaded.");
        // The box quotes the state as it was read, so an empty state shows as a pair of quotes
        // with nothing between them.
        EXPECT_NE(lastText.find(std::string("The machine state \"") + state + "\" is not idle"), std::string::npos) << lastText;
        EXPECT_NE(lastText.find("Step: Reading the machine state"), std::string::npos) << lastText;
        EXPECT_FALSE(Has(serverLog, R"("service":"Write")"));
        EXPECT_FALSE(Has(serverLog, R"("service":"Call")"));
        EXPECT_TRUE(Has(serverLog, R"("service":"CloseSession")"));
        ASSERT_GE(record.size(), 3u) << "no session was recorded";
        // The record ends with disConnect, cleanup and the box, so the third entry from the end is
        // the close of the session.
        EXPECT_EQ(record[record.size() - 3], "disConnect");
    }
}

TEST_F(SendNcFileTest, RefusedModeWriteGivesItsMessageAndNoCall)
{
    FakeCncScenario scenario;
    scenario.modeWritable = false;
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n")), NcSendResult::ModeNotSet);
    EXPECT_EQ(LastBox(), "plain box: The WeiHong controller could not be set to automatic mode.");
    EXPECT_NE(lastText.find("status 0x803B0000"), std::string::npos) << "the reason is named: " << lastText;
    // The write must have reached the controller: the refusal is the controller's answer, and the
    // send stops there, before the load.
    EXPECT_TRUE(Has(serverLog, R"("service":"Write")"));
    EXPECT_FALSE(Has(serverLog, R"("service":"Call")"));
    ASSERT_EQ(eventLog.lines.size(), 1u);
    EXPECT_NE(eventLog.lines[0].find("status 0x803B0000"), std::string::npos) << eventLog.lines[0];
}

TEST_F(SendNcFileTest, RefusedLoadLeavesTheControllerInAutoMode)
{
    FakeCncScenario scenario;
    scenario.loadResult = false;
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n")), NcSendResult::LoadFailed);
    EXPECT_EQ(LastBox(), "system box: Fail to load NC code to WeiHong CNC.");
    // The load did arrive, so the failure comes from the controller's negative answer and not from
    // a call that was never made.
    EXPECT_TRUE(Has(serverLog, R"("event":"load")"));
    // The mode was set once and not set back.
    EXPECT_EQ(std::count_if(serverLog.begin(), serverLog.end(), [](const std::string& l) { return l.find(R"("event":"mode")") != std::string::npos; }), 1);
    EXPECT_TRUE(Has(serverLog, R"({"event":"mode","value":"Auto"})"));
    ASSERT_EQ(eventLog.lines.size(), 1u);
    EXPECT_NE(eventLog.lines[0].find("refused the file"), std::string::npos) << eventLog.lines[0];
}

// With the optional state emptied the read itself fails, which must be told apart from a state
// that was read and is not idle: another result, another headline, and a status in the event log.
TEST_F(SendNcFileTest, MissingStateNodeGivesTheStatusMessage)
{
    FakeCncScenario scenario;
    scenario.state.reset();
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n")), NcSendResult::StateUnreadable);
    EXPECT_EQ(LastBox(), "plain box: Fail to get the status of WeiHong machine.");
    EXPECT_FALSE(Has(serverLog, R"("service":"Write")"));
    ASSERT_EQ(eventLog.lines.size(), 1u);
    EXPECT_NE(eventLog.lines[0].find("0x80340000"), std::string::npos) << eventLog.lines[0];
}

TEST_F(SendNcFileTest, DropInsideTheLoadFailsItAtOnce)
{
    FakeCncScenario scenario;
    scenario.dropOnLoad = true;
    // The time-out is set far above the 15 s limit checked next. Ending sooner shows that the
    // client noticed the lost connection itself instead of waiting for the time-out.
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n"), 30000ms), NcSendResult::LoadFailed);
    EXPECT_LT(took, 15s) << "a dropped connection must not wait for the 30 s bound";
    EXPECT_EQ(LastBox(), "system box: Fail to load NC code to WeiHong CNC.");
    ASSERT_GE(record.size(), 3u) << "no session was recorded";
    const Record tail(record.end() - 3, record.end());
    // Even with the connection gone, disconnecting and cleaning up are carried out, and disConnect
    // is not recorded as failed.
    EXPECT_EQ(tail, (Record{"disConnect", "cleanup", "system box: Fail to load NC code to WeiHong CNC."}));
    ASSERT_EQ(eventLog.lines.size(), 1u);
    EXPECT_NE(eventLog.lines[0].find("dropped connection"), std::string::npos) << eventLog.lines[0];
}

TEST_F(SendNcFileTest, UnansweredLoadFailsAtTheBound)
{
    FakeCncScenario scenario;
    scenario.hangOnLoad = true;
    // The bound leaves the answered steps before the load room on a busy machine.
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n"), 3000ms), NcSendResult::LoadFailed);
    // The lower limit shows that the client really waited for the answer. The upper one shows that
    // closing the session with a controller that hangs does not block for long.
    EXPECT_GE(took, 3000ms);
    EXPECT_LT(took, 15s);
    EXPECT_EQ(LastBox(), "system box: Fail to load NC code to WeiHong CNC.");
    ASSERT_EQ(eventLog.lines.size(), 1u);
    EXPECT_NE(eventLog.lines[0].find("time-out"), std::string::npos) << eventLog.lines[0];
}

TEST_F(SendNcFileTest, NodesOutsideTheObjectsFolderAreFoundByTheirNames)
{
    FakeCncScenario scenario;
    scenario.hideNodes = true;
    EXPECT_EQ(SendTo(scenario, WriteNcFile("a.nc", "M30\n")), NcSendResult::Sent);
    EXPECT_FALSE(Has(serverLog, R"("nodes":["ns=1;s=CncController"])")) << "not reached by browsing";
    // The call still names the right object and method, although browsing never visited the
    // object's node.
    EXPECT_TRUE(Has(serverLog, R"("service":"Call","methods":["ns=1;s=loadNcFileByPath"],"objects":["ns=1;s=CncController"])"));
}

TEST_F(SendNcFileTest, PathThatIsNotUtf8IsNotHandedOver)
{
    // The byte 0xFF cannot occur in valid UTF-8. No file of that name is written, as the path is
    // turned down before the controller is called.
    EXPECT_EQ(SendTo(FakeCncScenario{}, (folder / "bad\xff.nc").string()), NcSendResult::LoadFailed);
    EXPECT_EQ(LastBox(), "system box: Fail to load NC code to WeiHong CNC.");
    EXPECT_FALSE(Has(serverLog, R"("service":"Call")"));
    // This counts entries that are exactly "load", the form Note gives a load that succeeded.
    EXPECT_EQ(std::count(record.begin(), record.end(), "load"), 0);
    EXPECT_TRUE(Has(serverLog, R"("service":"CloseSession")"));
}

TEST_F(SendNcFileTest, AbsentOrSilentControllerFailsTheConnectWithinTheBound)
{
    Testing::SilentListener silent;
    // Port 0 would mean that the listener did not get a port, and the second case would then test
    // nothing.
    ASSERT_NE(silent.Port(), 0);
    const int free = FakeCncServer::FreeLoopbackPort();
    // The order matters: the event log is not cleared between the rounds, so its first line
    // belongs to the free port and its second to the silent listener.
    for (const int port : {free, silent.Port()}) {
        SCOPED_TRACE(port == free ? "no listener" : "silent listener");
        record.clear();
        RecordingClient client(record, 400ms);
        RecordingSink sink(record);
        const auto start = std::chrono::steady_clock::now();
        const std::string endpoint = "opc.tcp://127.0.0.1:" + std::to_string(port) + "/WhCnc/OpcUaServer";
        // The file need not exist, since the send ends at the connect, before the path is used.
        EXPECT_EQ(SheetProcessor::SendNcFile(client, endpoint, "/tmp/a.nc", sink), NcSendResult::ConnectFailed);
        // Generous against the client's 400 ms, so a slow machine does not fail the test, but a
        // wait without a bound does.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        // A connect that failed leaves no session to close, so disConnect is absent while cleanup
        // still follows init.
        EXPECT_EQ(record, (Record{"init", "connect failed", "cleanup", "system box: Fail to connect to WeiHong gateway."}));
        // The box names the controller, the step and the reason.
        EXPECT_NE(sink.lastText.find("Controller: " + endpoint), std::string::npos) << sink.lastText;
        EXPECT_NE(sink.lastText.find("Step: Connecting to the controller"), std::string::npos) << sink.lastText;
        EXPECT_NE(sink.lastText.find(port == free ? "Reason: No connection to the controller could be made."
                                                  : "Reason: The controller did not answer within the time-out."),
            std::string::npos)
            << sink.lastText;
    }
    // The event log keeps what the client met.
    ASSERT_EQ(eventLog.lines.size(), 2u);
    EXPECT_NE(eventLog.lines[0].find("refused"), std::string::npos) << eventLog.lines[0];
    EXPECT_NE(eventLog.lines[1].find("time-out"), std::string::npos) << eventLog.lines[1];
}

TEST_F(SendNcFileTest, CancelBeforeAStepClosesTheSessionAndTouchesNothingMore)
{
    // Stops before the named step; every step before it is seen in order.
    class StopBefore : public NcSendProgress {
    public:
        explicit StopBefore(NcSendStep stop) : m_stop(stop) {}
        bool BeforeStep(NcSendStep step) override
        {
            seen.push_back(step);
            // Returning false asks the sender to stop. The step is noted first, so the step that
            // was stopped is the last one in the list.
            return step != m_stop;
        }
        std::vector<NcSendStep> seen;

    private:
        NcSendStep m_stop;
    };
    // SendTo takes no progress object, so server and client are set up by hand here. The braces
    // matter: with empty parentheses instead, this line would declare a function.
    FakeCncServer server(FakeCncScenario{});
    ASSERT_TRUE(server.IsReady()) << server.Failure();
    RecordingClient client(record, 5000ms);
    RecordingSink sink(record);
    // Stopping here is the last chance before the controller is changed: the state has been read,
    // but the mode not yet written.
    StopBefore progress(NcSendStep::SetMode);
    EXPECT_EQ(SheetProcessor::SendNcFile(client, server.Endpoint(), WriteNcFile("a.nc", "M30\n"), sink, &progress),
        NcSendResult::Canceled);
    // Browsing is not announced as a step of its own; reading the state follows the connect
    // directly.
    EXPECT_EQ(progress.seen, (std::vector<NcSendStep>{NcSendStep::Init, NcSendStep::Connect, NcSendStep::ReadState, NcSendStep::SetMode}));
    ASSERT_GE(record.size(), 3u) << "no session was recorded";
    const Record tail(record.end() - 3, record.end());
    EXPECT_EQ(tail, (Record{"disConnect", "cleanup", "information box: Sending was canceled; the session with the controller was closed."}));
    const auto log = server.Stop();
    EXPECT_FALSE(Has(log, R"("service":"Write")"));
    EXPECT_TRUE(Has(log, R"("service":"CloseSession")"));
}

TEST(SheetProcessorTest, StateTextCountsByItsLeadingDigits)
{
    // Reading stops at the first character that is not a digit, so "1.5" gives 1. Blanks and signs
    // are not skipped, so " 1" and "-1" give 0. A number too long for the type must not wrap round
    // to 1.
    const struct {
        const char* text;
        long value;
    } cases[] = {{"1", 1}, {"", 0}, {"2", 2}, {"1.5", 1}, {"01", 1}, {" 1", 0}, {"-1", 0}, {"abc", 0}, {"99999999999999999999", 999999999}};
    for (const auto& c : cases)
        EXPECT_EQ(SheetProcessor::LeadingNumber(c.text) == 1, c.value == 1) << c.text;
    // Here the exact number is checked, while the loop above asks only whether each text counts as
    // 1.
    EXPECT_EQ(SheetProcessor::LeadingNumber("42x"), 42);
}

} // namespace
} // namespace Quorvant
