/*
 * Reads and writes a template's edits by control id and puts number boxes in their place. A
 * missing control is tolerated: reading gives an empty text or 0, writing does nothing.
 */
#include "materiallib/ui/DialogFields.h"

#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "uilib/ui/SubclassDlgItem.h"

#include <wx/textctrl.h>

namespace Quorvant {

QvNumberEditBox* DialogFields::Replace(wxWindow* window, int id, double value, int digits)
{
    QvNumberEditBox* box = SubclassDlgItem<QvNumberEditBox>(window, id);
    if (box) {
        box->Set_Data(value, digits, false);
        box->Set_Number(value);
    }
    return box;
}

double DialogFields::ValueOf(QvNumberEditBox* box)
{
    if (!box)
        return 0.0;
    // Takes over what has been typed but not yet committed, before the text is read back.
    box->UpdateNumEdit_fromUI();
    const wxString text = box->GetValue().Strip(wxString::both);
    return text.empty() ? 0.0 : QvNumberEditBox::TextToNumber(text);
}

std::string DialogFields::GetText(const wxWindow* window, int id)
{
    auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(window, id));
    return edit ? edit->GetValue().utf8_string() : std::string();
}

void DialogFields::SetText(wxWindow* window, int id, const std::string& text)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(DialogBuilder::FindControl(window, id)))
        edit->ChangeValue(wxString::FromUTF8(text));
}

} // namespace Quorvant
