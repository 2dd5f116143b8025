/*
 * Binds an OpenGL viewport to the canvas lazily and repaints through it. The paint handler alone
 * creates the binding and draws, the size handler only remaps a viewport that is already bound,
 * and Redraw merely invalidates the canvas, so a derived class supplies just the setup and the
 * drawing.
 */
#include "expertlib/ui/GlPreviewCanvas.h"

#include "drawwrapper/ui/GlCanvasSurface.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>

namespace Quorvant {

GlPreviewCanvas::GlPreviewCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, double worldSize)
    : wxGLCanvas(parent, GlCanvasSurface::DisplayAttributes(), id, pos, size, wxFULL_REPAINT_ON_RESIZE),
      m_viewPort(new GlViewPort), m_worldSize(worldSize)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &GlPreviewCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &GlPreviewCanvas::OnSize, this);
}

GlPreviewCanvas::~GlPreviewCanvas()
{
    // The context belongs to this canvas: it goes before the window does.
    m_viewPort->ReleaseResource();
}

bool GlPreviewCanvas::EnsureViewPort()
{
    // A failed InitViewPort leaves m_ready false, so the next paint tries the binding again.
    if (m_ready)
        return true;
    if (!IsShownOnScreen())
        return false;
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    m_ready = InitViewPort(*m_viewPort, boost::make_shared<GlCanvasSurface>(this), width, height);
    return m_ready;
}

void GlPreviewCanvas::Redraw()
{
    Refresh(false);
    if (IsShownOnScreen())
        Update();
}

void GlPreviewCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this); // validates the damaged region
    if (EnsureViewPort())
        PaintPreview(*m_viewPort);
}

void GlPreviewCanvas::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Before the binding there is no mapping to update; InitViewPort then receives the client size
    // current at that paint.
    if (m_ready) {
        int width = 0;
        int height = 0;
        GetClientSize(&width, &height);
        m_viewPort->SetDrawingArea(m_worldSize, width, height, 0, 0);
    }
    Refresh(false);
}

} // namespace Quorvant
