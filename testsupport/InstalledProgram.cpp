/*
 * Launches a program as a child process with an edited copy of this process's environment and
 * waits for it by polling. Run and RunFile chain StartFile and Wait; a caller that must act while
 * the process runs uses the two steps itself and then has to reap the pid.
 */
#include "testsupport/InstalledProgram.h"

#include "testsupport/TestPaths.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Quorvant::Testing {

namespace fs = std::filesystem;

InstalledProgram::InstalledProgram(const std::string& name, const fs::path& root) : m_path(root / name)
{
    fs::copy_file(BinDir() / name, m_path, fs::copy_options::overwrite_existing);
    fs::copy_file(BinDir() / "libQvResource.so", root / "libQvResource.so", fs::copy_options::overwrite_existing);
}

int InstalledProgram::Run(const std::vector<std::string>& environment, std::chrono::milliseconds bound) const
{
    return RunFile(m_path, environment, bound);
}

int InstalledProgram::RunFile(const fs::path& program, const std::vector<std::string>& environment,
                              std::chrono::milliseconds bound, const fs::path& errorFile)
{
    const pid_t pid = StartFile(program, environment, errorFile);
    // A failed start must not reach Wait, because waitpid takes -1 to mean any child.
    return pid < 0 ? -1 : Wait(pid, bound);
}

pid_t InstalledProgram::StartFile(const fs::path& program, const std::vector<std::string>& environment,
                                  const fs::path& errorFile)
{
    std::vector<std::string> env;
    std::string asanOptions = "ASAN_OPTIONS=";
    // An entry of the caller's takes the place of the inherited one of that name; a bare name
    // leaves it out.
    const auto given = [&environment](const std::string& entry) {
        // The name keeps its "=", so HOME= does not match HOMEPAGE=x; a bare DISPLAY matches once
        // "=" is added to it.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& own : environment)
            if (own.rfind(name, 0) == 0 || own + "=" == name)
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (given(entry))
            continue;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asanOptions = entry + ":";
        else if (entry.rfind("LD_LIBRARY_PATH=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("LD_LIBRARY_PATH=" + BinDir().string());
    // Put last so that it overrides an inherited setting: ASAN_OPTIONS=a=1 becomes
    // ASAN_OPTIONS=a=1:detect_leaks=0.
    env.push_back(asanOptions + "detect_leaks=0");
    for (const std::string& entry : environment)
        if (entry.find('=') != std::string::npos)
            env.push_back(entry);
    // These pointers lead into the strings of env, which must stay unchanged until posix_spawn has
    // returned. The null entry marks the end.
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    std::vector<char*> argv{path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, and pid is meaningful only when that is 0.
    return rc == 0 ? pid : -1;
}

int InstalledProgram::Wait(pid_t pid, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    // With WNOHANG the result is 0 as long as the child runs, so a process may outlast the bound
    // by about one sleep of 20 ms.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, so that it does not stay behind as a
            // zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Quorvant::Testing
