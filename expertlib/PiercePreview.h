#pragma once
// The picture of one loop shape on the pierce rule page: the shape's outline with its cut
// direction and a marker at its pierce position, in a world square of Size = 100 (y upwards,
// centre (50, 50)). The outline is blue, pen width 2, drawn element by element in
// counter-clockwise order; counter-clockwise cutting puts an arrow cap at the end of every
// element, clockwise cutting at the start. The marker is a filled round point of 4 pixels
// radius in light red on the outline in the direction of the pierce angle; a negative angle
// shows none.
//
// Render draws the picture into an image surface of the given size: white, a black frame
// around the square fitted to the width, then the outline and marker zoomed out to 1.3 x Size
// over the width, about the same centre.
#include "drawwrapper/GplusViewPort.h"
#include "expertlib/PierceLocationInfo.h"
#include "expertlib/PreviewPrimitive.h"
#include "geometrybase/GeomLoop.h"

#include <vector>

namespace Quorvant {

class PiercePreview {
public:
    static constexpr double Size = 100.0;
    static constexpr double Zoom = 1.3;
    static constexpr int OutlineWidth = 2;
    static constexpr double MarkerRadius = 4.0;
    static constexpr COLORREF OutlineColour = 0xFF0000; // RGB(0, 0, 255)
    static constexpr COLORREF FrameColour = 0x000000;
    static constexpr COLORREF Background = 0xFFFFFF;

    // The outline of the shape, counter-clockwise, without caps; empty for a shape outside 1
    // to 10.
    static std::vector<PreviewPrimitive> Outline(tagPIERCE_SHAPETYPE shape);
    // Where the marker of the angle (radians) sits on the shape's outline.
    static void MarkerPoint(tagPIERCE_SHAPETYPE shape, double angle, double& x, double& y);
    // The outline with the caps of the direction, then the marker unless the angle is negative.
    static std::vector<PreviewPrimitive> Primitives(tagPIERCE_SHAPETYPE shape, double angle, tagDirection direction);

    // The angle of a click at (x, y) in a client area of width x height pixels (y downwards),
    // counter-clockwise from +X with y upwards, in [0, 2 pi).
    static double ClickAngle(int x, int y, int width, int height);

    // Draws the picture on a viewport made for it (given-target mode, width x height, copy
    // 0); the picture is the viewport's memory bitmap. False when the size is empty or a draw
    // fails.
    static bool Render(GplusViewPort& viewPort, int width, int height, tagPIERCE_SHAPETYPE shape, double angle,
                       tagDirection direction);
};

} // namespace Quorvant
