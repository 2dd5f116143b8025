#pragma once
// What a main frame takes from its frame resource besides the menu: the title (string
// resourceId, the fallback where the resource module lacks it), the accelerators and the icon,
// each where present.
#include <wx/string.h>

class wxTopLevelWindow;

namespace Quorvant {

wxString FrameTitle(int resourceId, const wxString& fallback);
void ApplyAcceleratorsAndIcon(wxTopLevelWindow* frame, int resourceId);

} // namespace Quorvant
