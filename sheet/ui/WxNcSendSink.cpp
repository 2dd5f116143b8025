/*
 * Turns a message of the NC send into a box: System and Information go through QvMessageBox with
 * the translated product title and differ in their icon, while Plain leaves the switch for
 * wxMessageBox.
 */
#include "sheet/ui/WxNcSendSink.h"

#include "sheet/SheetTaskText.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace Quorvant {

void WxNcSendSink::Show(Box box, const std::string& text)
{
    const wxString message = wxString::FromUTF8(text);
    const wxString product = wxString::FromUTF8(SheetTaskText::TranslateString(SheetTaskText::ProductTitle));
    switch (box) {
    case Box::System:
        QvMessageBox(nullptr, message, product, MB_OK | MB_ICONEXCLAMATION);
        return;
    case Box::Information:
        QvMessageBox(nullptr, message, product, MB_OK | MB_ICONINFORMATION);
        return;
    case Box::Plain:
        break;
    }
    // Without a wxApp there is no display name to ask for.
    const wxString title = wxTheApp ? wxTheApp->GetAppDisplayName() : wxString("Quorvant");
    wxMessageBox(message, title, wxOK);
}

} // namespace Quorvant
