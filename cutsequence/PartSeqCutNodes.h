#pragma once
// The frame every cutter of a sequence of loop instances puts around its own path: first the
// rapid moves to the sequence's first cut point, the select-tool node of the first loop's
// tool and the loop-information node; last the sequence's id as parent of every node and
// the sequence's loops appended to the run's list of cut loops.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/ICutSequence.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

// The opening nodes from start into the sequence, whose first cut point is first; loops holds
// at least one loop instance with its cache. A first loop without a tool gets no select-tool
// node (a warning).
CutNodeListPtr GenPartSeqOpenNodes(const ICutSequence& sequence, const Point2D& start, const Point2D& first,
                                   const LoopInstanceListPtr& loops);
// Every node's parent id set to the sequence's id; the loops appended to cutLoops in order
// (an empty cutLoops pointer takes none).
void FinishPartSeqNodes(CutNodeList& nodes, const ICutSequence& sequence, const LoopInstanceListPtr& loops,
                        const LoopInstanceListPtr& cutLoops);

} // namespace Quorvant
