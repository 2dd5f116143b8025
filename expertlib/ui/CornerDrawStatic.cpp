/*
 * Connects the generic preview canvas to the corner drawing: the base calls the two overrides,
 * which pass the viewport and the current setting on to CornerPreview.
 */
#include "expertlib/ui/CornerDrawStatic.h"

#include "expertlib/CornerPreview.h"

namespace Quorvant {

CornerDrawStatic::CornerDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : GlPreviewCanvas(parent, id, pos, size, CornerPreview::WorldSize)
{
}

CornerDrawStatic* CornerDrawStatic::Replace(wxWindow* placeholder)
{
    return ReplaceWith<CornerDrawStatic>(placeholder);
}

bool CornerDrawStatic::InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height)
{
    return CornerPreview::InitViewPort(viewPort, std::move(surface), width, height);
}

void CornerDrawStatic::PaintPreview(GlViewPort& viewPort)
{
    // m_setting is empty until SetRangeCornerInfo is given one, and the page also passes an empty
    // setting for a row without one.
    CornerPreview::Paint(viewPort, m_setting);
}

} // namespace Quorvant
