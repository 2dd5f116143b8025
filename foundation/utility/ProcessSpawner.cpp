/*
 * Starts children through one helper, SpawnChild; the public forms differ in which pipe ends they
 * pass to it. A started child has to be waited for once: Run does so itself, OpenWithDesktop
 * leaves it to Detach, and the Spawn forms leave it to their caller. IsAlive reads /proc instead
 * of waiting, so it also works for processes that are not our children and takes no exit status
 * away.
 */
#include "utility/ProcessSpawner.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Quorvant {

namespace {

// Starts the program; with input or output >= 0 that descriptor becomes its standard input or
// output.
pid_t SpawnChild(const std::vector<std::string>& args, int input, int output)
{
    if (args.empty() || args[0].empty())
        return -1;
    // The pointers refer to the strings in args, which must stay unchanged until the spawn call
    // returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    // Descriptors that the process opened without close-on-exec are closed in the child too.
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // File actions run in the order they were added: the pipe ends are copied to 0 and 1 first,
    // and closing them earlier would leave nothing to copy.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    // The error comes back as the return value, not through errno.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

} // namespace

pid_t ProcessSpawner::Spawn(const std::vector<std::string>& args)
{
    return SpawnChild(args, -1, -1);
}

pid_t ProcessSpawner::SpawnWithOutput(const std::vector<std::string>& args, int& outputFd)
{
    outputFd = -1;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    // The child has its own copy of the writing end. Ours is closed straight after, or the reader
    // would never see the end of the output.
    const pid_t pid = SpawnChild(args, -1, fds[1]);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return -1;
    }
    outputFd = fds[0];
    return pid;
}

pid_t ProcessSpawner::SpawnWithInputAndOutput(const std::vector<std::string>& args, int& inputFd, int& outputFd)
{
    inputFd = -1;
    outputFd = -1;
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return -1;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return -1;
    }
    // The child reads from in[0] and writes to out[1]; the opposite ends stay with the caller.
    const pid_t pid = SpawnChild(args, in[0], out[1]);
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return -1;
    }
    inputFd = in[1];
    outputFd = out[0];
    return pid;
}

void ProcessSpawner::Detach(pid_t pid)
{
    if (pid <= 0)
        return;
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then simply repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

int ProcessSpawner::Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    const pid_t pid = Spawn(args);
    if (pid < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // Gives 0 while the child still runs. The check comes before the deadline test, so a child
        // that has already ended is reported even with a timeout of 0.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // The killed child is still waited for, or it would remain as a zombie.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ProcessSpawner::OpenWithDesktop(const std::string& target)
{
    const pid_t pid = Spawn({"xdg-open", target});
    // Detach ignores a pid of -1, so a failed start needs no test of its own.
    Detach(pid);
    return pid > 0;
}

bool ProcessSpawner::IsAlive(pid_t pid)
{
    // Signal 0 only tests for existence; EPERM means that the process exists but may not be
    // signalled by us.
    if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM))
        return false;
    // The state follows the command name, which is in parentheses and may hold blanks. The
    // file can vanish while it is read, when the process ends.
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    // Only a vanished file proves the end. Another failure, such as running out of descriptors,
    // says nothing about the process, so it counts as alive.
    if (fd < 0)
        return errno != ENOENT && errno != ESRCH;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0)
        return false;
    const std::string stat(buffer, static_cast<size_t>(n));
    // The name may itself contain ')', so the last one is taken: in "12 (a) b) S 1" the state is
    // 'S', two places after it.
    const auto paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 2 >= stat.size())
        return true;
    const char state = stat[paren + 2];
    return state != 'Z' && state != 'X';
}

} // namespace Quorvant
