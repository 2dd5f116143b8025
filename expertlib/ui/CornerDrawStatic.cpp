#include "expertlib/ui/CornerDrawStatic.h"

#include "drawwrapper/ui/GlCanvasSurface.h"
#include "expertlib/CornerPreview.h"

#include <boost/make_shared.hpp>
#include <wx/dcclient.h>
#include <wx/sizer.h>

namespace Quorvant {

CornerDrawStatic::CornerDrawStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGLCanvas(parent, GlCanvasSurface::DisplayAttributes(), id, pos, size, wxFULL_REPAINT_ON_RESIZE),
      m_viewPort(new GlViewPort)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CornerDrawStatic::OnPaint, this);
    Bind(wxEVT_SIZE, &CornerDrawStatic::OnSize, this);
}

CornerDrawStatic::~CornerDrawStatic()
{
    // The context belongs to this canvas: it goes before the window does.
    m_viewPort->ReleaseResource();
}

CornerDrawStatic* CornerDrawStatic::Replace(wxWindow* placeholder)
{
    if (placeholder == nullptr || placeholder->GetParent() == nullptr)
        return nullptr;
    auto* control =
        new CornerDrawStatic(placeholder->GetParent(), placeholder->GetId(), placeholder->GetPosition(), placeholder->GetSize());
    control->SetMinSize(placeholder->GetMinSize());
    if (wxSizer* sizer = placeholder->GetContainingSizer())
        sizer->Replace(placeholder, control);
    control->MoveAfterInTabOrder(placeholder);
    placeholder->Destroy();
    return control;
}

bool CornerDrawStatic::EnsureViewPort()
{
    if (m_ready)
        return true;
    if (!IsShownOnScreen())
        return false;
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    m_ready = CornerPreview::InitViewPort(*m_viewPort, boost::make_shared<GlCanvasSurface>(this), width, height);
    return m_ready;
}

void CornerDrawStatic::Redraw()
{
    Refresh(false);
    if (IsShownOnScreen())
        Update();
}

void CornerDrawStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this); // validates the damaged region
    if (EnsureViewPort())
        CornerPreview::Paint(*m_viewPort, m_setting);
}

void CornerDrawStatic::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_ready) {
        int width = 0;
        int height = 0;
        GetClientSize(&width, &height);
        m_viewPort->SetDrawingArea(CornerPreview::WorldSize, width, height, 0, 0);
    }
    Refresh(false);
}

} // namespace Quorvant
