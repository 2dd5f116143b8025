#pragma once
// The picture of a corner setting on the corner rule page: a 100 x 100 world square with its
// frame, the corner at (50, 50) at the representative angle of the setting's range, and the
// corner shape. Primitives gives the lines and arcs of the corner as a pure function of range
// type, corner type and value; Paint draws the whole picture on a viewport. Colours are
// COLORREF (0x00BBGGRR).
//
// With a = the range's representative angle and phi = a (a <= pi) or 2pi - a: the angle arc
// (radius 10, green, width 1) from 0 (a <= pi) or 2pi - a, sweeping a; the edges (blue, width
// 3) from the corner along 0 and phi, 50 long; then the shape (light red, width 2): a cross
// of the edges' extensions 20 long; a fillet tangent to both edges of radius 12, 30 or 50 as
// phi is below, at or above pi/2; a tab cutting the corner 20 from it along each edge; or a
// loop (ring) whose arc and edge extensions follow from d = 2pi - a. The loop corner takes
// 2pi - a for the arc start and the second edge whatever a is. Type none draws nothing, and a
// cross, tab or loop of value 0 draws nothing either (no arc, no edges); a radius corner is
// drawn whatever its value.
#include "drawwrapper/GlSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "expertlib/PreviewPrimitive.h"
#include "expertlib/RangeCornerInfo.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

using CornerPrimitive = PreviewPrimitive;

class CornerPreview {
public:
    static constexpr double WorldSize = 100.0;
    static constexpr COLORREF ArcColour = 0x00FF00;
    static constexpr COLORREF EdgeColour = 0xFF0000;
    static constexpr COLORREF FrameColour = 0x000000;
    static constexpr COLORREF Background = 0xFFFFFF;

    static std::vector<CornerPrimitive> Primitives(tagCornerRangeType range, tagCornerType type, double value);

    // Binds the viewport to the surface (zoom limits 1e-5 and 10000), white background, the
    // shape colour as draw colour, the 100-unit square fitted to the client size.
    static bool InitViewPort(GlViewPort& viewPort, boost::shared_ptr<GlSurface> surface, int width, int height);
    // Clears, draws the frame through 0.5 and 99.5 in black at width 1, then the setting's
    // corner (the frame only without a setting), and swaps. False when the viewport cannot be
    // bound.
    static bool Paint(GlViewPort& viewPort, const RangeCornerInfoPtr& setting);
};

} // namespace Quorvant
