/*
 * Hosts a LineArc2DPreview in an OpenGL canvas and decides when its context is made and when its
 * view is fitted again. InitViewPort leaves a request in m_pending, which InitPendingContext takes
 * up at once or on a later paint, when the canvas is on screen. Until then FitRect only rewrites
 * the request and OnSize leaves the view alone. Afterwards m_fitted holds the rectangle that
 * OnSize fits again, until a zoom or pan clears it.
 */
#include "geometrybase/ui/LineArc2DStaticControl.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "geometrybase/LineArc2DList.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace Quorvant {

LineArc2DStaticControl::LineArc2DStaticControl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size)
    : wxGLCanvas(parent, GlCanvasSurface::DisplayAttributes(), id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    // OpenGL paints every pixel: no background erase, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LineArc2DStaticControl::OnPaint, this);
    Bind(wxEVT_SIZE, &LineArc2DStaticControl::OnSize, this);
}

LineArc2DStaticControl::~LineArc2DStaticControl()
{
    // The context belongs to this canvas: it goes before the window does.
    m_preview.ReleaseViewPort();
}

LineArc2DStaticControl* LineArc2DStaticControl::Replace(wxWindow* placeholder)
{
    if (placeholder == nullptr || placeholder->GetParent() == nullptr)
        return nullptr;
    auto* control = new LineArc2DStaticControl(placeholder->GetParent(), placeholder->GetId(),
                                               placeholder->GetPosition(), placeholder->GetSize());
    control->SetMinSize(placeholder->GetMinSize());
    if (wxSizer* sizer = placeholder->GetContainingSizer())
        sizer->Replace(placeholder, control);
    // The placeholder must still exist here and in the sizer call above, since both find the new
    // control's place through it; it is destroyed last.
    control->MoveAfterInTabOrder(placeholder);
    placeholder->Destroy();
    return control;
}

void LineArc2DStaticControl::InitViewPort(Rect2D const& rect)
{
    // The viewport has to exist before InitPendingContext runs, which does nothing without one.
    m_preview.ResetViewPort();
    m_pending = PendingFit{rect, true};
    InitPendingContext();
}

void LineArc2DStaticControl::InitPendingContext()
{
    // Returning here keeps the request, so the next paint tries again.
    if (!m_pending || !IsShownOnScreen() || !m_preview.GetViewPort())
        return;
    // The request is taken out before the context is tried, so a failed attempt is not repeated on
    // every paint.
    const PendingFit fit = *m_pending;
    m_pending.reset();
    if (!m_preview.InitContext(boost::make_shared<GlCanvasSurface>(this), fit.rect))
        return;
    m_fitted = fit.rect;
    // InitContext already received the rectangle; the extra fit is for one that a FitRect call put
    // in while the request was waiting.
    if (!fit.initial)
        m_preview.FitRect(fit.rect);
}

void LineArc2DStaticControl::ReleaseViewPort()
{
    // Without this a later paint could still act on the old request.
    m_pending.reset();
    m_fitted.reset();
    m_preview.ReleaseViewPort();
}

void LineArc2DStaticControl::SetSolidLineArc2Ds(boost::shared_ptr<LineArc2DList> list)
{
    m_preview.SetSolidLineArc2Ds(std::move(list));
}

void LineArc2DStaticControl::SetDashLineArc2Ds(boost::shared_ptr<LineArc2DList> list)
{
    m_preview.SetDashLineArc2Ds(std::move(list));
}

void LineArc2DStaticControl::SetSelectedLineArc2Ds(boost::shared_ptr<LineArc2DList> list)
{
    m_preview.SetSelectedLineArc2Ds(std::move(list));
}

void LineArc2DStaticControl::FitRect(Rect2D const& rect)
{
    // There is no context yet, so the newest rectangle simply replaces the waiting one.
    if (m_pending) {
        m_pending->rect = rect;
        m_pending->initial = false;
        return;
    }
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    // The preview gets the current size first, because the fit depends on it.
    m_preview.SetClientSize(width, height);
    m_preview.FitRect(rect);
    m_fitted = rect;
}

void LineArc2DStaticControl::ZoomViewPort(short delta, wxPoint screenPoint)
{
    const wxPoint p = ScreenToClient(screenPoint);
    m_fitted.reset();
    m_preview.Zoom(delta, p.x, p.y);
    Refresh(true);
}

void LineArc2DStaticControl::PanViewPort(double dx, double dy)
{
    m_fitted.reset();
    m_preview.Pan(dx, dy);
    Refresh(true);
}

void LineArc2DStaticControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this); // validates the damaged region
    // This may be the first moment the canvas is on screen, so the context is made before anything
    // is painted.
    InitPendingContext();
    m_preview.Paint();
}

void LineArc2DStaticControl::OnSize(wxSizeEvent& event)
{
    // Lets the base class handle the size change too.
    event.Skip();
    if (!m_pending) {
        int width = 0;
        int height = 0;
        GetClientSize(&width, &height);
        m_preview.SetClientSize(width, height);
        // A dialog laid out again (another language's texts, a smaller screen) gives the
        // preview another size: what was fitted stays whole.
        if (m_fitted && width > 0 && height > 0)
            m_preview.FitRect(*m_fitted);
    }
    Refresh(false);
}

} // namespace Quorvant
