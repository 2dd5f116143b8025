#pragma once
// Cuts a loop sequence or a grid-loop sequence: the rapid moves from the current point to the
// loop's pierce point, then the loop by its kind (polygon, standard shape, array). The head
// stays down over the move into a sequence whose trace points were found by the avoidance
// search, and is not raised at the end of a sequence whose successor's were.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/LoopSequence.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class LoopSequenceCutter {
public:
    // A grid-loop sequence is passed as the loop sequence it derives from.
    explicit LoopSequenceCutter(LoopSequencePtr sequence) : m_sequence(std::move(sequence)) {}

    // The nodes from the current point, every one with the sequence's id as parent; the loop
    // joins the cut loops. nextState is the trace-point state of the sequence cut next (0 when
    // there is none). An array loop in a plain loop sequence is cut without avoidance.
    CutNodeListPtr LoopSeq2CutNodes(const Point2D& current, const LoopInstanceListPtr& cutLoops, int nextState) const;

private:
    LoopSequencePtr m_sequence;
};

} // namespace Quorvant
