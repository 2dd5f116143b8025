#pragma once

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

// Where a GplusViewPort copies its finished picture: a Cairo context on an image surface
// (previews, tests), on a PDF surface (printing and export, one pixel per point) or the
// context of a toolkit device context (see "drawwrapper/ui/DcTarget.h"). The target holds
// a reference to the context; copies share it.
class DrawTarget {
public:
    DrawTarget() = default;
    // Shares the context (takes a reference of its own); null gives an empty target.
    explicit DrawTarget(cairo_t* context);
    // A new context drawing on the surface (which it keeps alive).
    static DrawTarget OnSurface(cairo_surface_t* surface);

    DrawTarget(const DrawTarget& other);
    DrawTarget& operator=(const DrawTarget& other);
    DrawTarget(DrawTarget&& other) noexcept;
    DrawTarget& operator=(DrawTarget&& other) noexcept;
    ~DrawTarget();

    // A context that is not in an error state.
    bool IsOk() const;
    cairo_t* Context() const { return m_context; }

    // Replaces the target's pixels in (0, 0)-(width, height) of its user space with those of
    // the picture's top-left corner (a source copy, alpha included). False for an empty or
    // failed target, a size that is not positive, or when Cairo reports an error.
    bool CopyPicture(cairo_surface_t* picture, int width, int height) const;

private:
    cairo_t* m_context = nullptr;
};

} // namespace Quorvant
