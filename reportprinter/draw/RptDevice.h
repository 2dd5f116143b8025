#pragma once
// What a report page is drawn on: a Cairo context in device pixels (y downwards), the
// device's vertical pixels per inch, and the offset of its printable area from the paper's
// top-left corner in device pixels (0, 0 on a display or a PDF page).
#include "utility/QvRect.h"

typedef struct _cairo cairo_t;

namespace Quorvant {

struct RptDevice {
    cairo_t* context = nullptr;
    int dpiY = 96;
    QvPoint printableOffset;
};

} // namespace Quorvant
