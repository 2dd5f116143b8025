#include "postprocessor/EmbeddedInterpreter.h"

#include "postprocessor/driparam/DriParamModule.h"

#include <pybind11/embed.h>

#include <condition_variable>
#include <mutex>

namespace Quorvant {

namespace py = pybind11;

namespace {

// The process-wide guard: one interpreter at a time.
std::mutex g_lock;
std::condition_variable g_ended;
bool g_busy = false;

void ReleaseGuard()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_busy = false;
    }
    g_ended.notify_all();
}

} // namespace

EmbeddedInterpreter::EmbeddedInterpreter(std::chrono::milliseconds waitLimit)
{
    {
        std::unique_lock<std::mutex> lock(g_lock);
        if (!g_ended.wait_for(lock, waitLimit, [] { return !g_busy; })) {
            m_error = "another NC generation still holds the Python interpreter";
            return;
        }
        if (Py_IsInitialized()) {
            m_error = "a Python interpreter of another owner is running in the process";
            return;
        }
        g_busy = true;
        m_holdsGuard = true;
    }
    PyConfig config;
    PyConfig_InitIsolatedConfig(&config); // no environment, no user site, safe path, no signals
    config.install_signal_handlers = 0;
    config.write_bytecode = 0;
    config.parse_argv = 0;
    try {
        // Takes and clears the configuration.
        py::initialize_interpreter(&config, 0, nullptr, false);
    } catch (const std::exception& e) {
        m_error = std::string("the Python interpreter does not start: ") + e.what();
        ReleaseGuard();
        m_holdsGuard = false;
        return;
    }
    try {
        py::module_::import(DriParamModule::Name);
        m_running = true;
    } catch (const py::error_already_set& e) {
        m_error = std::string("the script module does not load: ") + e.what();
    }
    if (!m_running) {
        py::finalize_interpreter();
        ReleaseGuard();
        m_holdsGuard = false;
    }
}

EmbeddedInterpreter::~EmbeddedInterpreter()
{
    if (m_running)
        py::finalize_interpreter();
    if (m_holdsGuard)
        ReleaseGuard();
}

} // namespace Quorvant
