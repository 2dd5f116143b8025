/*
 * Runs real peer programs and in-process listeners to check how processes are started, found,
 * messaged and ended. A peer is configured through environment variables, listens on a socket in a
 * private runtime folder, and logs the records its handler receives. The tests look the peer up by
 * process id and title, send it records, and compare the answers, the log and the message box text
 * caught by a headless sink. Other cases cover which clients and folders a listener accepts, and
 * how child processes are spawned without a shell.
 */
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MessageChannel.h"
#include "utility/MessageListener.h"
#include "utility/ProcessMgr.h"
#include "utility/ProcessSpawner.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Quorvant;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string Peer = QV_MESSAGE_PEER;

// Every test has a runtime folder of its own, which the peers it starts inherit.
class ProcessMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv runs, because changing the variable can invalidate the
        // pointer that getenv returned.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_oldRuntime = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
        // A mode left over from an outer environment or an earlier test must not reach this test's
        // peers.
        unsetenv("QV_PEER_MODE");
        setenv("QV_PEER_LOG", (m_runtime / "handled.bin").c_str(), 1);
    }
    void TearDown() override
    {
        // Peers are killed while the runtime folder still exists: m_runtime is destroyed only
        // after TearDown has returned.
        for (int pid : m_started)
            ProcessMgr::KillProcess(pid);
        if (m_oldRuntime)
            setenv("XDG_RUNTIME_DIR", m_oldRuntime->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    int StartPeer(const char* mode = "listen", const char* title = "Quorvant")
    {
        // The variables must be set before RunProcess, since the child gets its environment when
        // it starts. They stay set afterwards, so each call sets both again.
        setenv("QV_PEER_MODE", mode, 1);
        setenv("QV_PEER_TITLE", title, 1);
        const int pid = ProcessMgr::RunProcess(Peer);
        if (pid > 0)
            m_started.push_back(pid);
        // A failed start is passed on as the non-positive value and not remembered, so callers
        // check for a pid above zero.
        return pid;
    }

    // The records that the peer's handler received, once at least count have arrived.
    std::vector<WndMsg> Handled(size_t count)
    {
        // The peer writes its log from another process, so the file is polled. When the ten
        // seconds run out, the method returns what is there, and the caller has to check the
        // number of records.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        std::string bytes;
        do {
            std::ifstream in(m_runtime / "handled.bin", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
            if (bytes.size() >= count * sizeof(WndMsg))
                break;
            std::this_thread::sleep_for(10ms);
        } while (std::chrono::steady_clock::now() < deadline);
        // The division drops a record that is only partly written at the end of the file.
        std::vector<WndMsg> records(bytes.size() / sizeof(WndMsg));
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(WndMsg));
        return records;
    }

    Testing::TempDir m_runtime;
    std::optional<std::string> m_oldRuntime;
    std::vector<int> m_started;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Declared after m_sink because it is initialised from it; members are built in order of
    // declaration and destroyed in reverse.
    ScopedMessageSink m_scopedSink{m_sink};
};

// Fills the payload with a repeating pattern, 3, 10, 17 and so on modulo 256, in which
// neighbouring bytes differ. A shifted, cut or zeroed payload therefore shows up when whole
// records are compared.
WndMsg Message(int code, int argument)
{
    WndMsg m;
    m.code = code;
    m.argument = argument;
    for (size_t i = 0; i < sizeof m.payload; ++i)
        m.payload[i] = static_cast<unsigned char>(i * 7 + 3);
    return m;
}

// Looks for one pid instead of comparing the whole list, since other copies of the same program
// may be running.
bool Lists(const IntegerListPtr& ids, int pid)
{
    return std::find(ids->begin(), ids->end(), pid) != ids->end();
}

} // namespace

TEST_F(ProcessMgrTest, RunFindAndKillAPeer)
{
    const auto started = std::chrono::steady_clock::now();
    const int pid = StartPeer();
    ASSERT_GT(pid, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // RunProcess returned once the peer listens.
    const std::string socket = MessageChannel::FindSocket(pid);
    ASSERT_FALSE(socket.empty());
    EXPECT_EQ(socket, (m_runtime.Path() / "quorvant" / ("QvMessagePeer-" + std::to_string(pid) + ".sock")).string());
    EXPECT_EQ(fs::status(m_runtime.Path() / "quorvant").permissions(), fs::perms::owner_all);

    EXPECT_TRUE(Lists(ProcessMgr::IsProcessRun(Peer), pid));
    // A process is matched by the file it runs, so asking through a symbolic link must find it as
    // well.
    fs::create_symlink(Peer, m_runtime / "alias");
    EXPECT_TRUE(Lists(ProcessMgr::IsProcessRun((m_runtime / "alias").string()), pid));
    // Paths are matched with case: the upper-case spelling names no running program and gives an
    // empty list, not a null pointer.
    std::string upper = Peer;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_TRUE(ProcessMgr::IsProcessRun(upper)->size() == 0u);

    EXPECT_EQ(ProcessMgr::KillProcess(pid), 1);
    EXPECT_FALSE(Lists(ProcessMgr::IsProcessRun(Peer), pid));
    // The socket the killed peer left behind is ignored.
    EXPECT_TRUE(fs::exists(socket));
    EXPECT_TRUE(MessageChannel::FindSocket(pid).empty());
    EXPECT_FALSE(ProcessMgr::GetProcessMainWnd(pid, "Quorvant"));
}

TEST_F(ProcessMgrTest, RunProcessOfWhatCannotStartGivesMinusOne)
{
    EXPECT_EQ(ProcessMgr::RunProcess((m_runtime / "missing").string()), -1);
    // The temporary stream closes at the end of the statement, and the new file gets no execute
    // permission, which stops even root from running it.
    std::ofstream(m_runtime / "not-executable") << "#!/bin/sh\n";
    EXPECT_EQ(ProcessMgr::RunProcess((m_runtime / "not-executable").string()), -1);
    // To the system's kill call a negative number means a process group, so it must be refused
    // here and count as nothing killed.
    EXPECT_EQ(ProcessMgr::KillProcess(-5), 0);
}

TEST_F(ProcessMgrTest, RunProcessOfAProgramThatNeverListensReturnsAfterTheBound)
{
    const fs::path mute = m_runtime / "mute";
    // exec replaces the shell, so the pid that RunProcess returns is the sleep itself and killing
    // it leaves no child behind. The stream has to be closed before the start, because a file
    // still open for writing cannot be executed.
    std::ofstream(mute) << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(mute, fs::perms::owner_all);
    const auto started = std::chrono::steady_clock::now();
    const int pid = ProcessMgr::RunProcess(mute.string(), 300ms);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_GT(pid, 0);
    // This program was not started through StartPeer, so it is added by hand for TearDown to kill.
    m_started.push_back(pid);
    // The lower limit shows that the full bound was waited out, the upper one that the 30-second
    // sleep was not.
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 5s);
    EXPECT_TRUE(ProcessSpawner::IsAlive(pid)) << "a slow program is not ended by the wait";
}

TEST_F(ProcessMgrTest, MainWindowIsFoundByPartOfItsTitleWithCase)
{
    const int pid = StartPeer();
    ASSERT_GT(pid, 0);
    // "vant" is only the end of the title "Quorvant", so a partial match is enough.
    const PeerWindow found = ProcessMgr::GetProcessMainWnd(pid, "vant");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.pid, pid);
    EXPECT_EQ(ProcessMgr::LastMainWnd().socket, found.socket);
    EXPECT_FALSE(ProcessMgr::GetProcessMainWnd(pid, "quorvant"));
    // A failed search also clears the remembered window, so a caller cannot go on using the result
    // of an earlier search.
    EXPECT_FALSE(ProcessMgr::LastMainWnd());
    EXPECT_FALSE(ProcessMgr::GetProcessMainWnd(getpid(), "vant"));
}

TEST_F(ProcessMgrTest, AcceptedRecordsReachTheHandlerIntact)
{
    const int pid = StartPeer();
    ASSERT_GT(pid, 0);
    const PeerWindow peer = ProcessMgr::GetProcessMainWnd(pid, "Quorvant");
    ASSERT_TRUE(peer);

    // The refused records, code 12345 and argument 99, are answered with 0 just like the accepted
    // ones and raise no box. The sender cannot tell them apart; only the peer's log does.
    EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(WndMsg::ShowYourself, 0)), 0);
    EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(12345, 0)), 0);
    EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(WndMsg::ShowAndAct, 99)), 0);
    EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(WndMsg::ShowAndAct, WndMsg::OpenExpertLib)), 0);
    EXPECT_TRUE(m_sink->Messages().empty());

    // The handler runs the records in order, so the refused ones would have come first.
    const std::vector<WndMsg> handled = Handled(2);
    ASSERT_EQ(handled.size(), 2u);
    const WndMsg first = Message(WndMsg::ShowYourself, 0);
    // The whole record is compared, payload included, so code and argument arriving correctly is
    // not enough.
    EXPECT_EQ(std::memcmp(&handled[0], &first, sizeof first), 0);
    EXPECT_EQ(handled[1].code, WndMsg::ShowAndAct);
    EXPECT_EQ(handled[1].argument, WndMsg::OpenExpertLib);
}

TEST_F(ProcessMgrTest, UnexpectedAnswerShowsTheBox)
{
    struct Case {
        const char* mode;
        int answer;
        bool box;
    } cases[] = {{"answer2", 2, true}, {"answer1", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The sink lives for the whole test, so the box from the first case would otherwise be
        // counted in the second.
        m_sink->Clear();
        const int pid = StartPeer(c.mode);
        ASSERT_GT(pid, 0);
        const PeerWindow peer = ProcessMgr::GetProcessMainWnd(pid, "Quorvant");
        ASSERT_TRUE(peer);
        EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(WndMsg::ShowYourself, 0)), c.answer);
        ASSERT_EQ(m_sink->Messages().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(m_sink->LastText(), DebugWarner::Text(254632));
        }
    }
}

TEST_F(ProcessMgrTest, PeerThatNeverAnswersGivesMinusOneAfterTheBound)
{
    // This peer still listens and answers the title query, or the lookup below would fail; it is
    // the sent record that gets no answer.
    const int pid = StartPeer("silent");
    ASSERT_GT(pid, 0);
    const PeerWindow peer = ProcessMgr::GetProcessMainWnd(pid, "Quorvant");
    ASSERT_TRUE(peer);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ProcessMgr::SendCopyMsg(peer, Message(WndMsg::ShowYourself, 0), 300ms), -1);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 5s);
    // A missing answer raises the same box as an unexpected one.
    EXPECT_EQ(m_sink->LastText(), DebugWarner::Text(254632));
    // A window that was never found can be passed on without a check: sending to it gives -1.
    EXPECT_EQ(ProcessMgr::SendCopyMsg(PeerWindow(), Message(WndMsg::ShowYourself, 0)), -1);
}

TEST(MessageListener, PassesOnlyKnownCodes)
{
    // Code 17080 is accepted only with arguments 17011 to 17013, and 17010 and 17014 test both
    // edges. Code 10900 passes with either argument tried. A valid argument does not rescue an
    // unknown code.
    struct Case {
        int code, argument;
        bool accepted;
    } cases[] = {
        {10900, 0, true},      {10900, 12, true},     {17080, 17011, true}, {17080, 17012, true},
        {17080, 17013, true},  {17080, 17010, false}, {17080, 17014, false}, {17080, 99, false},
        {12345, 0, false},     {0, 0, false},         {20998, 17011, false},
    };
    for (const Case& c : cases) {
        WndMsg m;
        m.code = c.code;
        m.argument = c.argument;
        EXPECT_EQ(MessageListener::Accepts(m), c.accepted) << c.code << " " << c.argument;
    }
}

TEST(MessageListener, AnswersTitleAndRemovesSocketWhenStopped)
{
    // Declared before the listener so that the folder is removed after the listener is gone.
    Testing::TempDir folder;
    MessageListener listener;
    std::atomic<int> handled{0};
    ASSERT_TRUE(listener.Start("Quorvant - part.dxf", [&](const WndMsg&) { ++handled; }, {},
                               folder.Path().string()));
    const std::string socket = listener.SocketPath();
    EXPECT_EQ(MessageChannel::FindSocket(getpid(), folder.Path().string()), socket);
    std::string title;
    ASSERT_TRUE(MessageChannel::QueryTitle(socket, title, 2s));
    EXPECT_EQ(title, "Quorvant - part.dxf");
    // A new title applies to the next query without restarting the listener or changing its
    // socket.
    listener.SetTitle("Renamed");
    ASSERT_TRUE(MessageChannel::QueryTitle(socket, title, 2s));
    EXPECT_EQ(title, "Renamed");
    WndMsg m;
    m.code = WndMsg::ShowYourself;
    EXPECT_EQ(MessageChannel::Send(socket, m, 2s), 0);
    // The count is read without waiting, so the handler must have run by the time the sender has
    // its answer.
    EXPECT_EQ(handled.load(), 1);

    // A client that connects and sends nothing holds the listener for its bound only.
    const int idle = MessageChannel::Connect(socket, std::chrono::steady_clock::now() + 1s);
    ASSERT_GE(idle, 0);
    // The idle client connected first, so this passes only if the listener gives up on it within
    // the five seconds allowed here.
    EXPECT_EQ(MessageChannel::Send(socket, m, 5s), 0);
    close(idle);

    // Stopping removes the socket file, whereas a killed process leaves it behind.
    listener.Stop();
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_FALSE(MessageChannel::QueryTitle(socket, title, 200ms));
}

TEST(MessageListener, SocketFolderMustBePrivate)
{
    Testing::TempDir runtime;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(MessageChannel::SocketFolder(), (runtime / "quorvant").string());
    // A folder that others can read is refused with an empty path; its permissions are not
    // repaired.
    fs::permissions(runtime / "quorvant", fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    EXPECT_EQ(MessageChannel::SocketFolder(), "");
    fs::remove(runtime / "quorvant");
    fs::create_directory(runtime / "elsewhere", runtime.Path());
    fs::permissions(runtime / "elsewhere", fs::perms::owner_all);
    // The target is private and would pass by itself, so this shows that a symbolic link in the
    // folder's place is refused.
    fs::create_directory_symlink(runtime / "elsewhere", runtime / "quorvant");
    EXPECT_EQ(MessageChannel::SocketFolder(), "");
    MessageListener listener;
    // Without a folder argument the listener depends on the shared socket folder, and with that
    // refused it must not start.
    EXPECT_FALSE(listener.Start("Quorvant", [](const WndMsg&) {}));
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// The tests run as root: a child that drops to an unprivileged user connects to a listener
// that it can reach, so that only the check of the peer's user refuses it.
TEST(MessageListener, RefusesAPeerOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    Testing::TempDir folder;
    fs::permissions(folder.Path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    // Declared before the listener, so the counter outlives the listener whose handler writes to
    // it.
    std::atomic<int> handled{0};
    MessageListener listener;
    ASSERT_TRUE(listener.Start("Quorvant", [&](const WndMsg&) { ++handled; }, {}, folder.Path().string()));
    // Connecting to a Unix socket on Linux needs write permission on its file, which the other
    // user gets here.
    fs::permissions(listener.SocketPath(), fs::perms::all);

    // Address and request are built before the fork, because the child must not allocate memory:
    // another thread may have held the allocator's lock at that moment.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, listener.SocketPath().c_str(), sizeof addr.sun_path - 1);
    // The request is a four-byte kind followed by the record, whose code comes first. Everything
    // not copied in stays zero.
    unsigned char request[4 + sizeof(WndMsg)] = {};
    const int kind = MessageChannel::KindMessage;
    const int code = WndMsg::ShowYourself;
    std::memcpy(request, &kind, 4);
    std::memcpy(request + 4, &code, 4);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        const gid_t nogroup = 65534;
        // The order matters: once the user id is dropped, the process may no longer change its
        // groups.
        if (setgroups(1, &nogroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0 || getuid() != 65534)
            _exit(10);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            _exit(11);
        // MSG_NOSIGNAL: a listener that already closed gives EPIPE here, not a killing SIGPIPE.
        if (send(fd, request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request))
            _exit(0);  // the listener closed the connection before the record was written
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 3000) != 1)
            _exit(13);
        // Closed without an answer: the end of data, or a reset for the unread record.
        int answer = 0;
        // No data or a read error counts as refused; any byte received means the listener answered
        // and gives 12.
        _exit(read(fd, &answer, sizeof answer) <= 0 ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid, 11 connect, 12 answered, 13 no close";
    EXPECT_EQ(handled.load(), 0);

    // The same record from this user is heard.
    WndMsg m;
    // This rules out that the zero count above came from a listener that hears nobody.
    m.code = WndMsg::ShowYourself;
    EXPECT_EQ(MessageChannel::Send(listener.SocketPath(), m, 2s), 0);
    EXPECT_EQ(handled.load(), 1);
}

TEST(ProcessSpawner, RunsArgumentVectorsWithoutAShell)
{
    Testing::TempDir dir;
    // The semicolon is part of the file name. A shell would split there and create "injected" in
    // the working directory, which is checked below.
    const fs::path marker = dir / "x; touch injected";
    EXPECT_EQ(ProcessSpawner::Run({"touch", marker.string()}, 10s), 0);
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(fs::exists("injected"));
    // The child's own exit code comes back unchanged, while a timeout, a program that cannot start
    // and an empty argument list each give -1.
    EXPECT_EQ(ProcessSpawner::Run({"sh", "-c", "exit 3"}, 10s), 3);
    EXPECT_EQ(ProcessSpawner::Run({"sleep", "10"}, 200ms), -1);
    EXPECT_EQ(ProcessSpawner::Run({(dir / "missing").string()}, 1s), -1);
    EXPECT_EQ(ProcessSpawner::Spawn({}), -1);

    // No descriptor of ours reaches the child.
    const int leaked = open("/dev/null", O_RDONLY);  // without close-on-exec
    // Numbers 0 to 2 are the standard streams, which a child has anyway, so the check needs a
    // higher one.
    ASSERT_GE(leaked, 3);
    const std::string check = "test ! -e /proc/self/fd/" + std::to_string(leaked);
    EXPECT_EQ(ProcessSpawner::Run({"sh", "-c", check}, 10s), 0);
    close(leaked);
}

TEST(ProcessSpawner, HandsTheChildsOutputBackThroughAPipe)
{
    int output = -1;
    // The doubled backslash hands printf a literal \n to interpret, and "a b" has to arrive as one
    // argument.
    const pid_t pid = ProcessSpawner::SpawnWithOutput({"printf", "READY %s\\n", "a b"}, output);
    ASSERT_GT(pid, 0);
    ASSERT_GE(output, 0);
    // Close-on-exec keeps this end of the pipe out of programs started later.
    EXPECT_TRUE(fcntl(output, F_GETFD) & FD_CLOEXEC);
    std::string text;
    char buffer[64];
    for (;;) {
        pollfd p{output, POLLIN, 0};
        // The end of data arrives only when every write end is closed. A copy left open in this
        // process would make the poll time out after the output.
        ASSERT_GT(poll(&p, 1, 10000), 0) << "the output must end when the child does";
        const ssize_t n = read(output, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(output);
    int status = 0;
    // The child is left for the caller to reap, so waitpid must still find it here.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(text, "READY a b\n");

    EXPECT_EQ(ProcessSpawner::SpawnWithOutput({"/nonexistent/program"}, output), -1);
    // A failed start overwrites the old descriptor number with -1, so the caller cannot read from
    // or close a stale one.
    EXPECT_EQ(output, -1);
}
