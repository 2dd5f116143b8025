/*
 * Builds the rapid moves that lead into a sequence and the information node describing the loops
 * it cuts. Both builders return new nodes and leave the points and loops they are given unchanged.
 */
#include "cutsequence/TraceLineNodes.h"
#include "cutsequence/TraceLineNode.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

void AddLeg(CutNodeList& nodes, const Point2D& from, const Point2D& to)
{
    nodes.push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(from, to)));
}

} // namespace

CutNodeListPtr GenTraceLineNodes(const Point2D& start, const Point2D& end, const boost::shared_ptr<Point2DList>& tracePts)
{
    auto nodes = boost::make_shared<CutNodeList>();
    if (!tracePts || tracePts->empty()) {
        // A move this short is left out, while the legs through trace points below are not
        // filtered.
        if (start.DistanceTo(end) > 1e-4)
            AddLeg(*nodes, start, end);
        return nodes;
    }
    Point2D from = start;
    // Trace points A and B give three legs: start to A, A to B, and after the loop B to end.
    for (const Point2D& via : *tracePts) {
        AddLeg(*nodes, from, via);
        from = via;
    }
    AddLeg(*nodes, from, end);
    return nodes;
}

LoopInfo_of_seqPtr GenLoopInfoNode(int sequenceType, const LoopInstanceListPtr& loops)
{
    auto partIDs = boost::make_shared<IntegerList>();
    for (const auto& loop : *loops) {
        const int64_t partID = loop->GetPartInstance()->GetPartPlacement()->GetPart()->GetID();
        if (!partIDs->Include(partID))
            partIDs->AddInt(partID);
    }
    // Reads the first loop without a check, so the list must not be empty.
    const int boundary = loops->front()->GetCacheData()->GetPatternLoop()->IsBoundaryLoop();
    return boost::make_shared<LoopInfo_of_seq>(boundary, partIDs, sequenceType, std::string());
}

} // namespace Quorvant
