#pragma once
// Static operations on a whole sheet. So far: handing an NC file to the CNC controller.
#include "opcua/CncClient.h"
#include "sheet/NcSendSink.h"

#include <string>

namespace Quorvant {

// How sending an NC file ended; each outcome has its own message.
enum class NcSendResult { InitFailed, ConnectFailed, StateUnreadable, NotIdle, ModeNotSet, LoadFailed, Sent };

class SheetProcessor {
public:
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
