/*
 * Hands an NC file to the CNC controller in a fixed order of steps and turns each outcome into a
 * message box text and, unless the file was sent, an event-log line. The short SendNcFile supplies
 * a client and passes on to the long one, which drives it. Texts are found by adding an
 * enumeration value to the id of the first text, so enumerations and string table must stay in
 * step. The endpoint setting is the only shared state and is guarded by a mutex.
 */
#include "sheet/SheetProcessor.h"

#include "opcua/NcOpcUaClient.h"
#include "sheet/SheetTaskText.h"
#include "utility/CodePage.h"
#include "utility/MessageSink.h"

#include <cctype>
#include <mutex>

namespace Quorvant {

namespace {

// The controller receives the path as an OPC UA String, which is UTF-8: a path that is not
// valid UTF-8 cannot be handed over.
bool IsValidUtf8(const std::string& text)
{
    // Bytes that are not valid UTF-8 do not survive the way to UTF-16 and back, so the result
    // differs from the input.
    return CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(text)) == text;
}

// Guards the string below, which can be read and set from different threads.
std::mutex sendEndpointMutex;
std::string sendEndpoint;

} // namespace

// The texts of the outcomes and of the steps stand in the string table in the order of the
// enumerations.
static_assert(SheetTaskText::SendCanceled - SheetTaskText::SendInitFailed == static_cast<int>(NcSendResult::Canceled));
// These checks compare only the distance between first and last entry. Canceled is 7, so its text
// must stand seven after SendInitFailed; two entries swapped in the middle would still compile and
// show the wrong text.
static_assert(SheetTaskText::SendStepLoad - SheetTaskText::SendStepInit == static_cast<int>(NcSendStep::Load));
static_assert(SheetTaskText::SendReasonRefused - SheetTaskText::SendReasonNotConnected
              == static_cast<int>(CncFailure::Reason::Refused) - static_cast<int>(CncFailure::Reason::NotConnected));

std::string SheetProcessor::SendEndpoint()
{
    // The returned copy is made while the lock is held, so a caller never sees a half-changed
    // string.
    const std::lock_guard lock(sendEndpointMutex);
    return sendEndpoint.empty() ? std::string(CncEndpoint) : sendEndpoint;
}

void SheetProcessor::SetSendEndpoint(const std::string& endpoint)
{
    const std::lock_guard lock(sendEndpointMutex);
    sendEndpoint = endpoint;
}

std::string SheetProcessor::MessageOf(NcSendResult result)
{
    // NotIdle, for example, has the value 3 and takes the text three after SendInitFailed.
    return SheetTaskText::TranslateString(SheetTaskText::SendInitFailed + static_cast<int>(result));
}

NcSendSink::Box SheetProcessor::BoxOf(NcSendResult result)
{
    // Failures to initialise, connect or load fall to the default, and so would a newly added
    // outcome.
    switch (result) {
    case NcSendResult::StateUnreadable:
    case NcSendResult::NotIdle:
    case NcSendResult::ModeNotSet:
        return NcSendSink::Box::Plain;
    case NcSendResult::Sent:
    case NcSendResult::Canceled:
        return NcSendSink::Box::Information;
    default:
        return NcSendSink::Box::System;
    }
}

std::string SheetProcessor::StepText(NcSendStep step)
{
    return SheetTaskText::TranslateString(SheetTaskText::SendStepInit + static_cast<int>(step));
}

std::string SheetProcessor::ReasonOf(const CncClient& client)
{
    // Describes the client's last call, so it has to be asked before any further call to the
    // client, such as a disconnect.
    const CncFailure failure = client.LastFailure();
    if (failure.reason == CncFailure::Reason::None)
        return client.LastError();
    // The offset is counted from NotConnected, because None comes without a text: NotConnected
    // itself gives the first reason text, the value after it the next.
    const int id = SheetTaskText::SendReasonNotConnected + static_cast<int>(failure.reason)
                   - static_cast<int>(CncFailure::Reason::NotConnected);
    return SheetTaskText::Format(id, failure.status);
}

long SheetProcessor::LeadingNumber(const char* text)
{
    long value = 0;
    for (; text && std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Below this limit the next step gives at most 1000000009, which fits a 32-bit long. "1;"
        // gives 1, "12" gives 12, and a null pointer, an empty text or a leading blank gives 0.
        if (value > 100000000)
            return value; // large enough: not 1 any more, and no overflow
        value = value * 10 + (*text - '0');
    }
    return value;
}

NcSendResult SheetProcessor::SendNcFile(const std::string& endpoint, const std::string& path, NcSendSink& sink)
{
    NcOpcUaClient client;
    return SendNcFile(client, endpoint, path, sink);
}

NcSendResult SheetProcessor::SendNcFile(CncClient& client, const std::string& endpoint, const std::string& path, NcSendSink& sink,
    NcSendProgress* progress)
{
    // The lambdas share this variable by reference, so a message names the step reached when it is
    // built.
    NcSendStep step = NcSendStep::Init;
    // The box says the reason in the user's language; the event log keeps what the client met.
    const auto finish = [&](NcSendResult result, const std::string& reason, const std::string& logged) {
        std::string text = MessageOf(result) + "\n\n" + SheetTaskText::Format(SheetTaskText::SendControllerLine, endpoint);
        if (result == NcSendResult::Sent) {
            text += "\n" + SheetTaskText::Format(SheetTaskText::SendFileLine, path);
        } else {
            // Applies to a cancel too: it gets the step line and the log entry, with the reason
            // left out when empty.
            text += "\n" + SheetTaskText::Format(SheetTaskText::SendStepLine, StepText(step));
            if (!reason.empty())
                text += "\n" + SheetTaskText::Format(SheetTaskText::SendReasonLine, reason);
            // The event log is kept in English.
            MessageSink::WriteEventLog(std::string("Sending the NC file \"") + path + "\" to the CNC controller at " + endpoint
                + " failed at the step \"" + SheetTaskText::English(SheetTaskText::SendStepInit + static_cast<int>(step)) + "\": "
                + SheetTaskText::English(SheetTaskText::SendInitFailed + static_cast<int>(result)) + (logged.empty() ? "" : " (" + logged + ")"));
        }
        sink.Show(BoxOf(result), text);
        return result;
    };
    // Every way out after a connection: disconnect and clean up, then the message.
    const auto release = [&](NcSendResult result, const std::string& reason, const std::string& logged) {
        // The reason and log text arrive as finished strings, taken from the client before these
        // two calls can change what it reports.
        client.disConnect();
        client.cleanup();
        return finish(result, reason, logged);
    };
    // A failed call: its reason, and what the client met.
    const auto failed = [&](NcSendResult result) { return release(result, ReasonOf(client), client.LastError()); };
    // Before each step: the progress may stop the send.
    const auto proceed = [&](NcSendStep next) {
        // Set before the progress is asked, so a cancel names the step that was about to begin.
        step = next;
        return !progress || progress->BeforeStep(next);
    };

    // Nothing is initialised yet, so this way out needs no cleanup.
    if (!proceed(NcSendStep::Init))
        return finish(NcSendResult::Canceled, std::string(), std::string());
    if (!client.init())
        return finish(NcSendResult::InitFailed, ReasonOf(client), client.LastError());
    if (!proceed(NcSendStep::Connect)) {
        // Initialised but not connected: cleanup without a disconnect, as after a failed connect.
        client.cleanup();
        return finish(NcSendResult::Canceled, std::string(), std::string());
    }
    if (!client.connect(endpoint)) {
        // Both texts are fetched before cleanup, for the same reason as in the release path.
        const std::string reason = ReasonOf(client);
        const std::string logged = client.LastError();
        client.cleanup();
        return finish(NcSendResult::ConnectFailed, reason, logged);
    }
    client.browse();

    if (!proceed(NcSendStep::ReadState))
        return release(NcSendResult::Canceled, std::string(), std::string());
    // Zero-filled, so a shorter answer ends with a null character, where LeadingNumber stops.
    char state[StateBufferSize] = {};
    if (!client.get_cnc_param(MachineStateParam, state, StateBufferSize))
        return failed(NcSendResult::StateUnreadable);
    // "1" goes on; "0", "10" or a text without leading digits ends the send before anything is
    // changed on the controller.
    if (LeadingNumber(state) != 1) {
        std::string logged = SheetTaskText::English(SheetTaskText::SendStateNotIdle);
        // The English text must contain "%s": without it find gives npos and replace throws.
        logged.replace(logged.find("%s"), 2, state);
        return release(NcSendResult::NotIdle, SheetTaskText::Format(SheetTaskText::SendStateNotIdle, state), logged);
    }
    if (!proceed(NcSendStep::SetMode))
        return release(NcSendResult::Canceled, std::string(), std::string());
    // Nothing here sets the mode back, so a cancel or failed load after this point leaves the
    // controller in "Auto".
    if (!client.set_cnc_param(ControllerModeParam, "Auto"))
        return failed(NcSendResult::ModeNotSet);
    if (!proceed(NcSendStep::Load))
        return release(NcSendResult::Canceled, std::string(), std::string());
    if (!IsValidUtf8(path))
        return release(NcSendResult::LoadFailed, SheetTaskText::TranslateString(SheetTaskText::SendPathNotUtf8),
            SheetTaskText::English(SheetTaskText::SendPathNotUtf8));
    if (!client.loadNcFileByPath(path))
        return failed(NcSendResult::LoadFailed);
    // Success takes the same way out, so the connection is closed before the box appears.
    return release(NcSendResult::Sent, std::string(), std::string());
}

} // namespace Quorvant
