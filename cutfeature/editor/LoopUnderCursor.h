#pragma once
// The loop under the cursor for the start-cut and micro-joint actions (internal to the
// deliverable): the loop of the pattern nearest to the point (control patterns of arrays left
// out); when the part has no pattern the loop given stays. Also the point of a loop nearest to
// the cursor and the highlight of a loop in its tool's colour.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

namespace Quorvant {

class GlViewPort;
class PatternLoopCutFeatureList;
class PatternLoopStartCut;

class LoopUnderCursor {
public:
    LoopUnderCursor() = delete;

    static IPatternLoopPtr Find(PatternList const* patterns, PatternLoopList const* loops, Point2D const& point,
                                IPatternLoopPtr current);
    // The start cut of the loop's feature set; empty without one.
    static boost::shared_ptr<PatternLoopStartCut> StartCutOf(PatternLoopCutFeatureList const* features,
                                                             IPatternLoopPtr const& loop);
    // The point of the loop nearest to the point and its node index: on an array loop the
    // nearest point of node 0's first instance, index 0. False (nothing set) without a loop or
    // on an array loop without a first instance.
    static bool Project(IPatternLoopPtr const& loop, Point2D const& point, Point2D& onLoop, int& nodeIndex);
    // The same for the loop placed by the matrix (a placed part's contour): point and result in
    // placed coordinates.
    static bool Project(IPatternLoopPtr const& loop, Point2D const& point, Matrix2D const& placed, Point2D& onLoop,
                        int& nodeIndex);
    // The loop with DrawActiveLoop under the identity in the display colour of its tool;
    // nothing for a loop without a tool.
    static void DrawActive(boost::shared_ptr<GlViewPort> const& viewPort, PatternLoopCutFeatureList const* features,
                           IPatternLoopPtr const& loop);
    // The hovered loop of the cut-direction and cut-side actions: raster mode copy, width 2,
    // the hover colour; then the aim-select cursor. Colour, width and mode as before.
    static void DrawHovered(boost::shared_ptr<GlViewPort> const& viewPort, IPatternLoopPtr const& loop);
};

} // namespace Quorvant
