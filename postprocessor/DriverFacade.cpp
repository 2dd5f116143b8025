#include "postprocessor/DriverFacade.h"

#include "machinelib/DriverPackage.h"
#include "postprocessor/driparam/DriParamObject.h"

#include <pybind11/embed.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Quorvant {

namespace py = pybind11;

namespace {

enum Method {
    InitMethod,
    HeaderMethod,
    TailMethod,
    SelectToolMethod,
    SeqLoopInfoMethod,
    DoPierceMethod,
    UnPierceMethod,
    TraceLineMethod,
    CutLineMethod,
    CutArcMethod,
    ResetMethod,
    MethodCount
};

constexpr std::array<const char*, MethodCount> MethodNames = {
    "InitDriver",     "OutputHeader",    "OutputTail",      "OutputSelectTool", "OutputSeqLoopInfo",     "OutputDoPierce",
    "OutputUnPierce", "OutputTraceLine", "OutputCutLine",   "OutputCutArc",     "OutputResetInstruction"};

// How many frames of a traceback an error keeps: the driver's own, nearest the failure.
constexpr int TracebackFrames = 3;

template <class S>
py::object Wrap(const std::shared_ptr<S>& structure)
{
    return DriParamObject(structure);
}

template <class S>
std::shared_ptr<S> CopyOf(const std::shared_ptr<S>& structure)
{
    return structure ? std::make_shared<S>(*structure) : std::make_shared<S>();
}

template <class S>
py::object WrapCopy(const S& structure)
{
    return Wrap(std::make_shared<S>(structure));
}

// The exception's type, message and the last frames of its traceback.
std::string Format(py::error_already_set& e)
{
    try {
        py::object format = py::module_::import("traceback").attr("format_exception");
        py::list lines = format(e.type(), e.value(), e.trace(), py::arg("limit") = -TracebackFrames);
        std::string text;
        for (py::handle line : lines)
            text += line.cast<std::string>();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    } catch (const std::exception&) {
        return e.what();
    }
}

// Ends a running driver call from another thread: when the call outlasts its limit or the
// cancel check says yes, it takes the interpreter's lock (the driver's bytecode hands it over
// within the switch interval, a sleeping driver does not hold it) and sets an exception in the
// driver's thread. The call's end waits for a firing watchdog and clears an exception that
// came too late for the call, so nothing lands in the host's own code. A call arms its
// deadline without waking the watchdog, which looks at it every poll interval: a call is
// stopped at most one interval after its limit or the Cancel.
class CallWatchdog {
public:
    using Stop = DriverFacade::Stop;

    CallWatchdog() : m_thread([this] { Watch(); }) {}
    ~CallWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // Between calls only.
    void SetLimit(std::chrono::milliseconds limit) { m_limit = std::max(limit, std::chrono::milliseconds(1)); }
    std::chrono::milliseconds GetLimit() const { return m_limit; }
    void SetCancelCheck(DriverFacade::CancelCheck check)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancel = std::move(check);
    }

    // On the driver's thread, holding the interpreter's lock. Arms the call's deadline and
    // wakes nobody: the watchdog reads it on its own timer, so a call costs an uncontended
    // lock and a clock read.
    void Begin()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_driverThread = PyThread_get_thread_ident();
        m_deadline = std::chrono::steady_clock::now() + m_limit;
        m_active = true;
        m_fired = Stop::None;
    }

    // On the driver's thread, holding the interpreter's lock: why the call was ended, if it was.
    Stop End()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_active = false;
        if (m_firing) {
            // The watchdog waits for the interpreter's lock: hand it over until it is done.
            Py_BEGIN_ALLOW_THREADS
            m_changed.wait(lock, [this] { return !m_firing; });
            Py_END_ALLOW_THREADS
        }
        if (m_fired != Stop::None)
            PyThreadState_SetAsyncExc(m_driverThread, nullptr);
        return m_fired;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_quit) {
            if (!m_active) {
                // Between calls, and while a call is young, the watchdog sleeps on its own
                // timer: it looks again after one poll interval.
                m_changed.wait_for(lock, DriverFacade::CancelPoll);
                continue;
            }
            Stop reason = Stop::None;
            if (m_fired != Stop::None)
                reason = m_fired;
            else if (std::chrono::steady_clock::now() >= m_deadline)
                reason = Stop::TimedOut;
            else if (m_cancel) {
                const DriverFacade::CancelCheck check = m_cancel;
                lock.unlock();
                const bool canceled = check();
                lock.lock();
                if (canceled)
                    reason = Stop::Canceled;
            }
            if (reason == Stop::None || !m_active) {
                m_changed.wait_until(lock, std::min(m_deadline, std::chrono::steady_clock::now() + DriverFacade::CancelPoll));
                continue;
            }
            m_firing = true;
            lock.unlock();
            const PyGILState_STATE gil = PyGILState_Ensure();
            lock.lock();
            if (m_active) {
                // Not an Exception: a driver's "except Exception" does not swallow it.
                PyThreadState_SetAsyncExc(m_driverThread, PyExc_KeyboardInterrupt);
                m_fired = reason;
            }
            lock.unlock();
            PyGILState_Release(gil);
            lock.lock();
            m_firing = false;
            m_changed.notify_all();
            // A driver that catches the exception gets it again.
            m_changed.wait_for(lock, DriverFacade::CancelPoll);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::chrono::milliseconds m_limit = DriverFacade::DefaultCallLimit;
    DriverFacade::CancelCheck m_cancel;
    unsigned long m_driverThread = 0;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_active = false;
    bool m_firing = false;
    bool m_quit = false;
    Stop m_fired = Stop::None;
    std::thread m_thread;
};

} // namespace

// Hidden, as the pybind11 objects it holds are.
struct __attribute__((visibility("hidden"))) DriverFacade::Impl {
    std::chrono::milliseconds interpreterWait;
    std::unique_ptr<EmbeddedInterpreter> interpreter;
    py::object instance;
    std::array<py::object, MethodCount> methods;
    std::string package;
    DriverErrorList errors;
    std::chrono::milliseconds callLimit = DriverFacade::DefaultCallLimit;
    DriverFacade::CancelCheck cancel;
    std::unique_ptr<CallWatchdog> watchdog;
    DriverFacade::Stop stop = DriverFacade::Stop::None;
    DriverCallCell* cell = nullptr;

    // The watchdog, every Python object, then the interpreter.
    void Unload()
    {
        watchdog.reset();
        stop = DriverFacade::Stop::None;
        for (py::object& m : methods)
            m = py::object();
        instance = py::object();
        interpreter.reset();
    }

    void LoadFailed(const std::string& step)
    {
        errors.Add({"LoadDriver", -1, -1, "The driver package \"" + package + "\" cannot be loaded: " + step});
    }

    void CallFailed(Method m, DriverCallSite site, std::string text)
    {
        if (m == ResetMethod)
            text = std::string(DriverFacade::ResetMissingText) + "\n" + text;
        errors.Add({MethodNames[m], site.nodeIndex, site.nodeKind, std::move(text)});
    }

    std::string StopText(Method m) const
    {
        if (stop == DriverFacade::Stop::Canceled)
            return "The driver's method \"" + std::string(MethodNames[m]) + "\" was canceled.";
        return "The driver's method \"" + std::string(MethodNames[m]) + "\" did not end within its time limit of " +
               std::to_string(watchdog->GetLimit().count()) + " ms and was stopped.";
    }

    bool Load(const DriverData& driver, const std::filesystem::path& folder);
    NCSectionPtr Call(Method m, DriverCallSite site, const std::function<std::vector<py::object>()>& makeArguments,
                      RET_INFO& ret);
};

bool DriverFacade::Impl::Load(const DriverData& driver, const std::filesystem::path& folder)
{
    interpreter = std::make_unique<EmbeddedInterpreter>(interpreterWait);
    if (!interpreter->IsRunning()) {
        LoadFailed(interpreter->GetError());
        interpreter.reset();
        return false;
    }
    const std::string moduleName = DriverData::GetDriModuleName();
    std::string step = "the sys.path of the interpreter cannot be set";
    std::string failure;
    try {
        py::list path = py::module_::import("sys").attr("path");
        py::str entry(folder.string());
        if (PyList_Insert(path.ptr(), 0, entry.ptr()) != 0)
            throw py::error_already_set();
        step = "the module \"" + moduleName + "\" does not import";
        py::object module;
        try {
            module = py::module_::import(moduleName.c_str());
        } catch (py::error_already_set&) {
            // The package's folder leaves sys.path on every path: it is about to go.
            path.attr("remove")(entry);
            throw;
        }
        path.attr("remove")(entry);
        py::module_::import("sys").attr("path_importer_cache").attr("pop")(entry, py::none());
        step = "the module \"" + moduleName + "\" has no class \"" + moduleName + "\"";
        py::object cls = py::getattr(module, moduleName.c_str(), py::none());
        if (!PyType_Check(cls.ptr())) {
            failure = step;
        } else {
            step = "the class \"" + moduleName + "\" cannot be made";
            instance = cls();
        }
    } catch (py::error_already_set& e) {
        failure = step + ":\n" + Format(e);
    }
    // Every Python object of the steps above is gone here, so the interpreter may end.
    if (!failure.empty()) {
        LoadFailed(failure);
        Unload();
        return false;
    }
    for (int m = 0; m < MethodCount; ++m) {
        PyObject* method = PyObject_GetAttrString(instance.ptr(), MethodNames[m]);
        if (method == nullptr)
            PyErr_Clear(); // missing: recorded when it is called
        methods[m] = py::reinterpret_steal<py::object>(method);
    }
    (void)driver;
    watchdog = std::make_unique<CallWatchdog>();
    watchdog->SetLimit(callLimit);
    watchdog->SetCancelCheck(cancel);
    return true;
}

NCSectionPtr DriverFacade::Impl::Call(Method m, DriverCallSite site,
                                      const std::function<std::vector<py::object>()>& makeArguments, RET_INFO& ret)
{
    auto section = std::make_shared<NCSection>();
    if (!instance || stop != DriverFacade::Stop::None)
        return section;
    if (!methods[m]) {
        CallFailed(m, site, "The driver has no method \"" + std::string(MethodNames[m]) + "\".");
        return section;
    }
    auto hostRet = std::make_shared<RET_INFO>(ret);
    try {
        std::vector<py::object> arguments = makeArguments();
        if (m != InitMethod)
            arguments.push_back(Wrap(section));
        arguments.push_back(Wrap(hostRet));
        py::tuple tuple(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i)
            tuple[i] = std::move(arguments[i]);
        if (cell != nullptr) {
            cell->method.store(m, std::memory_order_relaxed);
            cell->nodeIndex.store(site.nodeIndex, std::memory_order_relaxed);
            cell->nodeKind.store(site.nodeKind, std::memory_order_relaxed);
            cell->Arm(watchdog->GetLimit());
        }
        watchdog->Begin();
        PyObject* result = PyObject_Call(methods[m].ptr(), tuple.ptr(), nullptr);
        stop = watchdog->End();
        if (cell != nullptr) {
            // The host's own step up to the next call has the same limit.
            cell->method.store(-1, std::memory_order_relaxed);
            cell->Arm(watchdog->GetLimit());
        }
        if (result == nullptr)
            throw py::error_already_set();
        Py_DECREF(result); // what a method returns is ignored
        if (stop != DriverFacade::Stop::None)
            CallFailed(m, site, StopText(m) + "\n(the driver returned before the exception reached it)");
    } catch (py::error_already_set& e) {
        CallFailed(m, site, stop == DriverFacade::Stop::None ? Format(e) : StopText(m) + "\n" + Format(e));
    } catch (const std::exception& e) {
        CallFailed(m, site, e.what());
    }
    if (m != InitMethod)
        ret = *hostRet;
    // The lists move out of the section: a driver that kept the section or one of its lists
    // finds them empty and cannot change the rows after the call.
    auto rows = std::make_shared<NCSection>();
    rows->iNCRowIDList.swap(section->iNCRowIDList);
    rows->strNCRowList.swap(section->strNCRowList);
    rows->iCanIdxList.swap(section->iCanIdxList);
    return rows;
}

DriverFacade::DriverFacade(std::chrono::milliseconds interpreterWait) : m_impl(std::make_unique<Impl>())
{
    m_impl->interpreterWait = interpreterWait;
}

DriverFacade::~DriverFacade() { m_impl->Unload(); }

bool DriverFacade::LoadDriver(const DriverDataPtr& driver)
{
    m_impl->Unload();
    m_impl->package = driver ? driver->GetDriName() : std::string();
    if (!driver) {
        m_impl->LoadFailed("the machine has no driver package");
        return false;
    }
    std::string step;
    // The folder goes when this function returns, on every path.
    const std::unique_ptr<UnpackedDriver> unpacked = DriverPackage::Unpack(*driver, &step);
    if (!unpacked) {
        m_impl->LoadFailed(step.empty() ? "the package does not unpack" : step);
        return false;
    }
    return m_impl->Load(*driver, unpacked->Folder());
}

bool DriverFacade::LoadDriver(const DriverDataPtr& driver, const std::filesystem::path& unpackedFolder)
{
    m_impl->Unload();
    m_impl->package = driver ? driver->GetDriName() : std::string();
    if (!driver) {
        m_impl->LoadFailed("the machine has no driver package");
        return false;
    }
    return m_impl->Load(*driver, unpackedFolder);
}

void DriverFacade::SetCallCell(DriverCallCell* cell) { m_impl->cell = cell; }

const char* DriverFacade::MethodName(int method)
{
    return method >= 0 && method < MethodCount ? MethodNames[static_cast<size_t>(method)] : "LoadDriver";
}

bool DriverFacade::IsLoaded() const { return static_cast<bool>(m_impl->instance); }

void DriverFacade::SetCallLimit(std::chrono::milliseconds limit)
{
    m_impl->callLimit = limit;
    if (m_impl->watchdog)
        m_impl->watchdog->SetLimit(limit);
}

void DriverFacade::SetCancelCheck(CancelCheck check)
{
    m_impl->cancel = check;
    if (m_impl->watchdog)
        m_impl->watchdog->SetCancelCheck(std::move(check));
}

DriverFacade::Stop DriverFacade::GetStop() const { return m_impl->stop; }

const DriverErrorList& DriverFacade::GetErrors() const { return m_impl->errors; }

void DriverFacade::RecordError(DriverError error) { m_impl->errors.Add(std::move(error)); }

const std::string& DriverFacade::GetPackageName() const { return m_impl->package; }

void DriverFacade::InitDriver(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
                              const std::shared_ptr<MachineInfo>& machine, const std::shared_ptr<NCConfigItemList>& config,
                              int canCount, RET_INFO& ret)
{
    m_impl->Call(InitMethod, {}, [&] {
        return std::vector<py::object>{Wrap(CopyOf(parts)), Wrap(CopyOf(sheet)), Wrap(CopyOf(machine)),
                                       Wrap(CopyOf(config)), py::int_(canCount)};
    }, ret);
}

NCSectionPtr DriverFacade::OutputHeader(RET_INFO& ret)
{
    return m_impl->Call(HeaderMethod, {}, [] { return std::vector<py::object>{}; }, ret);
}

NCSectionPtr DriverFacade::OutputTail(RET_INFO& ret)
{
    return m_impl->Call(TailMethod, {}, [] { return std::vector<py::object>{}; }, ret);
}

NCSectionPtr DriverFacade::OutputSelectTool(const std::shared_ptr<ToolInfo>& tool, const std::shared_ptr<CondInfoList>& doPierce,
                                            const std::shared_ptr<CondInfoList>& unPierce,
                                            const std::shared_ptr<CondInfoList>& cut, RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(SelectToolMethod, site, [&] {
        return std::vector<py::object>{Wrap(CopyOf(tool)), Wrap(CopyOf(doPierce)), Wrap(CopyOf(unPierce)), Wrap(CopyOf(cut))};
    }, ret);
}

NCSectionPtr DriverFacade::OutputSeqLoopInfo(const std::shared_ptr<SeqLoopInfo>& loop, RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(SeqLoopInfoMethod, site, [&] { return std::vector<py::object>{Wrap(CopyOf(loop))}; }, ret);
}

NCSectionPtr DriverFacade::OutputDoPierce(const PtParam& pt, int cutSide, int realPierce, int dropHead, int startFlyCut,
                                          RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(DoPierceMethod, site, [&] {
        return std::vector<py::object>{WrapCopy(pt), py::int_(cutSide), py::int_(realPierce), py::int_(dropHead),
                                       py::int_(startFlyCut)};
    }, ret);
}

NCSectionPtr DriverFacade::OutputUnPierce(const PtParam& pt, int raiseHead, int endFlyCut, RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(UnPierceMethod, site, [&] {
        return std::vector<py::object>{WrapCopy(pt), py::int_(raiseHead), py::int_(endFlyCut)};
    }, ret);
}

NCSectionPtr DriverFacade::OutputTraceLine(const PtParam& start, const PtParam& end, RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(TraceLineMethod, site, [&] { return std::vector<py::object>{WrapCopy(start), WrapCopy(end)}; }, ret);
}

NCSectionPtr DriverFacade::OutputCutLine(const PtParam& start, const PtParam& end, int shutDown, int cutLead, RET_INFO& ret,
                                         DriverCallSite site)
{
    return m_impl->Call(CutLineMethod, site, [&] {
        return std::vector<py::object>{WrapCopy(start), WrapCopy(end), py::int_(shutDown), py::int_(cutLead)};
    }, ret);
}

NCSectionPtr DriverFacade::OutputCutArc(const std::shared_ptr<ArcInfo>& arc, int shutDown, int cutLead, RET_INFO& ret,
                                        DriverCallSite site)
{
    return m_impl->Call(CutArcMethod, site, [&] {
        return std::vector<py::object>{Wrap(CopyOf(arc)), py::int_(shutDown), py::int_(cutLead)};
    }, ret);
}

NCSectionPtr DriverFacade::OutputResetInstruction(RET_INFO& ret, DriverCallSite site)
{
    return m_impl->Call(ResetMethod, site, [] { return std::vector<py::object>{}; }, ret);
}

} // namespace Quorvant
