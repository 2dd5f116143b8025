#pragma once
// The nodes of a loop's lead-in (the pierce, then the lead's lines and arcs) and lead-out
// (the lead's lines and arcs, then the un-pierce), in sheet coordinates. The lead geometry
// comes from the start cut's cache, whatever the lead's kind; lead moves are made on the
// geometry (side 1) and marked as lead (shut-down 0, cut-lead 1, cut-part 0).
#include "cutfeature/PatternLoopStartCut.h"
#include "cutsequence/CutNodeList.h"

namespace Quorvant {

class LeadCutter {
public:
    // The pierce at the cached pierce point with the start cut's side, a real pierce without
    // fly cut, then the cached lead-in moves; everything moved by the transform.
    static CutNodeListPtr GenLeadinCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int dropHead);
    // The cached lead-out moves, then the un-pierce at the lead-out's far end (the end-cut
    // point without a lead-out), ending no fly cut.
    static CutNodeListPtr GenLeadoutCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int raiseHead);

private:
    // Lead moves of a copy of the geometry moved by the transform.
    static CutNodeListPtr LeadMoves(const boost::shared_ptr<LineArc2DList>& geometry, const Matrix2D& m);
};

} // namespace Quorvant
