// A small program that the process and message tests start: it listens as every program
// does and records what its handler receives.
//
//   QV_PEER_TITLE  the main-window title it reports (default "Quorvant")
//   QV_PEER_LOG    a file to which each handled record is appended (520 bytes)
//   QV_PEER_MODE   "listen" (default): a real MessageListener whose handler runs on the
//                  main thread; "answerN": answers every message with the number N;
//                  "silent": answers title queries but never a message.
// It ends by itself after two minutes, so that a failed test leaves nothing running.
#include "utility/MessageChannel.h"
#include "utility/MessageListener.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace Quorvant;

namespace {

const auto Lifetime = std::chrono::minutes(2);

std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The main thread's task queue: the listener's dispatcher puts tasks here.
std::mutex g_lock;
std::condition_variable g_ready;
std::deque<std::function<void()>> g_tasks;

void RunMainLoop()
{
    const auto end = std::chrono::steady_clock::now() + Lifetime;
    std::unique_lock<std::mutex> lock(g_lock);
    for (;;) {
        if (!g_ready.wait_until(lock, end, [] { return !g_tasks.empty(); }))
            return;
        auto task = std::move(g_tasks.front());
        g_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

int Listen(const std::string& title, const std::string& log)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    MessageListener listener;
    const bool started = listener.Start(
        title,
        [log, mainThread](const WndMsg& message) {
            if (std::this_thread::get_id() != mainThread)
                return;
            std::ofstream(log, std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(&message), sizeof message);
        },
        [](std::function<void()> task) {
            {
                std::lock_guard<std::mutex> lock(g_lock);
                g_tasks.push_back(std::move(task));
            }
            g_ready.notify_one();
        });
    if (!started)
        return 2;
    RunMainLoop();
    return 0;
}

// A peer of the old kind, which answers messages with the given number, or not at all when
// it is negative.
int ServeRaw(const std::string& title, int answer)
{
    const std::string folder = MessageChannel::SocketFolder();
    const std::string path = MessageChannel::SocketPath(folder, MessageChannel::ProgramName(), getpid());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    unlink(path.c_str());
    if (folder.empty() || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, 8) != 0)
        return 2;
    std::thread([path] {
        std::this_thread::sleep_for(Lifetime);
        unlink(path.c_str());
        std::_Exit(0);
    }).detach();
    std::deque<int> held;
    for (;;) {
        const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int kind = 0;
        WndMsg message;
        if (!MessageChannel::ReadExact(client, &kind, sizeof kind, deadline)) {
            close(client);
        } else if (kind == MessageChannel::KindTitle) {
            const int size = static_cast<int>(title.size());
            MessageChannel::WriteExact(client, &size, sizeof size, deadline);
            MessageChannel::WriteExact(client, title.data(), title.size(), deadline);
            close(client);
        } else if (answer >= 0 && MessageChannel::ReadExact(client, &message, sizeof message, deadline)) {
            MessageChannel::WriteExact(client, &answer, sizeof answer, deadline);
            close(client);
        } else {
            held.push_back(client);  // keeps the connection open and never answers
        }
    }
}

} // namespace

int main()
{
    const std::string title = Env("QV_PEER_TITLE", "Quorvant");
    const std::string mode = Env("QV_PEER_MODE", "listen");
    if (mode.rfind("answer", 0) == 0)
        return ServeRaw(title, std::atoi(mode.c_str() + 6));
    if (mode == "silent")
        return ServeRaw(title, -1);
    return Listen(title, Env("QV_PEER_LOG", "/dev/null"));
}
