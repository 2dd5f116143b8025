#pragma once
// A picture ready to be drawn on a template canvas: a Cairo image surface (premultiplied
// alpha) decoded from an entity's bytes or made from a rendered bar code.
#include "utility/BarCodeHelper.h"
#include "utility/QvRect.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>

typedef struct _cairo_surface cairo_surface_t;

namespace Quorvant {

class TplImage;
using TplImagePtr = boost::shared_ptr<TplImage>;

class TplImage {
public:
    ~TplImage();
    TplImage(const TplImage&) = delete;
    TplImage& operator=(const TplImage&) = delete;

    // The picture in an image file's bytes (any format gdk-pixbuf reads), decoded in memory;
    // empty when the bytes are no picture it can read.
    static TplImagePtr Decode(const void* bytes, size_t size);
    // The bars of a rendered bar code, stretched by interpolating between neighbouring pixels
    // only, so that each bar edge keeps its place; empty for an empty bitmap.
    static TplImagePtr FromBarCode(const BarCodeBitmap& bitmap);

    // A copy stretched to the size once, so that drawing it at that size copies pixels only;
    // empty for a size that is not positive.
    TplImagePtr Scaled(QvSize size) const;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Stretched by plain interpolation between neighbours rather than a smoothing filter.
    bool IsSharp() const { return m_sharp; }
    cairo_surface_t* GetSurface() const { return m_surface; }

private:
    TplImage(cairo_surface_t* surface, bool sharp);

    cairo_surface_t* m_surface;
    int m_width;
    int m_height;
    bool m_sharp;
};

} // namespace Quorvant
