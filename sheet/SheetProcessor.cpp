#include "sheet/SheetProcessor.h"

#include "opcua/NcOpcUaClient.h"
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

const char* SheetProcessor::MessageOf(NcSendResult result)
{
    switch (result) {
    case NcSendResult::InitFailed:
        return "Fail to init WeiHong OpcUa.";
    case NcSendResult::ConnectFailed:
        return "Fail to connect to WeiHong gateway.";
    case NcSendResult::StateUnreadable:
        return "Fail to get the status of WeiHong machine.";
    case NcSendResult::NotIdle:
        return "维宏控制器不在空闲状态， 不能加载NC文件.";
    case NcSendResult::ModeNotSet:
        return "设置维宏控制器为自动模式失败.";
    case NcSendResult::LoadFailed:
        return "Fail to load NC code to WeiHong CNC.";
    case NcSendResult::Sent:
        return "已成功把NC代码发送到了维宏控制器。";
    }
    return "";
}

NcSendSink::Box SheetProcessor::BoxOf(NcSendResult result)
{
    switch (result) {
    case NcSendResult::StateUnreadable:
    case NcSendResult::NotIdle:
    case NcSendResult::ModeNotSet:
        return NcSendSink::Box::Plain;
    default:
        return NcSendSink::Box::System;
    }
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

NcSendResult SheetProcessor::SendNcFile(CncClient& client, const std::string& endpoint, const std::string& path, NcSendSink& sink)
{
    const auto finish = [&](NcSendResult result, const std::string& detail) {
        if (result != NcSendResult::Sent)
            MessageSink::WriteEventLog(std::string("Sending the NC file \"") + path + "\" to the CNC controller at " + endpoint
                + " failed: " + MessageOf(result) + (detail.empty() ? "" : " (" + detail + ")"));
        sink.Show(BoxOf(result), MessageOf(result));
        return result;
    };
    // Every way out after a connection: disconnect and clean up, then the message.
    const auto release = [&](NcSendResult result, const std::string& detail) {
        client.disConnect();
        client.cleanup();
        return finish(result, detail);
    };

    if (!client.init())
        return finish(NcSendResult::InitFailed, client.LastError());
    if (!client.connect(endpoint)) {
        const std::string detail = client.LastError();
        client.cleanup();
        return finish(NcSendResult::ConnectFailed, detail);
    }
    client.browse();

    char state[StateBufferSize] = {};
    if (!client.get_cnc_param(MachineStateParam, state, StateBufferSize))
        return release(NcSendResult::StateUnreadable, client.LastError());
    if (LeadingNumber(state) != 1)
        return release(NcSendResult::NotIdle, std::string("machine state \"") + state + "\"");
    if (!client.set_cnc_param(ControllerModeParam, "Auto"))
        return release(NcSendResult::ModeNotSet, client.LastError());
    if (!IsValidUtf8(path))
        return release(NcSendResult::LoadFailed, "the path is not valid UTF-8");
    if (!client.loadNcFileByPath(path))
        return release(NcSendResult::LoadFailed, client.LastError());
    return release(NcSendResult::Sent, std::string());
}

} // namespace Quorvant
