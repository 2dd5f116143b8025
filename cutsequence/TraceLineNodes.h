#pragma once
// The two builders every sequence cutter uses: the rapid moves into a sequence through its
// trace points, and the loop-information node of the loops one sequence cuts together.
#include "cutsequence/CutNodeList.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

// The rapid moves from start to end through the trace points, each on a new line. Without
// trace points one move, or none when the two points are 1e-4 apart or closer; with trace
// points every leg, a leg of length zero included.
CutNodeListPtr GenTraceLineNodes(const Point2D& start, const Point2D& end, const boost::shared_ptr<Point2DList>& tracePts);

// The loop information of the loops (at least one): the ids of their parts, each once in the
// order first met, and the boundary flag of the first loop's pattern loop.
LoopInfo_of_seqPtr GenLoopInfoNode(int sequenceType, const LoopInstanceListPtr& loops);

} // namespace Quorvant
