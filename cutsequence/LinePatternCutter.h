#pragma once
// Cuts a line pattern of a polygon loop instance, whole or a stretch of it, in the cutting
// direction: the pattern's own direction, reversed once when its node runs against the loop
// and once more when the loop is cut against its own direction, placed on the sheet. Each
// cutting call points the caller's list at a new list and fills that one.
#include "cutsequence/PatternCutter.h"

namespace Quorvant {

class LinePatternCutter : public PatternCutter {
    friend class PatternLoopCutter;

public:
    explicit LinePatternCutter(PatternInstancePtr patInst) : PatternCutter(std::move(patInst)) {}

protected:
    // From start to the pattern's end, its micro-joints and the corner at its end cut.
    Point2D LinePattern2CutNodes(const Point2D& start, CutNodeListPtr& nodes) const;
    // From start to end, its micro-joints on the stretch cut, never a corner; no length test.
    Point2D LinePattern2CutNodes_2(const Point2D& start, CutNodeListPtr& nodes, const Point2D& end) const;

private:
    // The pattern's line in the cutting direction on the sheet, and its side.
    void BuildLine2D(const boost::shared_ptr<Line2D>& line, tagLineSide& side) const;
    Point2D CutFrom(const Point2D& start, CutNodeListPtr& nodes, const Point2D* end) const;
};

} // namespace Quorvant
