/*
 * Turns cut nodes into plain points, kinds and flags that tests can compare, and prepares turned
 * loop instances for the cutters to work on. The node readers find the concrete type by trying
 * dynamic casts in turn, and EndOf falls back on StartOf for nodes that are a single point. The
 * loop helpers all go through a loop instance: PlaceTurned makes one, NodeOf and PatInstOf read
 * its cached pattern loop, and OnSheet applies its transform.
 */
#include "cutsequence/tests/support/CutNodeReading.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PatternInstance.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant::Testing {

// A null node or a kind not listed here fails every cast and yields a default Point2D instead of
// an error, so a new node kind that has a position needs its own branch.
Point2D StartOf(const ICutNodePtr& node)
{
    if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return line->GetLine()->GetStartPoint();
    if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return arc->GetArc()->GetStartPoint();
    if (auto const trace = boost::dynamic_pointer_cast<TraceLineNode>(node))
        return trace->GetLine()->GetStartPoint();
    if (auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(node))
        return pierce->GetDoPiercePt();
    if (auto const unPierce = boost::dynamic_pointer_cast<UnPierceNode>(node))
        return unPierce->GetUnPiercePt();
    return Point2D();
}

Point2D EndOf(const ICutNodePtr& node)
{
    if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return line->GetLine()->GetEndPoint();
    if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return arc->GetArc()->GetEndPoint();
    if (auto const trace = boost::dynamic_pointer_cast<TraceLineNode>(node))
        return trace->GetLine()->GetEndPoint();
    // Pierce and un-pierce nodes do not move, so their end is their start.
    return StartOf(node);
}

std::vector<CUTNODE_TYPE> Kinds(const CutNodeList& nodes)
{
    std::vector<CUTNODE_TYPE> kinds;
    for (const auto& node : nodes)
        kinds.push_back(node->GetCutNodeType());
    return kinds;
}

// Only line and arc cuts carry these flags. Any other node, a trace line included, gives four
// times -1, which cannot be confused with a flag that is 0 or 1.
std::array<int, 4> Flags(const ICutNodePtr& node)
{
    if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(node))
        return {line->GetLineSide(), line->IsShutDown(), line->IsCutLead(), line->IsCutPart()};
    if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(node))
        return {arc->GetArcSide(), arc->IsShutDown(), arc->IsCutLead(), arc->IsCutPart()};
    return {-1, -1, -1, -1};
}

CutSetup NoLeads()
{
    CutSetup setup;
    setup.leadIn = false;
    setup.leadOut = false;
    return setup;
}

LoopInstancePtr PlaceTurned(SequenceSheet& sheet, const PartPtr& part, const Point2D& at, size_t loopIndex)
{
    // The angle is in radians. After this turn edges parallel to the part's axes are no longer
    // parallel to the sheet's, so coordinates left untransformed show up in a test.
    sheet.Layout().Place(part, at, M_PI / 6);
    // The instances must be rebuilt before back() is read, or the last one would not be the part
    // just placed.
    sheet.RebuildInstances();
    const LoopInstancePtr loop = SequenceSheet::LoopOf(sheet.Instances()->back(), loopIndex);
    const LoopInstanceCachePtr cache = loop->GetCacheData();
    // Only a missing feature is created, so joints that came with the part's CAM data are kept;
    // the corner below is treated alike.
    if (!cache->GetLoopMicroJoint())
        cache->SetLoopMicroJoint(boost::make_shared<PatternLoopMicroJoint>(cache->GetPatternLoop()));
    if (!cache->GetLoopCorner())
        cache->SetLoopCorner(boost::make_shared<PatternLoopCorner>(cache->GetPatternLoop()));
    return loop;
}

PatternLoopNodePtr NodeOf(const LoopInstancePtr& loop, size_t k)
{
    return loop->GetCacheData()->GetPatternLoop()->GetLoopNodes()->at(k);
}

PatternInstancePtr PatInstOf(const LoopInstancePtr& loop, size_t k)
{
    auto inst = boost::make_shared<PatternInstance>(loop, NodeOf(loop, k));
    // Fills the cache before the instance is handed out, so callers need not do it.
    inst->UpdateCache();
    return inst;
}

// The point is taken by value, so the caller's part coordinates stay as they were.
Point2D OnSheet(const LoopInstancePtr& loop, Point2D pt)
{
    pt *= loop->GetTransformMat();
    return pt;
}

} // namespace Quorvant::Testing
