#pragma once

class wxWindow;

namespace Quorvant {

// What a GlViewPort draws on: a drawable with one OpenGL rendering context of its own
// (a wxGLCanvas on screen, an EGL pbuffer off screen). The viewport creates the context
// in InitEnv and destroys it on release; making a context current always goes through
// GlCurrent, which records the current surface of the thread.
class GlSurface {
public:
    GlSurface() = default;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    virtual ~GlSurface() = default;

    // Creates the rendering context (a second call replaces the first). False when the
    // drawable cannot carry one.
    virtual bool CreateContext() = 0;
    // Destroys the context; its display lists go with it. No effect without one.
    virtual void DestroyContext() = 0;
    virtual bool HasContext() const = 0;

    // Presents the frame. A single-buffered surface finishes the drawing instead.
    virtual bool Swap() = 0;
    virtual void GetClientSize(int& width, int& height) const = 0;
    // The window drawn on; null off screen.
    virtual wxWindow* GetWindow() const { return nullptr; }
    // Mouse position in client pixels (y downwards); false where there is no pointer.
    virtual bool GetCursorClientPos(double& /*x*/, double& /*y*/) const { return false; }

    // Groups surfaces whose contexts one window-system library makes current; a thread
    // can hold a current context of one library at a time.
    virtual int Api() const = 0;

protected:
    friend class GlCurrent;
    // Window-system calls behind GlCurrent; callers use GlCurrent.
    virtual bool MakeCurrentNative() = 0;
    virtual bool IsCurrentNative() const = 0;
    virtual void DoneCurrentNative() = 0;
};

} // namespace Quorvant
