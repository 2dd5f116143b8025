#include "sheet/ui/NcSendShell.h"

#include "opcua/NcOpcUaClient.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ui/WxNcFileChooser.h"
#include "sheet/ui/WxNcSendSink.h"

namespace Quorvant {

std::optional<NcSendResult> NcSendShell::Run(NcFileChooser& chooser, CncClient& client, NcSendSink& sink, const std::string& endpoint)
{
    const std::optional<std::string> path = chooser.Choose();
    if (!path)
        return std::nullopt;
    return SheetProcessor::SendNcFile(client, endpoint, *path, sink);
}

void SheetProcessor::SendNcCode2WeiHongCNC()
{
    WxNcFileChooser chooser;
    NcOpcUaClient client;
    WxNcSendSink sink;
    NcSendShell::Run(chooser, client, sink, CncEndpoint);
}

} // namespace Quorvant
