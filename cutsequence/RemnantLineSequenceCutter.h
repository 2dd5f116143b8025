#pragma once
// Cuts a remnant-line sequence: the rapid moves to its first point, then all its lines in one
// run between one pierce and one un-pierce. No tool or loop-information node.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/RemnantLineSequence.h"

namespace Quorvant {

class RemnantLineSequenceCutter {
public:
    explicit RemnantLineSequenceCutter(RemnantLineSequencePtr sequence) : m_sequence(std::move(sequence)) {}

    // The nodes from the current point, every one with the sequence's id as parent. A sequence
    // without lines gives an empty list (the current point stays where it is).
    CutNodeListPtr RemnantLineSeq2CutNodes(Point2D current) const;

private:
    RemnantLineSequencePtr m_sequence;
};

} // namespace Quorvant
