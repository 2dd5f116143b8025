#pragma once

#include "drawwrapper/GlSurface.h"

namespace Quorvant {

// An off-screen surface: an EGL pbuffer of a fixed size on Mesa's surfaceless platform
// with an OpenGL compatibility-profile context, so that the fixed-function pipeline works
// and no display is needed. It shares the GL dispatch with on-screen canvases, so one
// process may draw on both. The pbuffer is single-buffered: Swap finishes the drawing and
// glReadPixels reads the picture (row 0 at the bottom).
class EglSurface : public GlSurface {
public:
    EglSurface(int width, int height);
    ~EglSurface() override;

    bool CreateContext() override;
    void DestroyContext() override;
    bool HasContext() const override;
    bool Swap() override;
    void GetClientSize(int& width, int& height) const override;
    int Api() const override;

    // The window-system identifier of EglSurface::Api.
    static constexpr int kApi = 1;

protected:
    bool MakeCurrentNative() override;
    bool IsCurrentNative() const override;
    void DoneCurrentNative() override;

private:
    int m_width;
    int m_height;
    void* m_surface = nullptr; // EGLSurface
    void* m_context = nullptr; // EGLContext
};

} // namespace Quorvant
