// The program's side of the driver host (DriverHost.h): starting hosts, the warm ones, the
// messages' frames. The host's own side is host/DriverHostMain.cpp, in the host program.
#include "postprocessor/DriverHost.h"

#include "basedata/QvFolderHelper.h"
#include "postprocessor/DriverHostWire.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quorvant {

namespace {

// The one thread that starts every host, for as long as the program runs: a host's
// parent-death signal follows the thread that started it, and the thread of a generation
// ends with its task.
class Launcher {
public:
    static Launcher& Get()
    {
        // Never destroyed: the thread waits here until the program ends.
        static Launcher* launcher = new Launcher;
        return *launcher;
    }

    // area: the shared area's descriptor, or -1 for none.
    pid_t Spawn(const std::vector<std::string>& args, int socket, int cell, int area, int& error)
    {
        std::promise<std::pair<pid_t, int>> done;
        std::future<std::pair<pid_t, int>> result = done.get_future();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_jobs.push_back([&] { done.set_value(SpawnHere(args, socket, cell, area)); });
        }
        m_wake.notify_one();
        const auto [pid, err] = result.get();
        error = err;
        return pid;
    }

private:
    Launcher()
    {
        std::thread([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock<std::mutex> lock(m_lock);
                    m_wake.wait(lock, [this] { return !m_jobs.empty(); });
                    job = std::move(m_jobs.front());
                    m_jobs.pop_front();
                }
                job();
            }
        }).detach();
    }

    static std::pair<pid_t, int> SpawnHere(const std::vector<std::string>& args, int socket, int cell, int area)
    {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, socket, DriverHost::SocketFd);
        posix_spawn_file_actions_adddup2(&actions, cell, DriverHost::CellFd);
        if (area >= 0)
            posix_spawn_file_actions_adddup2(&actions, area, DriverHost::AreaFd);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // A process group of its own, led by the host; the signals as the defaults have them.
        posix_spawnattr_setpgroup(&attributes, 0);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // The host's libraries are bound when it starts (LD_BIND_NOW), not at each first call
        // of a function: a binding made in a generation's copy is lost with it, and would be
        // made again, writing to a page of the host's, in every copy.
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::strncmp(*e, "LD_BIND_NOW=", 12) != 0)
                env.push_back(*e);
        char bindNow[] = "LD_BIND_NOW=1";
        env.push_back(bindNow);
        env.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), env.data());
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return {rc == 0 ? pid : -1, rc};
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
};

std::string HostProgram()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&HostProgram), &info) != 0 && info.dli_fname != nullptr)
        return (std::filesystem::path(info.dli_fname).parent_path() / DriverHost::ProgramName).string();
    return DriverHost::ProgramName;
}

struct Pool {
    std::mutex lock;
    std::deque<std::unique_ptr<DriverHost>> idle;
};

Pool& ThePool()
{
    static Pool* pool = new Pool; // never destroyed: hosts end with the program
    return *pool;
}

std::atomic<size_t> areaBytes{DriverHost::KeptBytes};


} // namespace

std::string DriverHost::Framed(const std::string& bytes)
{
    const uint64_t size = bytes.size();
    std::string framed(reinterpret_cast<const char*>(&size), sizeof size);
    return framed + bytes;
}

std::unique_ptr<DriverHost> DriverHost::Take(const DriverData& driver, unsigned long long sizeLimit, std::string& error)
{
    {
        Pool& pool = ThePool();
        std::unique_ptr<DriverHost> found;
        std::vector<std::unique_ptr<DriverHost>> ended;
        {
            std::lock_guard<std::mutex> lock(pool.lock);
            for (auto it = pool.idle.begin(); it != pool.idle.end();) {
                DriverHost& h = **it;
                const bool same = h.m_package == driver.GetDriName() && h.m_bytes == driver.GetDriData();
                if (h.HasEnded() || (!same && h.m_package == driver.GetDriName())) {
                    // Killed, or its package changed since: it serves no more.
                    ended.push_back(std::move(*it));
                    it = pool.idle.erase(it);
                } else if (same && !found) {
                    found = std::move(*it);
                    it = pool.idle.erase(it);
                } else {
                    ++it;
                }
            }
        }
        ended.clear(); // ended outside the lock
        if (found)
            return found;
    }

    std::unique_ptr<DriverHost> host(new DriverHost);
    host->m_package = driver.GetDriName();
    host->m_bytes = driver.GetDriData();
    int pair[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        error = std::string("no socket to its process: ") + std::strerror(errno);
        return nullptr;
    }
    const int memory = memfd_create("qv-driver-cell", MFD_CLOEXEC);
    void* page = MAP_FAILED;
    if (memory >= 0 && ftruncate(memory, sizeof(DriverCallCell)) == 0)
        page = mmap(nullptr, sizeof(DriverCallCell), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
    if (page == MAP_FAILED) {
        error = std::string("no memory to share with its process: ") + std::strerror(errno);
        close(pair[0]);
        close(pair[1]);
        if (memory >= 0)
            close(memory);
        return nullptr;
    }
    host->m_cell = new (page) DriverCallCell();
    host->m_socket = pair[0];
    // The area for the jobs and the answers: its pages are made as they are first written and
    // kept for the host's next generations. Without one the messages take the socket.
    const size_t half = areaBytes.load();
    int area = half > 0 ? memfd_create("qv-driver-area", MFD_CLOEXEC) : -1;
    if (area >= 0) {
        void* at = MAP_FAILED;
        if (ftruncate(area, static_cast<off_t>(2 * half)) == 0)
            at = mmap(nullptr, 2 * half, PROT_READ | PROT_WRITE, MAP_SHARED, area, 0);
        if (at == MAP_FAILED) {
            close(area);
            area = -1;
        } else {
            host->m_area = static_cast<char*>(at);
            host->m_areaBytes = half;
        }
    }
    const std::vector<std::string> args = {HostProgram(), "--parent", std::to_string(getpid()), "--product",
                                           QvFolderHelper::GetProductPath().string(), "--area",
                                           std::to_string(host->AreaBytes())};
    int spawnError = 0;
    host->m_pid = Launcher::Get().Spawn(args, pair[1], memory, area, spawnError);
    close(pair[1]);
    close(memory);
    if (area >= 0)
        close(area);
    if (host->m_pid < 0) {
        error = "its process " + args[0] + " does not start: " + std::strerror(spawnError);
        host->m_reaped = true;
        return nullptr;
    }
    fcntl(host->m_socket, F_SETFL, fcntl(host->m_socket, F_GETFL) | O_NONBLOCK);
    WireWriter load;
    load.Mark(WireMark::Load);
    load.Text(driver.GetDriName());
    load.Size(driver.GetDriData().size());
    load.Raw(driver.GetDriData().data(), driver.GetDriData().size());
    load.Int64(static_cast<int64_t>(sizeLimit));
    // Sent with the first generation's calls, while the generation times the host.
    host->m_outgoing = Framed(load.Bytes());
    return host;
}

void DriverHost::GiveBack(std::unique_ptr<DriverHost> host)
{
    if (!host || host->HasEnded())
        return;
    std::unique_ptr<DriverHost> oldest;
    {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> lock(pool.lock);
        pool.idle.push_back(std::move(host));
        if (pool.idle.size() > MaxIdle) {
            oldest = std::move(pool.idle.front());
            pool.idle.pop_front();
        }
    }
}

void DriverHost::EndIdle()
{
    std::deque<std::unique_ptr<DriverHost>> ended;
    {
        Pool& pool = ThePool();
        std::lock_guard<std::mutex> lock(pool.lock);
        ended.swap(pool.idle);
    }
}

std::vector<pid_t> DriverHost::IdlePids()
{
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.lock);
    std::vector<pid_t> pids;
    for (const auto& h : pool.idle)
        pids.push_back(h->m_pid);
    return pids;
}

void DriverHost::SetAreaBytes(size_t bytes) { areaBytes.store(bytes); }

void DriverHost::EmptyBlocks()
{
    for (std::string* block : {&m_outgoing, &m_incoming}) {
        if (block->capacity() > KeptBytes)
            std::string().swap(*block);
        else
            block->clear();
    }
}

bool DriverHost::HasEnded()
{
    if (!m_reaped && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
        m_reaped = true;
    return m_reaped;
}

int DriverHost::WaitEnd()
{
    for (int i = 0; i < 100 && !HasEnded(); ++i)
        usleep(10000);
    if (!m_reaped && m_pid > 0) {
        kill(-m_pid, SIGKILL);
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }
    return m_status;
}

DriverHost::~DriverHost()
{
    // The group: the host and whatever its driver started (still there after a host that
    // ended by itself).
    if (m_pid > 0)
        kill(-m_pid, SIGKILL);
    if (m_pid > 0 && !m_reaped) {
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (m_socket >= 0)
        close(m_socket);
    if (m_cell != nullptr)
        munmap(m_cell, sizeof(DriverCallCell));
    if (m_area != nullptr)
        munmap(m_area, 2 * m_areaBytes);
}
} // namespace Quorvant
