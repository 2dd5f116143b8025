#pragma once
// Turns the cut-node path of one sheet into its NC program through the machine's driver
// script. GenerateNC records the driver's calls for every cut node in path order and hands
// them to a driver host (DriverHost.h: a process of its own, started by posix_spawn and kept
// warm between generations of the same package), which hands the driver the sheet's parts, the
// sheet, a default MachineInfo and the NC values of the parameter configuration
// ("InitDriver"), then makes the header's call, the recorded calls and the tail's, sorts each
// section's rows by its checks and ties every drawn node (trace line, cut line, cut arc) to the
// ids of its rows (host/DriverHostJob.h); the rows, the row ids of the drawn nodes and the driver's errors come back
// through the host's socket and go into the cans here. A call past its limit, or a Cancel, is
// ended by the host's watchdog at the driver's next bytecode; a driver that does not come back
// from one call of compiled code is ended with its host shortly after (StopGrace), and so is a
// host that crashes: the program and the next generation (with a host started afresh) do not
// notice it. The limit also bounds the package's unpacking, the interpreter's start and the
// driver's import. A machine without a package runs no host: every call is empty, as a host
// without a driver gives it.
//
// Nothing is thrown for a driver's faults: a package that does not load, a method that is
// missing or raises, a section the container refuses (which ends the generation), a call that
// was stopped are in the result's driver errors, and one message box per generation tells the
// user that the code is incomplete. One generator per run, made, used and destroyed on one
// worker thread; the event log is written and the box posted there, never in the driver's
// process. Copies share all members.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ICutNode.h"
#include "cutfeature/ConditionNodeList.h"
#include "expertlib/ParamConfig.h"
#include "machinelib/MachineItem.h"
#include "postprocessor/DriverFacade.h"
#include "postprocessor/DriverHostWire.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCContainer.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Quorvant {

class CutArcNode;
class CutLineNode;
class DoPierceNode;
class LoopInfo_of_seq;
class ResetInstructionNode;
class SelectToolNode;
class TraceLineNode;
class UnPierceNode;

class NCGenerator {
public:
    // The unique id of the NC value that the generator adds after the configuration's values:
    // the product's length unit (integer, 0 inch, 1 millimetre), in which every length the
    // driver receives is given.
    static constexpr int LengthUnitUniqueID = -1;

    // How long after a call's limit, or after the Cancel, the driver's process is ended when
    // the host's own stop has not reached the driver.
    static constexpr std::chrono::milliseconds StopGrace{500};

    // The machine is loaded with its parameters (the driver package) and condition types.
    // Each driver call may take the product option's driver call limit; when the cancel check
    // (asked on the generator's thread during GenerateNC) says yes, the running call is
    // stopped and no other is made.
    NCGenerator(const std::shared_ptr<PartInfoList>& parts, const std::shared_ptr<SheetInfo>& sheet,
                const ParamConfigPtr& config, const MachineItemPtr& machine,
                DriverFacade::CancelCheck cancel = DriverFacade::CancelCheck());
    // The driver host first (its Python objects, then the interpreter), then the rest.
    ~NCGenerator();
    NCGenerator(const NCGenerator&) = default;
    NCGenerator& operator=(const NCGenerator&) = default;

    // Rows in can order, the simulation items, the driver's errors (IsComplete) and the
    // machine's NC encoding. Posts one
    // box when there are errors; the box does not wait for the user.
    // A call that timed out or was canceled ends the generation (IsCanceled: no box then).
    std::shared_ptr<NCCodeData> GenerateNC(const CutNodeListPtr& cutNodes);
    bool IsCanceled() const;
    // Why the driver's calls stopped (None while they run on).
    DriverFacade::Stop GetStop() const;

    // The NC values of the configuration's NC rule, six lists of one length.
    static std::shared_ptr<NCConfigItemList> BuildNCConfigItemList(const ParamConfigPtr& config);

private:
    // A drawn node's index and its row ids, which lie in what owner keeps.
    struct SimRow {
        int index;
        std::span<const int> ids;
        std::shared_ptr<const void> owner;
    };
    using SimRows = std::vector<SimRow>;

    std::shared_ptr<CondInfoList> BuildCondInfoList(const ConditionNodeListPtr& conditions) const;
    // The node's section; a drawn node also gets its simulation item.
    NCSectionPtr GenCutNodeNC(const ICutNodePtr& node, DriverCallSite site);
    NCSectionPtr GenSelectToolNC(const SelectToolNode& node, DriverCallSite site);
    NCSectionPtr GenNC_of_loopInfo(const LoopInfo_of_seq& node, DriverCallSite site);
    NCSectionPtr GenDoPierceNC(const DoPierceNode& node, DriverCallSite site);
    NCSectionPtr GenUnPierceNC(const UnPierceNode& node, DriverCallSite site);
    NCSectionPtr GenTraceLineNC(const TraceLineNode& node, DriverCallSite site);
    NCSectionPtr GenCutLineNC(const CutLineNode& node, DriverCallSite site);
    NCSectionPtr GenCutArcNC(const CutArcNode& node, DriverCallSite site);
    NCSectionPtr GenResetInstructionNC(DriverCallSite site);
    void InitSimData(const NCSectionPtr& section, DriverCallSite site);
    // InitDriver, the header, the calls of the nodes and the tail, on m_pDriverFacade (with
    // no driver loaded: every call is empty), into the container and the simulation items.
    // The driver host makes the recorded calls itself (DriverHostJob).
    void RunDriver(const CutNodeListPtr& cutNodes);
    // The driver's calls of the nodes as the host takes them, with the values of "InitDriver",
    // framed as DriverHost::Framed frames them, written into room's memory (its bytes are not
    // kept); the calls end before an arc that the machine would run as another arc.
    std::string RecordCalls(const CutNodeListPtr& cutNodes, std::string room = std::string());
    // RunDriver through a driver host; the rows, items and errors are added here. A warm host
    // found gone before it took the generation is replaced once, when mayRetry.
    void RunDriverHost(const CutNodeListPtr& cutNodes, bool mayRetry = true);
    // The host's answer (from the offset from on) into the cans and items; false when the
    // host may not serve again.
    bool TakeHostResult(std::string_view result, size_t from);
    // The items of the drawn nodes, each keeping the path (and so its node).
    void AddSimItems(const CutNodeListPtr& cutNodes, SimRows& rows);
    // Writes to the event log each condition type that a condition of the tool names and the
    // machine lacks (its value is left out); known keeps the types found, each looked up once.
    void LogMissingConditionTypes(const SelectToolNode& tool, std::vector<int64_t>& known) const;
    // The same for every tool of the nodes from first on.
    void LogMissingConditionTypes(const CutNodeList& cutNodes, size_t first, std::vector<int64_t>& known) const;
    // False when the container refused the section: the error is recorded.
    bool AddSection(const NCSectionPtr& section, const char* method, DriverCallSite site);
    void ShowDriverErrors() const;

    std::shared_ptr<NCContainer> m_pNCContainer;
    NCSimItemListPtr m_pNCSimItemList;
    std::shared_ptr<DriverFacade> m_pDriverFacade;
    ConditionTypeListPtr m_pCondTypeList;
    int m_codePage = NCEncoding::Utf8;
    // What the run hands the driver.
    std::shared_ptr<PartInfoList> m_parts;
    std::shared_ptr<SheetInfo> m_sheet;
    std::shared_ptr<NCConfigItemList> m_ncValues;
    DriverDataPtr m_driver;
    std::chrono::milliseconds m_callLimit{DriverFacade::DefaultCallLimit};
    DriverFacade::CancelCheck m_cancel;
    // The drawn nodes of the running GenerateNC (their indexes) with their row ids, made into
    // simulation items when the run ends.
    std::shared_ptr<SimRows> m_simRows;
    std::shared_ptr<DriverFacade::Stop> m_stop;
    std::shared_ptr<bool> m_initialized;
    // While the calls of the nodes are recorded for the host: no section comes back.
    bool m_recording = false;
    // The running GenerateNC has looked at its tools' condition types: the recording of the
    // calls does it as it walks the nodes, so that they are walked once for both.
    bool m_typesLogged = false;
    // The condition lists of the tools of the running RunDriver, by the tool's node list, in
    // the order of the driver's arguments (do-pierce, un-pierce, cut).
    struct ToolLists {
        ConditionNodeListPtr conditions; // held, so that its address names it for the run
        std::array<std::shared_ptr<CondInfoList>, 3> lists;
    };
    std::vector<ToolLists> m_toolLists;
};

} // namespace Quorvant
