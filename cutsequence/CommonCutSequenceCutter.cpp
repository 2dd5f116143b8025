// One common-cut sequence into cut nodes: the frame around the edge path (rapid move, tool,
// loop information, pierce or lead-in, un-pierce or lead-out) and the conversion of the edge
// path into stubs, whole cuts and re-pierces.
#include "cutsequence/CommonCutSequenceCutter.h"

#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutSequenceType.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineNodes.h"
#include "cutsequence/UnPierceNode.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartInstance.h"
#include "partlayout/model/PartPlacement.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kCoincide = 1e-4;
// How near the end of a line a micro-joint's gap may end and still be taken as reaching it.
constexpr double kGapEndReach = 0.01;
// The longest lead from a pierce in the scrap onto a common cut's corner, in kerfs.
constexpr double kFurthestLead = 8;

bool AtPatternEnd(double fraction)
{
    return std::fabs(fraction) < kCoincide || std::fabs(fraction - 1.0) < kCoincide;
}

std::string GroupName(int64_t groupID)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, groupID);
    return text;
}

// The kerf side of a re-pierce: a clockwise cut keeps the kerf on the left, a counter-clockwise
// cut on the right (the outside of an outer loop).
tagLoopCutSide LoopSideOfDirection(int cutDir)
{
    return cutDir == DIRECTION_CCW ? LOOP_CUT_SIDE_RIGHT : LOOP_CUT_SIDE_LEFT;
}

// Sides 0 and 2 of lines and arcs: the move along the edge's direction, and the return.
int ForwardSide(int cutDir)
{
    return cutDir == DIRECTION_CCW ? 2 : 0;
}

// Every pierce of the nodes with the kerf side of the group's direction: the nodes of a
// loop's own start cut or joints are made for the loop's own direction and side.
void PierceOnSideOf(const CutNodeList& nodes, int cutDir)
{
    for (const ICutNodePtr& node : nodes)
        if (node->GetCutNodeType() == CUTNODE_DO_PIERCE)
            boost::static_pointer_cast<DoPierceNode>(node)->SetCutSide(LoopSideOfDirection(cutDir));
}

int OtherSide(int side)
{
    return side == 0 ? 2 : 0;
}

// A line stub into the end runs against the cut: its kerf on the other hand.
int LineSide(int cutDir, bool intoEnd)
{
    return intoEnd ? OtherSide(ForwardSide(cutDir)) : ForwardSide(cutDir);
}

// An arc's side is the side of its circle the kerf lies on, whichever way it is run: a stub
// out along an arc and back keeps the edge's side both ways (turned with the sense, the stub
// out against the sweep had its kerf on the part).
int ArcSide(int cutDir, double edgeSweep)
{
    return edgeSweep > 0 ? OtherSide(ForwardSide(cutDir)) : ForwardSide(cutDir);
}

CutLineNodePtr LineCut(boost::shared_ptr<Line2D> line, int side)
{
    return boost::make_shared<CutLineNode>(std::move(line), static_cast<tagLineSide>(side), 0, 0, 1);
}

// A lead line from a pierce in the scrap onto the contour: a lead, no cut of the part.
CutLineNodePtr ScrapLeadCut(const Point2D& pierce, const Point2D& onContour)
{
    return boost::make_shared<CutLineNode>(boost::make_shared<Line2D>(pierce, onContour), LINE_SIDE_ON, 0, 1, 0);
}

CutArcNodePtr ArcCut(boost::shared_ptr<Arc2D> arc, int side)
{
    return boost::make_shared<CutArcNode>(std::move(arc), static_cast<tagArcSide>(side), 0, 0, 1);
}

bool IsCutMove(const ICutNodePtr& node)
{
    CUTNODE_TYPE const type = node->GetCutNodeType();
    return type == CUTNODE_CUT_LINE || type == CUTNODE_CUT_ARC;
}

Point2D MoveStart(const ICutNodePtr& node)
{
    if (node->GetCutNodeType() == CUTNODE_CUT_LINE)
        return boost::static_pointer_cast<CutLineNode>(node)->GetLine()->GetStartPoint();
    return boost::static_pointer_cast<CutArcNode>(node)->GetArc()->GetStartPoint();
}

Point2D MoveEnd(const ICutNodePtr& node)
{
    if (node->GetCutNodeType() == CUTNODE_CUT_LINE)
        return boost::static_pointer_cast<CutLineNode>(node)->GetLine()->GetEndPoint();
    return boost::static_pointer_cast<CutArcNode>(node)->GetArc()->GetEndPoint();
}

// Whether the cut keeps its kerf on the left of its way: by its own side (a line's left or
// right, an arc's inside or outside by its sense), else by the loop's cut direction.
bool KerfOnTheLeft(const ICutNodePtr& cut, int cutDir)
{
    if (cut->GetCutNodeType() == CUTNODE_CUT_LINE) {
        tagLineSide const side = boost::static_pointer_cast<CutLineNode>(cut)->GetLineSide();
        if (side != LINE_SIDE_ON)
            return side == LINE_SIDE_LEFT;
    } else if (cut->GetCutNodeType() == CUTNODE_CUT_ARC) {
        auto const arc = boost::static_pointer_cast<CutArcNode>(cut);
        // Left of a counter-clockwise arc is its inside.
        if (arc->GetArcSide() != ARC_SIDE_ON)
            return (arc->GetArcSide() == ARC_SIDE_INSIDE) == (arc->GetArc()->GetSweepAngle() > 0);
    }
    return LoopSideOfDirection(cutDir) == LOOP_CUT_SIDE_LEFT;
}

// The stub length along an edge of that length: the over-cut, or a third of a short edge.
double StubLength(double edgeLength, double overCut)
{
    return edgeLength > 2 * overCut ? overCut : edgeLength / 3;
}

// A line or arc of an edge measured by length along it from its start, in its direction.
class Stretch {
public:
    explicit Stretch(const boost::shared_ptr<ILineArc2D>& g)
    {
        if (auto const line = boost::dynamic_pointer_cast<Line2D>(g)) {
            m_start = line->GetStartPoint();
            m_length = line->GetLength();
            if (m_length > 0.0)
                m_u = Point2D((line->GetEndPoint().X() - m_start.X()) / m_length,
                              (line->GetEndPoint().Y() - m_start.Y()) / m_length);
            m_ok = true;
        } else if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(g)) {
            m_arc = true;
            m_centre = arc->GetCenterPoint();
            m_radius = arc->GetRadius();
            double const sweep = arc->GetSweepAngle();
            m_sign = sweep > 0 ? 1.0 : -1.0;
            Point2D const s = arc->GetStartPoint();
            m_startAngle = std::atan2(s.Y() - m_centre.Y(), s.X() - m_centre.X());
            m_length = m_radius * std::fabs(sweep);
            m_ok = m_radius > 0.0;
        }
    }
    bool IsValid() const { return m_ok; }
    double Length() const { return m_length; }
    // The length of the circle of an arc, 0 for a line.
    double Period() const { return m_arc ? 2 * std::numbers::pi * m_radius : 0.0; }

    // Where the point lies along the stretch (on an arc in [0, period)) and how far off it
    // (from the line, from the arc's circle).
    void Locate(const Point2D& p, double& along, double& off) const
    {
        double const dx = p.X() - (m_arc ? m_centre.X() : m_start.X()), dy = p.Y() - (m_arc ? m_centre.Y() : m_start.Y());
        if (!m_arc) {
            along = dx * m_u.X() + dy * m_u.Y();
            off = std::fabs(dx * m_u.Y() - dy * m_u.X());
            return;
        }
        double const twoPi = 2 * std::numbers::pi;
        double turn = std::fmod(m_sign * (std::atan2(dy, dx) - m_startAngle), twoPi);
        if (turn < 0)
            turn += twoPi;
        along = turn * m_radius;
        off = std::fabs(std::hypot(dx, dy) - m_radius);
    }
    Point2D At(double along) const
    {
        if (!m_arc)
            return Point2D(m_start.X() + along * m_u.X(), m_start.Y() + along * m_u.Y());
        double const angle = m_startAngle + m_sign * along / m_radius;
        return Point2D(m_centre.X() + m_radius * std::cos(angle), m_centre.Y() + m_radius * std::sin(angle));
    }
    // A new line or arc over the stretch from..to.
    boost::shared_ptr<ILineArc2D> Piece(double from, double to) const
    {
        if (!m_arc)
            return boost::make_shared<Line2D>(At(from), At(to));
        return boost::make_shared<Arc2D>(m_centre, m_radius, m_startAngle + m_sign * from / m_radius,
                                         m_sign * (to - from) / m_radius);
    }

private:
    bool m_ok = false, m_arc = false;
    Point2D m_start, m_u, m_centre;
    double m_length = 0.0, m_radius = 0.0, m_sign = 1.0, m_startAngle = 0.0;
};

// A stretch left uncut for micro-joints, by length along a line or arc; the joint when the
// gap is exactly one joint of this contour's own loop, whole on it.
struct JointGap {
    double from = 0.0, to = 0.0;
    MicroJointDataOfComCutGroupPtr ownJoint;
};

// The gaps of the group's micro-joints on the stretch, in order and merged where they
// overlap. A joint counts when both ends of its gap lie within reach of the stretch: the
// joints of the loop the stretch lies on, and those of the neighbour one kerf away across a
// shared edge. Gaps are cut off at the stretch's ends; one within endReach of an end is
// taken to reach it.
std::vector<JointGap> GapsOn(const Stretch& stretch, const MicroJointDatasOfComCutGroup* joints, double reach,
                             double endReach)
{
    std::vector<JointGap> gaps;
    double const length = stretch.Length(), period = stretch.Period();
    if (!joints || !stretch.IsValid() || length <= kCoincide)
        return gaps;
    for (const MicroJointDataOfComCutGroupPtr& joint : *joints) {
        Point2D a, b;
        if (!joint || !MicroJointCutter::GetGapEnds(joint->GetMicroJoint(), joint->GetLoopInst(), a, b))
            continue;
        double atA, offA, atB, offB, atP, offP;
        stretch.Locate(a, atA, offA);
        stretch.Locate(b, atB, offB);
        stretch.Locate(joint->GetPt(), atP, offP); // only how far off it lies is read
        if (offA > reach || offB > reach)
            continue;
        double lo = std::min(atA, atB), hi = std::max(atA, atB);
        if (period > 0.0 && hi - lo > period / 2) {
            // The gap holds the circle's angle of the arc's start.
            double const wrapped = lo;
            lo = hi - period;
            hi = wrapped;
        }
        bool const own = offP <= kCoincide && offA <= kCoincide && offB <= kCoincide;
        for (double shift : {0.0, period, -period}) {
            if (shift != 0.0 && period <= 0.0)
                continue;
            double const from = lo + shift, to = hi + shift;
            if (to <= endReach || from >= length - endReach)
                continue;
            bool const whole = from > endReach && to < length - endReach;
            gaps.push_back({std::max(0.0, from), std::min(length, to), own && whole ? joint : MicroJointDataOfComCutGroupPtr()});
        }
    }
    std::stable_sort(gaps.begin(), gaps.end(), [](const JointGap& x, const JointGap& y) { return x.from < y.from; });
    std::vector<JointGap> merged;
    for (const JointGap& gap : gaps) {
        if (!merged.empty() && gap.from <= merged.back().to + kCoincide) {
            JointGap& last = merged.back();
            // The same gap seen from both parts keeps the joint it was first taken for.
            bool const same = std::fabs(gap.from - last.from) <= kCoincide && std::fabs(gap.to - last.to) <= kCoincide;
            if (!same)
                last.ownJoint = MicroJointDataOfComCutGroupPtr();
            last.to = std::max(last.to, gap.to);
            continue;
        }
        merged.push_back(gap);
    }
    for (JointGap& gap : merged) {
        if (gap.from <= endReach)
            gap.from = 0.0;
        if (gap.to >= length - endReach)
            gap.to = length;
    }
    return merged;
}

// The group's edges about the start of a cut, by loop: what a pierce near it and the lead from
// there keep clear of. The start's own loop is the one with an edge through it.
class ScrapAround {
public:
    ScrapAround(const EdgeLoopList& loops, const Point2D& start, double reach)
    {
        double nearest = kCoincide;
        for (const EdgeLoopPtr& loop : loops) {
            Loop around;
            for (const IEdgePtr& edge : loop ? *loop->GetEdgeList() : EdgeList()) {
                boost::shared_ptr<ILineArc2D> const g = edge ? edge->GetDrawnLineArc() : nullptr;
                if (!g)
                    continue;
                Rect2D const box = g->GetRectBox();
                double const dx = std::max({box.GetXMin() - start.X(), 0.0, start.X() - box.GetXMax()});
                double const dy = std::max({box.GetYMin() - start.Y(), 0.0, start.Y() - box.GetYMax()});
                if (std::hypot(dx, dy) > reach)
                    continue;
                around.near.push_back(g);
                if (double const d = g->Distance(start); d < nearest) {
                    nearest = d;
                    m_own = m_loops.size();
                    m_ownPartInst = loop->GetPartInstID();
                }
            }
            if (around.near.empty())
                continue;
            for (const IEdgePtr& edge : *loop->GetEdgeList())
                if (edge && edge->GetDrawnLineArc())
                    around.whole.GetLineArc2Ds()->push_back(edge->GetDrawnLineArc());
            m_loops.push_back(std::move(around));
        }
    }
    bool HasOwn() const { return m_own < m_loops.size(); }
    int64_t OwnPartInstID() const { return m_ownPartInst; }
    // Whether the point lies at least the distance off every near edge (of the other loops
    // only, unless ownToo).
    bool Clear(const Point2D& p, double distance, bool ownToo) const
    {
        for (size_t l = 0; l < m_loops.size(); ++l)
            if (ownToo || l != m_own)
                for (const boost::shared_ptr<ILineArc2D>& g : m_loops[l].near)
                    if (g->Distance(p) < distance)
                        return false;
        return true;
    }
    // Whether the point lies outside every loop about the start and the straight lead from
    // the start to it runs over the inside of none.
    bool InScrap(const Point2D& start, const Point2D& p) const
    {
        auto const lead = boost::make_shared<Line2D>(start, p);
        return std::all_of(m_loops.begin(), m_loops.end(), [&](const Loop& loop) {
            return GeomLoop::GetPointPos(*loop.whole.GetLineArc2Ds(), p, kCoincide) == PT_POLYGON_OUTSIDE &&
                !loop.whole.IntersectWithLine(lead, 1, 1);
        });
    }

private:
    struct Loop {
        std::vector<boost::shared_ptr<ILineArc2D>> near;
        GeomLoop whole;
    };
    std::vector<Loop> m_loops;
    size_t m_own = static_cast<size_t>(-1);
    int64_t m_ownPartInst = -1;
};

} // namespace

CommonCutSequenceCutter::CommonCutSequenceCutter(ComCutSequencePtr sequence)
    : m_sequence(std::move(sequence)), m_findAvoidTrace(FindAvoidTrace_4_comCut)
{
}

int CommonCutSequenceCutter::CutDir() const
{
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    return group ? group->m_cutDir : DIRECTION_CCW;
}

double CommonCutSequenceCutter::JointReach() const
{
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    return (group ? std::fabs(group->m_toolWidth) : 0.0) + kCoincide;
}

bool CommonCutSequenceCutter::ControllerKerf() const
{
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    return group && std::fabs(group->m_toolWidth) > kCoincide;
}

double CommonCutSequenceCutter::Kerf() const
{
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    if (!group)
        return 0.0;
    if (ControllerKerf())
        return std::fabs(group->m_toolWidth);
    PartInstanceListPtr const members = group->GetPartInstances();
    PartInstancePtr const own = members ? members->GetPartInstanceByID(m_sequence->GetPartInstID()) : PartInstancePtr();
    LoopInstancePtr const outer = own ? LoopInstManager::GetOuterLoopInst(own) : LoopInstancePtr();
    LoopInstanceCachePtr const cache = outer ? outer->GetCacheData() : LoopInstanceCachePtr();
    return cache && cache->GetLoopTool() ? std::fabs(cache->GetLoopTool()->GetToolWidth()) : 0.0;
}

double CommonCutSequenceCutter::OverCut() const
{
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    return group ? std::fabs(group->m_overCut) : 0.0;
}

IEdgePtr CommonCutSequenceCutter::GetStartEdge(const ComCutSequence& sequence, const EdgeLoopPtr& loop, Point2D& startPt)
{
    if (!loop || loop->GetEdgeList()->empty())
        return IEdgePtr();
    int index = -1;
    if (sequence.m_ownStart) {
        startPt = sequence.GetFirstCutPt();
        if (AtPatternEnd(sequence.m_startPos.GetPercent()))
            index = loop->GetEdgeIndexByStartPt(startPt);
    } else {
        LoopInstanceListPtr const loops = sequence.GetLoopInstList();
        LoopInstancePtr const outer = loops->empty() ? LoopInstancePtr() : loops->front();
        LoopInstanceCachePtr const cache = outer ? outer->GetCacheData() : LoopInstanceCachePtr();
        PatternLoopStartCutPtr const startCut = cache ? cache->GetLoopStartCutData() : PatternLoopStartCutPtr();
        IPatternLoopStartCutPtPtr const point = startCut ? startCut->GetLoopStartCutPt() : IPatternLoopStartCutPtPtr();
        startPt = outer ? outer->GetStartCutPt() : sequence.GetFirstCutPt();
        int const kind = point ? point->GetStartCutPtType() : START_CUT_PT_OPEN_LOOP;
        if (kind == START_CUT_PT_CORNER) {
            index = loop->GetEdgeIndexByStartPt(startPt);
        } else if (kind == START_CUT_PT_GEOMETRY) {
            IEdgePtr const nearest = loop->GetEdgeByIndex(loop->GetClosestEdgeIndex(startPt));
            // An edge already cut by an earlier sequence is not split into uncut pieces.
            if (nearest && nearest->GetEdgeType() != EDGE_COMMON && !nearest->IsCut()) {
                loop->SplitEdge(startPt, nearest);
                index = loop->GetEdgeIndexByStartPt(startPt);
            } else {
                index = loop->GetEdgeIndex(nearest);
            }
        }
    }
    // No edge starts at the point: an open-loop start, or an edge an earlier sequence shortened.
    if (index < 0)
        index = loop->GetClosestEdgeIndex(startPt);
    return loop->GetEdgeByIndex(index);
}

CutNodeListPtr CommonCutSequenceCutter::ComCutSequence2CutNodes(Point2D& currentPt, const LoopInstanceListPtr& cutList,
                                                                const EdgeLoopList* loops,
                                                                const MicroJointDatasOfComCutGroup* microJoints,
                                                                int nextTracePtState) const
{
    auto result = boost::make_shared<CutNodeList>();
    ComCutGroupPtr const group = m_sequence ? m_sequence->GetComCutGroup() : ComCutGroupPtr();
    PartInstanceListPtr const partInsts = group ? group->GetPartInstances() : PartInstanceListPtr();
    PartInstancePtr const partInst = partInsts ? partInsts->GetPartInstanceByID(m_sequence->GetPartInstID()) : PartInstancePtr();
    LoopInstancePtr const outer = partInst ? LoopInstManager::GetOuterLoopInst(partInst) : LoopInstancePtr();
    LoopInstanceCachePtr const cache = outer ? outer->GetCacheData() : LoopInstanceCachePtr();
    EdgeLoopPtr const loop = loops ? loops->GetEdgeLoopByPartInstID(m_sequence->GetPartInstID()) : EdgeLoopPtr();
    if (!cache || !loop || loop->GetUncutEdges()->empty())
        return result;
    ComCutSequence const& sequence = *m_sequence;
    m_edgeLoops = loops;
    PatternLoopStartCutPtr const startCut = cache->GetLoopStartCutData();
    // The edges run in the group's direction, so the kerf lies on the side that direction
    // gives, whatever the loop's own start cut says (a loop cut the other way alone).
    tagLoopCutSide const side = LoopSideOfDirection(CutDir());
    bool const ownStart = sequence.m_ownStart != 0;

    // The rapid move in, the tool, the loop information.
    Point2D const first = sequence.GetFirstCutPt();
    CutNodeListPtr const rapid = GenTraceLineNodes(currentPt, first, sequence.GetTracePts());
    result->Append(rapid);
    result->Append(LoopToolCutter::GenerateCutNodes(cache->GetLoopTool()));
    IPatternLoopPtr const patternLoop = cache->GetPatternLoop();
    PartPlacementPtr const placement = partInst->GetPartPlacement();
    int64_t const partID = placement && placement->GetPart() ? placement->GetPart()->GetID() : -1;
    result->push_back(boost::make_shared<LoopInfo_of_seq>(patternLoop ? patternLoop->IsBoundaryLoop() : 0, partID,
                                                          static_cast<int>(CUTSEQ_COM_CUT_SEQUENCE),
                                                          GroupName(group->GetID())));

    // The edge path from the start edge.
    Point2D startPt;
    IEdgePtr const startEdge = GetStartEdge(sequence, loop, startPt);
    // The loop's own leads meet the contour at its start cut; where a joint's gap (its own or
    // the neighbour's across a shared edge) holds that point, a lead would cut the joint.
    auto inGap = [&](const Point2D& p) {
        if (!microJoints)
            return false;
        for (const MicroJointDataOfComCutGroupPtr& joint : *microJoints)
            if (joint && joint->GetMicroJoint() &&
                p.DistanceTo(joint->GetPt()) < joint->GetMicroJoint()->GetWidth() / 2 + JointReach())
                return true;
        return false;
    };
    bool const startInGap = !ownStart && inGap(startPt);

    // The pierce: the head drops unless the rapid move in was planned around cut parts.
    int const drop = sequence.GetTracePtState() == 0 ? 1 : 0;
    Matrix2D const transform = outer->GetTransformMat();
    CutNodeListPtr pierce;
    if (ownStart || startInGap)
        pierce = PierceCutter::GenDoPierceCutNodes(first, side, drop, ownStart ? 0 : 1, 0);
    else if (outer->EnableLeadIn() && startCut)
        pierce = LeadCutter::GenLeadinCutNodes(*startCut, transform, drop);
    else
        pierce = PierceCutter::GenDoPierceCutNodes(first, side, drop, 1, 0);
    PierceOnSideOf(*pierce, CutDir());
    if (!ownStart && !startInGap && outer->EnableLeadIn() && startCut && ControllerKerf())
        LeadCutter::StraightOntoArc(*pierce, *outer);
    result->Append(pierce);

    currentPt = startPt;
    EdgeCutNodeListPtr const path = EdgeLoop2EdgeCutNodes(loop, startEdge, cutList.get(), group->m_cStyleCut,
                                                          group->m_overCut, sequence.GetID(), loops->GetEdgeCount());
    CutNodeListPtr cuts = EdgeCutNodes2CutNodes(currentPt, path.get(), cutList.get(), microJoints);
    // The loop's own lead-in ends at its start cut; where the first cut begins elsewhere (a
    // common edge is not split at the start, a joint's gap lies over the start) the head
    // goes there with the beam off, or it would cut whatever lies between.
    if (!ownStart && !startInGap && !cuts->empty() && IsCutMove(cuts->front()) &&
        startPt.DistanceTo(MoveStart(cuts->front())) > kCoincide) {
        CutNodeListPtr const joined = RePierce(startPt, MoveStart(cuts->front()), cutList.get(), cuts->front());
        joined->Append(cuts);
        cuts = joined;
    }
    // With its own start the path begins where the edge after a cut edge begins: at the
    // corner where a shared edge meets the group's outline, on the sheet beside the part. The
    // beam comes on in the scrap there and runs onto the edge by a short lead.
    Point2D scrapPierce;
    bool const scrapStart = ownStart && !cuts->empty() && IsCutMove(cuts->front()) && ScrapLead(cuts->front(), scrapPierce);
    if (scrapStart) {
        cuts->insert(cuts->begin(), ScrapLeadCut(scrapPierce, MoveStart(cuts->front())));
        if (ICutNodePtr const node = pierce->GetFirstCutNode(CUTNODE_DO_PIERCE))
            boost::static_pointer_cast<DoPierceNode>(node)->SetRealPierce(1);
    }
    result->Append(cuts);

    // The un-pierce: the head rises unless the next rapid move is planned around cut parts.
    int const raise = nextTracePtState == 0 ? 1 : 0;
    Point2D const last = sequence.GetLastCutPt();
    CutNodeListPtr unpierce;
    if (!ownStart && !startInGap && outer->EnableLeadOut() && startCut) {
        unpierce = LeadCutter::GenLeadoutCutNodes(*startCut, transform, raise);
        // Where the loop starts beside a joint's gap the cut stops at the gap; the end-cut
        // point of an offset copy may lie a hair beyond it. A cut that ends further off (a
        // common edge cut whole from its start) ends there without the lead-out, whether the
        // lead-out begins with a line or an arc (a line and arc lead-out leaves on its arc).
        if (!unpierce->empty() && IsCutMove(unpierce->front())) {
            Point2D const leadStart = MoveStart(unpierce->front());
            double const gap = currentPt.DistanceTo(leadStart);
            if (gap > kGapEndReach)
                unpierce = PierceCutter::GenUnPierceCutNodes(currentPt, raise, 0);
            else if (gap > kCoincide)
                result->push_back(LineCut(boost::make_shared<Line2D>(currentPt, leadStart), LineSide(CutDir(), false)));
        }
    } else
        unpierce = PierceCutter::GenUnPierceCutNodes(last, raise, 0);
    result->Append(unpierce);

    // Own start and end points, or a start in a gap: the pierce and the un-pierce move to
    // where the cuts begin and end. Without a cut everything stays as made.
    if (ownStart || startInGap) {
        auto const firstCut = std::find_if(cuts->begin(), cuts->end(), IsCutMove);
        auto const lastCut = std::find_if(cuts->rbegin(), cuts->rend(), IsCutMove);
        if (firstCut != cuts->end()) {
            Point2D const a = MoveStart(*firstCut), b = MoveEnd(*lastCut);
            currentPt = b;
            if (first != a) {
                if (!rapid->empty())
                    boost::static_pointer_cast<TraceLineNode>(rapid->back())->GetLine()->SetEndPoint(a);
                if (ICutNodePtr const node = pierce->GetFirstCutNode(CUTNODE_DO_PIERCE))
                    boost::static_pointer_cast<DoPierceNode>(node)->SetDoPiercePt(a);
            }
            if (last != b)
                if (ICutNodePtr const node = unpierce->GetFirstCutNode(CUTNODE_UN_PIERCE))
                    boost::static_pointer_cast<UnPierceNode>(node)->SetUnPiercePt(b);
        }
    }

    // From the loop's own start the head ends where the beam goes off.
    if (ICutNodePtr const node = ownStart ? ICutNodePtr() : unpierce->GetFirstCutNode(CUTNODE_UN_PIERCE))
        currentPt = boost::static_pointer_cast<UnPierceNode>(node)->GetUnPiercePt();

    for (const ICutNodePtr& node : *result)
        node->SetParentID(sequence.GetID());
    if (cutList) {
        LoopInstanceListPtr const own = sequence.GetLoopInstList();
        cutList->insert(cutList->end(), own->begin(), own->end());
        CheckWhetherCutAnotherLoopInstance(group.get(), loops, cutList);
    }
    return result;
}

CutNodeListPtr CommonCutSequenceCutter::EdgeCutNodes2CutNodes(Point2D& currentPt, const EdgeCutNodeList* path,
                                                              const LoopInstanceList* cutList,
                                                              const MicroJointDatasOfComCutGroup* microJoints) const
{
    auto cuts = boost::make_shared<CutNodeList>();
    if (!path)
        return cuts;
    for (const EdgeCutNodePtr& node : *path) {
        Point2D start = currentPt, end = currentPt;
        CutNodeListPtr part;
        switch (node->m_cutType) {
        case EDGE_CUT_START:
        case EDGE_CUT_END: {
            Point2D vertex = currentPt;
            part = node->m_cutType == EDGE_CUT_START ? ConvertEdgeCutStart(node.get(), vertex, microJoints)
                                                     : ConvertEdgeCutEnd(node.get(), vertex, microJoints);
            // Out and back from the vertex; under the controller's kerf one leg only.
            if (part && !part->empty()) {
                start = MoveStart(part->front());
                end = MoveEnd(part->back());
            }
            break;
        }
        default:
            part = ConvertEdgeCutRegular(node.get(), start, end, microJoints);
            break;
        }
        if (!part || part->empty())
            continue;
        // A cut that begins away from the head (past a joint's gap, or a stub after a cut
        // that stopped at a gap) is joined by a re-pierce.
        if (!cuts->empty() && currentPt.DistanceTo(start) > kCoincide)
            cuts->Append(RePierce(currentPt, start, cutList, IsCutMove(part->front()) ? part->front() : ICutNodePtr()));
        cuts->Append(part);
        currentPt = end;
    }
    return cuts;
}

bool CommonCutSequenceCutter::ScrapLead(const ICutNodePtr& cut, Point2D& pierce) const
{
    ComCutGroupPtr const group = m_sequence->GetComCutGroup();
    double const kerf = Kerf();
    if (!group || !m_edgeLoops || kerf <= kCoincide || !cut || !IsCutMove(cut))
        return false;
    // The direction of the cut where it begins.
    Point2D const start = MoveStart(cut);
    Vector2D ahead;
    if (cut->GetCutNodeType() == CUTNODE_CUT_LINE) {
        ahead = Vector2D(start, MoveEnd(cut));
    } else {
        boost::shared_ptr<Arc2D> const arc = boost::static_pointer_cast<CutArcNode>(cut)->GetArc();
        Vector2D const radial(arc->GetCenterPoint(), start);
        ahead = arc->GetSweepAngle() > 0 ? Vector2D(-radial.Y(), radial.X()) : Vector2D(radial.Y(), -radial.X());
    }
    double const length = ahead.Length();
    if (length <= kCoincide)
        return false;
    // The kerf side: the cut's own (a stub runs against the loop's direction, its kerf on the
    // other hand), else left of a clockwise cut, right of a counter-clockwise one. The lead
    // comes square to the cut from that side, else at 45 degrees from behind, straight from
    // behind (along a shared edge: out of the gap), or at 45 degrees from ahead (into a corner).
    double const sign = KerfOnTheLeft(cut, CutDir()) ? 1.0 : -1.0;
    double const tx = ahead.X() / length, ty = ahead.Y() / length;
    double const nx = -sign * ty, ny = sign * tx;
    double const r = std::numbers::sqrt2 / 2;
    double const ways[4][2] = {{nx, ny}, {r * (nx - tx), r * (ny - ty)}, {-tx, -ty}, {r * (nx + tx), r * (ny + ty)}};
    ScrapAround const around(*m_edgeLoops, start, (kFurthestLead + 1) * kerf);
    // The sheet's parts outside the group too, where the path of a sheet is made: the lead
    // half a kerf off their contours and off their material (a copy beside the group whose
    // sides meet the group's only at corners).
    CornerClearance const* const sheet = CornerClearance::InScope();
    PartInstanceListPtr const members = group->GetPartInstances();
    PartInstancePtr const ownPart = sheet && members ? members->GetPartInstanceByID(around.OwnPartInstID()) : PartInstancePtr();
    LoopInstancePtr const ownOuter = ownPart ? LoopInstManager::GetOuterLoopInst(ownPart) : LoopInstancePtr();
    // Under the software's offset the contours are the kerf's middle, already half a kerf off
    // the parts, and the start lies on the neighbour's contour too where they share an edge:
    // the lead is kept off them from just beyond its start.
    bool const offset = !ControllerKerf();
    auto inScrap = [&](const Point2D& p) {
        if (!around.InScrap(start, p))
            return false;
        if (!ownOuter)
            return true;
        Point2D const onto = offset ? Line2D(start, p).GetPointByPercent(2 * kCoincide / start.DistanceTo(p)) : start;
        LineArc2DList lead;
        lead.push_back(boost::make_shared<Line2D>(p, onto));
        return !sheet->Blocks(lead, *ownOuter, offset ? kCoincide : kerf / 2);
    };
    for (const auto& way : ways) {
        Point2D const off(start.X() + way[0] * 2 * kerf, start.Y() + way[1] * 2 * kerf);
        Point2D const middle((start.X() + off.X()) / 2, (start.Y() + off.Y()) / 2);
        if (around.Clear(off, kerf / 2 + kCoincide, true) && around.Clear(middle, kerf / 2 + kCoincide, true) &&
            inScrap(off)) {
            pierce = off;
            return true;
        }
    }
    // Under the software's offset the edges are the kerf's middle: no open kerf lies beside them.
    if (ControllerKerf() && InOpenKerf(start, kerf, sign, pierce))
        return true;
    // Further out in the scrap: where a cut begins at the mouth of a kerf-wide gap not yet cut,
    // between rounded corners, only a place down in the scrap beyond the mouth has room. The
    // lead's lengths in kerfs, and the turn of its way from the cut's direction towards the
    // kerf side: square first, then by five degrees either way.
    if (!around.HasOwn())
        return false;
    constexpr double kLengths[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, kFurthestLead};
    for (double const lead : kLengths) {
        double const d = lead * kerf;
        for (int step = 0; step < 35; ++step) {
            double const a = (90.0 + (step % 2 ? 1 : -1) * 5.0 * ((step + 1) / 2)) * std::numbers::pi / 180;
            double const ux = std::cos(a) * tx + std::sin(a) * nx, uy = std::cos(a) * ty + std::sin(a) * ny;
            Point2D const p(start.X() + d * ux, start.Y() + d * uy);
            if (!around.Clear(p, kerf / 2 + kCoincide, true))
                continue;
            // The lead, sampled an eighth of a kerf apart, half a kerf off the other parts.
            int const samples = static_cast<int>(std::ceil(lead * 8));
            bool clear = true;
            for (int k = 1; k < samples && clear; ++k)
                clear = around.Clear(Point2D(start.X() + d * ux * k / samples, start.Y() + d * uy * k / samples), kerf / 2,
                                     false);
            if (clear && inScrap(p)) {
                pierce = p;
                return true;
            }
        }
    }
    return false;
}

bool CommonCutSequenceCutter::ClearOfEdges(const Point2D& p, double distance) const
{
    for (const EdgeLoopPtr& loop : *m_edgeLoops)
        for (const IEdgePtr& edge : loop ? *loop->GetEdgeList() : EdgeList()) {
            boost::shared_ptr<ILineArc2D> const g = edge ? edge->GetDrawnLineArc() : nullptr;
            if (g && g->Distance(p) < distance)
                return false;
        }
    return true;
}

bool CommonCutSequenceCutter::InOpenKerf(const Point2D& start, double kerf, double sign, Point2D& pierce) const
{
    double const half = kerf / 2;
    for (const EdgeLoopPtr& loop : *m_edgeLoops)
        for (const IEdgePtr& edge : loop ? *loop->GetEdgeList() : EdgeList()) {
            auto const line = edge && edge->IsCut() && edge->GetEdgeType() == EDGE_COMMON
                ? boost::dynamic_pointer_cast<Line2D>(edge->GetDrawnLineArc())
                : boost::shared_ptr<Line2D>();
            if (!line || line->GetEndPoint().DistanceTo(start) > kCoincide || line->GetLength() <= kerf)
                continue;
            // Half a kerf back along the line, then half a kerf across to the kerf side: the
            // beam's spot there lies in the kerf the shared cut opened, on neither part.
            double const length = line->GetLength();
            double const tx = (line->GetEndPoint().X() - line->GetStartPoint().X()) / length,
                         ty = (line->GetEndPoint().Y() - line->GetStartPoint().Y()) / length;
            Point2D const in(start.X() - half * tx - sign * half * ty, start.Y() - half * ty + sign * half * tx);
            if (ClearOfEdges(in, half - kCoincide)) {
                pierce = in;
                return true;
            }
        }
    return false;
}

CutNodeListPtr CommonCutSequenceCutter::RePierce(const Point2D& from, const Point2D& to,
                                                 const LoopInstanceList* cutList, const ICutNodePtr& next) const
{
    Point2D scrap;
    if (next && ScrapLead(next, scrap)) {
        CutNodeListPtr const nodes = RePierce(from, scrap, cutList);
        if (ICutNodePtr const on = nodes->GetFirstCutNode(CUTNODE_DO_PIERCE))
            boost::static_pointer_cast<DoPierceNode>(on)->SetRealPierce(1);
        nodes->push_back(ScrapLeadCut(scrap, to));
        return nodes;
    }
    auto nodes = boost::make_shared<CutNodeList>();
    auto const off = boost::make_shared<UnPierceNode>(from, 0);
    nodes->push_back(off);
    ComCutGroupPtr const group = m_sequence->GetComCutGroup();
    AvoidDataPtr const avoid = group ? group->GetAvoidData() : AvoidDataPtr();
    int raise = 1;
    if (avoid && avoid->isGenerateAvoidPath) {
        int noPath = 0;
        boost::shared_ptr<Point2DList> const via = m_findAvoidTrace(from, to, cutList, &noPath, avoid);
        raise = noPath ? 1 : 0;
        nodes->Append(GenTraceLineNodes(from, to, via));
    } else {
        nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(from, to)));
    }
    off->SetRaiseHead(raise);
    auto const on = boost::make_shared<DoPierceNode>(to, 0);
    on->SetRealPierce(0);
    on->SetDropHead(raise);
    on->SetCutSide(LoopSideOfDirection(CutDir()));
    nodes->push_back(on);
    return nodes;
}

CutNodeListPtr CommonCutSequenceCutter::ConvertEdgeCutStart(const EdgeCutNode* node, Point2D& currentPt,
                                                            const MicroJointDatasOfComCutGroup* microJoints) const
{
    return ConvertStub(node, false, currentPt, microJoints);
}

CutNodeListPtr CommonCutSequenceCutter::ConvertEdgeCutEnd(const EdgeCutNode* node, Point2D& currentPt,
                                                          const MicroJointDatasOfComCutGroup* microJoints) const
{
    return ConvertStub(node, true, currentPt, microJoints);
}

CutNodeListPtr CommonCutSequenceCutter::ConvertStub(const EdgeCutNode* node, bool intoEnd, Point2D& currentPt,
                                                    const MicroJointDatasOfComCutGroup* microJoints) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    boost::shared_ptr<ILineArc2D> const g = node && node->GetEdge() ? node->GetEdge()->GetLineArc() : nullptr;
    if (!g)
        return nodes;
    double const overCut = OverCut();
    int const cutDir = CutDir();
    Point2D const vertex = intoEnd ? g->GetEndPoint() : g->GetStartPoint();
    // A stub stops short of a micro-joint's gap; one that would start in a gap is left out.
    Stretch const stretch(g);
    double reachable = stretch.Length();
    for (const JointGap& gap : GapsOn(stretch, microJoints, JointReach(), kCoincide))
        reachable = std::min(reachable, intoEnd ? stretch.Length() - gap.to : gap.from);
    if (reachable <= kCoincide)
        return nodes;
    if (auto const line = boost::dynamic_pointer_cast<Line2D>(g)) {
        double const length = line->GetLength();
        if (length <= 0.0)
            return nodes;
        double const stub = std::min(StubLength(length, overCut), reachable) / length;
        Point2D const tip = intoEnd ? line->GetPointByPercent(1.0 - stub) : line->GetPointByPercent(stub);
        int const side = LineSide(cutDir, intoEnd);
        if (!ControllerKerf() || !intoEnd)
            nodes->push_back(LineCut(boost::make_shared<Line2D>(vertex, tip), side));
        if (!ControllerKerf() || intoEnd)
            nodes->push_back(LineCut(boost::make_shared<Line2D>(tip, vertex), OtherSide(side)));
    } else if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(g)) {
        double const sweep = arc->GetSweepAngle(), radius = arc->GetRadius();
        if (radius <= 0.0)
            return nodes;
        double const span = std::fabs(sweep);
        double const stubSweep = std::min(radius * span > 2 * overCut ? overCut / radius : span / 3, reachable / radius);
        double const sign = sweep > 0 ? 1.0 : -1.0;
        Point2D const c = arc->GetCenterPoint(), s = arc->GetStartPoint();
        double const startAngle = std::atan2(s.Y() - c.Y(), s.X() - c.X());
        auto const out = intoEnd ? boost::make_shared<Arc2D>(c, radius, startAngle + sweep, -sign * stubSweep)
                                 : boost::make_shared<Arc2D>(c, radius, startAngle, sign * stubSweep);
        auto const back = boost::static_pointer_cast<Arc2D>(out->Clone());
        back->Reverse();
        int const side = ArcSide(cutDir, sweep);
        if (!ControllerKerf() || !intoEnd)
            nodes->push_back(ArcCut(out, side));
        if (!ControllerKerf() || intoEnd)
            nodes->push_back(ArcCut(back, side));
    }
    currentPt = vertex;
    return nodes;
}

CutNodeListPtr CommonCutSequenceCutter::ConvertEdgeCutRegular(const EdgeCutNode* node, Point2D& startPt, Point2D& endPt,
                                                              const MicroJointDatasOfComCutGroup* microJoints) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    boost::shared_ptr<ILineArc2D> const g = node && node->GetEdge() ? node->GetEdge()->GetLineArc() : nullptr;
    if (!g)
        return nodes;
    int const state = node->GetEdge()->GetOverCutState();
    bool const trimStart = (state & 1) != 0, trimEnd = (state & 2) != 0;
    // The edge is trimmed in place by the stubs cut into it; the pierces found later round the
    // group keep off its drawn geometry (on the trimmed edge a pierce straight behind a stub's
    // end was taken as clear, on the contour the stub ran along).
    if (trimStart || trimEnd)
        node->GetEdge()->KeepDrawnLineArc();
    double const overCut = OverCut();
    int const cutDir = CutDir();
    int side = LineSide(cutDir, false);
    if (auto const line = boost::dynamic_pointer_cast<Line2D>(g)) {
        // Both ends are taken on the line before it is shortened.
        double const length = line->GetLength();
        bool const small = length <= 2 * overCut;
        double const from = !trimStart ? 0.0 : small ? 1.0 / 3 : overCut / length;
        double const to = !trimEnd ? 1.0 : small ? 2.0 / 3 : 1.0 - overCut / length;
        if (trimStart || trimEnd) {
            Point2D const a = line->GetPointByPercent(from), b = line->GetPointByPercent(to);
            line->SetStartPoint(a);
            line->SetEndPoint(b);
        }
    } else if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(g)) {
        double const sweep = arc->GetSweepAngle(), radius = arc->GetRadius();
        double const span = std::fabs(sweep);
        double const sign = sweep > 0 ? 1.0 : -1.0;
        double const a = radius * span > 2 * overCut && radius > 0.0 ? overCut / radius : span / 3;
        if (trimStart || trimEnd) {
            double const startAngle = arc->GetStartAngle();
            double const cut = (trimStart ? a : 0.0) + (trimEnd ? a : 0.0);
            arc->SetBaseAngle(trimStart ? startAngle + sign * a : startAngle);
            arc->SetSweepAngle(sign * (span - cut));
        }
        side = ArcSide(cutDir, sweep);
    } else {
        return nodes;
    }
    startPt = g->GetStartPoint();
    endPt = g->GetEndPoint();
    auto const cut = [&](const boost::shared_ptr<ILineArc2D>& piece) -> ICutNodePtr {
        if (auto const line = boost::dynamic_pointer_cast<Line2D>(piece))
            return LineCut(line, side);
        return ArcCut(boost::static_pointer_cast<Arc2D>(piece), side);
    };

    // The micro-joints on it: the loop's own and, on a shared edge, the neighbour's too.
    Stretch const stretch(g);
    std::vector<JointGap> const gaps = GapsOn(stretch, microJoints, JointReach(), kGapEndReach);
    if (gaps.empty()) {
        nodes->push_back(cut(g));
        return nodes;
    }
    bool const shared = node->GetEdge()->GetEdgeType() == EDGE_COMMON;
    double const length = stretch.Length();
    double c = 0.0;
    // A piece of the stretch cut from c on, the re-pierce before it brought in by a straight
    // lead where the piece is an arc.
    auto const cutOn = [&](double to) {
        ICutNodePtr piece = cut(stretch.Piece(c, to));
        if (LeadOntoArc(*nodes, piece)) {
            // No lead has room: the compensation starts over a short chord of the arc.
            double const chord = MicroJointCutter::ChordOntoArc(Kerf(), to - c);
            if (chord > kCoincide) {
                nodes->push_back(LineCut(boost::make_shared<Line2D>(stretch.At(c), stretch.At(c + chord)),
                                         LineSide(cutDir, false)));
                piece = cut(stretch.Piece(c + chord, to));
            }
        }
        nodes->push_back(piece);
    };
    for (const JointGap& gap : gaps) {
        if (gap.from <= 0.0) {
            // The gap holds the start: the cut begins at its far end.
            c = gap.to;
            startPt = stretch.At(c);
            continue;
        }
        if (gap.from > c)
            cutOn(gap.from);
        Point2D const stop = stretch.At(gap.from);
        if (gap.to >= length) {
            // The gap holds the end: the cut ends where it begins (where the loop's own
            // end-cut point lies when its cut starts beside that joint).
            endPt = stop;
            return nodes;
        }
        c = gap.to;
        Point2D const resume = stretch.At(c);
        // A joint of the loop itself, off a shared edge, is cut with its own leads, in either
        // direction; any other gap by an un-pierce, a rapid move and a pierce on the contour
        // (a lead would cut into the neighbour).
        if (gap.ownJoint && !shared) {
            auto const across = boost::make_shared<CutNodeList>();
            MicroJointCutter::GenerateCutNodes(gap.ownJoint->GetMicroJoint(), gap.ownJoint->GetLoopInst(), across);
            if (!across->empty()) {
                PierceOnSideOf(*across, cutDir);
                Point2D const j = MicroJointCutter::GetStartPt_of_microjointCutNodes(across);
                if (stop.DistanceTo(j) < kCoincide) {
                    nodes->Append(across);
                    continue;
                }
                CutNodeListPtr const reversed = MicroJointCutter::ReverseCutNodes(across);
                if (resume.DistanceTo(j) < kCoincide) {
                    nodes->Append(reversed);
                    continue;
                }
            }
        }
        nodes->Append(PierceCutter::GenUnPierceCutNodes(stop, 1, 0));
        nodes->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(stop, resume)));
        nodes->Append(PierceCutter::GenDoPierceCutNodes(resume, LoopSideOfDirection(cutDir), 1, 1, 0));
    }
    if (length > c)
        cutOn(length);
    return nodes;
}

bool CommonCutSequenceCutter::LeadOntoArc(CutNodeList& nodes, const ICutNodePtr& next) const
{
    if (!ControllerKerf() || !next || next->GetCutNodeType() != CUTNODE_CUT_ARC || nodes.empty() ||
        nodes.back()->GetCutNodeType() != CUTNODE_DO_PIERCE)
        return false;
    // The lead square to the arc, kept off the sheet's other contours: the scrap-lead search's
    // other ways come from behind, over the joint's gap.
    double const kerf = Kerf();
    ComCutGroupPtr const group = m_sequence->GetComCutGroup();
    PartInstanceListPtr const members = group ? group->GetPartInstances() : PartInstanceListPtr();
    if (!m_edgeLoops || !members || kerf <= kCoincide)
        return true;
    ScrapAround const around(*m_edgeLoops, MoveStart(next), kerf);
    PartInstancePtr const ownPart = members->GetPartInstanceByID(around.OwnPartInstID());
    LoopInstancePtr const ownOuter = ownPart ? LoopInstManager::GetOuterLoopInst(ownPart) : LoopInstancePtr();
    return !ownOuter || MicroJointCutter::LeadOntoArc(nodes, *boost::static_pointer_cast<CutArcNode>(next)->GetArc(),
                                                      *ownOuter, kerf);
}

MicroJointDatasOfComCutGroupPtr CommonCutSequenceCutter::GetSortedMicroJoints_on_line2d(
    const MicroJointDatasOfComCutGroup* microJoints, const boost::shared_ptr<Line2D>& line)
{
    auto taken = boost::make_shared<MicroJointDatasOfComCutGroup>();
    double const length = line ? line->GetLength() : 0.0;
    if (!microJoints || length <= 0.0)
        return taken;
    Point2D const u((line->GetEndPoint().X() - line->GetStartPoint().X()) / length,
                    (line->GetEndPoint().Y() - line->GetStartPoint().Y()) / length);
    std::vector<Line2D> gaps;
    for (const MicroJointDataOfComCutGroupPtr& joint : *microJoints) {
        if (!joint || !joint->GetMicroJoint() || line->Distance(joint->GetPt()) > kCoincide)
            continue;
        double const h = joint->GetMicroJoint()->GetWidth() / 2;
        Point2D const p = joint->GetPt();
        Line2D const gap(Point2D(p.X() + h * u.X(), p.Y() + h * u.Y()), Point2D(p.X() - h * u.X(), p.Y() - h * u.Y()));
        if (line->Distance(gap.GetStartPoint()) > kCoincide || line->Distance(gap.GetEndPoint()) > kCoincide)
            continue;
        // The same micro-joint seen from the two part instances that share the edge.
        bool const seen = std::any_of(gaps.begin(), gaps.end(), [&](const Line2D& g) { return g.CoincideWith(&gap, 0.0); });
        if (seen)
            continue;
        gaps.push_back(gap);
        taken->push_back(joint);
    }
    std::stable_sort(taken->begin(), taken->end(),
                     [&](const MicroJointDataOfComCutGroupPtr& a, const MicroJointDataOfComCutGroupPtr& b) {
                         return MicroJointCutter::CompareMJDataByDist(a, b, *line);
                     });
    return taken;
}

} // namespace Quorvant
