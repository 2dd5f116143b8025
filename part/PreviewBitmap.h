#pragma once
// The bytes of a Windows BMP file of a picture drawn on a Cairo image surface: the file and
// info headers (40 bytes, 24 bits a pixel, uncompressed), then the rows bottom-up, each as
// blue, green, red triples padded to whole four bytes. Part previews are stored so.
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

class PreviewBitmap {
public:
    PreviewBitmap() = delete;

    // Empty for anything but an image surface of a known pixel format.
    static std::vector<unsigned char> EncodeBmp(cairo_surface_t* image);
};

} // namespace Quorvant
