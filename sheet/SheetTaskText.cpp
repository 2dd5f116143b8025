/*
 * Finds the text for an id in two stages, first the string table and then the English texts
 * compiled in here. Format builds on that lookup and puts one value into the result. Nothing is
 * kept between calls, so each call asks the table anew.
 */
#include "sheet/SheetTaskText.h"

#include "utility/TextById.h"

namespace Quorvant {

// An empty text from the table counts as no translation. An id that neither source knows gives an
// empty string, not an error.
std::string SheetTaskText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

// A new id needs its case here as well as its constant in the header, otherwise it shows as blank
// text wherever the table has no entry for it.
std::string SheetTaskText::English(int id)
{
    switch (id) {
    case NewSheet: return "New Sheet";
    case AutoSeqTitle: return "Auto Assign Sequence";
    case LoadExpertData: return "Load data from Expert Library...";
    case CalcTopology: return "Calculate the topology of the sheet...";
    case AssignSequence: return "Assign sequence to part instances...";
    case AllAssigned: return "All Part Instances have been assigned sequence.";
    case AutoSeqDone: return "The Auto-Sequence task has been executed successfully.";
    case TaskCanceled: return "The task has been canceled.";
    case PreprocessSheet: return "Pre-process the sheet...";
    case GenNcTitle: return "Generating NC Code";
    case GenCutPath: return "Generating the cutting path...";
    case GenNcDone: return "The NC-Generation task has been executed successfully.";
    case ProductTitle: return "Quorvant";
    case MaterialUsedUp: return "The material was used up, please increase its stock count in material library.";
    case SendTitle: return "Sending the NC File";
    case SendInitFailed: return "Fail to init WeiHong OpcUa.";
    case SendConnectFailed: return "Fail to connect to WeiHong gateway.";
    case SendStateUnreadable: return "Fail to get the status of WeiHong machine.";
    case SendNotIdle: return "The WeiHong controller is not idle: the NC file cannot be loaded.";
    case SendModeNotSet: return "The WeiHong controller could not be set to automatic mode.";
    case SendLoadFailed: return "Fail to load NC code to WeiHong CNC.";
    case SendSent: return "The NC code has been sent to the WeiHong controller.";
    case SendCanceled: return "Sending was canceled; the session with the controller was closed.";
    // Texts with %s are meant for Format; TranslateString returns them with the marker still in
    // place.
    case SendControllerLine: return "Controller: %s";
    case SendStepLine: return "Step: %s";
    case SendReasonLine: return "Reason: %s";
    case SendFileLine: return "File: %s";
    case SendStepInit: return "Initialising the client";
    case SendStepConnect: return "Connecting to the controller";
    case SendStepReadState: return "Reading the machine state";
    case SendStepSetMode: return "Setting the controller to automatic mode";
    case SendStepLoad: return "Loading the NC file";
    // With the value "3", Format turns this into: The machine state "3" is not idle (idle is 1).
    case SendStateNotIdle: return "The machine state \"%s\" is not idle (idle is 1).";
    case SendPathNotUtf8: return "The path of the NC file is not valid UTF-8.";
    case SendReasonNotConnected: return "The client is not connected to the controller.";
    case SendReasonTimeout: return "The controller did not answer within the time-out.";
    case SendReasonDropped: return "The connection to the controller was closed.";
    case SendReasonNetwork: return "No connection to the controller could be made.";
    case SendReasonStatus: return "The controller answered with the status %s.";
    case SendReasonProtocol: return "The controller's answer could not be understood.";
    case SendReasonNotTextOrNumber: return "The controller's value is neither a text nor a number.";
    case SendReasonRefused: return "The controller refused the file.";
    default: return std::string();
    }
}

// Plain text replacement, not printf formatting: percent signs inside the value come through as
// they are.
std::string SheetTaskText::Format(int id, const std::string& value)
{
    std::string text = TranslateString(id);
    // Only the first %s is replaced, and the inserted value is not searched again. A translation
    // that lacks the marker is returned unchanged, without the value.
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace Quorvant
