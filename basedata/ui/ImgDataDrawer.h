#pragma once
// Drawing an ImgData into a window or a device context: the image is decoded from its bytes
// (any format the image handlers know, BMP, PNG and JPEG among them, whatever the extension
// says) and stretched over the whole rectangle, without keeping its aspect ratio.
#include "basedata/ImgData.h"

class wxDC;
class wxRect;
class wxWindow;

namespace Quorvant {

class ImgDataDrawer {
public:
    // Into the client area of the window.
    static void DrawImgData(const ImgDataPtr& image, wxWindow* window);
    // Into the rectangle of the device context. An empty pointer clears the rectangle with
    // the context's current brush (no outline); bytes that do not decode, or none, draw
    // nothing and report nothing.
    static void DrawImgData(const ImgDataPtr& image, wxDC& dc, const wxRect& rect);
};

} // namespace Quorvant
