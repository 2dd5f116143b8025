/*
 * Looks a text up by id in the language in force, falls back to the built-in English one and fills
 * in a value where the text has a place for it. Format goes through TranslateString, so the
 * fallback covers the texts with a %s too.
 */
#include "sheet/NcSendText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string NcSendText::TranslateString(int id)
{
    // An empty lookup counts as not translated; an id that English does not know either ends as an
    // empty string.
    std::string text = TextById::Get(id);
    return text.empty() ? English(id) : text;
}

std::string NcSendText::English(int id)
{
    switch (id) {
    case Title: return "Sending the NC File";
    case InitFailed: return "Fail to init WeiHong OpcUa.";
    case ConnectFailed: return "Fail to connect to WeiHong gateway.";
    case StateUnreadable: return "Fail to get the status of WeiHong machine.";
    case NotIdle: return "The WeiHong controller is not idle: the NC file cannot be loaded.";
    case ModeNotSet: return "The WeiHong controller could not be set to automatic mode.";
    case LoadFailed: return "Fail to load NC code to WeiHong CNC.";
    case Sent: return "The NC code has been sent to the WeiHong controller.";
    case Canceled: return "Sending was canceled; the session with the controller was closed.";
    case ControllerLine: return "Controller: %s";
    case StepLine: return "Step: %s";
    case ReasonLine: return "Reason: %s";
    case FileLine: return "File: %s";
    case StepInit: return "Initialising the client";
    case StepConnect: return "Connecting to the controller";
    case StepReadState: return "Reading the machine state";
    case StepSetMode: return "Setting the controller to automatic mode";
    case StepLoad: return "Loading the NC file";
    case StateNotIdle: return "The machine state \"%s\" is not idle (idle is 1).";
    case PathNotUtf8: return "The path of the NC file is not valid UTF-8.";
    default: return std::string();
    }
}

std::string NcSendText::Format(int id, const std::string& value)
{
    std::string text = TranslateString(id);
    // The first %s is replaced and the value is not scanned again, so a path that itself holds %s
    // stays as it is. StepLine with "Loading the NC file" gives "Step: Loading the NC file"; a
    // text without the mark comes back unchanged.
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

} // namespace Quorvant
