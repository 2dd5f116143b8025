#pragma once
// The steps that bridge building and bridge geometry share: the element of a pattern's line/arc
// expansion placed on the sheet, and the first crossing of two curves at the tolerance 0.0001.
#include "geometrybase/ILineArc2D.h"
#include "geometryfeature/IPattern.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class BridgeElements {
public:
    static constexpr double CrossTol = 0.0001;

    // A copy of the element at the index, in the pattern's own direction, moved by the loop
    // instance's transform; empty outside the expansion.
    static boost::shared_ptr<ILineArc2D> Placed(const LoopInstancePtr& loop, const IPatternPtr& pattern, int index);
    // Whether the curves cross; the first crossing point when asked.
    static bool Crosses(const ILineArc2D& a, const ILineArc2D& b, Point2D* at = nullptr);
};

} // namespace Quorvant
