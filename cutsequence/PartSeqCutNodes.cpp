/*
 * Builds the nodes that open a sequence and, once the cutter has added its path, stamps them all
 * and records the loops as cut.
 */
#include "cutsequence/PartSeqCutNodes.h"

#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/TraceLineNodes.h"
#include "partlayout/model/LoopInstance.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

CutNodeListPtr GenPartSeqOpenNodes(const ICutSequence& sequence, const Point2D& start, const Point2D& first,
                                   const LoopInstanceListPtr& loops)
{
    CutNodeListPtr nodes = GenTraceLineNodes(start, first, sequence.GetTracePts());
    // Only the first loop's tool is selected, and front() needs a list that is not empty.
    const LoopInstanceCachePtr cache = loops->front()->GetCacheData();
    if (cache && cache->GetLoopTool())
        nodes->Append(LoopToolCutter::GenerateCutNodes(cache->GetLoopTool()));
    else
        DebugWarner::Warn("517306");
    nodes->push_back(GenLoopInfoNode(static_cast<int>(sequence.GetCutSequenceType()), loops));
    return nodes;
}

void FinishPartSeqNodes(CutNodeList& nodes, const ICutSequence& sequence, const LoopInstanceListPtr& loops,
                        const LoopInstanceListPtr& cutLoops)
{
    // Nodes added after this call keep their own parent id, so call it last.
    for (const ICutNodePtr& node : nodes)
        node->SetParentID(sequence.GetID());
    // cutLoops must not be the same list as loops, since insert may not take a range from its own
    // vector.
    if (cutLoops)
        cutLoops->insert(cutLoops->end(), loops->begin(), loops->end());
}

} // namespace Quorvant
