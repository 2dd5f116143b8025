#include "sheet/SheetProcessor.h"

#include "opcua/NcOpcUaClient.h"
#include "sheet/NcSendText.h"
#include "utility/CodePage.h"
#include "utility/MessageSink.h"

#include <cctype>

namespace Quorvant {

namespace {

// The controller receives the path as an OPC UA String, which is UTF-8: a path that is not
// valid UTF-8 cannot be handed over.
bool IsValidUtf8(const std::string& text)
{
    return CodePage::Utf16ToUtf8(CodePage::Utf8ToUtf16(text)) == text;
}

} // namespace

std::string SheetProcessor::MessageOf(NcSendResult result)
{
    switch (result) {
    case NcSendResult::InitFailed:
        return NcSendText::TranslateString(NcSendText::InitFailed);
    case NcSendResult::ConnectFailed:
        return NcSendText::TranslateString(NcSendText::ConnectFailed);
    case NcSendResult::StateUnreadable:
        return NcSendText::TranslateString(NcSendText::StateUnreadable);
    case NcSendResult::NotIdle:
        return NcSendText::TranslateString(NcSendText::NotIdle);
    case NcSendResult::ModeNotSet:
        return NcSendText::TranslateString(NcSendText::ModeNotSet);
    case NcSendResult::LoadFailed:
        return NcSendText::TranslateString(NcSendText::LoadFailed);
    case NcSendResult::Sent:
        return NcSendText::TranslateString(NcSendText::Sent);
    case NcSendResult::Canceled:
        return NcSendText::TranslateString(NcSendText::Canceled);
    }
    return std::string();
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
    switch (step) {
    case NcSendStep::Init:
        return NcSendText::TranslateString(NcSendText::StepInit);
    case NcSendStep::Connect:
        return NcSendText::TranslateString(NcSendText::StepConnect);
    case NcSendStep::ReadState:
        return NcSendText::TranslateString(NcSendText::StepReadState);
    case NcSendStep::SetMode:
        return NcSendText::TranslateString(NcSendText::StepSetMode);
    case NcSendStep::Load:
        return NcSendText::TranslateString(NcSendText::StepLoad);
    }
    return std::string();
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
        std::string text = MessageOf(result) + "\n\n" + NcSendText::Format(NcSendText::ControllerLine, endpoint);
        if (result == NcSendResult::Sent) {
            text += "\n" + NcSendText::Format(NcSendText::FileLine, path);
        } else {
            text += "\n" + NcSendText::Format(NcSendText::StepLine, StepText(step));
            if (!reason.empty())
                text += "\n" + NcSendText::Format(NcSendText::ReasonLine, reason);
            // The event log is kept in English: the texts' ids follow the order of the steps
            // and of the outcomes.
            MessageSink::WriteEventLog(std::string("Sending the NC file \"") + path + "\" to the CNC controller at " + endpoint
                + " failed at the step \"" + NcSendText::English(NcSendText::StepInit + static_cast<int>(step)) + "\": "
                + NcSendText::English(NcSendText::InitFailed + static_cast<int>(result)) + (reason.empty() ? "" : " (" + reason + ")"));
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
        return release(NcSendResult::NotIdle, NcSendText::Format(NcSendText::StateNotIdle, state));
    if (!proceed(NcSendStep::SetMode))
        return release(NcSendResult::Canceled, std::string());
    if (!client.set_cnc_param(ControllerModeParam, "Auto"))
        return release(NcSendResult::ModeNotSet, client.LastError());
    if (!proceed(NcSendStep::Load))
        return release(NcSendResult::Canceled, std::string());
    if (!IsValidUtf8(path))
        return release(NcSendResult::LoadFailed, NcSendText::TranslateString(NcSendText::PathNotUtf8));
    if (!client.loadNcFileByPath(path))
        return release(NcSendResult::LoadFailed, client.LastError());
    return release(NcSendResult::Sent, std::string());
}

} // namespace Quorvant
