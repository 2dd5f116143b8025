/*
 * Carries a contour cut over the gap of a micro-joint and reshapes the result on demand.
 * GenerateCutNodes takes the gap's ends from GetGapEnds and appends the nodes in the order the
 * head runs them. ReverseCutNodes and GetStartPt_of_microjointCutNodes read such a group by node
 * position and type, so that order must hold. LeadOntoArc works on a group that still ends with
 * its pierce: StraightLeadPierce finds it a pierce point with room and LeadFrom adds the lead
 * there. A flag per thread, held by KerfOnContour, switches this last step off.
 */
#include "cutsequence/MicroJointCutter.h"

#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorvant {

namespace {

// The element must be a Line2D, since the cast is unchecked. It is cloned before the matrix takes
// it from the loop's own coordinates to the sheet, so the caller's element stays as it was.
CutLineNodePtr LeadNode(const boost::shared_ptr<ILineArc2D>& element, const Matrix2D& m)
{
    auto line = boost::static_pointer_cast<Line2D>(element->Clone());
    line->Transform(m);
    return boost::make_shared<CutLineNode>(line, LINE_SIDE_ON, 0, 1, 0);
}

// A clone of the lead node run the other way, its side mirrored.
ICutNodePtr ReversedLead(const ICutNodePtr& node)
{
    auto lead = boost::dynamic_pointer_cast<CutLineNode>(node->Clone());
    lead->GetLine()->Reverse();
    // What lay left of the travel lies right of it once the line is reversed; a lead cut on its
    // line has no side to swap.
    if (lead->GetLineSide() != LINE_SIDE_ON)
        lead->SetLineSide(lead->GetLineSide() == LINE_SIDE_LEFT ? LINE_SIDE_RIGHT : LINE_SIDE_LEFT);
    return lead;
}

thread_local bool t_kerfOnContour = false;

} // namespace

MicroJointCutter::KerfOnContour::KerfOnContour() : m_outer(t_kerfOnContour)
{
    t_kerfOnContour = true;
}

MicroJointCutter::KerfOnContour::~KerfOnContour()
{
    // The value found at construction comes back, not false, so the end of a nested scope leaves
    // the outer one in force.
    t_kerfOnContour = m_outer;
}

Point2D MicroJointCutter::GenerateCutNodes(const MicroJointPtr& microJoint, const LoopInstancePtr& loopInst,
                                           const CutNodeListPtr& target)
{
    const LoopInstanceCachePtr cache = loopInst->GetCacheData();
    const PatternLoopStartCutPtr startCut = cache->GetLoopStartCutData();
    const PatternLoopMicroJointPtr feature = cache->GetLoopMicroJoint();
    const Matrix2D m = loopInst->GetTransformMat();
    const int sameDirection = startCut->SameDirectionWithPatternLoop();
    const tagLoopCutSide side = startCut->GetLoopCutSide();

    Point2D gapStart, gapEnd;
    if (!GetGapEnds(microJoint, loopInst, gapStart, gapEnd))
        return Point2D();

    const auto leads = feature->GetMJLineArcs(microJoint, sameDirection, side, 0.2, 0);
    const bool leadOut = microJoint->EnableLeadOut() != 0;
    const bool leadIn = microJoint->EnableLeadIn() != 0;
    CutLineNodePtr leadOutNode, leadInNode;
    if (leadOut)
        leadOutNode = LeadNode(leads->at(0), m);
    // The list is read as holding only the enabled leads, the lead-out first: the lead-in sits at
    // index 1 behind a lead-out and at 0 without one.
    if (leadIn)
        leadInNode = LeadNode(leads->at(leadOut ? 1 : 0), m);

    // The head lifts where the last cut ends and drops where the next begins. With a gap from (10,
    // 0) to (12, 0), a lead-out ending at (10, 1) and a lead-in starting at (12, 1), the rapid
    // move runs from (10, 1) to (12, 1); without leads it spans the gap itself.
    Point2D current = gapStart;
    if (leadOutNode) {
        target->push_back(leadOutNode);
        current = leadOutNode->GetLine()->GetEndPoint();
    }
    target->Append(PierceCutter::GenUnPierceCutNodes(current, 1, 0));
    const Point2D resume = leadInNode ? leadInNode->GetLine()->GetStartPoint() : gapEnd;
    target->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(current, resume)));
    target->Append(PierceCutter::GenDoPierceCutNodes(resume, side, 1, 1, 0));
    if (leadInNode) {
        target->push_back(leadInNode);
        return leadInNode->GetLine()->GetEndPoint();
    }
    return resume;
}

// The two points are written only on success; on false they keep the caller's values.
bool MicroJointCutter::GetGapEnds(const MicroJointPtr& microJoint, const LoopInstancePtr& loopInst, Point2D& gapStart,
                                  Point2D& gapEnd)
{
    const LoopInstanceCachePtr cache = loopInst ? loopInst->GetCacheData() : LoopInstanceCachePtr();
    const PatternLoopStartCutPtr startCut = cache ? cache->GetLoopStartCutData() : PatternLoopStartCutPtr();
    const PatternLoopMicroJointPtr feature = cache ? cache->GetLoopMicroJoint() : PatternLoopMicroJointPtr();
    if (!microJoint || !startCut || !feature)
        return false;
    const auto ends = feature->GetTwoLeadPtsOfMicroJoint(microJoint, startCut->SameDirectionWithPatternLoop());
    if (!ends || ends->size() != 2)
        return false;
    const Matrix2D m = loopInst->GetTransformMat();
    gapStart = ends->at(0);
    gapEnd = ends->at(1);
    gapStart *= m;
    gapEnd *= m;
    return true;
}

Point2D MicroJointCutter::GetStartPt_of_microjointCutNodes(const CutNodeListPtr& group)
{
    const ICutNodePtr& first = group->front();
    if (first->GetCutNodeType() == CUTNODE_CUT_LINE)
        return boost::static_pointer_cast<CutLineNode>(first)->GetLine()->GetStartPoint();
    return boost::dynamic_pointer_cast<UnPierceNode>(first)->GetUnPiercePt();
}

CutNodeListPtr MicroJointCutter::ReverseCutNodes(const CutNodeListPtr& group)
{
    const CutNodeList& nodes = *group;
    const bool leadOut = nodes.front()->GetCutNodeType() == CUTNODE_CUT_LINE;
    // The count alone is ambiguous: four nodes are a lead-out group if a cut line comes first,
    // otherwise a lead-in group. So the first node's type is settled before the size is compared.
    const bool leadIn = nodes.size() == (leadOut ? 5u : 4u);
    const size_t first = leadOut ? 1 : 0; // the un-pierce
    const auto unPierce = boost::dynamic_pointer_cast<UnPierceNode>(nodes[first]);
    const auto trace = boost::dynamic_pointer_cast<TraceLineNode>(nodes[first + 1]);
    const auto pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes[first + 2]);

    auto reversed = boost::make_shared<CutNodeList>();
    if (leadIn)
        reversed->push_back(ReversedLead(nodes[first + 3]));
    auto newUnPierce = boost::dynamic_pointer_cast<UnPierceNode>(unPierce->Clone());
    newUnPierce->SetUnPiercePt(pierce->GetDoPiercePt());
    reversed->push_back(newUnPierce);
    auto newTrace = boost::dynamic_pointer_cast<TraceLineNode>(trace->Clone());
    newTrace->GetLine()->Reverse();
    reversed->push_back(newTrace);
    auto newPierce = boost::dynamic_pointer_cast<DoPierceNode>(pierce->Clone());
    // Read from the original un-pierce, because the clone has already moved. An un-pierce at (0,
    // 0) with a pierce at (2, 0) becomes an un-pierce at (2, 0) with a pierce at (0, 0).
    newPierce->SetDoPiercePt(unPierce->GetUnPiercePt());
    reversed->push_back(newPierce);
    if (leadOut)
        reversed->push_back(ReversedLead(nodes.front()));
    return reversed;
}

// False means the caller has nothing to add, whether a lead was made or none was called for.
bool MicroJointCutter::LeadOntoArc(CutNodeList& group, const Arc2D& next, const LoopInstance& loopInst, double kerf)
{
    if (t_kerfOnContour || group.empty() || group.back()->GetCutNodeType() != CUTNODE_DO_PIERCE)
        return false;
    const auto pierceNode = boost::static_pointer_cast<DoPierceNode>(group.back());
    const tagLoopCutSide side = pierceNode->GetCutSide();
    if (kerf <= 0) {
        const LoopInstanceCachePtr cache = loopInst.GetCacheData();
        const PatternLoopToolPtr tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
        kerf = tool ? tool->GetToolWidth() : 0.0;
    }
    if ((side != LOOP_CUT_SIDE_LEFT && side != LOOP_CUT_SIDE_RIGHT) || kerf <= 0)
        return false;
    const Point2D on = pierceNode->GetDoPiercePt();
    const Point2D& centre = next.GetCenterPoint();
    const double rx = on.X() - centre.X(), ry = on.Y() - centre.Y(), radius = std::hypot(rx, ry);
    // A point on the centre gives no radius to divide by, hence no direction for a lead.
    if (radius <= 1e-9)
        return true;
    // The direction of travel where the cut goes on, and the kerf's hand of it.
    const double turn = next.GetSweepAngle() >= 0 ? 1.0 : -1.0;
    // The tangent is the radius turned a quarter in the sweep's direction, and the normal is the
    // tangent turned towards the kerf's side. For a pierce at (3, 0), centre (0, 0), a positive
    // sweep and the left side, the travel is (0, 1) and the normal (-1, 0). That points at the
    // centre, so the lead lies inside and may be at most 1.5 long.
    const double tx = -turn * ry / radius, ty = turn * rx / radius;
    const double hand = side == LOOP_CUT_SIDE_LEFT ? 1.0 : -1.0;
    const double nx = -hand * ty, ny = hand * tx;
    const bool inside = nx * -rx + ny * -ry > 0;
    // A lead out of a part at the edge of the laid parts would pierce in the sheet's margin or
    // off the sheet: the arc is begun on its chord instead.
    const std::optional<Point2D> pierce = StraightLeadPierce(on, nx, ny, kerf, inside ? radius / 2 : kerf, kerf / 2,
                                                                 loopInst, false);
    if (!pierce)
        return true;
    LeadFrom(group, *pierce);
    return false;
}

std::optional<Point2D> MicroJointCutter::StraightLeadPierce(const Point2D& on, double dx, double dy, double kerf, double most,
                                                            double clearance, const LoopInstance& loopInst, bool anywhere)
{
    const CornerClearance* const sheet = CornerClearance::InScope();
    // Kerf 2 with a limit of 1.5 tries lengths 1.5, 1.5 and 1: the limit can make the first two
    // tries equal. With no clearance data in scope the first is taken untested.
    for (const double share : {1.0, 0.75, 0.5}) {
        const double length = std::min(share * kerf, most);
        const Point2D pierce(on.X() + dx * length, on.Y() + dy * length);
        LineArc2DList lead;
        lead.push_back(boost::make_shared<Line2D>(pierce, on));
        if (!sheet || ((anywhere || !sheet->BeyondParts(pierce)) && !sheet->Blocks(lead, loopInst, clearance)))
            return pierce;
    }
    return std::nullopt;
}

bool MicroJointCutter::KerfOnContour::Active()
{
    return t_kerfOnContour;
}

void MicroJointCutter::LeadFrom(CutNodeList& group, const Point2D& pierce)
{
    // The size is tested before the index is formed, as size() - 2 would wrap around on a shorter
    // group.
    if (t_kerfOnContour || group.size() < 2 || group.back()->GetCutNodeType() != CUTNODE_DO_PIERCE ||
        group[group.size() - 2]->GetCutNodeType() != CUTNODE_TRACE_LINE)
        return;
    const auto on = boost::static_pointer_cast<DoPierceNode>(group.back());
    const auto rapid = boost::static_pointer_cast<TraceLineNode>(group[group.size() - 2]);
    // Copied before the pierce moves, since the new lead must end at the old place on the contour.
    // The nodes are changed in place, so another list sharing them sees the change too.
    const Point2D onContour = on->GetDoPiercePt();
    rapid->SetLine(boost::make_shared<Line2D>(rapid->GetLine()->GetStartPoint(), pierce));
    on->SetDoPiercePt(pierce);
    on->SetRealPierce(1);
    group.push_back(boost::make_shared<CutLineNode>(boost::make_shared<Line2D>(pierce, onContour), LINE_SIDE_ON, 0, 1, 0));
}

// Equal distances give false both ways, the strict order a standard sort needs once the line is
// bound.
bool MicroJointCutter::CompareMJDataByDist(const MicroJointDataOfComCutGroupPtr& a,
                                           const MicroJointDataOfComCutGroupPtr& b, const Line2D& line)
{
    const Point2D& start = line.GetStartPoint();
    return a->GetPt().DistanceTo(start) < b->GetPt().DistanceTo(start);
}

} // namespace Quorvant
