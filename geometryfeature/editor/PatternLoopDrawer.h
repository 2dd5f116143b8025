#pragma once
// Draws loops on a viewport under a placement matrix (a part on a sheet, for example), with a
// level of detail by their size on screen, and marks the ends of open loops. The drawer of
// every editor and preview that shows loops. Every operation leaves the viewport's colour,
// line width, stipple and raster mode as it found them; empty arguments draw nothing.
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/Matrix2D.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class IPatternLoop;
class PatternLoopList;

class PatternLoopDrawer {
public:
    explicit PatternLoopDrawer(boost::shared_ptr<GlViewPort> viewPort);
    PatternLoopDrawer(const PatternLoopDrawer&) = default;
    PatternLoopDrawer& operator=(const PatternLoopDrawer&) = default;

    // Pattern colour of the display options, line width 1.
    void DrawPatternLoop(boost::shared_ptr<IPatternLoop> loop, Matrix2D mat);
    // Pattern colour, line width 1, each loop in list order.
    void DrawPatternLoopList(boost::shared_ptr<PatternLoopList> loops, Matrix2D mat);
    // The colour given (COLORREF), raster mode copy (2), line width 2.
    void DrawActiveLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat);
    // The colour given, line width 1.
    void DrawNormalStatusLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat);
    // The colour given, dashed (stipple factor 2, pattern 0xCCCC), exclusive or, line width 1.
    void DrawSelectedLoop(boost::shared_ptr<IPatternLoop> loop, COLORREF color, Matrix2D mat);

    // The loop in the current colour, width, stipple and mode, by its cached box placed by
    // mat: off the visible area nothing; at most 3 x 3 pixels one point at the box's centre;
    // at most 6 x 6 pixels a full circle there of radius half the placed box's width; larger
    // its cached lines and arcs under mat.
    void DrawLoopData(boost::shared_ptr<IPatternLoop> loop, Matrix2D mat);
    void DrawPatternLoop_2(boost::shared_ptr<IPatternLoop> loop, Matrix2D mat) { DrawLoopData(std::move(loop), mat); }

    // Red (255), line width 1: an X of 13 pixels at the start and at the end of every loop
    // whose ends do not meet within 1e-4.
    void FlagOpenPatternLoops(boost::shared_ptr<PatternLoopList> loops);

private:
    LineArc2DDrawer m_drawer;
};

} // namespace Quorvant
