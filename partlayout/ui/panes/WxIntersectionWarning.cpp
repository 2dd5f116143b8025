/*
 * Puts the warning dialog behind the process-wide warning interface, so that editor code can raise
 * it without knowing the window class.
 */
#include "partlayout/ui/panes/WxIntersectionWarning.h"

#include "drawwrapper/GlViewPort.h"
#include "partlayout/ui/panes/IntersectingPartsWarningDlg.h"

namespace Quorvant {

bool WxIntersectionWarning::IsSuppressed() const
{
    return IntersectingPartsWarningDlg::IsSuppressed();
}

void WxIntersectionWarning::Show(const boost::shared_ptr<GlViewPort>& viewPort)
{
    // Without a viewport the dialog simply gets no parent.
    IntersectingPartsWarningDlg dialog(viewPort ? viewPort->GetWnd() : nullptr);
    dialog.ShowModal();
}

void WxIntersectionWarning::Install()
{
    IntersectionWarning::Install(std::make_shared<WxIntersectionWarning>());
}

} // namespace Quorvant
