#include "geometryfeature/editor/ui/LoopOffsetDialogAsker.h"

#include "geometryfeature/editor/ui/PatternLoopOffsetDlg.h"

#include <wx/app.h>

namespace Quorvant {
namespace {

// Installs the dialog when the library loads; a test or a host may install another later.
struct DialogAskerInstaller {
    DialogAskerInstaller() { LoopOffsetAskLink::Install(std::make_shared<LoopOffsetDialogAsker>()); }
};
const DialogAskerInstaller kInstaller;

} // namespace

bool LoopOffsetDialogAsker::AskOffsetParams(LoopOffsetParams& params)
{
    PatternLoopOffsetDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    dialog.SetDirection(params.direction);
    dialog.SetDistance(params.distance);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    params.direction = dialog.GetDirection();
    params.distance = dialog.GetDistance();
    return true;
}

} // namespace Quorvant
