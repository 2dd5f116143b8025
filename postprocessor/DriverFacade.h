#pragma once
// The system's side of one machine's driver script. LoadDriver unpacks the driver package into
// a scoped folder below Cache, starts the embedded interpreter, imports the package's module
// "DriFacade" (its folder first on sys.path), makes one instance of its class "DriFacade" and
// looks its eleven methods up once; the folder goes when LoadDriver returns, the imported
// modules stay loaded. Every other operation calls one method with host-owned copies of its
// structures, an empty NCSection and a copy of the caller's RET_INFO, and returns the section's
// three lists, whatever the call's outcome. The objects of one call are handed to the next
// (their values set anew) only while the driver keeps none of them: a driver that keeps an
// object, or a reference to one of its members, keeps the values of its own call, and the next
// call gets new objects; a call makes no new script objects otherwise.
//
// Every failure, from a package that does not unpack to a method that raises or is missing,
// is recorded as a DriverError; a raised exception is fetched, formatted and cleared. What a
// method returns is ignored. The host is made, loaded, called and destroyed on one thread.
//
// Driver packages are trusted code running with the user's rights in the host's process (for
// NC generation, a process of the driver's own): the package key hides them but protects
// nothing. A driver must not start threads.
//
// Every call is bounded: a watchdog thread of the host (started by the first call) sets an exception in the driver's
// thread (PyThreadState_SetAsyncExc) when a call outlasts the call limit or when the cancel
// check says yes; the interpreter raises it at the driver's next bytecode or 50 ms slice of
// time.sleep. The call's error names the method, the limit and the driver's traceback, and
// every later call is skipped, so the generation ends at once. The watchdog is not woken per
// call: a call is counted, and the watchdog times it on its own timer (CancelPoll). A
// driver inside one call of compiled code (sum(range(10**15)), a socket, a foreign library)
// holds the interpreter and is not reached by the exception: the NC generator runs the host in
// a process of its own and ends that process (NCGenerator.h), through the DriverCallCell.
#include "machinelib/DriverData.h"
#include "postprocessor/DriverCallCell.h"
#include "postprocessor/DriverError.h"
#include "postprocessor/DriverHostWire.h"
#include "postprocessor/EmbeddedInterpreter.h"
#include "postprocessor/driparam/DriParamTypes.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace Quorvant {

using NCSectionPtr = std::shared_ptr<NCSection>;

// Where in the cut-node list the generator is when it calls the driver.
struct DriverCallSite {
    int nodeIndex = -1;
    int nodeKind = -1;
};

class DriverFacade {
public:
    static constexpr const char* ResetMissingText =
        "Cannot find OutputResetInstruction in current postProcessor, please check the driver file.";

    static constexpr std::chrono::milliseconds DefaultCallLimit{60000};
    // How often the watchdog asks the cancel check during a call.
    static constexpr std::chrono::milliseconds CancelPoll{50};
    using CancelCheck = std::function<bool()>;
    enum class Stop { None, TimedOut, Canceled };

    explicit DriverFacade(std::chrono::milliseconds interpreterWait = EmbeddedInterpreter::DefaultWaitLimit);
    // Releases every Python object, then ends the interpreter.
    ~DriverFacade();
    DriverFacade(const DriverFacade&) = delete;
    DriverFacade& operator=(const DriverFacade&) = delete;

    // True when the driver's instance exists. A failing step is recorded, naming the package.
    bool LoadDriver(const DriverDataPtr& driver);
    // The same from the package's files, unpacked by the caller into the folder, which the
    // caller removes (at once after the load: the imported modules stay loaded).
    bool LoadDriver(const DriverDataPtr& driver, const std::filesystem::path& unpackedFolder);
    bool IsLoaded() const;
    // Set before the calls. A limit below 1 ms counts as 1 ms; the check is asked on the
    // watchdog's thread.
    void SetCallLimit(std::chrono::milliseconds limit);
    void SetCancelCheck(CancelCheck check);
    // Starts the call watchdog's thread now instead of at the first call (the driver host's
    // copy of a generation starts it while it waits for its job). Nothing when the driver is
    // not loaded or the watchdog runs.
    void StartWatchdog();
    // Why the calls stopped: a call timed out or was canceled (later calls are skipped).
    Stop GetStop() const;
    // A cell (null: none) that every call fills with its method and node and advances, and
    // that is advanced again when the call returns; set before the calls.
    void SetCallCell(DriverCallCell* cell);
    // The name of a driver method by the index the cell holds; "LoadDriver" for any other.
    static const char* MethodName(int method);
    // While a recorder is set, the calls of the cut nodes (every Output method but the header's
    // and the tail's) run no driver: each is written to the recorder with its site and
    // arguments and gives no section (null). The driver host replays them in order (Replay).
    void SetRecorder(WireWriter* recorder);
    // Reads one recorded call and makes it on this host: its section, with the call's method
    // (the index MethodName takes) and site. Null when the bytes do not hold a whole call.
    NCSectionPtr Replay(WireReader& calls, int& method, DriverCallSite& site);
    // True for the methods whose node is drawn (trace line, cut line, cut arc).
    static bool IsDrawnMethod(int method);

    // Null structures are passed as new ones. Nothing is read back.
    void InitDriver(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
                    const std::shared_ptr<MachineInfo>& machine, const std::shared_ptr<NCConfigItemList>& config,
                    int canCount, RET_INFO& ret);
    NCSectionPtr OutputHeader(RET_INFO& ret);
    NCSectionPtr OutputTail(RET_INFO& ret);
    NCSectionPtr OutputSelectTool(const std::shared_ptr<ToolInfo>& tool, const std::shared_ptr<CondInfoList>& doPierce,
                                  const std::shared_ptr<CondInfoList>& unPierce, const std::shared_ptr<CondInfoList>& cut,
                                  RET_INFO& ret, DriverCallSite site);
    NCSectionPtr OutputSeqLoopInfo(const std::shared_ptr<SeqLoopInfo>& loop, RET_INFO& ret, DriverCallSite site);
    NCSectionPtr OutputDoPierce(const PtParam& pt, int cutSide, int realPierce, int dropHead, int startFlyCut,
                                RET_INFO& ret, DriverCallSite site);
    NCSectionPtr OutputUnPierce(const PtParam& pt, int raiseHead, int endFlyCut, RET_INFO& ret, DriverCallSite site);
    NCSectionPtr OutputTraceLine(const PtParam& start, const PtParam& end, RET_INFO& ret, DriverCallSite site);
    NCSectionPtr OutputCutLine(const PtParam& start, const PtParam& end, int shutDown, int cutLead, RET_INFO& ret,
                               DriverCallSite site);
    NCSectionPtr OutputCutArc(const std::shared_ptr<ArcInfo>& arc, int shutDown, int cutLead, RET_INFO& ret,
                              DriverCallSite site);
    // The error of a missing or failing method starts with ResetMissingText.
    NCSectionPtr OutputResetInstruction(RET_INFO& ret, DriverCallSite site);

    const DriverErrorList& GetErrors() const;
    // A failure the caller found in what the driver returned.
    void RecordError(DriverError error);
    // The name of the package LoadDriver was given.
    const std::string& GetPackageName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Quorvant
