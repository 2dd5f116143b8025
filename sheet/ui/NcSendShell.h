#pragma once
// The user's command that sends an NC file to the CNC controller: the file is asked for, then
// handed over by SheetProcessor::SendNcFile. A cancelled dialog makes no call to the client.
#include "opcua/CncClient.h"
#include "sheet/NcSendSink.h"
#include "sheet/ui/NcFileChooser.h"

#include <optional>
#include <string>

namespace Quorvant {

enum class NcSendResult;

class NcSendShell {
public:
    // Nothing when the user cancelled.
    static std::optional<NcSendResult> Run(NcFileChooser& chooser, CncClient& client, NcSendSink& sink,
        const std::string& endpoint);
};

} // namespace Quorvant
