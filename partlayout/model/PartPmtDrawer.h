#pragma once
// Draws the placements of a sheet on a viewport: every copy of every placement with the loops
// of its CAM data set in their tools' colours (the no-cutting colour of the display options
// for a disabled tool), the active and selected styles of the loop drawer, intersecting
// placements in red, crosses at the ends of open loops, and the cutting features of each copy.
// Features are left out for loops off the visible area or at most 15 x 15 pixels on screen.
// The display options are read at every call. Nothing drawn is changed; every operation leaves
// the viewport's colour and line width as it found them.
#include "geometrybase/LineArc2DDrawer.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class PartPmtDrawer : public LineArc2DDrawer {
public:
    explicit PartPmtDrawer(boost::shared_ptr<GlViewPort> viewPort);
    PartPmtDrawer(const PartPmtDrawer&) = default;
    PartPmtDrawer& operator=(const PartPmtDrawer&) = default;
    ~PartPmtDrawer() = default;

    void DrawPartPlacements(const PartPlacementList* placements);
    // Every copy in the normal style, then the open-loop crosses (when switched on) and the
    // cutting features.
    void DrawPartPlacement(const PartPlacement* placement);
    void DrawActivePartPlacement(const PartPlacement* placement);
    void DrawSelectedPartPlacement(const PartPlacement* placement);
    void DrawSelectedPartPlacements(const PartPlacementList* placements);
    // The part's loops of every copy in red.
    void DrawIntersectingPartPmts(const PartPlacementList* placements);
    // Only the copy whose transform equals the instance's.
    void DrawSelectedPartInstances(const PartInstanceList* instances);
    void DrawActivePartInstance(const PartInstance* instance);

    // The pixel size at or below which a loop's features are left out.
    static constexpr double kSmallLoopPixels = 15.0;
    // The crosses at the ends of open loops: red, 13 pixels, turned a quarter of pi.
    static constexpr COLORREF kFlagColor = 255;
    static constexpr double kFlagSize = 13.0;
    static constexpr double kFlagAngle = 0.7853981633974483;

private:
    enum class Style { Active, Selected };

    void DrawGeomFeature(const boost::shared_ptr<PartPlacement>& placement);
    void FlagOpenPatternLoops(const PartPlacement* placement);
    void DrawCutFeature(const PartPlacement* placement);
    bool IgnoreCutFeature(const boost::shared_ptr<IPatternLoop>& loop, Matrix2D mat);

    // The loops of every copy (only the copy equal to onlyCopy when given) in the style.
    void DrawHighlighted(const PartPlacement* placement, Style style, const Matrix2D* onlyCopy);
};

} // namespace Quorvant
