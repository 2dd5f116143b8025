#include "frame/ui/GlViewSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <algorithm>

namespace Quorvant {

namespace {

// The box fitted into a client of w x h pixels, with a margin.
void FitBoxInView(GlViewPort& viewPort, int w, int h, const Rect2D& box)
{
    double left = 0, bottom = 0;
    const double width =
        GlViewPort::GetFitAllParam(w, h, box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax(), 1.1, left, bottom);
    viewPort.SetDrawingArea(width, w, h, left, bottom);
}

// True where the box lies wholly inside the viewport's client as it maps now.
bool BoxWhollyInView(const GlViewPort& viewPort, const Rect2D& box)
{
    double worldWidth = 0, clientWidth = 0, clientHeight = 0, left = 0, bottom = 0;
    viewPort.GetDrawingArea(worldWidth, clientWidth, clientHeight, left, bottom);
    double x0 = box.GetXMin(), y0 = box.GetYMin(), x1 = box.GetXMax(), y1 = box.GetYMax();
    viewPort.WToD(x0, y0);
    viewPort.WToD(x1, y1);
    constexpr double slack = 1.0;
    return std::min(x0, x1) >= -slack && std::max(x0, x1) <= clientWidth + slack && std::min(y0, y1) >= -slack &&
           std::max(y0, y1) <= clientHeight + slack;
}

} // namespace

bool GlViewSupport::SetUp(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box)
{
    if (!view || !view->IsShownOnScreen())
        return false;
    if (!viewPort.InitEnv(boost::make_shared<GlCanvasSurface>(view), 1e-5, 10000))
        return false;
    viewPort.SetBackgroundColor(RGB(0, 0, 0));
    int w = 0, h = 0;
    view->GetClientSize(&w, &h);
    FitBoxInView(viewPort, std::max(w, 1), std::max(h, 1), box);
    return true;
}

void GlViewSupport::FitBox(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box)
{
    const wxSize size = view->GetClientSize();
    FitBoxInView(viewPort, std::max(size.x, 1), std::max(size.y, 1), box);
}

void GlViewSupport::FollowSize(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box)
{
    const wxSize size = view->GetClientSize();
    const int w = std::max(size.x, 1), h = std::max(size.y, 1);
    if (box.GetXMax() > box.GetXMin() && box.GetYMax() > box.GetYMin() && BoxWhollyInView(viewPort, box))
        FitBoxInView(viewPort, w, h, box);
    else
        viewPort.SetClientSize(w, h);
}

wxString GlViewSupport::ShowPrompt(wxFrame* frame, int promptId, const wxString& addition)
{
    // The addition (figures such as the simulated sheet's times) leads: a long prompt cut at the
    // bar's end keeps them in view.
    wxString text = addition;
    if (promptId != -1)
        text << (text.empty() ? "" : "   ") << wxString::FromUTF8(TextById::Get(promptId));
    if (frame && frame->GetStatusBar())
        frame->SetStatusText(text);
    return text;
}

} // namespace Quorvant
