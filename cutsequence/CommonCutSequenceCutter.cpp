// One common-cut sequence into cut nodes: the frame around the edge path (rapid move, tool,
// loop information, pierce or lead-in, un-pierce or lead-out) and the conversion of the edge
// path into stubs, whole cuts and re-pierces.
#include "cutsequence/CommonCutSequenceCutter.h"

#include "cutfeature/IPatternLoopStartCutPt.h"
#include "cutfeature/PatternLoopStartCut.h"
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

namespace Quorvant {

namespace {

constexpr double kCoincide = 1e-4;
// How near the end of a line a micro-joint's gap may end and still be taken as reaching it.
constexpr double kGapEndReach = 0.01;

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

int OtherSide(int side)
{
    return side == 0 ? 2 : 0;
}

// A line stub into the end and an arc stub against the sweep run against the cut.
int LineSide(int cutDir, bool intoEnd)
{
    return intoEnd ? OtherSide(ForwardSide(cutDir)) : ForwardSide(cutDir);
}

int ArcSide(int cutDir, double edgeSweep, bool intoEnd)
{
    int const along = edgeSweep > 0 ? OtherSide(ForwardSide(cutDir)) : ForwardSide(cutDir);
    return intoEnd ? OtherSide(along) : along;
}

CutLineNodePtr LineCut(boost::shared_ptr<Line2D> line, int side)
{
    return boost::make_shared<CutLineNode>(std::move(line), static_cast<tagLineSide>(side), 0, 0, 1);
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

// The stub length along an edge of that length: the over-cut, or a third of a short edge.
double StubLength(double edgeLength, double overCut)
{
    return edgeLength > 2 * overCut ? overCut : edgeLength / 3;
}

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
    PatternLoopStartCutPtr const startCut = cache->GetLoopStartCutData();
    tagLoopCutSide const side = startCut ? startCut->GetLoopCutSide() : LOOP_CUT_SIDE_ON;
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

    // The pierce: the head drops unless the rapid move in was planned around cut parts.
    int const drop = sequence.GetTracePtState() == 0 ? 1 : 0;
    Matrix2D const transform = outer->GetTransformMat();
    CutNodeListPtr pierce;
    if (ownStart)
        pierce = PierceCutter::GenDoPierceCutNodes(first, side, drop, 0, 0);
    else if (outer->EnableLeadIn() && startCut)
        pierce = LeadCutter::GenLeadinCutNodes(*startCut, transform, drop);
    else
        pierce = PierceCutter::GenDoPierceCutNodes(first, side, drop, 1, 0);
    result->Append(pierce);

    // The edge path.
    Point2D startPt;
    IEdgePtr const startEdge = GetStartEdge(sequence, loop, startPt);
    currentPt = startPt;
    EdgeCutNodeListPtr const path = EdgeLoop2EdgeCutNodes(loop, startEdge, cutList.get(), group->m_cStyleCut,
                                                          group->m_overCut, sequence.GetID(), loops->GetEdgeCount());
    CutNodeListPtr const cuts = EdgeCutNodes2CutNodes(currentPt, path.get(), cutList.get(), microJoints);
    result->Append(cuts);

    // The un-pierce: the head rises unless the next rapid move is planned around cut parts.
    int const raise = nextTracePtState == 0 ? 1 : 0;
    Point2D const last = sequence.GetLastCutPt();
    CutNodeListPtr unpierce;
    if (!ownStart && outer->EnableLeadOut() && startCut) {
        unpierce = LeadCutter::GenLeadoutCutNodes(*startCut, transform, raise);
        // Where the loop starts beside a joint's gap the cut stops at the gap; the end-cut
        // point of an offset copy may lie a hair beyond it.
        if (!unpierce->empty() && unpierce->front()->GetCutNodeType() == CUTNODE_CUT_LINE) {
            Point2D const leadStart =
                boost::static_pointer_cast<CutLineNode>(unpierce->front())->GetLine()->GetStartPoint();
            double const gap = currentPt.DistanceTo(leadStart);
            if (gap > kCoincide && gap <= kGapEndReach)
                result->push_back(LineCut(boost::make_shared<Line2D>(currentPt, leadStart), LineSide(CutDir(), false)));
        }
    } else
        unpierce = PierceCutter::GenUnPierceCutNodes(last, raise, 0);
    result->Append(unpierce);

    // Own start and end points: the pierce and the un-pierce move to where the cuts begin and
    // end. Without a cut everything stays as made.
    if (ownStart) {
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
        switch (node->m_cutType) {
        case EDGE_CUT_START:
            cuts->Append(ConvertEdgeCutStart(node.get(), currentPt));
            break;
        case EDGE_CUT_END:
            cuts->Append(ConvertEdgeCutEnd(node.get(), currentPt));
            break;
        default: {
            Point2D start, end;
            CutNodeListPtr const whole = ConvertEdgeCutRegular(node.get(), start, end, microJoints);
            if (!cuts->empty() && currentPt.DistanceTo(start) > kCoincide)
                cuts->Append(RePierce(currentPt, start, cutList));
            cuts->Append(whole);
            currentPt = end;
            break;
        }
        }
    }
    return cuts;
}

CutNodeListPtr CommonCutSequenceCutter::RePierce(const Point2D& from, const Point2D& to,
                                                 const LoopInstanceList* cutList) const
{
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

CutNodeListPtr CommonCutSequenceCutter::ConvertEdgeCutStart(const EdgeCutNode* node, Point2D& currentPt) const
{
    return ConvertStub(node, false, currentPt);
}

CutNodeListPtr CommonCutSequenceCutter::ConvertEdgeCutEnd(const EdgeCutNode* node, Point2D& currentPt) const
{
    return ConvertStub(node, true, currentPt);
}

CutNodeListPtr CommonCutSequenceCutter::ConvertStub(const EdgeCutNode* node, bool intoEnd, Point2D& currentPt) const
{
    auto nodes = boost::make_shared<CutNodeList>();
    boost::shared_ptr<ILineArc2D> const g = node && node->GetEdge() ? node->GetEdge()->GetLineArc() : nullptr;
    if (!g)
        return nodes;
    double const overCut = OverCut();
    int const cutDir = CutDir();
    Point2D const vertex = intoEnd ? g->GetEndPoint() : g->GetStartPoint();
    if (auto const line = boost::dynamic_pointer_cast<Line2D>(g)) {
        double const length = line->GetLength();
        if (length <= 0.0)
            return nodes;
        double const stub = StubLength(length, overCut) / length;
        Point2D const tip = intoEnd ? line->GetPointByPercent(1.0 - stub) : line->GetPointByPercent(stub);
        int const side = LineSide(cutDir, intoEnd);
        nodes->push_back(LineCut(boost::make_shared<Line2D>(vertex, tip), side));
        nodes->push_back(LineCut(boost::make_shared<Line2D>(tip, vertex), OtherSide(side)));
    } else if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(g)) {
        double const sweep = arc->GetSweepAngle(), radius = arc->GetRadius();
        if (radius <= 0.0)
            return nodes;
        double const span = std::fabs(sweep);
        double const stubSweep = radius * span > 2 * overCut ? overCut / radius : span / 3;
        double const sign = sweep > 0 ? 1.0 : -1.0;
        Point2D const c = arc->GetCenterPoint(), s = arc->GetStartPoint();
        double const startAngle = std::atan2(s.Y() - c.Y(), s.X() - c.X());
        auto const out = intoEnd ? boost::make_shared<Arc2D>(c, radius, startAngle + sweep, -sign * stubSweep)
                                 : boost::make_shared<Arc2D>(c, radius, startAngle, sign * stubSweep);
        auto const back = boost::static_pointer_cast<Arc2D>(out->Clone());
        back->Reverse();
        int const side = ArcSide(cutDir, sweep, intoEnd);
        nodes->push_back(ArcCut(out, side));
        nodes->push_back(ArcCut(back, OtherSide(side)));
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
    double const overCut = OverCut();
    int const cutDir = CutDir();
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
        startPt = line->GetStartPoint();
        endPt = line->GetEndPoint();
        int const side = LineSide(cutDir, false);
        MicroJointDatasOfComCutGroupPtr const joints = GetSortedMicroJoints_on_line2d(microJoints, line);
        if (joints->empty()) {
            nodes->push_back(LineCut(line, side));
            return nodes;
        }
        // Piece by piece, across each micro-joint's gap.
        Point2D c = startPt;
        for (const MicroJointDataOfComCutGroupPtr& joint : *joints) {
            auto const piece = boost::make_shared<Line2D>(c, joint->GetPt());
            piece->SetLength(std::max(0.0, piece->GetLength() - joint->GetMicroJoint()->GetWidth() / 2));
            Point2D const e = piece->GetEndPoint();
            nodes->push_back(LineCut(piece, side));
            // A gap that reaches the end of the line (the loop's cut starts on its far side):
            // the cut ends at the gap, where the loop's own end-cut point lies.
            if (joint->GetPt().DistanceTo(endPt) <= joint->GetMicroJoint()->GetWidth() / 2 + kGapEndReach) {
                endPt = e;
                return nodes;
            }
            auto const across = boost::make_shared<CutNodeList>();
            Point2D const resume = MicroJointCutter::GenerateCutNodes(joint->GetMicroJoint(), joint->GetLoopInst(), across);
            if (across->empty()) {
                c = e;
                continue;
            }
            Point2D const j = MicroJointCutter::GetStartPt_of_microjointCutNodes(across);
            if (e.DistanceTo(j) < kCoincide) {
                nodes->Append(across);
                c = resume;
            } else {
                nodes->Append(MicroJointCutter::ReverseCutNodes(across));
                c = j;
            }
        }
        nodes->push_back(LineCut(boost::make_shared<Line2D>(c, endPt), side));
        return nodes;
    }
    if (auto const arc = boost::dynamic_pointer_cast<Arc2D>(g)) {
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
        startPt = arc->GetStartPoint();
        endPt = arc->GetEndPoint();
        nodes->push_back(ArcCut(arc, ArcSide(cutDir, sweep, false)));
    }
    return nodes;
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
