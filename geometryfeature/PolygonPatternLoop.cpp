/*
 * Works on a loop kept as an ordered list of nodes, each a pattern with a flag that tells whether
 * the loop runs along the pattern's own direction or against it. Reversing or joining a pattern
 * therefore changes flags and order, not the pattern. Control point k is where the loop enters
 * node k, so on a closed loop it lies between nodes k - 1 and k. GetDirection judges the sense of
 * turning at the left-most control point, first refining the loop through the split methods when
 * arcs make the chords misleading, and the inside angles build on its answer.
 */
#include "geometryfeature/PolygonPatternLoop.h"

#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/ArcPattern.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/LoopNodeEnds.h"
#include "geometryfeature/PolygonPattern.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// A quarter turn in radians: it turns a radius into a heading and is the sweep above which
// GetDirection splits arcs.
constexpr double kHalfPi = 1.5707963267948966;
// Deeper refinement than this only happens on degenerate loops (an arc run back over
// itself keeps its left-most neighbours collinear however often it is split).
constexpr int kMaxRefineDepth = 8;

// A flag other than 0 counts as following, so the result is 0 or 1 whatever non-zero value came
// in.
int Toggled(int follow)
{
    return follow ? 0 : 1;
}

bool IsLine(IPatternPtr const& p)
{
    return p && p->GetPatternType() == PATTERN_LINE;
}

ArcPatternPtr AsArcPattern(IPatternPtr const& p)
{
    // The type code decides before the cast: a pattern that derives from ArcPattern but reports
    // another type is turned down, and a null pattern gives an empty pointer.
    return p && p->GetPatternType() == PATTERN_ARC ? boost::dynamic_pointer_cast<ArcPattern>(p) : ArcPatternPtr();
}

boost::shared_ptr<Arc2D> ArcOf(ArcPattern const& arc)
{
    // A new curve on every call, so callers can reverse it or intersect it without touching the
    // pattern.
    return boost::make_shared<Arc2D>(arc.GetBasePoint(), arc.GetRadius(), arc.GetStartAngle(), arc.GetMoveAngle());
}

// The pattern as one element in its own direction; empty for kinds other than line and arc.
boost::shared_ptr<ILineArc2D> ElementOf(IPatternPtr const& p)
{
    if (IsLine(p))
        return boost::make_shared<Line2D>(p->GetStartPoint(), p->GetEndPoint());
    if (ArcPatternPtr arc = AsArcPattern(p))
        return ArcOf(*arc);
    return boost::shared_ptr<ILineArc2D>();
}

// The polyline of a run of nodes: each node's pattern as an element in the node's direction,
// with the colour and layer of the first node's pattern. at(i) gives node i's pattern and
// whether the node follows it.
template <typename At>
boost::shared_ptr<PolygonPattern> PolylineOfRun(size_t n, At at)
{
    boost::shared_ptr<PolygonPattern> poly = boost::make_shared<PolygonPattern>();
    // Elements go straight into the polyline's own list, without the touching test and turning of
    // its append methods; the run must already be in loop order with correct flags.
    LineArc2DList& chain = *poly->GetConnectedLineArc2Ds();
    chain.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        auto const [pattern, follows] = at(i);
        boost::shared_ptr<ILineArc2D> e = ElementOf(pattern);
        // A pattern that is neither line nor arc is left out, and the chain then has a gap at its
        // place.
        if (!e)
            continue;
        // ElementOf made this element for the chain alone, so turning it leaves the pattern as it
        // was.
        if (!follows)
            e->Reverse();
        chain.push_back(e);
    }
    // The colour and layer come from node 0 even when its pattern was left out above; an empty run
    // has no node to ask.
    if (n > 0) {
        IPatternPtr const first = at(0).first;
        poly->SetColorIndex(first->GetColorIndex());
        poly->SetLayerName(first->GetLayerName());
    }
    return poly;
}

// The heading of the node's pattern in loop direction where the loop leaves it (leaving) or
// enters it; false for kinds other than line and arc.
bool TangentAngle(PatternLoopNode const& node, bool leaving, double& angle)
{
    IPatternPtr const p = node.GetPattern();
    bool const follow = node.GetIsFollowPatternLoopDirection() != 0;
    if (IsLine(p)) {
        // The sum is not brought into a fixed range here; the callers normalise the difference of
        // two headings.
        angle = p->GetBaseVector().Angle() + (follow ? 0.0 : MathEx::PI);
        return true;
    }
    ArcPatternPtr const arc = AsArcPattern(p);
    if (!arc)
        return false;
    double const a0 = arc->GetBaseVector().Angle();
    double const m = arc->GetMoveAngle();
    // The loop's heading runs a quarter turn ahead of the radius towards the loop's sense of
    // turning: the arc's own sense with flag 1, the opposite with 0.
    bool const atEnd = leaving == follow;
    // Leaving along the pattern and entering against it both happen at the arc's end. For an arc
    // from angle 0 with sweep pi/2, leaving with the flag set uses radius angle pi/2 and gives
    // heading pi; leaving against it uses radius angle 0 and gives -pi/2.
    double const radius = atEnd ? a0 + m : a0;
    bool const turnsLeft = (m > 0) == follow;
    angle = radius + (turnsLeft ? kHalfPi : -kHalfPi);
    return true;
}

} // namespace

PolygonPatternLoop::PolygonPatternLoop() = default;

PolygonPatternLoop::PolygonPatternLoop(const PolygonPatternLoop& other) = default;

PolygonPatternLoop& PolygonPatternLoop::operator=(const PolygonPatternLoop& other) = default;

PolygonPatternLoop::~PolygonPatternLoop() = default;

IDataPtr PolygonPatternLoop::Clone() const
{
    boost::shared_ptr<PolygonPatternLoop> loop = boost::make_shared<PolygonPatternLoop>();
    // The node list is cloned, so nodes added to or removed from the copy do not show in this
    // loop.
    loop->SetLoopNodes(boost::dynamic_pointer_cast<PatternLoopNodeList>(GetLoopNodes()->Clone()));
    return loop;
}

int PolygonPatternLoop::AppendPattern(IPatternPtr pattern, int follow)
{
    GetLoopNodes()->push_back(boost::make_shared<PatternLoopNode>(std::move(pattern), follow));
    return 1;
}

int PolygonPatternLoop::InsertPattern(IPatternPtr pattern, int follow)
{
    // Every existing node moves up by one, and with it the control point indices a caller may
    // hold.
    PatternLoopNodeList& nodes = *GetLoopNodes();
    nodes.insert(nodes.begin(), boost::make_shared<PatternLoopNode>(std::move(pattern), follow));
    return 1;
}

// Joins the pattern to whichever end of the loop it touches. The loop needs a node already, as
// both end points are read first. The start is tested before the end, so a pattern that closes the
// loop goes to the front. The result is 0, with nothing added, when no end meets.
int PolygonPatternLoop::AddPattern(IPatternPtr const& pattern, double tol)
{
    Point2D const s = GetStartPt();
    Point2D const e = GetEndPt();
    Point2D const ps = pattern->GetStartPoint();
    Point2D const pe = pattern->GetEndPoint();
    // The loop must now arrive at its old start, so a pattern that begins there is run against its
    // direction. For a loop starting at (0,0), a pattern from (0,0) to (0,5) goes in front with
    // flag 0 and the loop then starts at (0,5).
    if (ps.IsEqual(s, tol))
        return InsertPattern(pattern, 0);
    if (pe.IsEqual(s, tol))
        return InsertPattern(pattern, 1);
    if (ps.IsEqual(e, tol))
        return AppendPattern(pattern, 1);
    if (pe.IsEqual(e, tol))
        return AppendPattern(pattern, 0);
    return 0;
}

void PolygonPatternLoop::RemovePattern(IPatternPtr const& pattern)
{
    GetLoopNodes()->RemovePattern(pattern);
}

// Order and flags have to change together, or the nodes would no longer join: A with flag 1 then B
// with flag 0 becomes B with flag 1 then A with flag 0.
void PolygonPatternLoop::ReverseDirection()
{
    PatternLoopNodeList& nodes = *GetLoopNodes();
    std::reverse(nodes.begin(), nodes.end());
    for (PatternLoopNodePtr const& n : nodes)
        n->SetIsFollowPatternLoopDirection(Toggled(n->GetIsFollowPatternLoopDirection()));
}

Point2D PolygonPatternLoop::GetStartPt() const
{
    return NodeLoopStart(*GetLoopNodes()->at(0));
}

Point2D PolygonPatternLoop::GetEndPt() const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    // On an empty loop size() - 1 wraps round to a huge index, which at() rejects.
    return NodeLoopEnd(*nodes.at(nodes.size() - 1));
}

int PolygonPatternLoop::IsOpenPath(double tol) const
{
    if (GetLoopNodes()->empty())
        return 0;
    // The small addition keeps a gap equal to the tolerance closed in spite of rounding. An empty
    // loop has been answered as not open above, so the end points are not read for it.
    return GetStartPt().DistanceTo(GetEndPt()) > tol + 1e-9 ? 1 : 0;
}

int PolygonPatternLoop::CanLinkWithPat(IPatternPtr const& pattern, double tol) const
{
    Point2D const s = GetStartPt();
    Point2D const e = GetEndPt();
    Point2D const ps = pattern->GetStartPoint();
    Point2D const pe = pattern->GetEndPoint();
    // The same four pairings that AddPattern tests, so a caller can ask first without changing the
    // loop.
    return s.IsEqual(ps, tol) || s.IsEqual(pe, tol) || e.IsEqual(ps, tol) || e.IsEqual(pe, tol) ? 1 : 0;
}

int PolygonPatternLoop::PatAtOpenLoopEnd(IPatternPtr const& pattern) const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    int64_t const id = pattern->GetID();
    // Compared by id, so another object with the same id counts. Whether the loop is really open
    // is not tested: the first and last pattern of a closed loop give 1 too.
    return nodes.at(0)->GetPattern()->GetID() == id || nodes.at(nodes.size() - 1)->GetPattern()->GetID() == id ? 1
                                                                                                                : 0;
}

IPatternPtr PolygonPatternLoop::GetNextPat(IPatternPtr const& pattern) const
{
    int const i = pattern ? GetNodeIdxByPatID(pattern->GetID()) : -1;
    if (i < 0)
        return IPatternPtr();
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    if (static_cast<size_t>(i) + 1 < nodes.size())
        return nodes[static_cast<size_t>(i) + 1]->GetPattern();
    // After the last pattern a closed loop goes on with its first; a closed loop of one pattern
    // therefore gives that pattern itself.
    return IsOpenPath(1e-4) ? IPatternPtr() : nodes[0]->GetPattern();
}

// Compares the patterns' own end points and answers with a point of the first pattern. When an id
// is not found or the patterns do not touch, the default point comes back.
Point2D PolygonPatternLoop::GetPatCrossPt(int64_t patternID1, int64_t patternID2) const
{
    IPatternPtr const p1 = GetPatByPatID(patternID1);
    IPatternPtr const p2 = GetPatByPatID(patternID2);
    Point2D result;
    if (!p1 || !p2)
        return result;
    Point2D const s1 = p1->GetStartPoint(), e1 = p1->GetEndPoint();
    Point2D const s2 = p2->GetStartPoint(), e2 = p2->GetEndPoint();
    bool const startTouches = s1.IsEqual(s2, 1e-4) || s1.IsEqual(e2, 1e-4);
    bool const endTouches = e1.IsEqual(e2, 1e-4) || e1.IsEqual(s2, 1e-4);
    if (startTouches)
        result = s1;
    if (endTouches)
        result = e1;
    // Two patterns that meet at both ends, such as two half circles, have two candidates. The one
    // where the loop leaves the first pattern is chosen: its end when the loop follows it, its
    // start when the loop runs against it.
    if (startTouches && endTouches) {
        int const node = GetNodeIdxByPatID(patternID1);
        if (node >= 0 && !GetLoopNodes()->at(static_cast<size_t>(node))->GetIsFollowPatternLoopDirection())
            result = s1;
    }
    return result;
}

LineArc2DListPtr PolygonPatternLoop::GetPath_of_openLoop() const
{
    LineArc2DListPtr path = boost::make_shared<LineArc2DList>();
    for (PatternLoopNodePtr const& n : *GetLoopNodes()) {
        // The cached expansion is cloned because Reverse works in place and would otherwise turn
        // the curves inside the pattern's cache.
        LineArc2DListPtr elems = n->GetPattern()->GetCacheData()->GetLineArc2DList()->Clone();
        if (!n->GetIsFollowPatternLoopDirection())
            elems->Reverse();
        path->insert(path->end(), elems->begin(), elems->end());
    }
    return path;
}

// Gives one point per node, the place where the loop enters it. The end of an open loop is not
// among them: three joined lines in an open path give three points, not four. The argument has no
// effect.
boost::shared_ptr<Point2DList> PolygonPatternLoop::GetCtrlPtList(int) const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    boost::shared_ptr<Point2DList> pts = boost::make_shared<Point2DList>();
    pts->reserve(nodes.size());
    for (PatternLoopNodePtr const& n : nodes)
        pts->push_back(NodeLoopStart(*n));
    return pts;
}

int PolygonPatternLoop::GetCtrlPtIndex(Point2D const& pt) const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    // The first match wins when the loop passes through one point twice.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (NodeLoopStart(*nodes[i]).IsEqual(pt, 1e-4))
            return static_cast<int>(i);
    return -1;
}

Point2D PolygonPatternLoop::GetCtrlPt(int k) const
{
    return NodeLoopStart(*GetLoopNodes()->at(static_cast<size_t>(k)));
}

// Gives the node that arrives at control point k and the node that leaves it, joining the last
// node to the first. With four nodes, k = 2 gives nodes 1 and 2, and k = 0 gives nodes 3 and 0. A
// loop of one node gives that node twice.
std::pair<PatternLoopNodePtr, PatternLoopNodePtr> PolygonPatternLoop::ClosedPairAt(int k) const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    PatternLoopNodePtr const& after = nodes.at(static_cast<size_t>(k));
    size_t const before = k == 0 ? nodes.size() - 1 : static_cast<size_t>(k) - 1;
    return {nodes.at(before), after};
}

// The meaning of k depends on the loop. In an open one of three nodes, k = 0 gives nodes 0 and 1
// and k = 1 is the last valid value; in a closed one, k = 0 gives nodes 2 and 0. The ids come out
// in loop order.
int PolygonPatternLoop::GetTwoPatAtConPt(int k, int64_t& patternID1, int64_t& patternID2) const
{
    std::pair<PatternLoopNodePtr, PatternLoopNodePtr> pair;
    if (IsOpenPath(1e-4)) {
        PatternLoopNodeList const& nodes = *GetLoopNodes();
        pair = {nodes.at(static_cast<size_t>(k)), nodes.at(static_cast<size_t>(k) + 1)};
    } else {
        pair = ClosedPairAt(k);
    }
    patternID1 = pair.first->GetPattern()->GetID();
    patternID2 = pair.second->GetPattern()->GetID();
    return 1;
}

LineArc2DListPtr PolygonPatternLoop::GetTwoGeomAtConPt(Point2D const& pt) const
{
    // The point must be a control point within 1e-4: the -1 of a failed lookup is out of range for
    // the node access in both branches.
    int const k = GetCtrlPtIndex(pt);
    std::pair<PatternLoopNodePtr, PatternLoopNodePtr> pair;
    if (IsOpenPath(1e-4)) {
        PatternLoopNodeList const& nodes = *GetLoopNodes();
        pair = {nodes.at(static_cast<size_t>(k)), nodes.at(static_cast<size_t>(k) + 1)};
    } else {
        pair = ClosedPairAt(k);
    }
    LineArc2DListPtr geoms = boost::make_shared<LineArc2DList>();
    for (PatternLoopNodePtr const& n : {pair.first, pair.second}) {
        // Only the first element of each expansion is used. It is taken from a clone, so the
        // reversal below does not reach the cache.
        boost::shared_ptr<ILineArc2D> e = n->GetPattern()->GetCacheData()->GetLineArc2DList()->Clone()->at(0);
        if (!n->GetIsFollowPatternLoopDirection())
            e->Reverse();
        geoms->push_back(e);
    }
    return geoms;
}

boost::shared_ptr<PolygonPattern> PolygonPatternLoop::Convert2PolygonPattern() const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    return PolylineOfRun(nodes.size(), [&](size_t i) {
        return std::pair<IPatternPtr const&, bool>(nodes[i]->GetPattern(), nodes[i]->GetIsFollowPatternLoopDirection() != 0);
    });
}

// Builds the polyline from two parallel arrays without a loop object; both must hold at least n
// entries, and a non-zero follow value means the pattern is run in its own direction.
boost::shared_ptr<PolygonPattern> PolygonPatternLoop::PolygonPatternOfChain(IPatternPtr const* patterns,
                                                                            int const* follow, size_t n)
{
    return PolylineOfRun(
        n, [&](size_t i) { return std::pair<IPatternPtr const&, bool>(patterns[i], follow[i] != 0); });
}

tagDirection PolygonPatternLoop::GetDirection() const
{
    return GetDirection(0);
}

// Finds the sense of turning from the corner at the left-most control point, since an outline that
// does not cross itself bends there the way it runs as a whole. Only chords between control points
// are compared, so arcs that could mislead are split first and the question is put to the refined
// loop. From depth kMaxRefineDepth on, the chords decide as they are.
tagDirection PolygonPatternLoop::GetDirection(int depth) const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    // Makes an empty loop raise here, before the unchecked access to node 0 below.
    nodes.at(0);
    // The left-most control point, the first of equals (as Point2DList::GetLeftPtIndex).
    size_t const n = nodes.size();
    size_t c = 0;
    Point2D p = NodeLoopStart(*nodes[0]);
    for (size_t i = 1; i < n; ++i) {
        Point2D const q = NodeLoopStart(*nodes[i]);
        if (Point2D::Lefter(q, p)) {
            c = i;
            p = q;
        }
    }
    // Neighbours wrap round at both ends of the list; with two nodes, prev and next are the same
    // point.
    Point2D const prev = NodeLoopStart(*nodes[c == 0 ? n - 1 : c - 1]);
    Point2D const next = NodeLoopStart(*nodes[c + 1 == n ? 0 : c + 1]);

    if (depth < kMaxRefineDepth) {
        // An open loop has no pair at its last control point: the patterns at c are paired
        // as for a closed loop, so the open loop answers as if closed by its chord.
        std::pair<PatternLoopNodePtr, PatternLoopNodePtr> const pair = ClosedPairAt(static_cast<int>(c));
        IPatternPtr const a = pair.first->GetPattern();
        IPatternPtr const b = pair.second->GetPattern();
        // Chords on one line show no turn. Two half circles between (-1,0) and (1,0) have prev
        // equal to next; after halving, the control points include (0,1) and (0,-1) and the turn
        // appears. If both patterns at the corner are lines, halving would not bend anything, so
        // there is no split.
        if (Line2D(prev, p).GetDistance(next) <= 1e-9 && (!IsLine(a) || !IsLine(b)))
            return SplitAllNodes()->GetDirection(depth + 1);
        for (PatternLoopNodePtr const& node : nodes) {
            ArcPatternPtr const arc = AsArcPattern(node->GetPattern());
            // A long arc strays far from its chord. Quartering brings even a full circle down to
            // pi/2, which is not above the limit, so the refined loop passes this test.
            if (arc && std::fabs(arc->GetMoveAngle()) > kHalfPi)
                return SplitArcNodes()->GetDirection(depth + 1);
        }
        // An arc that folds back across the line towards the nearer neighbour hides the
        // real turn at p.
        double const dPrev = p.DistanceTo(prev);
        double const dNext = p.DistanceTo(next);
        ArcPatternPtr folding;
        if (dPrev < dNext && AsArcPattern(b)) {
            Line2D towards(p, prev);
            // The segment from p towards the nearer neighbour's opposite, prev, is made twice
            // dNext long so that it reaches past the arc's chord. The arc starts at p, so two
            // crossings mean it comes back over that line.
            towards.SetLength(2 * dNext);
            if (ArcOf(*AsArcPattern(b))->GetCrossPt(&towards, 1e-4)->size() == 2)
                folding = AsArcPattern(b);
        } else if (dPrev > dNext && AsArcPattern(a)) {
            // The mirrored case: the arc arriving at p is tested against the line towards next.
            Line2D towards(p, next);
            towards.SetLength(2 * dPrev);
            if (ArcOf(*AsArcPattern(a))->GetCrossPt(&towards, 1e-4)->size() == 2)
                folding = AsArcPattern(a);
        }
        // Only the folding arc is quartered, whatever its sweep, because the quarter-turn test
        // above has already let it pass.
        if (folding)
            return SplitOneArcGeom_of_twoAdjacentGeoms(folding->GetID())->GetDirection(depth + 1);
    }

    double const a1 = Vector2D(prev, p).Angle();
    double const a2 = Vector2D(p, next).Angle();
    // A left turn lifts the value above pi. With prev (0,1), p (-1,0) and next (0,-1), the heading
    // changes by pi/2 and t is 3pi/2, so the loop is counter-clockwise; the other way round t is
    // pi/2. No turn at all gives pi and counts as clockwise.
    double const t = MathEx::GetUnsignedAng(a2 - a1 + MathEx::PI, 1e-9);
    return t > 3.141592652589793 ? DIRECTION_CCW : DIRECTION_CW;
}

// Makes a new loop with every line and arc halved, which adds a control point in the middle of
// each; other kinds are dropped. This loop and its patterns are not changed.
boost::shared_ptr<PolygonPatternLoop> PolygonPatternLoop::SplitAllNodes() const
{
    boost::shared_ptr<PolygonPatternLoop> loop = boost::make_shared<PolygonPatternLoop>();
    for (PatternLoopNodePtr const& n : *GetLoopNodes()) {
        IPatternPtr const p = n->GetPattern();
        int const follow = n->GetIsFollowPatternLoopDirection();
        IPatternPtr first, second;
        if (IsLine(p)) {
            Point2D const s = p->GetStartPoint(), e = p->GetEndPoint();
            Point2D const mid((s.X() + e.X()) / 2, (s.Y() + e.Y()) / 2);
            first.reset(new LinePattern(s, mid));
            second.reset(new LinePattern(mid, e));
        } else if (ArcPatternPtr const arc = AsArcPattern(p)) {
            double const a0 = arc->GetStartAngle(), half = arc->GetMoveAngle() / 2;
            first.reset(new ArcPattern(arc->GetBasePoint(), arc->GetRadius(), a0, half));
            // Half the signed sweep keeps the sense of the arc: start 0 and sweep -pi give 0 to
            // -pi/2 and -pi/2 to -pi.
            second.reset(new ArcPattern(arc->GetBasePoint(), arc->GetRadius(), a0 + half, half));
        } else {
            continue;
        }
        // The halves were made in the pattern's own order; against it, the loop meets the second
        // half first. Both keep the flag of the node they replace.
        if (!follow)
            std::swap(first, second);
        loop->AppendPattern(first, follow);
        loop->AppendPattern(second, follow);
    }
    return loop;
}

boost::shared_ptr<PolygonPatternLoop> PolygonPatternLoop::SplitArcNodes() const
{
    return SplitArcs(-1);
}

boost::shared_ptr<PolygonPatternLoop> PolygonPatternLoop::SplitOneArcGeom_of_twoAdjacentGeoms(int64_t arcPatternID) const
{
    return SplitArcs(arcPatternID);
}

// onlyID < 0: every arc of a quarter turn or more is quartered; else only that arc, whatever
// its sweep. Pattern ids are never negative.
boost::shared_ptr<PolygonPatternLoop> PolygonPatternLoop::SplitArcs(int64_t onlyID) const
{
    boost::shared_ptr<PolygonPatternLoop> loop = boost::make_shared<PolygonPatternLoop>();
    PatternLoopNodeList& out = *loop->GetLoopNodes();
    for (PatternLoopNodePtr const& n : *GetLoopNodes()) {
        IPatternPtr const p = n->GetPattern();
        ArcPatternPtr const arc = AsArcPattern(p);
        if (!arc) {
            if (IsLine(p))
                out.push_back(n);
            continue;
        }
        double const m = arc->GetMoveAngle();
        // An arc of exactly a quarter turn is split in this mode, although on its own it does not
        // make GetDirection ask for a split.
        bool const split = onlyID < 0 ? !(std::fabs(m) < kHalfPi) : arc->GetID() == onlyID;
        if (!split) {
            out.push_back(n);
            continue;
        }
        int const follow = n->GetIsFollowPatternLoopDirection();
        // Start 0 and sweep pi give quarters that begin at 0, pi/4, pi/2 and 3pi/4, each with
        // sweep pi/4.
        double const q = m * 0.25;
        IPatternPtr quarters[4];
        for (int k = 0; k < 4; ++k)
            quarters[k].reset(new ArcPattern(arc->GetBasePoint(), arc->GetRadius(), arc->GetStartAngle() + k * q, q));
        if (!follow)
            std::reverse(std::begin(quarters), std::end(quarters));
        for (IPatternPtr const& quarter : quarters)
            loop->AppendPattern(quarter, follow);
    }
    return loop;
}

Vector2D PolygonPatternLoop::GetDirectionOnPt(int64_t patternID, PatternPosition const& pos) const
{
    int follow = 1;
    // The call also hands back the node's flag in follow. An unknown id gives no pattern and ends
    // in the zero vector below.
    IPatternPtr const p = GetPatByPatID(patternID, follow);
    if (IsLine(p)) {
        // A line has one heading throughout, so pos plays no part for it.
        Vector2D const v = p->GetBaseVector();
        return UnitOrZero(follow ? v : -v);
    }
    if (ArcPatternPtr const arc = AsArcPattern(p)) {
        Vector2D const radial(arc->GetBasePoint(), arc->GetPointByPatPos(pos));
        // The radius is turned towards the side the loop bends to, by the same rule as in
        // TangentAngle: the arc's own sense when followed, the opposite when not.
        return UnitOrZero(QuarterTurn(radial, (arc->GetMoveAngle() > 0) == (follow != 0)));
    }
    return Vector2D(0.0, 0.0);
}

double PolygonPatternLoop::GetTwoPatInsideAng(int k) const
{
    return InsideAng(k, nullptr);
}

double PolygonPatternLoop::GetTwoPatInsideAng(int k, tagDirection direction) const
{
    // Passing the direction in saves a run of GetDirection per corner when a caller asks for many
    // corners of one loop.
    return InsideAng(k, &direction);
}

// Measures the angle at control point k on the inner side of the loop, from the heading a on
// arrival and b on departure. On a counter-clockwise square b is a + pi/2, and a - b + pi gives
// pi/2; clockwise, b is a - pi/2 and b - a + pi gives pi/2 again. A corner bending inwards gives
// 3pi/2.
double PolygonPatternLoop::InsideAng(int k, tagDirection const* direction) const
{
    std::pair<PatternLoopNodePtr, PatternLoopNodePtr> const pair = ClosedPairAt(k);
    double a = 0.0, b = 0.0;
    // A pattern without a tangent makes the corner count as straight.
    if (!TangentAngle(*pair.first, true, a) || !TangentAngle(*pair.second, false, b))
        return MathEx::PI;
    // The direction only once both tangents are known: loops of other kinds have none.
    return (direction ? *direction : GetDirection()) == DIRECTION_CW ? MathEx::GetUnsignedAng(b - a + MathEx::PI, 1e-9)
                                          : MathEx::GetUnsignedAng(a - b + MathEx::PI, 1e-9);
}

double PolygonPatternLoop::GetTwoPatLeftAng(int k) const
{
    std::pair<PatternLoopNodePtr, PatternLoopNodePtr> const pair = ClosedPairAt(k);
    double a = 0.0, b = 0.0;
    if (!TangentAngle(*pair.first, true, a) || !TangentAngle(*pair.second, false, b))
        return MathEx::PI;
    // Always the side to the left of travel, so no loop direction is needed: a square's corner
    // gives pi/2 when run counter-clockwise and 3pi/2 when run clockwise.
    return MathEx::GetUnsignedAng(a - b + MathEx::PI, 1e-9);
}

bool PolygonPatternLoop::IsTwoOverlappedLineArc2Ds() const
{
    PatternLoopNodeList const& nodes = *GetLoopNodes();
    if (nodes.size() != 2)
        return false;
    boost::shared_ptr<ILineArc2D> g[2];
    for (size_t i = 0; i < 2; ++i) {
        g[i] = ElementOf(nodes[i]->GetPattern());
        if (!g[i])
            return false;
        // The elements are compared as the loop runs them, so one line held twice, with flags 1
        // and 0, doubles back, while with equal flags it does not.
        if (!nodes[i]->GetIsFollowPatternLoopDirection())
            g[i]->Reverse();
    }
    if (g[0]->GetType() == LINE_2D && g[1]->GetType() == LINE_2D)
        return g[0]->GetStartPoint().IsEqual(g[1]->GetEndPoint(), 1e-4) &&
               g[0]->GetEndPoint().IsEqual(g[1]->GetStartPoint(), 1e-4);
    if (g[0]->GetType() == ARC_2D && g[1]->GetType() == ARC_2D) {
        boost::shared_ptr<Arc2D> const g1 = boost::static_pointer_cast<Arc2D>(g[0]);
        boost::shared_ptr<Arc2D> const g2 = boost::static_pointer_cast<Arc2D>(g[1]);
        // Reached with two arcs only; a line paired with an arc falls through to false.
        return g1->RunsOverSameStretch(g2, 1e-4);
    }
    return false;
}

} // namespace Quorvant
