#pragma once
// Processes seen from a test through /proc: whether one has ended, a child by its name, and
// this test executable started again to run one test alone.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

namespace Quorvant::Testing {

// The state letter and the parent of a process ('\0' when it is gone).
inline char ProcessState(pid_t pid, pid_t* parent = nullptr)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return '\0';
    const size_t close = line.rfind(')');
    char state = '\0';
    long ppid = 0;
    if (close == std::string::npos || std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) != 2)
        return '\0';
    if (parent)
        *parent = static_cast<pid_t>(ppid);
    return state;
}

// True when the process is gone or a zombie within the bound (looked at every 10 ms).
inline bool ProcessEnds(pid_t pid, std::chrono::milliseconds bound)
{
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const char state = ProcessState(pid);
        if (state == '\0' || state == 'Z' || state == 'X')
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A living child of parent whose command name is name; -1 when there is none.
inline pid_t ChildNamed(pid_t parent, const std::string& name)
{
    pid_t found = -1;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(e->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            pid_t ppid = 0;
            const char state = ProcessState(static_cast<pid_t>(pid), &ppid);
            std::ifstream comm("/proc/" + std::string(e->d_name) + "/comm");
            std::string command;
            std::getline(comm, command);
            if (ppid == parent && command == name && state != 'Z' && state != '\0')
                found = static_cast<pid_t>(pid);
        }
        closedir(proc);
    }
    return found;
}

// This executable again, running the one test, with the environment given and its output
// thrown away; its pid, or -1.
inline pid_t SpawnSelf(const std::string& test, const std::vector<std::string>& environment)
{
    const std::string self = "/proc/self/exe";
    const std::string filter = "--gtest_filter=" + test;
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

} // namespace Quorvant::Testing
