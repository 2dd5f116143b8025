/*
 * Gives an OpenGL context a pbuffer to draw into, so that rendering works without a window.
 * CreateContext picks a configuration on the process-wide display, makes the pbuffer and then the
 * context, and keeps both only when every step succeeded. The three native calls are driven by
 * GlCurrent, which holds the record of the thread's current surface; DestroyContext reports to it
 * before anything is destroyed.
 */
#include "drawwrapper/EglSurface.h"

#include "drawwrapper/GlCurrent.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <initializer_list>

namespace Quorvant {

namespace {

// The surfaceless display is initialised once for the process and never terminated:
// terminating it would pull the contexts of every other surface.
EGLDisplay Display()
{
    // The outcome is kept either way: after a failed start every later call returns EGL_NO_DISPLAY
    // without another attempt.
    static const EGLDisplay display = [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
            return EGL_NO_DISPLAY;
        return d;
    }();
    return display;
}

// RGB of 8 bits each and the deepest depth buffer offered, 32 bits when there is one
// (as on screen), else the nearest.
EGLConfig ChooseConfig(EGLDisplay display)
{
    // EGL_DEPTH_SIZE is a minimum and EGL sorts smaller depths first, so the deepest request has
    // to come first; starting at 16 could yield a 16-bit buffer where 32 is offered.
    for (EGLint depth : {32, 24, 16}) {
        const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                     EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, depth, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (eglChooseConfig(display, attributes, &config, 1, &count) && count > 0)
            return config;
    }
    return nullptr;
}

} // namespace

EglSurface::EglSurface(int width, int height) : m_width(width), m_height(height) {}

EglSurface::~EglSurface()
{
    DestroyContext();
}

bool EglSurface::CreateContext()
{
    DestroyContext();
    EGLDisplay display = Display();
    if (display == EGL_NO_DISPLAY || m_width <= 0 || m_height <= 0)
        return false;
    EGLConfig config = ChooseConfig(display);
    if (config == nullptr)
        return false;
    const EGLint size[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE)
        return false;
    // The API bound to the thread decides what eglCreateContext makes, and EGL's default is OpenGL
    // ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglDestroySurface(display, surface);
        return false;
    }
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        eglDestroySurface(display, surface);
        return false;
    }
    m_surface = surface;
    m_context = context;
    return true;
}

void EglSurface::DestroyContext()
{
    // Must come first: it releases the context if it is current, and EGL puts off destroying a
    // context that is still current. The record would also go on pointing at this surface.
    GlCurrent::Forget(this);
    EGLDisplay display = Display();
    if (m_context != nullptr)
        eglDestroyContext(display, static_cast<EGLContext>(m_context));
    if (m_surface != nullptr)
        eglDestroySurface(display, static_cast<EGLSurface>(m_surface));
    m_context = nullptr;
    m_surface = nullptr;
}

bool EglSurface::HasContext() const
{
    return m_context != nullptr;
}

bool EglSurface::Swap()
{
    // glFinish acts on whichever context is current, so it is called only for this one.
    if (m_context == nullptr || !IsCurrentNative())
        return false;
    glFinish();
    return true;
}

void EglSurface::GetClientSize(int& width, int& height) const
{
    width = m_width;
    height = m_height;
}

int EglSurface::Api() const
{
    return kApi;
}

bool EglSurface::MakeCurrentNative()
{
    if (m_context == nullptr || !eglBindAPI(EGL_OPENGL_API))
        return false;
    auto surface = static_cast<EGLSurface>(m_surface);
    return eglMakeCurrent(Display(), surface, surface, static_cast<EGLContext>(m_context)) == EGL_TRUE;
}

bool EglSurface::IsCurrentNative() const
{
    // eglGetCurrentContext answers for the bound API, hence the check of the API before the
    // comparison.
    return m_context != nullptr && eglQueryAPI() == EGL_OPENGL_API &&
           eglGetCurrentContext() == static_cast<EGLContext>(m_context);
}

void EglSurface::DoneCurrentNative()
{
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

} // namespace Quorvant
