#pragma once
// Turns the cut-node path of one sheet into its NC program through the machine's driver
// script. The constructor loads the driver of the machine and hands it the sheet's parts, the
// sheet, a default MachineInfo and the NC values of the parameter configuration ("InitDriver");
// GenerateNC then asks the driver for the header's rows, the rows of every cut node in path
// order and the tail's rows, sorts each section into the cans of the container and ties every
// drawn node (trace line, cut line, cut arc) to the ids of its rows.
//
// Nothing is thrown for a driver's faults: a package that does not load, a method that is
// missing or raises, a section the container refuses (which ends the generation) are in the
// result's driver errors, and one message box per generation tells the user that the code is
// incomplete. One generator per run, made, used and destroyed on one worker thread; only one
// may exist at a time in the process (the embedded interpreter's rule). Copies share all
// members.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ICutNode.h"
#include "cutfeature/ConditionNodeList.h"
#include "expertlib/ParamConfig.h"
#include "machinelib/MachineItem.h"
#include "postprocessor/DriverFacade.h"
#include "postprocessor/NCCodeData.h"
#include "postprocessor/NCContainer.h"

#include <memory>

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

    // The machine is loaded with its parameters (the driver package) and condition types.
    // Each driver call may take the product option's driver call limit; when the cancel check
    // (asked on another thread) says yes, the running call is stopped and no other is made.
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

    // The NC values of the configuration's NC rule, six lists of one length.
    static std::shared_ptr<NCConfigItemList> BuildNCConfigItemList(const ParamConfigPtr& config);

private:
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
    void InitSimData(const ICutNode& node, const NCSectionPtr& section);
    // False when the container refused the section: the error is recorded.
    bool AddSection(const NCSectionPtr& section, const char* method, DriverCallSite site);
    void ShowDriverErrors() const;

    std::shared_ptr<NCContainer> m_pNCContainer;
    NCSimItemListPtr m_pNCSimItemList;
    std::shared_ptr<DriverFacade> m_pDriverFacade;
    ConditionTypeListPtr m_pCondTypeList;
    int m_codePage = NCEncoding::Utf8;
};

} // namespace Quorvant
