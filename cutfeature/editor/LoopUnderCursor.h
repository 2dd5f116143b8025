#pragma once
// The loop under the cursor for the start-cut actions (internal to the deliverable): the loop
// of the pattern nearest to the point (control patterns of arrays left out); when the part has
// no pattern the loop given stays.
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
    // The hovered loop of the cut-direction and cut-side actions: raster mode copy, width 2,
    // the hover colour; then the aim-select cursor. Colour, width and mode as before.
    static void DrawHovered(boost::shared_ptr<GlViewPort> const& viewPort, IPatternLoopPtr const& loop);
};

} // namespace Quorvant
