#pragma once
// Draws the cutting features of loops on a viewport: the cut-direction arrow at the start-cut
// point, the leads, the end-cut point, the micro-joints and the corner features, plus the two
// markers of the editors (a feature location and a position ring). The one drawer of cutting
// features of every view; it changes nothing but the length of the arrow held in a start
// cut's cache. Colours, show flags and mark sizes are the options' (display and simulation
// options), read at every call. Every operation leaves the viewport's colour and line width
// as it found them. A Matrix2D takes the part's coordinates to the drawing's (identity for a
// part drawn by itself, the placement on a sheet).
//
// Array loops: features are defined on the first instance and drawn on every instance; the
// start cut's cache (arrow, leads, end-cut point) and the array pattern of the loop's node 0
// (micro-joints) give the placement T of each further instance, drawn under T then M.
// Corners are drawn once.
#include "cutfeature/LoopCutSide.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2D.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class GlViewPort;
class PatternLoopCorner;
class PatternLoopCutFeature;
class PatternLoopMicroJoint;
class PatternLoopStartCut;

class PatternLoopCutFeatureDrawer : public LineArc2DDrawer {
public:
    explicit PatternLoopCutFeatureDrawer(boost::shared_ptr<GlViewPort> viewPort);
    PatternLoopCutFeatureDrawer(const PatternLoopCutFeatureDrawer&) = default;
    PatternLoopCutFeatureDrawer& operator=(const PatternLoopCutFeatureDrawer&) = default;
    ~PatternLoopCutFeatureDrawer() = default;

    // Every feature of one loop with the identity, each when its show option is on, in the
    // order arrow, leads, end-cut point, micro-joints, corners. Nothing (and no option read)
    // when the loop's cached box lies off the view or is at most 15 x 15 pixels on screen.
    void DrawLoopFeature(boost::shared_ptr<PatternLoopCutFeature> feature);

    // The single features, whatever the show options.
    // The cached arrow, its length set to the feature mark size in world units.
    void DrawLoopCutDir(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat);
    // The cached lead-in, then the lead-out.
    void DrawLoopLead(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat);
    // A filled round point of radius (int)(feature mark size / 3) pixels.
    void DrawLoopEndCutPt(boost::shared_ptr<PatternLoopStartCut> startCut, Matrix2D mat);
    // sameDirection: the start cut's SameDirectionWithPatternLoop; side: its cut side.
    void DrawMicroJoint(boost::shared_ptr<PatternLoopMicroJoint> microJoints, int sameDirection, tagLoopCutSide side,
                        Matrix2D mat);
    void DrawLoopCorner(boost::shared_ptr<PatternLoopCorner> corners, int sameDirection, Matrix2D mat);

    // A filled square of 10 pixels in the colour, at a world point.
    void DrawFeatureLoc(Point2D const& point, COLORREF color);
    // An outlined circle of radius 5 pixels, line width 2, light red RGB(255, 128, 128).
    void DrawPosRing(Point2D const& point);
};

} // namespace Quorvant
