#include "drawwrapper/GlCurrent.h"

#include "drawwrapper/GlSurface.h"

namespace Quorvant {

namespace {
thread_local GlSurface* t_current = nullptr;
}

GlSurface* GlCurrent::Get()
{
    return t_current;
}

bool GlCurrent::Set(GlSurface* surface)
{
    if (surface == t_current && (surface == nullptr || surface->IsCurrentNative()))
        return true;
    // Contexts of another window-system library must be released first: a thread holds a
    // current context of one library at a time.
    if (t_current != nullptr && (surface == nullptr || t_current->Api() != surface->Api()))
        t_current->DoneCurrentNative();
    t_current = nullptr;
    if (surface == nullptr)
        return true;
    if (!surface->HasContext() || !surface->MakeCurrentNative())
        return false;
    t_current = surface;
    return true;
}

bool GlCurrent::IsCurrent(const GlSurface* surface)
{
    return surface != nullptr && t_current == surface && surface->IsCurrentNative();
}

void GlCurrent::Forget(GlSurface* surface)
{
    if (surface != nullptr && t_current == surface) {
        surface->DoneCurrentNative();
        t_current = nullptr;
    }
}

} // namespace Quorvant
