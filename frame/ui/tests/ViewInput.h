#pragma once
// What the view tests need beside the simulator of UiTestSupport: wheel notches and middle-
// button drags as real X events (XTest, which the simulator does not offer for the wheel),
// the world point under a client pixel, and the picture of a view as the screen shows it.
#include "uilib/ui/tests/UiTestSupport.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/ui/tests/ScreenPicture.h"

#include <dlfcn.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdlib>
#include <utility>

namespace Quorvant::Testing {

class XButtons {
public:
    XButtons()
    {
        m_x11 = dlopen("libX11.so.6", RTLD_NOW);
        m_xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_x11 || !m_xtst)
            return;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_x11, "XOpenDisplay"));
        m_flush = reinterpret_cast<int (*)(void*)>(dlsym(m_x11, "XFlush"));
        m_close = reinterpret_cast<int (*)(void*)>(dlsym(m_x11, "XCloseDisplay"));
        m_button = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(m_xtst, "XTestFakeButtonEvent"));
        m_display = open && m_flush && m_close && m_button ? open(std::getenv("DISPLAY")) : nullptr;
    }
    ~XButtons()
    {
        if (m_display)
            m_close(m_display);
        if (m_xtst)
            dlclose(m_xtst);
        if (m_x11)
            dlclose(m_x11);
    }
    XButtons(const XButtons&) = delete;
    XButtons& operator=(const XButtons&) = delete;

    bool IsReady() const { return m_display != nullptr; }
    // Notches of the wheel at the pointer: up (away from the user) zooms in.
    void Wheel(int notches)
    {
        const unsigned button = notches > 0 ? 4 : 5;
        for (int i = 0; i < std::abs(notches); ++i) {
            Button(button, true);
            Button(button, false);
        }
    }
    void Button(unsigned button, bool down)
    {
        if (!m_display)
            return;
        m_button(m_display, button, down ? 1 : 0, 0);
        m_flush(m_display);
        Settle(40);
    }

private:
    void* m_x11 = nullptr;
    void* m_xtst = nullptr;
    void* m_display = nullptr;
    int (*m_flush)(void*) = nullptr;
    int (*m_close)(void*) = nullptr;
    int (*m_button)(void*, unsigned, int, unsigned long) = nullptr;
};

inline std::pair<double, double> WorldAt(const GlViewPort& viewPort, const wxPoint& pixel)
{
    double x = pixel.x;
    double y = pixel.y;
    viewPort.DToW(x, y);
    return {x, y};
}

inline wxPoint PixelOf(const GlViewPort& viewPort, double x, double y)
{
    viewPort.WToD(x, y);
    return wxPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
}

// The view's client area as the screen shows it now, once the view has painted.
inline wxImage ScreenOf(wxWindow* view)
{
    view->Refresh(false);
    view->Update();
    Settle(100);
    return ScreenPicture(view);
}

// Whether a pixel of the colour lies within `reach` pixels of the point.
inline bool ColourNear(const wxImage& image, const wxPoint& at, unsigned char r, unsigned char g, unsigned char b,
                       int reach = 2)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = at.x + dx;
            const int y = at.y + dy;
            if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
                continue;
            if (image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b)
                return true;
        }
    return false;
}

} // namespace Quorvant::Testing
