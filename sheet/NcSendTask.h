#pragma once
// Sending an NC file as a background task: SheetProcessor::SendNcFile on the worker thread, each
// step reported to the progress dialog, Cancel seen before each step (a call in progress ends
// within the client's time-out). The messages are kept and shown afterwards on the window's
// thread (ShowMessages), since only that thread shows windows.
#include "basedata/TaskEx.h"
#include "opcua/CncClient.h"
#include "sheet/NcSendSink.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

enum class NcSendResult;

class NcSendTask : public TaskEx, private NcSendProgress, private NcSendSink {
public:
    NcSendTask(std::shared_ptr<CncClient> client, std::string endpoint, std::string path);
    ~NcSendTask() override;

    void Run() override;

    // How the send ended; nothing while it has not.
    std::optional<NcSendResult> Result() const { return m_result; }
    // Shows the kept messages in the sink.
    void ShowMessages(NcSendSink& sink) const;

private:
    bool BeforeStep(NcSendStep step) override;
    void Show(Box box, const std::string& text) override;

    std::shared_ptr<CncClient> m_client;
    std::string m_endpoint;
    std::string m_path;
    std::optional<NcSendResult> m_result;
    std::vector<std::pair<Box, std::string>> m_messages;
};

} // namespace Quorvant
