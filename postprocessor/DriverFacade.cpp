#include "postprocessor/DriverFacade.h"

#include "machinelib/DriverPackage.h"
#include "postprocessor/driparam/DriParamObject.h"

#include <pybind11/embed.h>

#include <array>
#include <atomic>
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

// The structure, or a new one's values for none (a reference either way: nothing is copied on
// the way to the argument slot).
template <class S>
const S& ValueOr(const std::shared_ptr<S>& structure)
{
    static const S none{};
    return structure ? *structure : none;
}

template <class S>
std::shared_ptr<S> CopyOf(const std::shared_ptr<S>& structure)
{
    return structure ? std::make_shared<S>(*structure) : std::make_shared<S>();
}

// One argument object a method receives at every call, made again only when the driver kept
// the last one: a raw handle that nothing but the host holds (neither the object nor a handle
// of one of its members, and not deleted by the script) takes the next call's values in
// place, so that a call makes no new script objects; the member handles it keeps (a
// section's lists) go with it. An object of a registered class is never taken again (the
// script may have given it attributes of its own).
template <class S>
class ArgumentSlot {
public:
    // A new reference to the object holding value; throws error_already_set when Python fails.
    PyObject* Take(const S& value)
    {
        return TakeAs([&value](S& s) { s = value; });
    }
    // The same, the object's values set by fill: a section taken again is emptied in place (its
    // lists keep their buffers, so that the rows a call appends allocate none).
    template <class Fill>
    PyObject* TakeAs(const Fill& fill)
    {
        const long owners = m_wrapper ? DriParamModule::OwnersOfAnUnheldHandle(m_wrapper.ptr()) : 0;
        if (owners > 0 && m_object.use_count() == 1 + owners) {
            fill(*m_object);
        } else {
            m_wrapper = py::object();
            m_object = std::make_shared<S>();
            fill(*m_object);
            m_wrapper = Wrap(m_object);
        }
        return m_wrapper.inc_ref().ptr();
    }
    S& Object() { return *m_object; }
    void Reset()
    {
        m_wrapper = py::object();
        m_object.reset();
    }

private:
    std::shared_ptr<S> m_object;
    py::object m_wrapper;
};

// The arguments of one call as new references, released with it.
class CallArguments {
public:
    static constexpr size_t Capacity = 8;
    CallArguments() = default;
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;
    ~CallArguments()
    {
        for (size_t i = 1; i <= m_count; ++i)
            Py_DECREF(m_items[i]);
    }
    // Takes the reference; throws error_already_set for a null one (Python failed).
    void Add(PyObject* o)
    {
        if (o == nullptr)
            throw py::error_already_set();
        m_items[++m_count] = o;
    }
    void Add(int value) { Add(PyLong_FromLong(value)); }
    void Add(py::object o) { Add(o.release().ptr()); }
    // The arguments with a free place before the first, which the bound method that is called
    // may use for its instance (PY_VECTORCALL_ARGUMENTS_OFFSET): no vector is made per call.
    PyObject** Items() { return m_items.data() + 1; }
    size_t Count() const { return m_count; }

private:
    std::array<PyObject*, Capacity + 1> m_items{};
    size_t m_count = 0;
};

// to takes from's values; a text that is the same already is not copied again (a call's
// RET_INFO is handed over and read back at every row, its message empty).
void AssignRet(RET_INFO& to, const RET_INFO& from)
{
    to.iRetCode = from.iRetCode;
    if (to.strDbgMsg != from.strDbgMsg)
        to.strDbgMsg = from.strDbgMsg;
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
// came too late for the call, so nothing lands in the host's own code. A call is counted
// without a lock, without waking the watchdog and without reading a clock; the watchdog looks
// every poll interval and times a call from when it first saw it: a call is stopped at most
// one interval after its limit or the Cancel, never before its limit.
//
// Begin and End take no lock: the call's state is in atomics. The watchdog announces a firing
// (m_firing) before it looks whether the call still runs, and End marks the call ended before
// it looks whether a firing is announced, both in one total order, so that either the watchdog
// sees the call ended and fires nothing, or End sees the firing and waits for it. The firing
// itself happens holding the interpreter's lock, which Begin and End hold too, and only into
// the very call the watchdog timed.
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

    // On the driver's thread, holding the interpreter's lock. Counts the call and wakes
    // nobody: the watchdog times a call from when it first sees it, on its own timer.
    void Begin()
    {
        m_driverThread.store(PyThread_get_thread_ident(), std::memory_order_relaxed);
        m_fired.store(Stop::None, std::memory_order_relaxed);
        m_call.store(m_call.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        m_active.store(true, std::memory_order_release);
    }

    // On the driver's thread, holding the interpreter's lock: why the call was ended, if it was.
    Stop End()
    {
        m_active.store(false, std::memory_order_seq_cst);
        if (m_firing.load(std::memory_order_seq_cst)) {
            // The watchdog waits for the interpreter's lock: hand it over until it is done.
            std::unique_lock<std::mutex> lock(m_lock);
            Py_BEGIN_ALLOW_THREADS
            m_changed.wait(lock, [this] { return !m_firing.load(std::memory_order_relaxed); });
            Py_END_ALLOW_THREADS
        }
        const Stop fired = m_fired.load(std::memory_order_relaxed);
        if (fired != Stop::None)
            PyThreadState_SetAsyncExc(m_driverThread.load(std::memory_order_relaxed), nullptr);
        return fired;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_quit) {
            if (!m_active.load(std::memory_order_acquire)) {
                // Between calls, and while a call is young, the watchdog sleeps on its own
                // timer: it looks again after one poll interval.
                m_changed.wait_for(lock, DriverFacade::CancelPoll);
                continue;
            }
            // A call seen for the first time began at most one interval ago: it has run its
            // limit at the latest one interval after it did, never before.
            const auto now = std::chrono::steady_clock::now();
            const uint64_t call = m_call.load(std::memory_order_relaxed);
            if (call != m_seenCall) {
                m_seenCall = call;
                m_seenAt = now;
            }
            Stop reason = m_fired.load(std::memory_order_relaxed);
            if (reason == Stop::None && now - m_seenAt >= m_limit)
                reason = Stop::TimedOut;
            else if (reason == Stop::None && m_cancel) {
                const DriverFacade::CancelCheck check = m_cancel;
                lock.unlock();
                const bool canceled = check();
                lock.lock();
                if (canceled)
                    reason = Stop::Canceled;
            }
            if (reason == Stop::None || !m_active.load(std::memory_order_acquire)) {
                m_changed.wait_until(lock, std::min(m_seenAt + m_limit, std::chrono::steady_clock::now() + DriverFacade::CancelPoll));
                continue;
            }
            m_firing.store(true, std::memory_order_seq_cst);
            if (m_active.load(std::memory_order_seq_cst)) {
                lock.unlock();
                const PyGILState_STATE gil = PyGILState_Ensure();
                // Begin and End run holding the interpreter's lock: what they wrote is seen here.
                if (m_active.load(std::memory_order_relaxed) && m_call.load(std::memory_order_relaxed) == m_seenCall) {
                    // Not an Exception: a driver's "except Exception" does not swallow it.
                    PyThreadState_SetAsyncExc(m_driverThread.load(std::memory_order_relaxed), PyExc_KeyboardInterrupt);
                    m_fired.store(reason, std::memory_order_relaxed);
                }
                PyGILState_Release(gil);
                lock.lock();
            }
            m_firing.store(false, std::memory_order_relaxed);
            m_changed.notify_all();
            // A driver that catches the exception gets it again.
            m_changed.wait_for(lock, DriverFacade::CancelPoll);
        }
    }

    std::mutex m_lock; // the watchdog's waits, the cancel check, and End while a firing runs
    std::condition_variable m_changed;
    std::chrono::milliseconds m_limit = DriverFacade::DefaultCallLimit;
    DriverFacade::CancelCheck m_cancel;
    std::atomic<unsigned long> m_driverThread{0};
    std::atomic<uint64_t> m_call{0}; // calls begun
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_firing{false}; // changed to false under m_lock only
    std::atomic<Stop> m_fired{Stop::None};
    // The watchdog's own: the call it timed last, and when it first saw it.
    uint64_t m_seenCall = 0;
    std::chrono::steady_clock::time_point m_seenAt;
    bool m_quit = false;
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
    WireWriter* recorder = nullptr;
    // The objects the calls hand over, taken again while the driver keeps none of them.
    ArgumentSlot<NCSection> section;
    ArgumentSlot<RET_INFO> retInfo;
    std::array<ArgumentSlot<PtParam>, 2> points;
    ArgumentSlot<ArcInfo> arc;
    ArgumentSlot<ToolInfo> tool;
    std::array<ArgumentSlot<CondInfoList>, 3> conditions;
    ArgumentSlot<SeqLoopInfo> loop;
    // The structures a replayed call is read into, read again by the next one (the call
    // copies what it hands over): a replay allocates none, and its lists keep their buffers.
    struct ReplayValues {
        std::shared_ptr<ToolInfo> tool = std::make_shared<ToolInfo>();
        std::array<std::shared_ptr<CondInfoList>, 3> conditions = {
            std::make_shared<CondInfoList>(), std::make_shared<CondInfoList>(), std::make_shared<CondInfoList>()};
        std::shared_ptr<SeqLoopInfo> loop = std::make_shared<SeqLoopInfo>();
        std::shared_ptr<ArcInfo> arc = std::make_shared<ArcInfo>();
    };
    std::unique_ptr<ReplayValues> replay;
    // The section the last call returned, taken again once its caller has let it go: the
    // rows and the lists the driver appends to change buffers, so that a call allocates no
    // lists, only the rows' texts.
    NCSectionPtr returned;

    // An empty section for a call's rows.
    NCSectionPtr Returned()
    {
        if (returned && returned.use_count() == 1) {
            returned->iNCRowIDList.clear();
            returned->strNCRowList.clear();
            returned->iCanIdxList.clear();
        } else {
            returned = std::make_shared<NCSection>();
        }
        return returned;
    }

    // The watchdog, every Python object, then the interpreter.
    void Unload()
    {
        watchdog.reset();
        stop = DriverFacade::Stop::None;
        ReleaseInstance();
        returned.reset();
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

    // The instance with its methods and the objects its calls were handed.
    void ReleaseInstance()
    {
        section.Reset();
        retInfo.Reset();
        for (auto& p : points)
            p.Reset();
        arc.Reset();
        tool.Reset();
        for (auto& c : conditions)
            c.Reset();
        loop.Reset();
        for (py::object& m : methods)
            m = py::object();
        instance = py::object();
    }

    bool Load(const DriverData& driver, const std::filesystem::path& folder);
    // The instance's methods, looked up once.
    void FindMethods();
    // Writes a call of a node to the recorder; no section (the host makes the rows).
    template <class... Args>
    NCSectionPtr Record(Method m, DriverCallSite site, const Args&... args)
    {
        WireWriter& w = *recorder;
        w.Int(m);
        w.Int(site.nodeIndex);
        w.Int(site.nodeKind);
        (Wire::Put(w, args), ...);
        return NCSectionPtr();
    }
    void StartWatchdog()
    {
        if (watchdog)
            return;
        watchdog = std::make_unique<CallWatchdog>();
        watchdog->SetLimit(callLimit);
        watchdog->SetCancelCheck(cancel);
    }
    // Calls the method with the arguments fill adds (lazily: not when nothing runs), then the
    // section and the RET_INFO; returns the rows the driver wrote.
    template <class Fill>
    NCSectionPtr Call(Method m, DriverCallSite site, const Fill& fill, RET_INFO& ret);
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
    FindMethods();
    (void)driver;
    return true;
}

void DriverFacade::Impl::FindMethods()
{
    for (int m = 0; m < MethodCount; ++m) {
        PyObject* method = PyObject_GetAttrString(instance.ptr(), MethodNames[m]);
        if (method == nullptr)
            PyErr_Clear(); // missing: recorded when it is called
        methods[m] = py::reinterpret_steal<py::object>(method);
    }
}

template <class Fill>
NCSectionPtr DriverFacade::Impl::Call(Method m, DriverCallSite site, const Fill& fill, RET_INFO& ret)
{
    NCSectionPtr rows = Returned();
    if (!instance || stop != DriverFacade::Stop::None)
        return rows;
    if (!methods[m]) {
        CallFailed(m, site, "The driver has no method \"" + std::string(MethodNames[m]) + "\".");
        return rows;
    }
    NCSection* written = nullptr;
    RET_INFO* hostRet = nullptr;
    try {
        CallArguments arguments;
        fill(arguments);
        if (m != InitMethod) {
            arguments.Add(section.TakeAs([](NCSection& s) {
                s.iNCRowIDList.clear();
                s.strNCRowList.clear();
                s.iCanIdxList.clear();
            }));
            written = &section.Object();
        }
        arguments.Add(retInfo.TakeAs([&ret](RET_INFO& r) { AssignRet(r, ret); }));
        hostRet = &retInfo.Object();
        if (cell != nullptr) {
            cell->method.store(m, std::memory_order_relaxed);
            cell->nodeIndex.store(site.nodeIndex, std::memory_order_relaxed);
            cell->nodeKind.store(site.nodeKind, std::memory_order_relaxed);
            cell->Advance();
        }
        // Started with the first call at the latest, so that a loaded host runs no thread of
        // its own until it is used (the driver host forks a copy of it for each generation).
        StartWatchdog();
        watchdog->Begin();
        PyObject* result = PyObject_Vectorcall(methods[m].ptr(), arguments.Items(),
                                               arguments.Count() | PY_VECTORCALL_ARGUMENTS_OFFSET, nullptr);
        stop = watchdog->End();
        if (cell != nullptr) {
            // The host's own step up to the next call has the same limit.
            cell->method.store(-1, std::memory_order_relaxed);
            cell->Advance();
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
    if (m != InitMethod && hostRet != nullptr)
        AssignRet(ret, *hostRet);
    // The lists move out of the section: a driver that kept the section or one of its lists
    // finds them empty and cannot change the rows after the call (and the section is then
    // not handed over again). The section takes the empty buffers of the rows in exchange.
    if (written != nullptr) {
        rows->iNCRowIDList.swap(written->iNCRowIDList);
        rows->strNCRowList.swap(written->strNCRowList);
        rows->iCanIdxList.swap(written->iCanIdxList);
    }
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

void DriverFacade::SetRecorder(WireWriter* recorder) { m_impl->recorder = recorder; }

bool DriverFacade::IsDrawnMethod(int method)
{
    return method == TraceLineMethod || method == CutLineMethod || method == CutArcMethod;
}

NCSectionPtr DriverFacade::Replay(WireReader& calls, int& method, DriverCallSite& site)
{
    int32_t m = -1;
    if (!calls.Int(m) || !calls.Int(site.nodeIndex) || !calls.Int(site.nodeKind))
        return nullptr;
    method = m;
    const auto values = [this]() -> Impl::ReplayValues& {
        if (!m_impl->replay)
            m_impl->replay = std::make_unique<Impl::ReplayValues>();
        return *m_impl->replay;
    };
    RET_INFO ret;
    PtParam a, b;
    int32_t i[4] = {};
    switch (m) {
    // The structures read move into the call's arguments, and the arguments' old buffers into
    // what the next call reads: a tool's lists and a loop's ids are copied once, from the
    // calls, not again into the driver's arguments.
    case SelectToolMethod: {
        Impl::ReplayValues& read = values();
        const auto& lists = read.conditions;
        if (!Wire::Get(calls, *read.tool) || !Wire::Get(calls, *lists[0]) || !Wire::Get(calls, *lists[1]) ||
            !Wire::Get(calls, *lists[2]))
            return nullptr;
        Impl& impl = *m_impl;
        if (impl.recorder)
            return OutputSelectTool(read.tool, lists[0], lists[1], lists[2], ret, site);
        return impl.Call(SelectToolMethod, site, [&](CallArguments& args) {
            args.Add(impl.tool.TakeAs([&](ToolInfo& t) { std::swap(t, *read.tool); }));
            for (size_t k = 0; k < impl.conditions.size(); ++k)
                args.Add(impl.conditions[k].TakeAs([&](CondInfoList& c) { std::swap(c, *lists[k]); }));
        }, ret);
    }
    case SeqLoopInfoMethod: {
        const std::shared_ptr<SeqLoopInfo>& loop = values().loop;
        if (!Wire::Get(calls, *loop))
            return nullptr;
        Impl& impl = *m_impl;
        if (impl.recorder)
            return OutputSeqLoopInfo(loop, ret, site);
        return impl.Call(SeqLoopInfoMethod, site, [&](CallArguments& args) {
            args.Add(impl.loop.TakeAs([&](SeqLoopInfo& l) { std::swap(l, *loop); }));
        }, ret);
    }
    case DoPierceMethod:
        if (!Wire::Get(calls, a) || !calls.Int(i[0]) || !calls.Int(i[1]) || !calls.Int(i[2]) || !calls.Int(i[3]))
            return nullptr;
        return OutputDoPierce(a, i[0], i[1], i[2], i[3], ret, site);
    case UnPierceMethod:
        if (!Wire::Get(calls, a) || !calls.Int(i[0]) || !calls.Int(i[1]))
            return nullptr;
        return OutputUnPierce(a, i[0], i[1], ret, site);
    case TraceLineMethod:
        if (!Wire::Get(calls, a) || !Wire::Get(calls, b))
            return nullptr;
        return OutputTraceLine(a, b, ret, site);
    case CutLineMethod:
        if (!Wire::Get(calls, a) || !Wire::Get(calls, b) || !calls.Int(i[0]) || !calls.Int(i[1]))
            return nullptr;
        return OutputCutLine(a, b, i[0], i[1], ret, site);
    case CutArcMethod: {
        const std::shared_ptr<ArcInfo>& arc = values().arc;
        if (!Wire::Get(calls, *arc) || !calls.Int(i[0]) || !calls.Int(i[1]))
            return nullptr;
        return OutputCutArc(arc, i[0], i[1], ret, site);
    }
    case ResetMethod: return OutputResetInstruction(ret, site);
    }
    return nullptr;
}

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

void DriverFacade::StartWatchdog()
{
    if (m_impl->instance)
        m_impl->StartWatchdog();
}

DriverFacade::Stop DriverFacade::GetStop() const { return m_impl->stop; }

const DriverErrorList& DriverFacade::GetErrors() const { return m_impl->errors; }

void DriverFacade::RecordError(DriverError error) { m_impl->errors.Add(std::move(error)); }

const std::string& DriverFacade::GetPackageName() const { return m_impl->package; }

void DriverFacade::InitDriver(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
                              const std::shared_ptr<MachineInfo>& machine, const std::shared_ptr<NCConfigItemList>& config,
                              int canCount, RET_INFO& ret)
{
    m_impl->Call(InitMethod, {}, [&](CallArguments& a) {
        a.Add(Wrap(CopyOf(parts)));
        a.Add(Wrap(CopyOf(sheet)));
        a.Add(Wrap(CopyOf(machine)));
        a.Add(Wrap(CopyOf(config)));
        a.Add(canCount);
    }, ret);
}

namespace {
constexpr auto NoArguments = [](CallArguments&) {};
} // namespace

NCSectionPtr DriverFacade::OutputHeader(RET_INFO& ret) { return m_impl->Call(HeaderMethod, {}, NoArguments, ret); }

NCSectionPtr DriverFacade::OutputTail(RET_INFO& ret) { return m_impl->Call(TailMethod, {}, NoArguments, ret); }

NCSectionPtr DriverFacade::OutputSelectTool(const std::shared_ptr<ToolInfo>& tool, const std::shared_ptr<CondInfoList>& doPierce,
                                            const std::shared_ptr<CondInfoList>& unPierce,
                                            const std::shared_ptr<CondInfoList>& cut, RET_INFO& ret, DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(SelectToolMethod, site, ValueOr(tool), ValueOr(doPierce), ValueOr(unPierce), ValueOr(cut));
    return impl.Call(SelectToolMethod, site, [&](CallArguments& a) {
        a.Add(impl.tool.Take(ValueOr(tool)));
        const std::shared_ptr<CondInfoList>* lists[] = {&doPierce, &unPierce, &cut};
        for (size_t i = 0; i < impl.conditions.size(); ++i)
            a.Add(impl.conditions[i].Take(ValueOr(*lists[i])));
    }, ret);
}

NCSectionPtr DriverFacade::OutputSeqLoopInfo(const std::shared_ptr<SeqLoopInfo>& loop, RET_INFO& ret, DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(SeqLoopInfoMethod, site, ValueOr(loop));
    return impl.Call(SeqLoopInfoMethod, site, [&](CallArguments& a) { a.Add(impl.loop.Take(ValueOr(loop))); },
                     ret);
}

NCSectionPtr DriverFacade::OutputDoPierce(const PtParam& pt, int cutSide, int realPierce, int dropHead, int startFlyCut,
                                          RET_INFO& ret, DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(DoPierceMethod, site, pt, cutSide, realPierce, dropHead, startFlyCut);
    return impl.Call(DoPierceMethod, site, [&](CallArguments& a) {
        a.Add(impl.points[0].Take(pt));
        a.Add(cutSide);
        a.Add(realPierce);
        a.Add(dropHead);
        a.Add(startFlyCut);
    }, ret);
}

NCSectionPtr DriverFacade::OutputUnPierce(const PtParam& pt, int raiseHead, int endFlyCut, RET_INFO& ret, DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(UnPierceMethod, site, pt, raiseHead, endFlyCut);
    return impl.Call(UnPierceMethod, site, [&](CallArguments& a) {
        a.Add(impl.points[0].Take(pt));
        a.Add(raiseHead);
        a.Add(endFlyCut);
    }, ret);
}

NCSectionPtr DriverFacade::OutputTraceLine(const PtParam& start, const PtParam& end, RET_INFO& ret, DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(TraceLineMethod, site, start, end);
    return impl.Call(TraceLineMethod, site, [&](CallArguments& a) {
        a.Add(impl.points[0].Take(start));
        a.Add(impl.points[1].Take(end));
    }, ret);
}

NCSectionPtr DriverFacade::OutputCutLine(const PtParam& start, const PtParam& end, int shutDown, int cutLead, RET_INFO& ret,
                                         DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(CutLineMethod, site, start, end, shutDown, cutLead);
    return impl.Call(CutLineMethod, site, [&](CallArguments& a) {
        a.Add(impl.points[0].Take(start));
        a.Add(impl.points[1].Take(end));
        a.Add(shutDown);
        a.Add(cutLead);
    }, ret);
}

NCSectionPtr DriverFacade::OutputCutArc(const std::shared_ptr<ArcInfo>& arc, int shutDown, int cutLead, RET_INFO& ret,
                                        DriverCallSite site)
{
    Impl& impl = *m_impl;
    if (impl.recorder)
        return impl.Record(CutArcMethod, site, ValueOr(arc), shutDown, cutLead);
    return impl.Call(CutArcMethod, site, [&](CallArguments& a) {
        a.Add(impl.arc.Take(ValueOr(arc)));
        a.Add(shutDown);
        a.Add(cutLead);
    }, ret);
}

NCSectionPtr DriverFacade::OutputResetInstruction(RET_INFO& ret, DriverCallSite site)
{
    if (m_impl->recorder)
        return m_impl->Record(ResetMethod, site);
    return m_impl->Call(ResetMethod, site, NoArguments, ret);
}

} // namespace Quorvant
