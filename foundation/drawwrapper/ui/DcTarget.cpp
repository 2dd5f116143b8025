/*
 * Finds the cairo_t behind a wx device context, asking the DC's implementation first and its
 * graphics context second.
 */
#include "drawwrapper/ui/DcTarget.h"

#include <wx/dc.h>
#include <wx/graphics.h>

namespace Quorvant {

DrawTarget DcTarget(const wxDC& dc)
{
    if (!dc.IsOk())
        return DrawTarget();
    if (void* native = dc.GetImpl()->GetCairoContext())
        return DrawTarget(static_cast<cairo_t*>(native));
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The native context is an untyped pointer, so the renderer is checked before the cast to
    // cairo_t.
    if (gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer())
        return DrawTarget(static_cast<cairo_t*>(gc->GetNativeContext()));
    return DrawTarget();
}

} // namespace Quorvant
