/*
 * Walks a finished machine path to set its cut sides, add up its lengths, count its pierces or
 * turn it into shapes for drawing. Each operation switches on the node's type and passes over
 * kinds that do not concern it. The three length totals share SumLengths and MoveLength and differ
 * only in their two flags. Paths and nodes passed in must not be null.
 */
#include "cutsequence/CutNodeManager.h"

#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineSimulateShape.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Quorvant {

// Edits the nodes in place, so any other list sharing them gets the new sides too.
void CutNodeManager::SetAllCutOn(const CutNodeListPtr& path)
{
    for (const auto& node : *path) {
        switch (node->GetCutNodeType()) {
        case CUTNODE_DO_PIERCE:
            static_cast<DoPierceNode&>(*node).SetCutSide(LOOP_CUT_SIDE_ON);
            break;
        case CUTNODE_CUT_LINE:
            static_cast<CutLineNode&>(*node).SetLineSide(LINE_SIDE_ON);
            break;
        case CUTNODE_CUT_ARC:
            static_cast<CutArcNode&>(*node).SetArcSide(ARC_SIDE_ON);
            break;
        default:
            break;
        }
    }
}

// Each flag admits one class of move and the rest count 0, so total length equals rapid length
// plus cut length, apart from rounding.
double CutNodeManager::MoveLength(const ICutNode& node, bool rapid, bool cut)
{
    switch (node.GetCutNodeType()) {
    case CUTNODE_TRACE_LINE: {
        auto const& line = static_cast<const TraceLineNode&>(node).GetLine();
        // A trace line may lack its geometry and then counts 0; a cut line or arc must have its
        // own when cuts are counted.
        return rapid && line ? line->GetStartPoint().DistanceTo(line->GetEndPoint()) : 0.0;
    }
    case CUTNODE_CUT_LINE: {
        auto const& line = static_cast<const CutLineNode&>(node).GetLine();
        return cut ? line->GetStartPoint().DistanceTo(line->GetEndPoint()) : 0.0;
    }
    case CUTNODE_CUT_ARC: {
        auto const& arc = static_cast<const CutArcNode&>(node).GetArc();
        // The sweep is signed and in radians, hence the absolute value: -π/2 at radius 10 gives
        // about 15.71.
        return cut ? std::fabs(arc->GetSweepAngle()) * arc->GetRadius() : 0.0;
    }
    default:
        return 0.0;
    }
}

double CutNodeManager::SumLengths(const CutNodeListPtr& path, bool rapid, bool cut)
{
    double length = 0.0;
    for (const auto& node : *path)
        length += MoveLength(*node, rapid, cut);
    return length;
}

double CutNodeManager::GetTotalPathLength(const CutNodeListPtr& path)
{
    return SumLengths(path, true, true);
}

double CutNodeManager::GetCutPathLength(const CutNodeListPtr& path)
{
    return SumLengths(path, false, true);
}

double CutNodeManager::GetRapidLength(const CutNodeListPtr& path)
{
    return SumLengths(path, true, false);
}

int CutNodeManager::GetPierceCount(const CutNodeListPtr& path)
{
    int count = 0;
    for (const auto& node : *path) {
        if (node->GetCutNodeType() == CUTNODE_DO_PIERCE)
            ++count;
    }
    return count;
}

// The list holds one shape or none, which lets the path overload join the results without testing
// for kinds that draw nothing.
SequenceSimulateShapeListPtr CutNodeManager::CutNode2SimShape(const ICutNodePtr& node)
{
    auto shapes = boost::make_shared<SequenceSimulateShapeList>();
    switch (node->GetCutNodeType()) {
    case CUTNODE_TRACE_LINE: {
        auto const line = boost::dynamic_pointer_cast<TraceLineNode>(node)->GetLine();
        // Without a line there is no box to compute, so the node gives no shape.
        if (line)
            shapes->push_back(boost::make_shared<TraceLineSimulateShape>(line, line->GetRectBox()));
        break;
    }
    case CUTNODE_CUT_LINE:
        shapes->push_back(CutNode2SimShape(boost::dynamic_pointer_cast<CutLineNode>(node)));
        break;
    case CUTNODE_CUT_ARC:
        shapes->push_back(CutNode2SimShape(boost::dynamic_pointer_cast<CutArcNode>(node)));
        break;
    default:
        break;
    }
    return shapes;
}

SequenceSimulateShapeListPtr CutNodeManager::CutNode2SimShape(const CutNodeListPtr& path)
{
    auto shapes = boost::make_shared<SequenceSimulateShapeList>();
    for (const auto& node : *path) {
        auto const own = CutNode2SimShape(node);
        shapes->insert(shapes->end(), own->begin(), own->end());
    }
    return shapes;
}

boost::shared_ptr<CutSimulateShape> CutNodeManager::CutNode2SimShape(const boost::shared_ptr<CutLineNode>& node)
{
    // The copy keeps the shape where it is when the node's line is edited later, and the box is
    // taken from that same copy so the two agree.
    auto const copy = node->GetLine()->Clone();
    return boost::make_shared<CutSimulateShape>(copy, copy->GetRectBox(), node->IsCutPart());
}

boost::shared_ptr<CutSimulateShape> CutNodeManager::CutNode2SimShape(const boost::shared_ptr<CutArcNode>& node)
{
    auto const copy = node->GetArc()->Clone();
    return boost::make_shared<CutSimulateShape>(copy, copy->GetRectBox(), node->IsCutPart());
}

} // namespace Quorvant
