#pragma once

namespace Quorvant {

class GlSurface;

// The record of the thread's current rendering context, by the surface that owns it.
// Every making-current goes through here, so that a viewport can tell which context was
// current before it switched and put it back.
class GlCurrent {
public:
    // The surface whose context is current on this thread, or null.
    static GlSurface* Get();
    // Makes the surface's context current (null: none). False when the window system
    // refuses; the record then holds no surface.
    static bool Set(GlSurface* surface);
    // True when the surface's context is current on this thread.
    static bool IsCurrent(const GlSurface* surface);
    // Called by a surface that destroys its context: drops it from the record.
    static void Forget(GlSurface* surface);
};

} // namespace Quorvant
