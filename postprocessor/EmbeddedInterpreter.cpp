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
        // A sleep in slices, so that an exception the driver host sets for the thread
        // (time limit, Cancel) ends a sleeping driver within a slice.
        py::exec(R"(
import time as _qv_time
def _qv_make_sleep(sleep=_qv_time.sleep, monotonic=_qv_time.monotonic):
    def sleep_in_slices(seconds):
        if not seconds > 0:
            return sleep(seconds)
        end = monotonic() + seconds
        while True:
            left = end - monotonic()
            if left <= 0:
                return None
            sleep(min(left, 0.05))
    sleep_in_slices.__doc__ = sleep.__doc__
    return sleep_in_slices
_qv_time.sleep = _qv_make_sleep()
del _qv_time, _qv_make_sleep
)");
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
