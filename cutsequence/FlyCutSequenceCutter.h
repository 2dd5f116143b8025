#pragma once
// Cuts a fly-cut sequence: one pierce, then long straight runs across the rows of the hole
// grid with the beam on only over the hole outlines and off in between, turns outside the
// grid from one run to the next, and one un-pierce at the end. Rectangular holes are cut in
// two passes (the edges along the runs, then the edges across them, joined by a loop on the
// spot), round holes in one pass of full circles, two rows per way out and back.
//
// Every move of the cut is a cut node on the geometry (side 1): cutting runs and hole circles
// with (shut-down, cut-lead, cut-part) = (0, 0, 1), the moves between holes and the turns
// beam-off with (1, 0, 0). A turning radius of 1e-4 or less turns by a straight beam-off move
// and loops on the spot not at all.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/FlyCutSequence.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class FlyCutSequenceCutter {
public:
    explicit FlyCutSequenceCutter(FlyCutSequencePtr sequence) : m_sequence(std::move(sequence)) {}

    // The rapid moves from startPoint to the first cut point, the first hole's tool, the loop
    // information, then the holes' path when the first hole is a rectangle (4 elements) or a
    // circle (1 element), nothing more otherwise. Every node carries the sequence's id; the
    // holes are appended to cutLoops. A sequence without holes gives an empty list.
    CutNodeListPtr FlyCutSeq2CutNodes(Point2D startPoint, const LoopInstanceListPtr& cutLoops) const;

private:
    // Each step appends to nodes and moves current on.
    void CutRectHoles(const FlyCutGrid& grid, Point2D& current, CutNodeList& nodes) const;
    void GenRectPassNodes(const FlyCutGrid& grid, const Vector2D& along, const Vector2D& step, Point2D& current,
                          CutNodeList& nodes) const;
    void GenPassLinkNodes(const FlyCutGrid& grid, const Vector2D& u, const Vector2D& s, const Point2D& current,
                          CutNodeList& nodes) const;
    void CutRoundHoles(const FlyCutGrid& grid, Point2D& current, CutNodeList& nodes) const;
    void GenRoundPassNodes(const FlyCutGrid& grid, const Vector2D& along, const Vector2D& step, Point2D& current,
                           CutNodeList& nodes) const;
    // From current, travelling along t, to current + d * step, bulging outward: two quarter
    // arcs of the turning radius with a straight piece between, or a half circle when d is
    // shorter than two radii.
    void GenTurnNodes(const Vector2D& t, const Vector2D& step, double d, Point2D& current, CutNodeList& nodes) const;

    FlyCutSequencePtr m_sequence;
};

} // namespace Quorvant
