#pragma once
// A text of the menus or dialog templates in the current language for a window built in code,
// English where the workbook has none (MultiLanguageMgr::TranslateKnownText: no box, no append).
#include "utility/MultiLanguageMgr.h"

#include <wx/button.h>
#include <wx/string.h>
#include <wx/window.h>

namespace Quorvant {

inline wxString KnownText(const char* english)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateKnownText(english));
}

// The toolkit's own OK and Cancel buttons of a dialog built in code (CreateStdDialogButtonSizer)
// labelled in the current language, where the toolkit would show its own English words.
inline void LabelStockButtons(wxWindow* dialog)
{
    const struct {
        int id;
        const char* english;
    } stock[] = {{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}};
    for (const auto& button : stock)
        if (auto* found = dynamic_cast<wxButton*>(dialog->FindWindow(button.id)))
            found->SetLabel(KnownText(button.english));
}

} // namespace Quorvant
