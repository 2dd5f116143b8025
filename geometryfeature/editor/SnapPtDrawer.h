#pragma once
// Draws the control points of patterns and single snap points as symbols of a fixed pixel
// size, so that they keep their size on screen at every zoom. Control patterns of arrays show
// no control points. Every operation leaves the viewport's colour, line width, stipple and
// raster mode as it found them; empty arguments draw nothing.
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Quorvant {

class GlViewPort;
class IPattern;
class PatternList;
class Point2D;

class SnapPtDrawer {
public:
    explicit SnapPtDrawer(boost::shared_ptr<GlViewPort> viewPort);
    SnapPtDrawer(const SnapPtDrawer&) = default;
    SnapPtDrawer& operator=(const SnapPtDrawer&) = default;

    // Control-point colour of the display options, line width 1: an upright cross of 10
    // pixels on every snap point.
    void DrawPatCtrlPt(boost::shared_ptr<IPattern> pattern);
    void DrawPatListCtrlPt(boost::shared_ptr<PatternList> patterns);
    // A filled square of 10 pixels in the colour given (COLORREF).
    void DrawSnapPt(boost::shared_ptr<Point2D> point, COLORREF color);

private:
    // Control-point colour, line width 1, then DrawCtrlPt of each pattern.
    void DrawCtrlPts(std::vector<boost::shared_ptr<IPattern>> const& patterns);
    void DrawCtrlPt(boost::shared_ptr<IPattern> const& pattern);

    boost::shared_ptr<GlViewPort> m_viewPort;
};

} // namespace Quorvant
