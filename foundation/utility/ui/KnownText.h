#pragma once
// A text of the menus or dialog templates in the current language for a window built in code,
// English where the workbook has none (MultiLanguageMgr::TranslateKnownText: no box, no append).
#include "utility/MultiLanguageMgr.h"

#include <wx/string.h>

namespace Quorvant {

inline wxString KnownText(const char* english)
{
    return wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateKnownText(english));
}

} // namespace Quorvant
