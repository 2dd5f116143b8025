#pragma once
// Cuts a grid-cut sequence: the inner lines one after the other, each from its own pierce
// with a rapid move between them, then without a new pierce the outline of the whole block,
// and one un-pierce where the outline closes. Every line is cut on the geometry (side 1) with
// (shut-down, cut-lead, cut-part) = (0, 0, 1); one tool selection serves the whole grid.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/GridCutSequence.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class GridCutSequenceCutter {
public:
    explicit GridCutSequenceCutter(GridCutSequencePtr sequence) : m_sequence(std::move(sequence)) {}

    // The rapid moves from startPoint to the first cut point, the first part's tool, the loop
    // information, the inner lines, the outer lines. Every node carries the sequence's id; the
    // parts' outer loops are appended to cutLoops. A sequence without parts gives an empty
    // list; one without inner lines cuts its outline from one pierce.
    CutNodeListPtr GridCutSeq2CutNodes(Point2D startPoint, const LoopInstanceListPtr& cutLoops) const;

private:
    GridCutSequencePtr m_sequence;
};

} // namespace Quorvant
