#pragma once
// The bytes of a Windows BMP file of a picture drawn on a Cairo image surface: the file and
// info headers (40 bytes, 24 bits a pixel, uncompressed), then the rows bottom-up, each as
// blue, green, red triples padded to whole four bytes. Part and sheet previews are stored so,
// and drawn alike: a 180 x 180 picture in a light blue-grey, the curves centred in it.
#include "basedata/ImgData.h"
#include "geometrybase/Rect2D.h"
#include "utility/ColorRef.h"

#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

class GplusViewPort;
class LineArc2DList;

class PreviewBitmap {
public:
    PreviewBitmap() = delete;

    // The side of a preview, in pixels, and its background.
    static constexpr int PreviewSize = 180;
    static constexpr COLORREF Background = RGB(239, 247, 253);

    // Empty for anything but an image surface of a known pixel format.
    static std::vector<unsigned char> EncodeBmp(cairo_surface_t* image);

    // Makes the view a preview picture cleared in the background, smoothed, black pen of one
    // pixel; when the box has a positive finite extent, maps it centred with 5 % of its longer
    // side free on either side. False when the picture cannot be made or the box has no
    // extent (the picture, if made, stays blank).
    static bool Begin(GplusViewPort& view, const Rect2D& box);
    // The lines and arcs with the view's pen: lines end to end, arcs by centre, radius, start
    // angle and sweep. Other kinds draw nothing.
    static void Draw(GplusViewPort& view, const LineArc2DList& curves);
    // The view's picture (after SwapBuffers) as a "bmp" image; empty when it cannot be encoded.
    static ImgDataPtr ToImage(GplusViewPort& view);
};

} // namespace Quorvant
