#include "testsupport/InstalledProgram.h"

#include "testsupport/TestPaths.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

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
                              std::chrono::milliseconds bound)
{
    std::vector<std::string> env;
    std::string asanOptions = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            asanOptions = entry + ":";
        else if (entry.rfind("LD_LIBRARY_PATH=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("LD_LIBRARY_PATH=" + BinDir().string());
    env.push_back(asanOptions + "detect_leaks=0");
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    std::vector<char*> argv{path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Quorvant::Testing
