#pragma once
// Pixels of a Cairo image surface for tests of everything that draws through a
// GplusViewPort: a copy taken at one moment, row 0 at the top.

#include "utility/ColorRef.h"

#include <cstdint>
#include <filesystem>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant::Testing {

class CairoPixels {
public:
    CairoPixels() = default;
    // A copy of the surface's pixels (an image surface; anything else gives 0 x 0).
    explicit CairoPixels(cairo_surface_t* image);
    // A PNG file read back; 0 x 0 when it cannot be read.
    static CairoPixels ReadPng(const std::filesystem::path& path);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Colour without alpha (channels un-premultiplied); black outside the picture.
    COLORREF At(int x, int y) const;
    uint8_t Alpha(int x, int y) const;
    // The raw premultiplied ARGB value.
    uint32_t Argb(int x, int y) const;

    // Pixels inside [x0, x1) x [y0, y1) (clipped to the picture) that are not the background
    // colour, or exactly the colour.
    int Ink(COLORREF background, int x0, int y0, int x1, int y1) const;
    int Ink(COLORREF background) const { return Ink(background, 0, 0, m_width, m_height); }
    int Count(COLORREF color, int x0, int y0, int x1, int y1) const;
    int Count(COLORREF color) const { return Count(color, 0, 0, m_width, m_height); }
    // Any ink within one pixel of (x, y).
    bool InkNear(COLORREF background, int x, int y) const { return Ink(background, x - 1, y - 1, x + 2, y + 2) > 0; }

    bool operator==(const CairoPixels&) const = default;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_argb;
};

// The ink's bounding box.
struct InkBox {
    int x0 = 1 << 30;
    int y0 = 1 << 30;
    int x1 = -1;
    int y1 = -1;
    bool Empty() const { return x1 < x0; }
    static InkBox Of(const CairoPixels& pixels, COLORREF background);
};

} // namespace Quorvant::Testing
