#pragma once
// Static operations on a whole sheet: the refresh of its drawing cache, and handing an NC
// file to the CNC controller.
#include "machinelib/MachineParam.h"
#include "materiallib/MaterialSizeList.h"
#include "opcua/CncClient.h"
#include "sheet/GenNCTask.h"
#include "sheet/NcViewPane.h"
#include "sheet/Sheet.h"
#include "sheet/NcSendSink.h"

#include <string>

namespace Quorvant {

// How sending an NC file ended; each outcome has its own message.
enum class NcSendResult { InitFailed, ConnectFailed, StateUnreadable, NotIdle, ModeNotSet, LoadFailed, Sent };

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
    // After the task: the pane filled with the sheet's name, the simulation shapes of the
    // task's path, its NC code data, the editor and the NC file postfix of the sheet's
    // machine, then shown. False, the pane untouched, without NC data or without a pane.
    static bool FillNcPane(const Sheet& sheet, const GenNCTask& task, const MacRouterEditorPtr& editor);

    // --- the CNC controller (SheetProcessor.cpp)
    // The controller's fixed endpoint.
    static constexpr const char* CncEndpoint = "opc.tcp://localhost:9027/WhCnc/OpcUaServer";
    static constexpr const char* MachineStateParam = "WHstatus_MachineState";
    static constexpr const char* ControllerModeParam = "WHstatus_ControllerMode";
    static constexpr int StateBufferSize = 256;

    // Asks the user for an NC file and hands it to the controller at CncEndpoint (the file
    // dialog and the boxes are the user interface's: defined in QvSheetUi, sheet/ui).
    static void SendNcCode2WeiHongCNC();

    // Hands the NC file at the path to the controller at the endpoint: initialise, connect,
    // browse, check that the machine state reads 1 (idle), set the controller mode to "Auto",
    // load the file by its path; every path that connected disconnects and cleans up before
    // its message. Each failure also writes an event-log line with what the client met.
    static NcSendResult SendNcFile(CncClient& client, const std::string& endpoint, const std::string& path, NcSendSink& sink);
    // The same through our OPC UA client.
    static NcSendResult SendNcFile(const std::string& endpoint, const std::string& path, NcSendSink& sink);

    // The message of an outcome and the box it is shown in.
    static const char* MessageOf(NcSendResult result);
    static NcSendSink::Box BoxOf(NcSendResult result);
    // The value of the leading decimal digits of the text; 0 without any.
    static long LeadingNumber(const char* text);
};

} // namespace Quorvant
