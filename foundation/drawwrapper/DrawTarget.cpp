/*
 * Holds one counted reference to a Cairo context and copies finished pictures through it.
 * Constructors take, create or take over the reference, the destructor drops it, and assignment
 * swaps pointers so that the old reference is dropped by another object.
 */
#include "drawwrapper/DrawTarget.h"

#include <cairo.h>

#include <utility>

namespace Quorvant {

DrawTarget::DrawTarget(cairo_t* context) : m_context(context ? cairo_reference(context) : nullptr) {}

DrawTarget DrawTarget::OnSurface(cairo_surface_t* surface)
{
    DrawTarget target;
    if (surface)
        target.m_context = cairo_create(surface);
    return target;
}

DrawTarget::DrawTarget(const DrawTarget& other) : DrawTarget(other.m_context) {}

DrawTarget& DrawTarget::operator=(const DrawTarget& other)
{
    if (this != &other) {
        // The copy takes its reference before the old one is dropped, when it leaves this block.
        DrawTarget copy(other);
        std::swap(m_context, copy.m_context);
    }
    return *this;
}

DrawTarget::DrawTarget(DrawTarget&& other) noexcept : m_context(std::exchange(other.m_context, nullptr))
{
}

DrawTarget& DrawTarget::operator=(DrawTarget&& other) noexcept
{
    std::swap(m_context, other.m_context);
    return *this;
}

DrawTarget::~DrawTarget()
{
    if (m_context)
        cairo_destroy(m_context);
}

bool DrawTarget::IsOk() const
{
    return m_context && cairo_status(m_context) == CAIRO_STATUS_SUCCESS;
}

bool DrawTarget::CopyPicture(cairo_surface_t* picture, int width, int height) const
{
    if (!IsOk() || !picture || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS || width <= 0 ||
        height <= 0)
        return false;
    cairo_surface_flush(picture);
    cairo_save(m_context);
    cairo_set_operator(m_context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(m_context, picture, 0.0, 0.0);
    // cairo_save does not cover the path, so one left by the caller would be filled as well; it is
    // discarded here.
    cairo_new_path(m_context);
    cairo_rectangle(m_context, 0.0, 0.0, width, height);
    cairo_fill(m_context);
    cairo_restore(m_context);
    return cairo_status(m_context) == CAIRO_STATUS_SUCCESS;
}

} // namespace Quorvant
