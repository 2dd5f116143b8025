/*
 * Dresses a main frame from the resource module under one resource id; what is missing leaves the
 * fallback title or the frame's present settings in place.
 */
#include "utility/ui/FrameResource.h"

#include "utility/ResourceModule.h"
#include "utility/ui/ResourceUi.h"

#include <wx/toplevel.h>

namespace Quorvant {

wxString FrameTitle(int resourceId, const wxString& fallback)
{
    std::string title;
    // An empty string counts as missing too.
    return ResourceModule::LoadString(resourceId, title) && !title.empty() ? wxString::FromUTF8(title) : fallback;
}

void ApplyAcceleratorsAndIcon(wxTopLevelWindow* frame, int resourceId)
{
    const wxAcceleratorTable accelerators = ResourceUi::LoadAccelerators(resourceId);
    if (accelerators.IsOk())
        frame->SetAcceleratorTable(accelerators);
    const wxIconBundle icons = ResourceUi::LoadIcon(resourceId);
    if (!icons.IsEmpty())
        frame->SetIcons(icons);
}

} // namespace Quorvant
