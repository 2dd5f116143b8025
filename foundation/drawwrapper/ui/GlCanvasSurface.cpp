/*
 * Ties a GLX context to a wxGLCanvas that may be destroyed before this object. The destroy event
 * drops the context and clears m_canvas, and the other methods test that pointer before they use
 * the canvas. CreateContext only makes the wx context; m_native is filled by the first successful
 * MakeCurrentNative, and until then IsCurrentNative is false.
 */
#include "drawwrapper/ui/GlCanvasSurface.h"

#include "drawwrapper/GlCurrent.h"

#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <GL/glx.h>

namespace Quorvant {

GlCanvasSurface::GlCanvasSurface(wxGLCanvas* canvas) : m_canvas(canvas)
{
    if (m_canvas != nullptr)
        m_canvas->Bind(wxEVT_DESTROY, &GlCanvasSurface::OnCanvasDestroyed, this);
}

GlCanvasSurface::~GlCanvasSurface()
{
    DestroyContext();
    // After OnCanvasDestroyed the pointer is null, so a dead canvas is not touched here.
    if (m_canvas != nullptr)
        m_canvas->Unbind(wxEVT_DESTROY, &GlCanvasSurface::OnCanvasDestroyed, this);
}

const wxGLAttributes& GlCanvasSurface::DisplayAttributes()
{
    // The display is asked once, on the first call; later calls return the same object.
    static const wxGLAttributes attributes = [] {
        wxGLAttributes deep;
        deep.PlatformDefaults().RGBA().DoubleBuffer().Depth(32).EndList();
        if (wxGLCanvas::IsDisplaySupported(deep))
            return deep;
        wxGLAttributes nearest;
        nearest.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        return nearest;
    }();
    return attributes;
}

void GlCanvasSurface::OnCanvasDestroyed(wxWindowDestroyEvent& event)
{
    // Skipped before the test below, so that other handlers see the event in either case.
    event.Skip();
    if (event.GetEventObject() != m_canvas)
        return; // a child window of the canvas
    DestroyContext();
    m_canvas = nullptr;
}

bool GlCanvasSurface::CreateContext()
{
    DestroyContext();
    if (m_canvas == nullptr)
        return false;
    m_context = std::make_unique<wxGLContext>(m_canvas);
    if (!m_context->IsOK()) {
        m_context.reset();
        return false;
    }
    return true;
}

void GlCanvasSurface::DestroyContext()
{
    GlCurrent::Forget(this);
    m_context.reset();
    // Cleared with the context: a later GLX context could get the same address and be taken for
    // this one in IsCurrentNative.
    m_native = nullptr;
}

bool GlCanvasSurface::HasContext() const
{
    return m_context != nullptr;
}

bool GlCanvasSurface::Swap()
{
    return m_canvas != nullptr && m_context != nullptr && m_canvas->SwapBuffers();
}

void GlCanvasSurface::GetClientSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_canvas != nullptr)
        m_canvas->GetClientSize(&width, &height);
}

wxWindow* GlCanvasSurface::GetWindow() const
{
    return m_canvas;
}

bool GlCanvasSurface::GetCursorClientPos(double& x, double& y) const
{
    if (m_canvas == nullptr)
        return false;
    const wxPoint p = m_canvas->ScreenToClient(wxGetMousePosition());
    x = p.x;
    y = p.y;
    return true;
}

int GlCanvasSurface::Api() const
{
    return kApi;
}

bool GlCanvasSurface::MakeCurrentNative()
{
    // A GTK canvas has no drawable before it is shown.
    if (m_canvas == nullptr || m_context == nullptr || !m_canvas->IsShownOnScreen())
        return false;
    if (!m_context->SetCurrent(*m_canvas))
        return false;
    // SetCurrent has just made the context current, so the one GLX reports is the handle behind
    // m_context.
    m_native = glXGetCurrentContext();
    return m_native != nullptr;
}

bool GlCanvasSurface::IsCurrentNative() const
{
    // The drawable is compared as well, because one context can be current on a different window.
    return m_canvas != nullptr && m_native != nullptr && glXGetCurrentContext() == m_native &&
           glXGetCurrentDrawable() == static_cast<GLXDrawable>(m_canvas->GetXWindow());
}

void GlCanvasSurface::DoneCurrentNative()
{
    // Without a current display no context is current and there is nothing to release.
    if (Display* display = glXGetCurrentDisplay())
        glXMakeCurrent(display, None, nullptr);
}

} // namespace Quorvant
