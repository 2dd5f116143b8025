#pragma once
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Quorvant {

// Starts child programs from an argument vector, never through a shell, so no argument is
// ever read as a command. The child inherits standard input, output and error and no other
// descriptor. A first argument without '/' is looked for on PATH.
class ProcessSpawner {
public:
    // Starts the program; its pid, or -1 when it cannot be started (a missing or non-executable
    // file among them). The caller reaps the child (waitpid) or hands it to Detach.
    static pid_t Spawn(const std::vector<std::string>& args);
    // Starts the program with its standard output going into a pipe whose reading end (close-
    // on-exec) is put into outputFd; the caller closes it. -1, with no descriptor, when the
    // program cannot be started.
    static pid_t SpawnWithOutput(const std::vector<std::string>& args, int& outputFd);
    // The same with its standard input coming from a pipe too, whose writing end (close-on-
    // exec) is put into inputFd: the child sees the end of its input once that is closed.
    static pid_t SpawnWithInputAndOutput(const std::vector<std::string>& args, int& inputFd, int& outputFd);
    // Reaps the child on a thread of its own when it ends, so that it leaves no zombie.
    static void Detach(pid_t pid);
    // Starts the program and waits for it at most timeout; its exit status (0 to 255), or -1
    // when it cannot be started, is ended by a signal, or is still running at the bound (it is
    // killed then).
    static int Run(const std::vector<std::string>& args, std::chrono::milliseconds timeout);
    // Opens a file or address with the desktop's program for it (xdg-open); false when the
    // opener cannot be started.
    static bool OpenWithDesktop(const std::string& target);

    // True while a process of that id exists and has not ended (a zombie has ended).
    static bool IsAlive(pid_t pid);
};

} // namespace Quorvant
