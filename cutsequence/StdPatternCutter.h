#pragma once
// Cuts a standard-pattern loop (one standard shape, walked through the lines and arcs its
// pattern expands to) with the node order of a polygon loop: select tool, loop information,
// pierce (and lead-in), the contour from the start-cut point to the end-cut point, lead-out
// (or a bare un-pierce). Micro-joints on the shape are cut; corner features never are.
// Pieces of 0.0001 or shorter between the start-cut point and the ends of the elements are
// not cut.
#include "cutfeature/PatternLoopStartCut.h"
#include "cutsequence/PatternCutter.h"
#include "geometrybase/LineArc2DList.h"

namespace Quorvant {

class StdPatternCutter : public PatternCutter {
public:
    explicit StdPatternCutter(PatternInstancePtr patInst) : PatternCutter(std::move(patInst)) {}

    CutNodeListPtr StdPattern2CutNodes(int leadOutOff, int dropHead, int raiseHead) const;
    // The contour from the start-cut point to the end-cut point: a circle one full turn (and on
    // to the end-cut point for a positive over-cut, only to it for a negative one); several
    // elements walked from the one holding the start-cut point and closed on it up to the
    // end-cut point.
    CutNodeListPtr GenStdPatternGeomCutNodes() const;
    // The same for a corner start with negative over-cut: the last element stops at the
    // end-cut point, no closing piece.
    CutNodeListPtr GenStdPatternGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut() const;
    // Every element whole, in cutting order, no length filter.
    CutNodeListPtr GenWholeStdPatternCutNodes() const;
    // The shape's lines and arcs in cutting order on the sheet, beginning with the element that
    // holds the start-cut point (a lone circle begins at it).
    LineArc2DListPtr BuildSortLineArc() const;
    // The same for the lines and arcs of any shape of a loop: reversed when its node runs
    // against the loop, again when the loop is cut against its direction, rotated to begin with
    // the element that holds the start-cut point, placed by the transform.
    static LineArc2DListPtr SortLineArc(const IPatternPtr& shape, int follow, const PatternLoopStartCut& startCut,
                                        const Matrix2D& m);

private:
    // The walk over n + 1 elements (the closing one to the end-cut point; a lone circle as
    // CutCircle) or, with lastToEnd, over n elements, the last one to the end-cut point.
    CutNodeListPtr Walk(bool lastToEnd) const;
    // The piece of the element from one point to another (an arc turning as the element does),
    // cut when longer than 0.0001; gives where the cut stopped, the start for a dropped piece.
    Point2D CutPiece(const ILineArc2D& element, const Point2D& from, const Point2D& to,
                     const CutNodeListPtr& target) const;
};

} // namespace Quorvant
