#pragma once
#include "geometryfeature/IPattern.h"
#include "geometryfeature/editor/IGeometryFeatureAction.h"

namespace Quorvant {

// An action that reshapes an existing pattern by one of its control points (grip). The
// selection action creates it by the pattern's type and hands over the pattern first, then
// the grip point.
class IGripEditPatternAction : public virtual IGeometryFeatureAction {
public:
    // The pattern to reshape; the caller guarantees that its kind is the action's.
    virtual void SetEditPattern(IPatternPtr pattern) = 0;
    // The control point that was pressed; an action that finds no grip of its pattern there
    // changes nothing.
    virtual void SetGripPoint(Point2D point) = 0;
};

} // namespace Quorvant
