#pragma once
// A program of the build run as a real process on a temporary installation: the program file
// and the resource library are copied into the installation's root, so that the program finds
// that installation beside its own file, and the build's other libraries through
// LD_LIBRARY_PATH. A program started with QV_AUTOCLOSE_MS closes its main window by itself.
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Quorvant::Testing {

class InstalledProgram {
public:
    // Copies the program of the build's bin folder (and the resource library) into root.
    InstalledProgram(const std::string& name, const std::filesystem::path& root);

    const std::filesystem::path& Path() const { return m_path; }

    // Runs the program with extra environment entries ("NAME=value") and waits at most
    // bound; its exit status, or -1 when it could not start, was ended by a signal or did not
    // end within the bound (it is killed then).
    int Run(const std::vector<std::string>& environment, std::chrono::milliseconds bound) const;
    // The same for any program file. The caller's ASAN_OPTIONS are kept, with leak checks off
    // (GTK's process-long caches). An entry that is a bare name ("DISPLAY") removes that
    // variable; with an error file, the program's standard error goes into it.
    static int RunFile(const std::filesystem::path& program, const std::vector<std::string>& environment,
                       std::chrono::milliseconds bound, const std::filesystem::path& errorFile = {});
    // Starts the program as RunFile does without waiting: its pid, or -1.
    static pid_t StartFile(const std::filesystem::path& program, const std::vector<std::string>& environment,
                           const std::filesystem::path& errorFile = {});
    // Waits at most bound for the started program: its exit status, or -1 as for RunFile (it is
    // killed at the bound).
    static int Wait(pid_t pid, std::chrono::milliseconds bound);

private:
    std::filesystem::path m_path;
};

} // namespace Quorvant::Testing
