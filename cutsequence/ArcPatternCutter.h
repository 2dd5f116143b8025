#pragma once
// Cuts an arc pattern of a polygon loop instance, whole or a stretch of it, in the cutting
// direction (the pattern's own turn, reversed once when its node runs against the loop and
// once more when the loop is cut against its own direction), placed on the sheet. The side
// follows the turn after these reversals; an arc of no turn takes a counter-clockwise one's.
// Each cutting call points the caller's list at a new list and fills that one.
#include "cutsequence/PatternCutter.h"

namespace Quorvant {

class ArcPatternCutter : public PatternCutter {
    friend class PatternLoopCutter;

public:
    explicit ArcPatternCutter(PatternInstancePtr patInst) : PatternCutter(std::move(patInst)) {}

protected:
    // From start to the pattern's end, its micro-joints and the corner at its end cut. A start
    // on the end of an arc that is no full circle makes no node and gives start back; a full
    // circle is cut one whole turn from start.
    Point2D ArcPattern2CutNodes(const Point2D& start, CutNodeListPtr& nodes) const;
    // From start to end, its micro-joints on the stretch cut, never a corner; no sweep test.
    Point2D ArcPattern2CutNodes_2(const Point2D& start, CutNodeListPtr& nodes, Point2D end) const;

private:
    // The pattern's arc in the cutting direction on the sheet, and its side.
    void BuildArc2D(const boost::shared_ptr<Arc2D>& arc, tagArcSide& side) const;
};

} // namespace Quorvant
