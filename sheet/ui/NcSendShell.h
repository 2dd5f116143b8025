#pragma once
// The user's command that sends an NC file to the CNC controller: the file is asked for, then
// handed over by SheetProcessor::SendNcFile on a worker thread under the progress dialog (with
// Cancel), so that the window keeps painting while the controller is slow; the messages are
// shown when the dialog has closed. A cancelled file dialog makes no call to the client.
#include "opcua/CncClient.h"
#include "sheet/NcSendSink.h"
#include "sheet/ui/NcFileChooser.h"

#include <memory>
#include <optional>
#include <string>

class wxWindow;

namespace Quorvant {

enum class NcSendResult;

class NcSendShell {
public:
    // Nothing when the user cancelled the file dialog.
    static std::optional<NcSendResult> Run(NcFileChooser& chooser, std::shared_ptr<CncClient> client, NcSendSink& sink,
        const std::string& endpoint, wxWindow* parent = nullptr);
};

} // namespace Quorvant
