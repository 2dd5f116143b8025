#include "sheet/ui/WxNcSendSink.h"

#include "uilib/ui/QvMessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace Quorvant {

void WxNcSendSink::Show(Box box, const std::string& text)
{
    const wxString message = wxString::FromUTF8(text);
    if (box == Box::System) {
        QvMessageBox(nullptr, message, "Quorvant", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const wxString title = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Quorvant");
    wxMessageBox(message, title, wxOK);
}

} // namespace Quorvant
