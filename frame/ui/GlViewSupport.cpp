#include "frame/ui/GlViewSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/GlCanvasSurface.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <algorithm>

namespace Quorvant {

bool GlViewSupport::SetUp(wxGLCanvas* view, GlViewPort& viewPort, const Rect2D& box)
{
    if (!view || !view->IsShownOnScreen())
        return false;
    if (!viewPort.InitEnv(boost::make_shared<GlCanvasSurface>(view), 1e-5, 10000))
        return false;
    viewPort.SetBackgroundColor(RGB(0, 0, 0));
    int w = 0, h = 0;
    view->GetClientSize(&w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    double left = 0, bottom = 0;
    const double width =
        GlViewPort::GetFitAllParam(w, h, box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax(), 1.1, left, bottom);
    viewPort.SetDrawingArea(width, w, h, left, bottom);
    return true;
}

void GlViewSupport::FollowSize(wxGLCanvas* view, GlViewPort& viewPort)
{
    const wxSize size = view->GetClientSize();
    viewPort.SetClientSize(std::max(size.x, 1), std::max(size.y, 1));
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
