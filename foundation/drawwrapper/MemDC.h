#pragma once

#include <filesystem>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

// An off-screen picture for double buffering: a Cairo context (the memory DC) drawing on an
// ARGB32 image surface (the drawing bitmap) that only grows. Made compatible with a
// reference context where one is given; the picture is an image surface in every case, so
// that it can be read back and written as PNG. Not copyable; one thread at a time.
class MemDC {
public:
    MemDC() = default;
    ~MemDC();
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

    // 0 when a memory DC exists already (the first one stays). Otherwise keeps a reference
    // to the reference context (may be null), makes the memory DC and returns ReSize(w, h).
    // Until a drawing bitmap exists the memory DC draws on an empty initial picture.
    int CreateMemoryDC(cairo_t* reference, int width, int height);
    // w <= 0 or h <= 0: 1, nothing changed. A drawing bitmap at least w wide and h high
    // stays (1). Otherwise a new one of exactly w x h replaces it, transparent, with a new
    // memory DC on it (GetMemDC changes); 0 when it cannot be made (the old one stays) or
    // there is no memory DC.
    int ReSize(int width, int height);
    // Releases the memory DC, the drawing bitmap and the reference; 1 (also when empty).
    int ReleaseRes();

    // The memory DC, null before CreateMemoryDC and after ReleaseRes.
    cairo_t* GetMemDC() const { return m_context; }
    // The drawing bitmap (an image surface), null until ReSize made one.
    cairo_surface_t* GetMemBMP() const { return m_bitmap; }
    int Width() const;
    int Height() const;

    // A new memory DC on the same drawing bitmap, for a context that Cairo has put into a
    // lasting error state; what was drawn stays. 0 without a memory DC.
    int RenewContext();

    // Writes the top-left width x height pixels of the drawing bitmap as a PNG file (the
    // bitmap may be larger than the picture it holds). False without a bitmap, for a size
    // beyond the bitmap or when the file cannot be written.
    bool WritePng(const std::filesystem::path& path, int width, int height) const;

private:
    cairo_t* m_context = nullptr;
    cairo_surface_t* m_initial = nullptr; // what the memory DC draws on before the first bitmap
    cairo_surface_t* m_bitmap = nullptr;
    cairo_t* m_reference = nullptr;
};

} // namespace Quorvant
