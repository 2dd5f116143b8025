/*
 * Draws lines and arcs into a small square picture and turns its pixels into a BMP file held in
 * memory. Begin sets up the view and its scale, Draw adds curves in world coordinates, and ToImage
 * encodes the result through EncodeBmp. The view carries all state between the steps, so they must
 * run in this order on the same view, with its buffers swapped before ToImage.
 */
#include "part/PreviewBitmap.h"

#include "drawwrapper/GplusViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"

#include <boost/make_shared.hpp>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Quorvant {

namespace {

// BMP numbers are little-endian, so the low byte goes first whatever the machine: 3780, which is
// 0x0EC4, becomes C4 0E.
void Put16(std::vector<unsigned char>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void Put32(std::vector<unsigned char>& out, size_t at, uint32_t v)
{
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

// A channel of a premultiplied pixel, undone.
unsigned char Unpremultiplied(uint32_t channel, uint32_t alpha)
{
    // A fully transparent pixel has no colour to recover, and the division below would be by zero.
    if (alpha == 0)
        return 0;
    if (alpha == 255)
        return static_cast<unsigned char>(channel);
    // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. A channel larger than its alpha would exceed 255 and is capped.
    uint32_t const v = (channel * 255 + alpha / 2) / alpha;
    return static_cast<unsigned char>(v > 255 ? 255 : v);
}

} // namespace

std::vector<unsigned char> PreviewBitmap::EncodeBmp(cairo_surface_t* image)
{
    if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    cairo_format_t const format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return {};
    // Cairo may still hold pending drawing, which has to reach the pixel memory before it is read
    // directly.
    cairo_surface_flush(image);
    int const width = cairo_image_surface_get_width(image);
    int const height = cairo_image_surface_get_height(image);
    int const stride = cairo_image_surface_get_stride(image);
    unsigned char const* pixels = cairo_image_surface_get_data(image);
    if (width <= 0 || height <= 0 || !pixels)
        return {};

    constexpr size_t kHeaders = 14 + 40;
    // Rounds the row up to a multiple of four bytes: 180 pixels take 540 bytes and need no
    // padding, 181 take 543 and are padded to 544. The padding stays zero from the vector's
    // initial fill.
    size_t const rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    size_t const imageBytes = rowBytes * static_cast<size_t>(height);
    std::vector<unsigned char> out(kHeaders + imageBytes, 0);
    // File header: "BM", file size, two reserved words, offset of the pixels.
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, static_cast<uint32_t>(kHeaders));
    // Info header: its size, width, height (positive: bottom-up), one plane, 24 bits, no
    // compression, the pixel bytes, 96 dpi (3780 pixels a metre), no palette.
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(width));
    Put32(out, 22, static_cast<uint32_t>(height));
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 30, 0);
    Put32(out, 34, static_cast<uint32_t>(imageBytes));
    Put32(out, 38, 3780);
    Put32(out, 42, 3780);

    for (int y = 0; y < height; ++y) {
        auto const* row = reinterpret_cast<uint32_t const*>(pixels + static_cast<size_t>(y) * stride);
        // Cairo's first row is the top one while the file starts with the bottom one, so row 0 of
        // 180 lands in file row 179.
        unsigned char* dst = out.data() + kHeaders + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            uint32_t const argb = row[x];
            // The top byte of an RGB24 pixel is undefined in Cairo, so it must not be read as
            // alpha.
            uint32_t const alpha = format == CAIRO_FORMAT_RGB24 ? 255 : argb >> 24;
            dst[3 * x] = Unpremultiplied(argb & 0xFF, alpha);
            dst[3 * x + 1] = Unpremultiplied((argb >> 8) & 0xFF, alpha);
            dst[3 * x + 2] = Unpremultiplied((argb >> 16) & 0xFF, alpha);
        }
    }
    return out;
}

bool PreviewBitmap::Begin(GplusViewPort& view, const Rect2D& box)
{
    if (!view.Initialize(DrawTarget(), PreviewSize, PreviewSize, 0))
        return false;
    double const w = std::fabs(box.GetXMax() - box.GetXMin());
    double const h = std::fabs(box.GetYMax() - box.GetYMin());
    double const m = std::max(w, h);
    // Geometry without extent has no scale to draw it at.
    bool const mapped = m > 1e-9 && std::isfinite(m);
    if (mapped) {
        // The view spans 1.1 times the longer side. For a box 100 wide and 40 high that is 110,
        // half of it 55, so the left edge lies 5 before the box and the bottom edge 35 below it.
        view.SetViewPort(1.1 * m, PreviewSize, PreviewSize, 0, 0);
        double c = PreviewSize / 2.0;
        view.DToW(c);
        view.SetLeftBottomPt(box.GetXMin() - (c - w / 2), box.GetYMin() - (c - h / 2));
    }
    // This also runs for a box without extent, so that the picture is cleared although the result
    // is false.
    view.SetSmoothingMode(MSDrawSmoothingModeHighQuality);
    view.SetBackGroundColor(Background);
    view.SetDrawColor(0);
    view.SetLineWidth(1);
    view.ClearScreen();
    return mapped;
}

void PreviewBitmap::Draw(GplusViewPort& view, const LineArc2DList& curves)
{
    for (boost::shared_ptr<ILineArc2D> const& element : curves) {
        if (!element)
            continue;
        Point2D const& start = element->GetStartPoint();
        if (element->GetType() == LINE_2D) {
            Point2D const& end = element->GetEndPoint();
            view.DrawLinePoint2D(start.X(), start.Y(), end.X(), end.Y());
        } else if (element->GetType() == ARC_2D) {
            auto const& arc = static_cast<Arc2D const&>(*element);
            Point2D const& centre = arc.GetCenterPoint();
            // Radius and start angle are worked out from the start point: start (3, 4) around
            // centre (0, 0) gives radius 5 and about 0.927 radians.
            double const dx = start.X() - centre.X(), dy = start.Y() - centre.Y();
            view.DrawArc2D(centre.X(), centre.Y(), std::hypot(dx, dy), std::atan2(dy, dx), arc.GetSweepAngle());
        }
    }
}

ImgDataPtr PreviewBitmap::ToImage(GplusViewPort& view)
{
    std::vector<unsigned char> const bytes = EncodeBmp(view.GetMemDC()->GetMemBMP());
    // Returns a null pointer, not an image without bytes, so callers need only test the pointer.
    if (bytes.empty())
        return ImgDataPtr();
    auto image = boost::make_shared<ImgData>();
    image->SetBytes(bytes.data(), bytes.size());
    image->SetExt("bmp");
    return image;
}

} // namespace Quorvant
