#pragma once
// Draws the primitives of a rule preview on a viewport: each in its colour and pen width, a
// line or an arc (and, on the Cairo viewport, with its caps; a point filled in its colour).
#include "expertlib/PreviewPrimitive.h"

#include <vector>

namespace Quorvant {

class GlViewPort;
class GplusViewPort;

class PreviewDrawing {
public:
    static void Draw(GlViewPort& viewPort, const std::vector<PreviewPrimitive>& primitives);
    static void Draw(GplusViewPort& viewPort, const std::vector<PreviewPrimitive>& primitives);
};

} // namespace Quorvant
