#pragma once
// The small statics draw their frames and lines pixel-exact, as the classic statics did:
// without the antialiasing that a DC drawing through a graphics context applies.
#include <wx/dc.h>
#include <wx/graphics.h>

namespace Quorvant {

inline void CrispLines(wxDC& dc)
{
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

} // namespace Quorvant
