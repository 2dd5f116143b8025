/*
 * Draws up to three curve layers as one frame in a viewport of its own. InitViewPort must succeed
 * before anything shows; FitRect, Zoom, Pan and SetClientSize then change only the view, and the
 * next Paint draws with it. The layers are shared lists read at drawing time, so a change made to
 * a list elsewhere appears in the next frame.
 */
#include "geometrybase/LineArc2DPreview.h"

#include "drawwrapper/GlSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/ColorSelector.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

void LineArc2DPreview::ResetViewPort()
{
    m_viewPort = boost::make_shared<GlViewPort>();
    // The layers go with the old viewport, so lists set before InitViewPort are lost and have to
    // be set after it.
    m_solid.reset();
    m_dashed.reset();
    m_selected.reset();
}

bool LineArc2DPreview::InitContext(boost::shared_ptr<GlSurface> surface, Rect2D const& rect)
{
    if (!m_viewPort || !surface)
        return false;
    int width = 0;
    int height = 0;
    // The size is read before the surface is moved into InitEnv, after which this pointer is
    // empty.
    surface->GetClientSize(width, height);
    if (!m_viewPort->InitEnv(std::move(surface), 1e-5, 10000))
        return false;
    m_viewPort->SetBackgroundColor(kBackground);
    double leftX = 0.0;
    double bottomY = 0.0;
    const double worldWidth = GlViewPort::GetFitAllParam(width, height, rect.GetXMin(), rect.GetXMax(),
                                                         rect.GetYMin(), rect.GetYMax(), 1.2, leftX, bottomY);
    // Only the width grows, the corner stays: a fitted width of 100 becomes 110 from the same
    // leftX, which leaves the 10 extra units on the right.
    m_viewPort->SetDrawingArea(worldWidth * 1.1, width, height, leftX, bottomY);
    return true;
}

bool LineArc2DPreview::InitViewPort(boost::shared_ptr<GlSurface> surface, Rect2D const& rect)
{
    ResetViewPort();
    return InitContext(std::move(surface), rect);
}

void LineArc2DPreview::ReleaseViewPort()
{
    if (m_viewPort)
        m_viewPort->ReleaseResource();
}

void LineArc2DPreview::FitRect(Rect2D const& rect)
{
    if (!m_viewPort)
        return;
    const double width = m_viewPort->Mapping().ClientWidth();
    const double height = m_viewPort->Mapping().ClientHeight();
    double leftX = 0.0;
    double bottomY = 0.0;
    const double worldWidth = GlViewPort::GetFitAllParam(width, height, rect.GetXMin(), rect.GetXMax(),
                                                         rect.GetYMin(), rect.GetYMax(), 1.1, leftX, bottomY);
    m_viewPort->SetDrawingArea(worldWidth, width, height, leftX, bottomY);
}

void LineArc2DPreview::Zoom(short delta, double px, double py)
{
    // The two factors cancel, 0.8 * 1.25 = 1, so a step in and a step out restore the scale. Only
    // the sign of delta counts, not its size, and zero zooms out.
    if (m_viewPort)
        m_viewPort->ZoomViewPort(delta > 0 ? 0.8 : 1.25, px, py);
}

void LineArc2DPreview::Pan(double dx, double dy)
{
    if (m_viewPort)
        m_viewPort->PanViewPort(dx, dy);
}

void LineArc2DPreview::SetClientSize(double width, double height)
{
    if (m_viewPort)
        m_viewPort->SetClientSize(width, height);
}

void LineArc2DPreview::Paint()
{
    // Draw returns true only with a viewport present, so the pointer needs no second check.
    if (Draw())
        m_viewPort->SwapBuffers();
}

bool LineArc2DPreview::Draw()
{
    // Binding comes before any drawing, because OpenGL calls act on the context that is current.
    if (!m_viewPort || !m_viewPort->BindRendContext())
        return false;
    GlViewPort& vp = *m_viewPort;
    vp.ClearScreen();
    const LineArc2DDrawer drawer(m_viewPort);
    const Matrix2D identity;
    if (m_solid) {
        vp.SetDrawColor(ColorSelector::GetColor(COLOR_BLACK));
        vp.SetLineWidth(1);
        drawer.DrawLineArc2Ds(m_solid.get(), identity);
    }
    if (m_dashed) {
        // With stippling off the read leaves these defaults, and setting them back turns it
        // off again.
        bool on = false;
        int factor = 1;
        unsigned short pattern = 0xFFFF;
        // Read before it is changed, so that it can be set back after this layer; otherwise the
        // selected curves drawn next would come out dashed too.
        vp.GetLineStipple(on, factor, pattern);
        vp.SetLineStipple(true, 1, 0xCCCC);
        vp.SetDrawColor(ColorSelector::GetColor(COLOR_STEEL_BLUE));
        vp.SetLineWidth(1);
        drawer.DrawLineArc2Ds(m_dashed.get(), identity);
        vp.SetLineStipple(on, factor, pattern);
    }
    if (m_selected) {
        vp.SetDrawColor(ColorSelector::GetColor(COLOR_RED));
        vp.SetLineWidth(2);
        drawer.DrawLineArc2Ds(m_selected.get(), identity);
    }
    // True even when no layer is set: the cleared background is then the frame, and Paint presents
    // it.
    return true;
}

} // namespace Quorvant
