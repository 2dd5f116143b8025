/*
 * Holds a lead-in and a lead-out and passes both to LeadPreview, which does the viewport setup and
 * the drawing. The base canvas decides when each of these happens.
 */
#include "expertlib/ui/LeadDrawStatic.h"

#include "expertlib/LeadPreview.h"

namespace Quorvant {

LeadDrawStatic::LeadDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : GlPreviewCanvas(parent, id, pos, size, LeadPreview::WorldSize)
{
}

LeadDrawStatic* LeadDrawStatic::Replace(wxWindow* placeholder)
{
    return ReplaceWith<LeadDrawStatic>(placeholder);
}

void LeadDrawStatic::SetLeads(LeadInOutDataPtr leadIn, LeadInOutDataPtr leadOut)
{
    // Only replaces the held pointers; nothing is repainted until the caller uses Redraw, as the
    // rule page does right after this call.
    m_leadIn = std::move(leadIn);
    m_leadOut = std::move(leadOut);
}

std::vector<PreviewPrimitive> LeadDrawStatic::Primitives() const
{
    return LeadPreview::Primitives(m_leadIn, m_leadOut);
}

bool LeadDrawStatic::InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height)
{
    return LeadPreview::InitViewPort(viewPort, std::move(surface), width, height);
}

void LeadDrawStatic::PaintPreview(GlViewPort& viewPort)
{
    LeadPreview::Paint(viewPort, m_leadIn, m_leadOut);
}

} // namespace Quorvant
