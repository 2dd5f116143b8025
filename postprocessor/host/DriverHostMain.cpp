// The driver host's own side (postprocessor/DriverHost.h): its main, the generations' copies.
// The host program is made of this, the driver's facade, the script module and the run of a
// generation (DriverHostJob), with the machine library for the package: nothing of the
// program's libraries above them, so that the host and each copy forked from it map few
// libraries.
#include "postprocessor/DriverHost.h"

#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "postprocessor/DriverFacade.h"
#include "postprocessor/host/CopyPages.h"
#include "postprocessor/host/DriverHostJob.h"
#include "postprocessor/DriverHostWire.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string_view>
#include <vector>

#include <Python.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvant {

namespace {

constexpr int HostSocketFd = DriverHost::SocketFd;
constexpr int HostCellFd = DriverHost::CellFd;
constexpr int HostAreaFd = DriverHost::AreaFd;

// The area shared with the program (DriverHost::JobArea): the job in its first half, the
// answer in its second; none when bytes is 0.
struct Area {
    char* at = nullptr;
    size_t bytes = 0;
    char* Job() const { return at; }
    char* Answer() const { return at + bytes; }
};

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

// What the host hands the copy that takes a generation.
struct Go {
    uint64_t size = 0; // the job's length
    uint64_t learn = 0; // 1: the copy reports its pages (CopyPages) once it has answered
    uint64_t inArea = 0; // 1: the job lies in the shared area, not in the socket
};

// A message's length as the program sends it: the length, and whether its bytes lie in the
// area. False when it is longer than any taken, or than the area for one that lies there.
bool TakeLength(uint64_t raw, const Area& area, uint64_t& size, bool& inArea)
{
    inArea = (raw & DriverHost::InArea) != 0;
    size = raw & ~DriverHost::InArea;
    return size <= MessageLimit && (!inArea || size <= area.bytes);
}

// The writer of an answer: into the area's second half, or into room when there is no area.
AreaWireWriter AnswerWriter(const Area& area, std::string room = std::string())
{
    return AreaWireWriter(AreaBlock(area.bytes > 0 ? area.Answer() : nullptr, area.bytes, std::move(room)));
}

// Sends the framed answer: its length alone, marked, when it lies in the area (its frame's
// head first), else the whole of it.
bool SendAnswer(AreaBlock& answer)
{
    if (answer.Spilled())
        return SendAll(HostSocketFd, answer.Spill());
    const uint64_t head = (answer.size() - AreaWireWriter::FrameHead) | DriverHost::InArea;
    return SendAll(HostSocketFd, std::string(reinterpret_cast<const char*>(&head), sizeof head));
}

// The copy of the next generation, forked before its job comes (so that the fork and the
// copy's set-up are not waited for): it waits until the host has read the job's length (the
// host takes the generation; a host that has ended takes none, and its copy ends with it),
// reads the job and runs it. While it waits, its memory for a job and an answer as large as
// the largest of the last ones (up to DriverHost::KeptBytes each; the shared area's pages, or
// its own blocks when there is no area or the job outgrew it) is touched, the pages an
// earlier copy made its own (hot) are made its own, and the watchdog's thread starts, so that
// none of it is waited for once the job comes. A copy told to learn writes its pages to
// report after its answer.
// Does not return.
[[noreturn]] void ServeInCopy(const std::shared_ptr<DriverFacade>& facade, pid_t host, int go, int report, size_t lastJob,
                              const std::vector<CopyPages::Run>& hot, const Area& area)
{
    PyOS_AfterFork_Child();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != host)
        _exit(CopyTookNoJob);
    std::string job, answer;
    // At most the blocks the program keeps: a waiting copy holds what it touched. A job that
    // comes in the area is read there and its answer written there: the area's pages of the
    // last job's size are mapped ahead (the fork maps none of them), and the copy needs no
    // block of its own for either.
    const size_t ready = std::min(lastJob, DriverHost::KeptBytes);
    if (ready > 0 && ready <= area.bytes) {
        (void)madvise(area.Job(), ready, MADV_POPULATE_READ);
        (void)madvise(area.Answer(), std::min(ready + 4096, area.bytes), MADV_POPULATE_WRITE);
    } else if (ready > 0) {
        job.resize(ready);
        answer.resize(ready + 4096);
        answer.clear();
    }
    CopyPages::Populate(hot);
    facade->StartWatchdog();
    Go given;
    if (!ReadAll(go, &given, sizeof given))
        _exit(CopyTookNoJob);
    close(go);
    std::string_view bytes;
    if (given.inArea != 0) {
        bytes = std::string_view(area.Job(), given.size);
    } else {
        job.resize(given.size);
        if (!ReadAll(HostSocketFd, job.data(), job.size()))
            _exit(3);
        bytes = job;
    }
    AreaWireWriter out = AnswerWriter(area, std::move(answer));
    DriverHostJob::Run(facade, bytes, out);
    // What the driver started ends before the program hears of the generation's end.
    EndOtherMembers(host);
    const bool sent = SendAnswer(out.Bytes());
    if (given.learn != 0) {
        const std::vector<CopyPages::Run> runs = CopyPages::Collect();
        const uint32_t count = static_cast<uint32_t>(runs.size());
        const std::string pages = std::string(reinterpret_cast<const char*>(&count), sizeof count) +
                                  std::string(reinterpret_cast<const char*>(runs.data()), count * sizeof(CopyPages::Run));
        // Into the socket's buffer at once or not at all: the host reads it once the copy has
        // ended, and a report cut short is dropped.
        (void)send(report, pages.data(), pages.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    _exit(sent ? 0 : 3);
}


} // namespace

int DriverHost::Main(int argc, char** argv)
{
    // The libraries are bound: what the driver starts binds as it would.
    unsetenv("LD_BIND_NOW");
    pid_t parent = -1;
    std::string product;
    Area area;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--parent") == 0)
            parent = static_cast<pid_t>(std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--product") == 0)
            product = argv[i + 1];
        else if (std::strcmp(argv[i], "--area") == 0)
            area.bytes = static_cast<size_t>(std::strtoull(argv[i + 1], nullptr, 10));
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
    close_range(area.bytes > 0 ? HostAreaFd + 1 : HostCellFd + 1, ~0U, 0);
    if (!product.empty())
        QvFolderHelper::SetProductPath(product);
    void* page = mmap(nullptr, sizeof(DriverCallCell), PROT_READ | PROT_WRITE, MAP_SHARED, HostCellFd, 0);
    if (page == MAP_FAILED)
        _exit(2);
    close(HostCellFd);
    auto* cell = static_cast<DriverCallCell*>(page);
    if (area.bytes > 0) {
        void* at = mmap(nullptr, 2 * area.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, HostAreaFd, 0);
        if (at == MAP_FAILED)
            _exit(2);
        close(HostAreaFd);
        area.at = static_cast<char*>(at);
    }

    std::string message;
    if (!ReadMessage(HostSocketFd, message))
        _exit(0);
    WireReader in(message);
    DriverDataPtr driver(new DriverData);
    std::string name;
    const char* bytes = nullptr;
    size_t size = 0;
    int64_t sizeLimit = 0;
    if (!in.Mark(WireMark::Load) || !in.Text(name) || !in.TextInPlace(bytes, size) || !in.Int64(sizeLimit))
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
            uint64_t raw = 0, size = 0;
            bool inArea = false;
            if (!ReadAll(HostSocketFd, &raw, sizeof raw) || !TakeLength(raw, area, size, inArea))
                _exit(0); // the program let the host go
            message.resize(inArea ? 0 : size);
            if (!inArea && !ReadAll(HostSocketFd, message.data(), message.size()))
                _exit(0);
            const std::string_view job = inArea ? std::string_view(area.Job(), size) : std::string_view(message);
            AreaWireWriter out = AnswerWriter(area);
            DriverHostJob::Run(facade, job, out);
            if (!SendAnswer(out.Bytes()))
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
    // The pages a copy made its own, learnt from the first generation and again from one
    // whose job is longer than any before (its driver runs farther, its answer is longer).
    std::vector<CopyPages::Run> hot;
    size_t learntAt = 0;
    bool learnt = false;
    for (;;) {
        int go[2] = {-1, -1};
        int report[2] = {-1, -1};
        if (pipe2(go, O_CLOEXEC) != 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, report) != 0)
            _exit(4);
        PyOS_BeforeFork();
        const pid_t run = fork();
        if (run == 0) {
            close(go[1]);
            close(report[0]);
            ServeInCopy(facade, self, go[0], report[1], *std::max_element(lastJobs.begin(), lastJobs.end()), hot, area);
        }
        PyOS_AfterFork_Parent();
        close(go[0]);
        close(report[1]);
        if (run < 0)
            _exit(4);
        // The host takes the generation: the job's length, handed to the copy, which reads
        // the job itself.
        Go given;
        uint64_t raw = 0;
        bool inArea = false;
        const bool taken = ReadAll(HostSocketFd, &raw, sizeof raw) && TakeLength(raw, area, given.size, inArea);
        given.inArea = inArea ? 1 : 0;
        given.learn = taken && (!learnt || given.size > learntAt) ? 1 : 0;
        const bool handed = taken && write(go[1], &given, sizeof given) == static_cast<ssize_t>(sizeof given);
        close(go[1]);
        if (!handed) {
            // The program let the host go: the copy ends without a job.
            kill(run, SIGKILL);
            while (waitpid(run, nullptr, 0) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        std::rotate(lastJobs.rbegin(), lastJobs.rbegin() + 1, lastJobs.rend());
        lastJobs[0] = static_cast<size_t>(given.size);
        int status = 0;
        while (waitpid(run, &status, 0) < 0 && errno == EINTR) {
        }
        // The copy's report, whole in the socket's buffer once it has ended (neither side
        // waits for the other); a copy that ended without one, or with one cut short, leaves
        // no runs.
        if (given.learn != 0) {
            std::string bytes;
            char block[16384];
            for (ssize_t n; (n = recv(report[0], block, sizeof block, MSG_DONTWAIT)) > 0;)
                bytes.append(block, static_cast<size_t>(n));
            uint32_t count = 0;
            hot.clear();
            if (bytes.size() >= sizeof count) {
                std::memcpy(&count, bytes.data(), sizeof count);
                if (count <= CopyPages::MaxRuns && bytes.size() == sizeof count + count * sizeof(CopyPages::Run)) {
                    hot.resize(count);
                    std::memcpy(hot.data(), bytes.data() + sizeof count, count * sizeof(CopyPages::Run));
                }
            }
            learnt = true;
            learntAt = static_cast<size_t>(given.size);
        }
        close(report[0]);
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
