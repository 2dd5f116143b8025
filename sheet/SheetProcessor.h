#pragma once
// Static operations on a whole sheet: the refresh of its drawing cache, the changes that keep
// it consistent with the libraries, its useless regions, and handing an NC file to the CNC
// controller.
#include "dbwrapper/DBConnect.h"
#include "geometrybase/LineArc2DList.h"
#include "machinelib/MachineParam.h"
#include "materiallib/IMaterialSize.h"
#include "materiallib/MaterialSizeList.h"
#include "opcua/CncClient.h"
#include "reportprinter/model/ReportData.h"
#include "reporttemplate/model/ReportTpl.h"
#include "sheet/GenNCTask.h"
#include "sheet/NcViewPane.h"
#include "sheet/Sheet.h"
#include "sheet/NcSendSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

// How sending an NC file ended; each outcome has its own message.
enum class NcSendResult { InitFailed, ConnectFailed, StateUnreadable, NotIdle, ModeNotSet, LoadFailed, Sent, Canceled };

class SheetProcessor {
public:
    // --- the drawing cache (SheetCacheRefresh.cpp)
    // Refills the sheet's cache from the libraries: the border and unusable regions of its
    // material size, the over-travel rectangle of its machine (found through its parameter
    // configuration) and the clamp rectangle when the clamp is valid. What is not found
    // leaves its lines as they were. Then the caches of the placements and sequences.
    static void UpdateSheetCache(const SheetPtr& sheet);
    // The same from data at hand: the size of the sheet's id in the list, the given machine.
    // A size missing from the list, or no machine, leaves its lines as they were.
    static void UpdateSheetCache_without_db(const SheetPtr& sheet, const MachineParamPtr& machine,
                                            const MaterialSizeListPtr& sizes);
    // The machine of the sheet's parameter configuration; empty when a lookup fails.
    static MachineParamPtr LoadSheetMachine(const Sheet& sheet);

    // --- the NC view (SheetViewNC.cpp; ViewNC in QvSheetUi, sheet/ui)
    // Generates the sheet's NC code under a modal progress dialog, then fills the NC pane.
    static void ViewNC(const SheetPtr& sheet, const MacRouterEditorPtr& editor);
    // After the task: the pane (the installed one when none is given) filled with the
    // sheet's name, the simulation shapes of the task's path, its NC code data, the editor and
    // the NC file postfix of the sheet's machine, then shown. False, the pane untouched,
    // without NC data or without a pane.
    static bool FillNcPane(const Sheet& sheet, const GenNCTask& task, const MacRouterEditorPtr& editor,
                           NcViewPane* pane = nullptr);

    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    static constexpr const char* LogTaskName = "Sheet processor";
    // The internal-error code shown when a sheet's configuration or its rule items are missing.
    static constexpr int NoConfigWarning = 38517;

    // --- changes that keep the sheet consistent (SheetChanges.cpp)
    // Moves the sheet to the new size, stored at once: the sheet's row takes the new id, the
    // old size (when it is still stored) gets one sheet back and the new one gives one, both
    // in the library and in the new size object. Staying on the same size moves no count.
    // The sheet's file and the library change together or not at all: false, and the sheet
    // keeps its old id, when the size is missing or anything fails. Then the drawing cache.
    static bool ChangeMatSize(const SheetPtr& sheet, const IMaterialSizePtr& size);
    static bool ChangeMatSize(const DBConnectPtr& matLib, const DBConnectPtr& sheetFile, const SheetPtr& sheet,
                              const IMaterialSizePtr& size);
    // Points the sheet and the CAM data sets of all its placements to the configuration, in
    // one transaction of the sheet's file; the cutting features are not reassigned. On a
    // failure nothing is stored, the ids in memory are put back and the result is false.
    static bool ChangeSheetConfig(const SheetPtr& sheet, int64_t configID);
    static bool ChangeSheetConfig(const DBConnectPtr& sheetFile, const SheetPtr& sheet, int64_t configID);
    // Removes every placement and instance of the part, a new preview, and the sequences
    // that no longer fit (by the rule of the sheet's configuration; without the rule they
    // stay, with an event-log warning). Only the sheet in memory changes, flagged modified;
    // a part not on the sheet changes nothing.
    static void DeletePartFromSheet(const SheetPtr& sheet, int64_t partID);
    // Gives every loop of every placed part that lacks them a tool and a start cut from the
    // sheet's configuration; complete features, micro-joints and corners are left alone.
    // Only the sheet in memory changes, and no flag is set. Without the configuration or its
    // tool, lead or pierce item nothing changes and NoConfigWarning is shown.
    static void CheckLoopCutFeature(const SheetPtr& sheet);
    static void CheckLoopCutFeature(const DBConnectPtr& expLib, const SheetPtr& sheet);

    // --- the sheet report (SheetReportGeneration.cpp)
    // The pages of the template's pages in order: a sheet page through ShtPageBuilder, a
    // label page through PartLabelPageBuilder; pages of other types give none.
    static ReportDataPtr GenerateSheetRpt(const SheetPtr& sheet, const std::string& taskName, const ReportTplPtr& tpl);

    // --- useless regions: what cannot become remnant material (UselessRegions.cpp)
    using Regions = std::vector<boost::shared_ptr<LineArc2DList>>;
    // Tolerances: arcs to polygon edges and the first of enlarging; the second of enlarging
    // and of merging; chaining curves into loops.
    static constexpr double ArcTolerance = 0.0052;
    static constexpr double MergeTolerance = 2.8e-05;
    static constexpr double ChainTolerance = 0.0001;
    static constexpr const char* MergeLogTaskName = "Merge the unusable regions inside the sheet";

    // Every curve of the regions: the outer contours of the part instances, the last instance
    // first, then the unusable regions of the sheet's size.
    static boost::shared_ptr<LineArc2DList> CalcUselessRegions(const SheetPtr& sheet);
    // One closed contour each: the unusable regions of the size, then each instance's outer
    // contour. An instance whose part has no boundary loop has none.
    static Regions CalcUselessRegionsA(const SheetPtr& sheet);
    // The regions enlarged by the distance, merged where they overlap and shrunk back, so that
    // gaps narrower than twice the distance close; pieces wholly outside the sheet's border go.
    // Straight lines only. A region that gives no polygon is left out with an event-log line.
    static Regions MergedUselessRegion(const SheetPtr& sheet, double distance);
    // The same from regions at hand (CalcUselessRegionsA's).
    static Regions MergedUselessRegion(const SheetPtr& sheet, const Regions& regions, double distance);
    // The outline of the sheet's material size; empty when the size cannot be loaded.
    static boost::shared_ptr<LineArc2DList> LoadSheetBorder(const Sheet& sheet);

    // --- the CNC controller (SheetProcessor.cpp)
    // The controller's fixed endpoint.
    static constexpr const char* CncEndpoint = "opc.tcp://localhost:9027/WhCnc/OpcUaServer";
    // The endpoint a send goes to: CncEndpoint, or the one a test pointed the program at.
    static std::string SendEndpoint();
    // Tests: sends go to this endpoint (a controller on a port of the test's own, so that no
    // two test processes meet on the fixed port); an empty one gives CncEndpoint back. A
    // program takes it from the test build's seams only (apps/common/TestSeams.h).
    static void SetSendEndpoint(const std::string& endpoint);
    static constexpr const char* MachineStateParam = "WHstatus_MachineState";
    static constexpr const char* ControllerModeParam = "WHstatus_ControllerMode";
    static constexpr int StateBufferSize = 256;

    // Asks the user for an NC file and hands it to the controller at SendEndpoint on a worker
    // thread, under a progress dialog with Cancel, so the window keeps painting (the file
    // dialog, the progress dialog and the boxes are the user interface's: QvSheetUi, sheet/ui).
    static void SendNcCode2WeiHongCNC();

    // Hands the NC file at the path to the controller at the endpoint: initialise, connect,
    // browse, check that the machine state reads 1 (idle), set the controller mode to "Auto",
    // load the file by its path; every path that connected disconnects and cleans up before
    // its message. The progress, when given, is told before each step and may stop the send.
    // The message names the controller, the step and the reason of a failure; each failure
    // also writes an event-log line with what the client met.
    static NcSendResult SendNcFile(CncClient& client, const std::string& endpoint, const std::string& path, NcSendSink& sink,
        NcSendProgress* progress = nullptr);
    // The same through our OPC UA client.
    static NcSendResult SendNcFile(const std::string& endpoint, const std::string& path, NcSendSink& sink);

    // The headline of an outcome (translated) and the box it is shown in.
    static std::string MessageOf(NcSendResult result);
    static NcSendSink::Box BoxOf(NcSendResult result);
    // Why the client's last call failed (translated); the client's own text when it gives no
    // reason.
    static std::string ReasonOf(const CncClient& client);
    // The name of a step (translated).
    static std::string StepText(NcSendStep step);
    // The value of the leading decimal digits of the text; 0 without any.
    static long LeadingNumber(const char* text);
};

} // namespace Quorvant
