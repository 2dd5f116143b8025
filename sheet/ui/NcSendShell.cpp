#include "sheet/ui/NcSendShell.h"

#include "basedata/ui/ProgressDlg.h"
#include "opcua/NcOpcUaClient.h"
#include "sheet/NcSendTask.h"
#include "sheet/SheetTaskText.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ui/WxNcFileChooser.h"
#include "sheet/ui/WxNcSendSink.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>

namespace Quorvant {

namespace {
// A canceled send may still be inside one client call and the closing of its session, each
// bounded by the client's time-out: the shell waits for that before it reads the outcome.
constexpr std::chrono::milliseconds WorkerEndBound{2 * NcOpcUaClient::DefaultTimeout + std::chrono::seconds(5)};
} // namespace

std::optional<NcSendResult> NcSendShell::Run(NcFileChooser& chooser, std::shared_ptr<CncClient> client, NcSendSink& sink,
    const std::string& endpoint, wxWindow* parent)
{
    const std::optional<std::string> path = chooser.Choose();
    if (!path)
        return std::nullopt;
    const auto task = boost::make_shared<NcSendTask>(std::move(client), endpoint, *path);
    ProgressDlg progress(parent);
    progress.Init(SheetTaskText::TranslateString(SheetTaskText::SendTitle), task);
    progress.ShowModal();
    if (!task->Join(WorkerEndBound) || !task->Result())
        return NcSendResult::Canceled;
    task->ShowMessages(sink);
    return task->Result();
}

void SheetProcessor::SendNcCode2WeiHongCNC()
{
    WxNcFileChooser chooser;
    WxNcSendSink sink;
    NcSendShell::Run(chooser, std::make_shared<NcOpcUaClient>(), sink, SendEndpoint(), wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

} // namespace Quorvant
