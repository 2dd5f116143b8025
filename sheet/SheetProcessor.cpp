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
    return CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(text)) == text;
}

std::mutex sendEndpointMutex;
std::string sendEndpoint;

} // namespace

// The texts of the outcomes and of the steps stand in the string table in the order of the
// enumerations.
static_assert(SheetTaskText::SendCanceled - SheetTaskText::SendInitFailed == static_cast<int>(NcSendResult::Canceled));
static_assert(SheetTaskText::SendStepLoad - SheetTaskText::SendStepInit == static_cast<int>(NcSendStep::Load));

std::string SheetProcessor::SendEndpoint()
{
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
    return SheetTaskText::TranslateString(SheetTaskText::SendInitFailed + static_cast<int>(result));
}

NcSendSink::Box SheetProcessor::BoxOf(NcSendResult result)
{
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

long SheetProcessor::LeadingNumber(const char* text)
{
    long value = 0;
    for (; text && std::isdigit(static_cast<unsigned char>(*text)); ++text) {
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
    NcSendStep step = NcSendStep::Init;
    const auto finish = [&](NcSendResult result, const std::string& reason) {
        std::string text = MessageOf(result) + "\n\n" + SheetTaskText::Format(SheetTaskText::SendControllerLine, endpoint);
        if (result == NcSendResult::Sent) {
            text += "\n" + SheetTaskText::Format(SheetTaskText::SendFileLine, path);
        } else {
            text += "\n" + SheetTaskText::Format(SheetTaskText::SendStepLine, StepText(step));
            if (!reason.empty())
                text += "\n" + SheetTaskText::Format(SheetTaskText::SendReasonLine, reason);
            // The event log is kept in English.
            MessageSink::WriteEventLog(std::string("Sending the NC file \"") + path + "\" to the CNC controller at " + endpoint
                + " failed at the step \"" + SheetTaskText::English(SheetTaskText::SendStepInit + static_cast<int>(step)) + "\": "
                + SheetTaskText::English(SheetTaskText::SendInitFailed + static_cast<int>(result)) + (reason.empty() ? "" : " (" + reason + ")"));
        }
        sink.Show(BoxOf(result), text);
        return result;
    };
    // Every way out after a connection: disconnect and clean up, then the message.
    const auto release = [&](NcSendResult result, const std::string& reason) {
        client.disConnect();
        client.cleanup();
        return finish(result, reason);
    };
    // Before each step: the progress may stop the send.
    const auto proceed = [&](NcSendStep next) {
        step = next;
        return !progress || progress->BeforeStep(next);
    };

    if (!proceed(NcSendStep::Init))
        return finish(NcSendResult::Canceled, std::string());
    if (!client.init())
        return finish(NcSendResult::InitFailed, client.LastError());
    if (!proceed(NcSendStep::Connect)) {
        client.cleanup();
        return finish(NcSendResult::Canceled, std::string());
    }
    if (!client.connect(endpoint)) {
        const std::string reason = client.LastError();
        client.cleanup();
        return finish(NcSendResult::ConnectFailed, reason);
    }
    client.browse();

    if (!proceed(NcSendStep::ReadState))
        return release(NcSendResult::Canceled, std::string());
    char state[StateBufferSize] = {};
    if (!client.get_cnc_param(MachineStateParam, state, StateBufferSize))
        return release(NcSendResult::StateUnreadable, client.LastError());
    if (LeadingNumber(state) != 1)
        return release(NcSendResult::NotIdle, SheetTaskText::Format(SheetTaskText::SendStateNotIdle, state));
    if (!proceed(NcSendStep::SetMode))
        return release(NcSendResult::Canceled, std::string());
    if (!client.set_cnc_param(ControllerModeParam, "Auto"))
        return release(NcSendResult::ModeNotSet, client.LastError());
    if (!proceed(NcSendStep::Load))
        return release(NcSendResult::Canceled, std::string());
    if (!IsValidUtf8(path))
        return release(NcSendResult::LoadFailed, SheetTaskText::TranslateString(SheetTaskText::SendPathNotUtf8));
    if (!client.loadNcFileByPath(path))
        return release(NcSendResult::LoadFailed, client.LastError());
    return release(NcSendResult::Sent, std::string());
}

} // namespace Quorvant
