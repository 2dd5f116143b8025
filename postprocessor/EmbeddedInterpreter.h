#pragma once
// The embedded Python interpreter of one NC generator, started by the constructor on the
// generator's thread and ended by the destructor on the same thread. Python runs only there:
// the thread holds the interpreter's lock for the interpreter's whole life.
//
// It starts isolated: PYTHON* variables ignored, no user site, no signal handlers, the program
// folder not on sys.path, no bytecode written; then "_DriParam" is imported and time.sleep
// becomes a sleep in slices of 50 ms, so that an exception set for the thread from outside
// (the driver host's time limit and Cancel) ends a sleeping driver at once. One interpreter
// may exist in the process at a time: a second one waits for the first to end (the NC task's
// worker may still be destroying the last generator), at most the wait limit, and then fails
// to start with an error instead of racing the finalisation. An interpreter that did not
// start is not finalised.
//
// The owner releases every Python object it holds before the interpreter goes.
#include <chrono>
#include <string>

namespace Quorvant {

class EmbeddedInterpreter {
public:
    static constexpr std::chrono::seconds DefaultWaitLimit{30};

    explicit EmbeddedInterpreter(std::chrono::milliseconds waitLimit = DefaultWaitLimit);
    ~EmbeddedInterpreter();
    EmbeddedInterpreter(const EmbeddedInterpreter&) = delete;
    EmbeddedInterpreter& operator=(const EmbeddedInterpreter&) = delete;

    bool IsRunning() const { return m_running; }
    // Why the start failed; empty when it runs.
    const std::string& GetError() const { return m_error; }

private:
    bool m_running = false;
    bool m_holdsGuard = false;
    std::string m_error;
};

} // namespace Quorvant
