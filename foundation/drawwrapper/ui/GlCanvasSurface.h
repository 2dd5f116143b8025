#pragma once

#include "drawwrapper/GlSurface.h"

#include <memory>

class wxGLAttributes;
class wxGLCanvas;
class wxGLContext;
class wxWindowDestroyEvent;

namespace Quorvant {

// A GlViewPort's surface on screen: a wxGLCanvas with a wxGLContext of its own. The canvas
// must be created with DisplayAttributes() and shown before InitEnv. When the canvas is
// destroyed first, the context goes with it and the surface refuses further work.
class GlCanvasSurface : public GlSurface {
public:
    explicit GlCanvasSurface(wxGLCanvas* canvas);
    ~GlCanvasSurface() override;

    // Double-buffered RGBA with a 32-bit depth buffer, or 24 bits where the display has no
    // such visual.
    static const wxGLAttributes& DisplayAttributes();

    bool CreateContext() override;
    void DestroyContext() override;
    bool HasContext() const override;
    bool Swap() override;
    void GetClientSize(int& width, int& height) const override;
    wxWindow* GetWindow() const override;
    bool GetCursorClientPos(double& x, double& y) const override;
    int Api() const override;

    static constexpr int kApi = 2;

protected:
    bool MakeCurrentNative() override;
    bool IsCurrentNative() const override;
    void DoneCurrentNative() override;

private:
    void OnCanvasDestroyed(wxWindowDestroyEvent& event);

    wxGLCanvas* m_canvas;
    std::unique_ptr<wxGLContext> m_context;
    void* m_native = nullptr; // the GLX context behind m_context, once made current
};

} // namespace Quorvant
