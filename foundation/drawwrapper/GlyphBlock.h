#pragma once

#include <vector>

namespace Quorvant {

// One glyph as a 1-bit bitmap for glBitmap: rows bottom-up, each row padded to whole
// bytes, most significant bit first. The bitmap's lower-left corner sits at
// (-xOrigin, -yOrigin) from the pen position, which then moves by advance.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    float xOrigin = 0.0f;
    float yOrigin = 0.0f;
    float advance = 0.0f;
    std::vector<unsigned char> bits;
};

// The bitmap glyphs of character codes 0 to 255 (Latin-1 code points) of the interface
// font, which the viewports compile into a block of 256 display lists so that text is a
// sequence of list calls.
class GlyphBlock {
public:
    static constexpr int kCount = 256;
    // The interface font, chosen here once for every viewport.
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr int kPixelSize = 13;

    // The 256 glyphs, rasterised once for the process; empty when the font machinery
    // failed. Control codes have no ink and no advance.
    static const std::vector<GlyphBitmap>& Glyphs();

    // Compiles the glyphs into a new block of 256 display lists of the current context and
    // returns its first list, 0 on failure (no lists left, or no glyphs).
    static unsigned Compile();
};

} // namespace Quorvant
