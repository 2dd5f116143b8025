/*
 * Turns the start cut of a loop into cut nodes and reshapes a node list whose compensated pierce
 * is followed at once by an arc. A lead-in is a pierce and then the lead's moves, a lead-out the
 * lead's moves and then the un-pierce, both carried to the sheet by the caller's matrix. The
 * reshaping works in place on a list already built: it looks for the pierce, then puts a straight
 * in front of the arc or swaps the arc's beginning for its chord, since controllers commonly need
 * a straight move to bring compensation on. A list without such a pierce is left as it was.
 */
#include "cutsequence/LeadCutter.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/PatternCutter.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/TraceLineNode.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

// The first pierce, where the controller's compensation comes on with it (its side left or
// right, the kerf not on the contour) and the move right after it is an arc; else the end.
CutNodeList::iterator CompensatedPierceBeforeArc(CutNodeList& nodes)
{
    if (MicroJointCutter::KerfOnContour::Active())
        return nodes.end();
    auto const at = std::find_if(nodes.begin(), nodes.end(),
                                 [](const ICutNodePtr& n) { return n && n->GetCutNodeType() == CUTNODE_DO_PIERCE; });
    // The end is ruled out before the next node is looked at. Only the first pierce counts: when a
    // line follows it, a later pierce before an arc is not sought.
    if (at == nodes.end() || at + 1 == nodes.end() || !*(at + 1) || (*(at + 1))->GetCutNodeType() != CUTNODE_CUT_ARC)
        return nodes.end();
    const tagLoopCutSide side = boost::static_pointer_cast<DoPierceNode>(*at)->GetCutSide();
    return side == LOOP_CUT_SIDE_LEFT || side == LOOP_CUT_SIDE_RIGHT ? at : nodes.end();
}

} // namespace

// Without geometry the list is empty, so a start cut with no lead still gets its bare pierce or
// un-pierce.
CutNodeListPtr LeadCutter::LeadMoves(const boost::shared_ptr<LineArc2DList>& geometry, const Matrix2D& m)
{
    auto nodes = boost::make_shared<CutNodeList>();
    if (!geometry)
        return nodes;
    // Transform works in place and the geometry comes from the start cut's cache, so a clone is
    // moved and the cached lead keeps its own coordinates.
    auto copy = geometry->Clone();
    copy->Transform(m);
    for (const auto& element : *copy) {
        // The nodes run on the path itself and are flagged as lead, not as part. An element that
        // is neither line nor arc gives no node.
        if (element->GetType() == LINE_2D)
            nodes->push_back(
                boost::make_shared<CutLineNode>(boost::static_pointer_cast<Line2D>(element), LINE_SIDE_ON, 0, 1, 0));
        else if (element->GetType() == ARC_2D)
            nodes->push_back(
                boost::make_shared<CutArcNode>(boost::static_pointer_cast<Arc2D>(element), ARC_SIDE_ON, 0, 1, 0));
    }
    return nodes;
}

CutNodeListPtr LeadCutter::GenLeadinCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int dropHead)
{
    const PatternLoopStartCutCachePtr cache = startCut.GetCacheData();
    Point2D piercePt = cache->GetPiercePt();
    piercePt *= m;
    auto nodes = PierceCutter::GenDoPierceCutNodes(piercePt, startCut.GetLoopCutSide(), dropHead, 1, 0);
    nodes->Append(LeadMoves(cache->GetLeadInGeom(), m));
    return nodes;
}

CutNodeListPtr LeadCutter::GenLeadoutCutNodes(const PatternLoopStartCut& startCut, const Matrix2D& m, int raiseHead)
{
    auto nodes = LeadMoves(startCut.GetCacheData()->GetLeadOutGeom(), m);
    // The un-pierce point is worked out in the start cut's coordinates, so it needs the same
    // matrix as the moves before it.
    Point2D unPiercePt = PatternLoopStartCutDataProcessor::CalcUnPiercePt(&startCut, 0);
    unPiercePt *= m;
    nodes->Append(PierceCutter::GenUnPierceCutNodes(unPiercePt, raiseHead, 0));
    return nodes;
}

// Moves the pierce back along the arc's tangent, so that a straight leads into the arc without a
// kink. Where no straight fits, the arc's own beginning is replaced by a chord.
void LeadCutter::StraightOntoArc(CutNodeList& leadIn, const LoopInstance& loopInst)
{
    auto const at = CompensatedPierceBeforeArc(leadIn);
    if (at == leadIn.end())
        return;
    auto const pierceNode = boost::static_pointer_cast<DoPierceNode>(*at);
    auto const arcNode = boost::static_pointer_cast<CutArcNode>(*(at + 1));
    const tagLoopCutSide side = pierceNode->GetCutSide();
    double const kerf = PartPmtManager::LoopKerf(loopInst);
    const boost::shared_ptr<Arc2D> arc = arcNode->GetArc();
    if (!(kerf > 0) || !arc || arc->GetRadius() <= 1e-9)
        return;
    const Point2D on = arc->GetStartPoint();
    const Point2D& centre = arc->GetCenterPoint();
    double const radius = arc->GetRadius(), turn = arc->GetSweepAngle() >= 0 ? 1.0 : -1.0;
    // The unit radius at the arc's start, turned a quarter against the travel. With the centre at
    // (0,0), the start at (5,0) and a positive sweep, travel is (0,1) and the way back (0,-1).
    double const rx = (on.X() - centre.X()) / radius, ry = (on.Y() - centre.Y()) / radius;
    // Back from the arc's start against its direction of travel.
    double const dx = turn * ry, dy = -turn * rx;

    // The rules' pierce keeps its distance off the loop's own contour, or half a kerf and more.
    const boost::shared_ptr<GeomLoop> own = LoopInstManager::LoopInst_2_GeomLoop(&loopInst);
    // Infinity without a contour, so that the clearance alone then sets the distance to keep.
    auto ownDistance = [&](const Point2D& p) {
        double d = std::numeric_limits<double>::infinity();
        if (own && own->GetLineArc2Ds())
            for (const auto& e : *own->GetLineArc2Ds())
                if (e)
                    d = std::min(d, e->Distance(p));
        return d;
    };
    double const clearance = PartPmtManager::LoopClearance(loopInst, false);
    // A start that already lies nearer than the clearance sets the limit itself: at 0.3 from the
    // contour with a clearance of 1, the straight need only stay 0.3 off. Otherwise its own end
    // would rule out every straight.
    double const keep = std::min(ownDistance(on), clearance);
    const CornerClearance* const sheet = CornerClearance::InScope();
    bool const beyond = sheet && sheet->BeyondParts(on);
    double most = kerf;
    std::optional<Point2D> pierce;
    // Each straight that comes too near cuts the limit to three quarters of its length. If each
    // fills its limit, a kerf of 1 tries 1, 0.75, 0.56, 0.42 and 0.32, then gives up below 0.25.
    // The pierce is set after the loop only if its straight passed.
    while (most > kerf / 4) {
        pierce = MicroJointCutter::StraightLeadPierce(on, dx, dy, kerf, most, clearance, loopInst, beyond);
        if (!pierce)
            break;
        double const length = pierce->DistanceTo(on);
        bool clear = true;
        for (int k = 0; k <= 4 && clear; ++k) {
            const Point2D p(on.X() + dx * length * k / 4, on.Y() + dy * length * k / 4);
            clear = ownDistance(p) >= keep - 1e-9;
        }
        if (clear)
            break;
        // Too near the loop's own contour: the next shorter straight.
        pierce.reset();
        most = length * 0.75;
    }
    if (pierce) {
        // Built before the pierce point is changed, as it starts from the old one.
        auto const rapid = boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(pierceNode->GetDoPiercePt(), *pierce));
        pierceNode->SetDoPiercePt(*pierce);
        auto const straight =
            boost::make_shared<CutLineNode>(boost::make_shared<Line2D>(*pierce, on), LINE_SIDE_ON, 0, 1, 0);
        // Inserting invalidates the iterator, hence the index. The straight goes in behind the
        // pierce first, while the index still names the pierce; the order becomes rapid, pierce,
        // straight, arc.
        size_t const i = static_cast<size_t>(at - leadIn.begin());
        leadIn.insert(leadIn.begin() + static_cast<std::ptrdiff_t>(i) + 1, straight);
        leadIn.insert(leadIn.begin() + static_cast<std::ptrdiff_t>(i), rapid);
        return;
    }
    // No room: the arc begins on its chord.
    BeginOnChord(leadIn, static_cast<size_t>(at + 1 - leadIn.begin()), kerf, side);
}

void LeadCutter::ChordOntoContourArc(CutNodeList& nodes, const LoopInstance& loopInst)
{
    auto const at = CompensatedPierceBeforeArc(nodes);
    if (at != nodes.end())
        BeginOnChord(nodes, static_cast<size_t>(at + 1 - nodes.begin()), PartPmtManager::LoopKerf(loopInst),
                     boost::static_pointer_cast<DoPierceNode>(*at)->GetCutSide());
}

// The chord starts where the arc did and ends on it, so the path stays joined and the pierce stays
// put. The index must name an arc node, as the cast is unchecked.
void LeadCutter::BeginOnChord(CutNodeList& nodes, size_t arcAt, double kerf, tagLoopCutSide loopSide)
{
    auto const arcNode = boost::static_pointer_cast<CutArcNode>(nodes[arcAt]);
    const boost::shared_ptr<Arc2D> arc = arcNode->GetArc();
    if (!(kerf > 0) || !arc || arc->GetRadius() <= 1e-9)
        return;
    double const radius = arc->GetRadius(), turn = arc->GetSweepAngle() >= 0 ? 1.0 : -1.0;
    double const chord = MicroJointCutter::ChordOntoArc(kerf, std::fabs(arc->GetSweepAngle()) * radius);
    if (chord <= 1e-6)
        return;
    const Point2D on = arc->GetStartPoint();
    // The length is taken along the arc and signed by its turn. With radius 10 and length 1 the
    // step is 0.1 radian: a sweep of 2 leaves 1.9, a sweep of -2 leaves -1.9.
    double const step = turn * chord / radius;
    auto const rest =
        boost::make_shared<Arc2D>(arc->GetCenterPoint(), radius, arc->GetStartAngle() + step, arc->GetSweepAngle() - step);
    arcNode->SetArc(rest);
    // The line takes over the arc's flags, and its side too: on the path for an arc on the path,
    // otherwise the side that follows from the loop's.
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(arcAt),
                 boost::make_shared<CutLineNode>(boost::make_shared<Line2D>(on, rest->GetStartPoint()),
                                                 arcNode->GetArcSide() == ARC_SIDE_ON ? LINE_SIDE_ON
                                                                                      : PatternCutter::LineSide(loopSide),
                                                 arcNode->IsShutDown(), arcNode->IsCutLead(), arcNode->IsCutPart()));
}

} // namespace Quorvant
