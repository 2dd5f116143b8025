#pragma once
// The nodes of a loop's lead-in (the pierce, then the lead's lines and arcs) and lead-out
// (the lead's lines and arcs, then the un-pierce), in sheet coordinates. The lead geometry
// comes from the start cut's cache, whatever the lead's kind; lead moves are made on the
// geometry (side 1) and marked as lead (shut-down 0, cut-lead 1, cut-part 0).
#include "cutfeature/PatternLoopStartCut.h"
#include "cutsequence/CutNodeList.h"
#include "partlayout/model/LoopInstance.h"

namespace Quorvant {

class LeadCutter {
public:
    // The pierce at the cached pierce point with the start cut's side, a real pierce without
    // fly cut, then the cached lead-in moves; everything moved by the transform.
    static CutNodeListPtr GenLeadinCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int dropHead);
    // The cached lead-out moves, then the un-pierce at the lead-out's far end (the end-cut
    // point without a lead-out), ending no fly cut.
    static CutNodeListPtr GenLeadoutCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int raiseHead);
    // The compensation of the controller's kerf comes on with the pierce and starts only over
    // a straight move. Where the lead-in (the nodes from its pierce on, the pierce's side left
    // or right) begins with an arc, a straight start runs onto it along its tangent: the pierce
    // moves back from the arc's start by a kerf (three quarters and half of it tried next), a
    // rapid move runs there from where the lead rules pierced, and the arc is cut whole. The
    // straight keeps PartPmtManager::LoopClearance off the sheet's other contours, out of the
    // other parts and no nearer the loop's own contour than the rules' pierce, and pierces
    // within the box of the laid parts unless the rules' pierce lies beyond it. Where no
    // straight has room the arc begins on a short chord (MicroJointCutter::ChordOntoArc), the
    // pierce where it was. With the kerf on the contour (the software's offset) nothing changes.
    static void StraightOntoArc(CutNodeList& leadIn, const LoopInstance& loopInst);
    // A loop cut without lead moves (the nodes of its whole cut: no lead-in, or one of no
    // geometry as at a corner pierced on its contour) has the compensation come on with its
    // first contour move: where that is an arc, it begins on a short chord
    // (MicroJointCutter::ChordOntoArc) with the contour's side. Nothing changes with the kerf on
    // the contour.
    static void ChordOntoContourArc(CutNodeList& nodes, const LoopInstance& loopInst);

private:
    // The arc at the index begins on its chord, a move with the arc's marks and its side (on the
    // geometry for a lead, else the loop's).
    static void BeginOnChord(CutNodeList& nodes, size_t arcAt, double kerf, tagLoopCutSide loopSide);
    // Lead moves of a copy of the geometry moved by the transform.
    static CutNodeListPtr LeadMoves(const boost::shared_ptr<LineArc2DList>& geometry, const Matrix2D& m);
};

} // namespace Quorvant
