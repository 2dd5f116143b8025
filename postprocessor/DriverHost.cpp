#include "postprocessor/DriverHost.h"

#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "postprocessor/DriverFacade.h"
#include "postprocessor/DriverHostWire.h"
#include "postprocessor/NCGenerator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <Python.h>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quorvant {

namespace {

constexpr int HostSocketFd = 3;
constexpr int HostCellFd = 4;
constexpr char LoadMark[] = "QvLoad1";

// ---- The program's side ---------------------------------------------------------------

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

    pid_t Spawn(const std::vector<std::string>& args, int socket, int cell, int& error)
    {
        std::promise<std::pair<pid_t, int>> done;
        std::future<std::pair<pid_t, int>> result = done.get_future();
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_jobs.push_back([&] { done.set_value(SpawnHere(args, socket, cell)); });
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

    static std::pair<pid_t, int> SpawnHere(const std::vector<std::string>& args, int socket, int cell)
    {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, socket, HostSocketFd);
        posix_spawn_file_actions_adddup2(&actions, cell, HostCellFd);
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

// ---- The host's side ------------------------------------------------------------------

void EndWholeGroup(int)
{
    // The program is gone: the host and everything the driver started end.
    kill(0, SIGKILL);
    _exit(1);
}

// Ends every other member of the host's group (what the driver started and left running),
// but for spare (the host, seen from its copy), and reaps this process's own children. What
// the driver starts is a child of the generation's copy, or of the host once its parent has
// ended (the host is the subreaper of its group): a process without children has nothing to
// end, and the group is not looked for.
void EndOtherMembers(pid_t spare)
{
    pid_t waited = 0;
    while ((waited = waitpid(-1, nullptr, WNOHANG)) > 0) {
    }
    if (waited < 0 && errno == ECHILD)
        return;
    const pid_t self = getpid();
    const pid_t group = getpgrp();
    for (int round = 0; round < 3; ++round) {
        bool found = false;
        if (DIR* proc = opendir("/proc")) {
            while (dirent* e = readdir(proc)) {
                char* end = nullptr;
                const long pid = std::strtol(e->d_name, &end, 10);
                if (pid <= 0 || *end != '\0' || pid == self || pid == spare)
                    continue;
                std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
                std::string line;
                std::getline(stat, line);
                const size_t close = line.rfind(')');
                if (close == std::string::npos)
                    continue;
                char state = 0;
                long parent = 0, member = 0;
                if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &parent, &member) == 3 && member == group &&
                    state != 'Z') {
                    kill(static_cast<pid_t>(pid), SIGKILL);
                    found = true;
                }
            }
            closedir(proc);
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (!found)
            return;
        usleep(2000);
    }
}

bool SendAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* to, size_t n)
{
    char* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// The largest message taken.
constexpr uint64_t MessageLimit = uint64_t(1) << 34;

// One message: its length, then its bytes. False at the end of the input or on a fault.
bool ReadMessage(int fd, std::string& bytes)
{
    uint64_t size = 0;
    if (!ReadAll(fd, &size, sizeof size) || size > MessageLimit)
        return false;
    bytes.resize(size);
    return ReadAll(fd, bytes.data(), bytes.size());
}

// The status of a generation's copy that took no job: the program let the host go, or the
// host ended.
constexpr int CopyTookNoJob = 10;

// The copy of the next generation, forked before its job comes (so that the fork and the
// copy's set-up are not waited for): it waits until the host has read the job's length (the
// host takes the generation; a host that has ended takes none, and its copy ends with it),
// reads the job and runs it. Its memory for a job and an answer as large as the largest of the
// last ones (up to DriverHost::KeptBytes each) is touched while it waits, so that it is the
// copy's own before the job comes.
// Does not return.
[[noreturn]] void ServeInCopy(const std::shared_ptr<DriverFacade>& facade, pid_t host, int go, size_t lastJob)
{
    PyOS_AfterFork_Child();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != host)
        _exit(CopyTookNoJob);
    std::string job, answer;
    // At most the blocks the program keeps: a waiting copy holds what it touched.
    const size_t ready = std::min(lastJob, DriverHost::KeptBytes);
    if (ready > 0) {
        job.resize(ready);
        answer.resize(ready + 4096);
        answer.clear();
    }
    uint64_t size = 0;
    if (!ReadAll(go, &size, sizeof size))
        _exit(CopyTookNoJob);
    close(go);
    job.resize(size);
    if (!ReadAll(HostSocketFd, job.data(), job.size()))
        _exit(3);
    const std::string result = NCGenerator::RunHostJob(facade, job, std::move(answer));
    // What the driver started ends before the program hears of the generation's end.
    EndOtherMembers(host);
    _exit(SendAll(HostSocketFd, result) ? 0 : 3);
}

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
    const std::vector<std::string> args = {HostProgram(), "--parent", std::to_string(getpid()), "--product",
                                           QvFolderHelper::GetProductPath().string()};
    int spawnError = 0;
    host->m_pid = Launcher::Get().Spawn(args, pair[1], memory, spawnError);
    close(pair[1]);
    close(memory);
    if (host->m_pid < 0) {
        error = "its process " + args[0] + " does not start: " + std::strerror(spawnError);
        host->m_reaped = true;
        return nullptr;
    }
    fcntl(host->m_socket, F_SETFL, fcntl(host->m_socket, F_GETFL) | O_NONBLOCK);
    WireWriter load;
    load.Mark(LoadMark);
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
}

int DriverHost::Main(int argc, char** argv)
{
    // The libraries are bound: what the driver starts binds as it would.
    unsetenv("LD_BIND_NOW");
    pid_t parent = -1;
    std::string product;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--parent") == 0)
            parent = static_cast<pid_t>(std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--product") == 0)
            product = argv[i + 1];
    }
    // Ends with the program: the signal comes when the thread that started the host ends,
    // which lives as long as the program; a parent gone before the signal was set leaves the
    // host with another parent.
    struct sigaction onDeath{};
    onDeath.sa_handler = EndWholeGroup;
    sigemptyset(&onDeath.sa_mask);
    sigaction(SIGTERM, &onDeath, nullptr);
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || parent <= 0 || getppid() != parent)
        _exit(1);
    // What the driver starts and leaves is reparented here, to be ended and reaped.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    close_range(HostCellFd + 1, ~0U, 0);
    if (!product.empty())
        QvFolderHelper::SetProductPath(product);
    void* page = mmap(nullptr, sizeof(DriverCallCell), PROT_READ | PROT_WRITE, MAP_SHARED, HostCellFd, 0);
    if (page == MAP_FAILED)
        _exit(2);
    close(HostCellFd);
    auto* cell = static_cast<DriverCallCell*>(page);

    std::string message;
    if (!ReadMessage(HostSocketFd, message))
        _exit(0);
    WireReader in(message);
    DriverDataPtr driver(new DriverData);
    std::string name;
    const char* bytes = nullptr;
    size_t size = 0;
    int64_t sizeLimit = 0;
    if (!in.Mark(LoadMark) || !in.Text(name) || !in.TextInPlace(bytes, size) || !in.Int64(sizeLimit))
        _exit(2);
    driver->SetDriName(name);
    driver->SetDriData(DriverData::Bytes(bytes, bytes + size));
    message.clear();

    auto facade = std::make_shared<DriverFacade>();
    facade->SetCallCell(cell);
    facade->SetCancelCheck([cell] { return cell->cancel.load(std::memory_order_relaxed) != 0; });
    {
        std::string step;
        // The folder goes as soon as the modules are loaded.
        const std::unique_ptr<UnpackedDriver> unpacked =
            DriverPackage::Unpack(*driver, &step, static_cast<unsigned long long>(std::max<int64_t>(sizeLimit, 1)));
        if (unpacked)
            facade->LoadDriver(driver, unpacked->Folder());
        else
            facade->RecordError({"LoadDriver", -1, -1,
                                 "The driver package \"" + name + "\" cannot be loaded: " +
                                     (step.empty() ? "the package does not unpack" : step)});
    }
    cell->Advance();
    cell->loaded.store(1);
    // Nothing of the load is kept in what each copy copies.
    driver.reset();

    // The objects of the import are never collected in a copy: the collector's visits would
    // write to every page of them, which each copy would then copy.
    if (facade->IsLoaded())
        PyRun_SimpleString("import gc\ngc.freeze()\n");
    // Each generation runs in a copy of the loaded host, made while the host runs no thread
    // but this one: every generation finds the driver as it was imported (its module's state
    // included) and ends with its copy. A host whose load failed serves in itself (no
    // interpreter runs: every call is empty, and the errors say why); the program ends it.
    if (!facade->IsLoaded()) {
        for (;;) {
            if (!ReadMessage(HostSocketFd, message))
                _exit(0); // the program let the host go
            if (!SendAll(HostSocketFd, NCGenerator::RunHostJob(facade, message)))
                _exit(3);
        }
    }
    // The load's message goes, and the heap's free pages with it: a copy's fork copies the
    // tables of every page the host holds.
    message = std::string();
    malloc_trim(0);
    // The copy of a generation is made as soon as the one before has ended.
    const pid_t self = getpid();
    // The sizes of the last jobs, the latest first.
    std::array<size_t, 4> lastJobs{};
    for (;;) {
        int go[2] = {-1, -1};
        if (pipe2(go, O_CLOEXEC) != 0)
            _exit(4);
        PyOS_BeforeFork();
        const pid_t run = fork();
        if (run == 0) {
            close(go[1]);
            ServeInCopy(facade, self, go[0], *std::max_element(lastJobs.begin(), lastJobs.end()));
        }
        PyOS_AfterFork_Parent();
        close(go[0]);
        if (run < 0)
            _exit(4);
        // The host takes the generation: the job's length, handed to the copy, which reads
        // the job itself.
        uint64_t size = 0;
        const bool taken = ReadAll(HostSocketFd, &size, sizeof size) && size <= MessageLimit &&
                           write(go[1], &size, sizeof size) == static_cast<ssize_t>(sizeof size);
        close(go[1]);
        if (!taken) {
            // The program let the host go: the copy ends without a job.
            kill(run, SIGKILL);
            while (waitpid(run, nullptr, 0) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        std::rotate(lastJobs.rbegin(), lastJobs.rbegin() + 1, lastJobs.rend());
        lastJobs[0] = static_cast<size_t>(size);
        int status = 0;
        while (waitpid(run, &status, 0) < 0 && errno == EINTR) {
        }
        EndOtherMembers(-1);
        // A copy that crashed ends the host the same way, which the program reports.
        if (WIFSIGNALED(status)) {
            signal(WTERMSIG(status), SIG_DFL);
            raise(WTERMSIG(status));
        }
        // The step stays where the copy left it: a host that ends between generations is seen
        // not to have begun the next one (NCGenerator starts that afresh).
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
    }
}

} // namespace Quorvant
